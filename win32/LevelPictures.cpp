/*
 * Draws a level's indexed picture and converts it to 32-bit pixels: the 256-entry palette is
 * packed once into 0x00RRGGBB values, then each index is looked up row by row, top row first.
 */
#include "win32/LevelPictures.h"

#include <array>

#include "pictures/LevelPicture.h"
#include "pictures/Palette.h"

namespace peri::win32 {

PicturePixels DrawLevelPixels(int level) {
    const pictures::IndexedImage drawn = pictures::DrawLevelPicture(level);
    std::array<std::uint32_t, 256> colours{};
    const std::array<pictures::Rgb, 256>& palette = pictures::LevelPalette();
    for (std::size_t entry = 0; entry < palette.size(); ++entry) {
        // Example: red 255, green 128 and blue 0 give 0x00FF8000.
        colours[entry] = (std::uint32_t{palette[entry].red} << 16) |
                         (std::uint32_t{palette[entry].green} << 8) | palette[entry].blue;
    }
    PicturePixels pixels{drawn.width(), drawn.height(), {}};
    pixels.rgb.reserve(static_cast<std::size_t>(drawn.width()) *
                       static_cast<std::size_t>(drawn.height()));
    for (int y = 0; y < drawn.height(); ++y) {
        const std::uint8_t* row = drawn.row(y);
        for (int x = 0; x < drawn.width(); ++x) {
            // Any 8-bit index, 0 to 255, lies within the 256 packed colours.
            pixels.rgb.push_back(colours[row[x]]);
        }
    }
    return pixels;
}

}  // namespace peri::win32
