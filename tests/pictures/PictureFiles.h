// Reads the generated pictures back the way any program that opens a bitmap would:
// from the bytes of the file, without the generator's code.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace peri::picture_test {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Inclusive pixel rectangle; empty when right < left.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool empty() const { return right < left || bottom < top; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
    Box grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }

    friend bool operator==(const Box&, const Box&) = default;
};

std::string ToString(const Box& box);

// A decoded bitmap of 4 or 8 bits per pixel: palette entries row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> entries;

    std::uint8_t at(int x, int y) const { return entries[static_cast<std::size_t>(y * width + x)]; }
    Rgb colour(int x, int y) const { return palette[at(x, y)]; }
};

Bytes ReadBytes(const std::filesystem::path& path);
std::uint32_t U16At(const Bytes& bytes, std::size_t offset);
std::uint32_t U32At(const Bytes& bytes, std::size_t offset);

// Decodes an uncompressed bottom-up bitmap whose headers start at `offset` (14 for a
// .bmp file, past the file header). `height` is the number of colour rows, which
// for an icon image is half the height its header gives.
Picture DecodeBitmap(const Bytes& bytes, std::size_t headerOffset, std::size_t pixelOffset,
                     int height);

// The directory the build wrote the pictures into, and the generator that wrote them.
std::filesystem::path PictureDirectory();
std::filesystem::path GeneratorProgram();

// Level picture 1 to 5, decoded once and kept.
const Picture& LevelPicture(int level);

// The smallest box round the black pixels (entry 0) inside `window`; empty if none.
Box InkBox(const Picture& picture, const Box& window);

// Whether any pixel of `window` is black.
bool AnyInk(const Picture& picture, const Box& window);

// Runs of neighbouring columns of `window` that hold black, left to right.
std::vector<Box> InkColumnRuns(const Picture& picture, const Box& window);

// The black pixels of `box` as rows of '#' and '.', for comparing shapes.
std::string InkPattern(const Picture& picture, const Box& box);

}  // namespace peri::picture_test
