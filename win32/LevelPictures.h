// The level pictures, drawn by the program itself with the generator's own code
// (as files they would be most of the program's size), each when it is first shown.
#pragma once

#include <cstdint>
#include <vector>

namespace peri::win32 {

// Pixels top row first, as 0x00RRGGBB, the layout of a 32-bit top-down DIB.
struct PicturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
};

// The picture of a level, 1 to 5, drawn now (a few milliseconds).
PicturePixels DrawLevelPixels(int level);

}  // namespace peri::win32
