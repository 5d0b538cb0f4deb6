// Reading the pictures that the picture generator writes: Windows bitmaps of 4 and
// 8 bits per pixel, and an icon file whose first image is a 4-bit bitmap with an
// AND mask.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace peri::web {

using Bytes = std::vector<std::uint8_t>;

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Pixels row by row from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Bytes ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);

// A whole .bmp file; every pixel opaque.
Image DecodeBitmap(const Bytes& file);

// The first image of a .ico file; the pixels that its mask marks are transparent.
Image DecodeIcon(const Bytes& file);

// The left `width` columns of `image`.
Image LeftPart(const Image& image, int width);

// Every pixel of `key` made transparent.
Image WithTransparent(Image image, Rgba key);

// Each pixel as a square of `factor` x `factor` pixels.
Image Enlarged(const Image& image, int factor);

}  // namespace peri::web
