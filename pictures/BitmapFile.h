// The byte layout of the files that the generator writes: Windows bitmaps of 8 and
// of 4 bits per pixel, and an icon file with one 4-bit image and its mask.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "IndexedImage.h"
#include "Palette.h"

namespace peri::pictures {

using Bytes = std::vector<std::uint8_t>;

// An uncompressed 8-bit bitmap with a 256-entry colour table, rows bottom-up.
Bytes EncodeBitmap8(const IndexedImage& image, const std::array<Rgb, 256>& palette);

// An uncompressed 4-bit bitmap with a 16-entry colour table, rows bottom-up.
Bytes EncodeBitmap4(const IndexedImage& image, const std::array<Rgb, 16>& palette);

// An icon file holding one 4-bit image of 32 x 32. `transparent` marks, row by row
// from the top, the pixels where the mask lets the background show; those pixels
// are stored as entry 0 in the colour part.
Bytes EncodeIcon4(const IndexedImage& image, const std::vector<bool>& transparent,
                  const std::array<Rgb, 16>& palette);

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace peri::pictures
