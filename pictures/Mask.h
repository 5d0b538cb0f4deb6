// A one-bit drawing: lettering, marks and rules are drawn into masks and then set
// into a picture as solid black.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace peri::pictures {

// Inclusive pixel rectangle. An empty box has right < left.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool empty() const { return right < left || bottom < top; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    Box moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

    friend bool operator==(const Box&, const Box&) = default;
};

class Mask {
public:
    Mask() = default;
    Mask(int width, int height)
        : width_(width), height_(height), bits_(static_cast<std::size_t>(width * height), 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    bool at(int x, int y) const {
        return contains(x, y) && bits_[static_cast<std::size_t>(y * width_ + x)] != 0;
    }
    // Pixels outside the mask are ignored, so shapes may be drawn partly off it.
    void set(int x, int y, bool value = true) {
        if (contains(x, y)) {
            bits_[static_cast<std::size_t>(y * width_ + x)] = value ? 1 : 0;
        }
    }
    void fill(const Box& box) {
        for (int y = box.top; y <= box.bottom; ++y) {
            for (int x = box.left; x <= box.right; ++x) {
                set(x, y);
            }
        }
    }
    // Sets every pixel of `other`, placed with its top-left corner at (x, y).
    void add(const Mask& other, int x, int y) {
        for (int oy = 0; oy < other.height(); ++oy) {
            for (int ox = 0; ox < other.width(); ++ox) {
                if (other.at(ox, oy)) {
                    set(x + ox, y + oy);
                }
            }
        }
    }

    // The smallest box that holds every set pixel; empty if none is set.
    Box inkBox() const {
        Box box{width_, height_, -1, -1};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (at(x, y)) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        }
        return box.right < 0 ? Box{} : box;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};

}  // namespace peri::pictures
