// A picture as palette indices, row by row from the top.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace peri::pictures {

class IndexedImage {
public:
    IndexedImage(int width, int height, std::uint8_t fill = 0)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, std::uint8_t value) { pixels_[index(x, y)] = value; }

    // The `width()` pixels of row y, for loops that go along a row.
    const std::uint8_t* row(int y) const { return &pixels_[index(0, y)]; }
    std::uint8_t* row(int y) { return &pixels_[index(0, y)]; }

    friend bool operator==(const IndexedImage&, const IndexedImage&) = default;

private:
    std::size_t index(int x, int y) const {
        if (!contains(x, y)) {
            throw std::out_of_range("pixel outside the picture");
        }
        return static_cast<std::size_t>(y * width_ + x);
    }

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace peri::pictures
