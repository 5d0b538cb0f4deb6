// What a picture shows of the practice mode's marks and of the keyboard mode's
// rings, read from its device pixels (Pixels.h, from the picture's top-left corner)
// at the DPI it is drawn at: device pixel D shows picture pixel floor(D * 96 / DPI).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/TableGrid.h"
#include "win32/Pixels.h"
#include "window/CellCursor.h"
#include "window/KeyboardMode.h"
#include "window/PracticeMode.h"

namespace peri::win32 {

struct MarkShown {
    int element = 0;   // whose cell carries it; 0 for none
    std::string name;  // "tick" or "cross"
};

inline std::uint32_t Packed(Rgb colour) {
    return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

// Whether every device pixel of `mark`'s ink and outline at `place` shows them.
inline bool ShowsMark(const Pixels& picture, int dpi, const window::Rect& place,
                      window::Mark mark) {
    const auto first = [dpi](int pixel) { return (pixel * dpi + 95) / 96; };
    for (int y = first(place.top); y < first(place.top + place.height); ++y) {
        for (int x = first(place.left); x < first(place.left + place.width); ++x) {
            const auto colour =
                window::MarkPixel(mark, x * 96 / dpi - place.left, y * 96 / dpi - place.top);
            if (!colour) {
                continue;
            }
            if (x >= picture.width || y >= picture.height || picture.At(x, y) != Packed(*colour)) {
                return false;
            }
        }
    }
    return true;
}

// Every mark that the picture shows, each at MarkPlace of its cell.
inline std::vector<MarkShown> MarksShown(const Pixels& picture, int dpi) {
    std::vector<MarkShown> shown;
    for (int element = 1; element <= kElementCount; ++element) {
        const window::Rect place = window::MarkPlace(CellOfElement(element));
        for (const auto& [mark, name] :
             {std::pair{window::Mark::Tick, "tick"}, std::pair{window::Mark::Cross, "cross"}}) {
            if (ShowsMark(picture, dpi, place, mark)) {
                shown.push_back({element, name});
            }
        }
    }
    return shown;
}

// The elements whose cells the picture shows surrounded by the rings of
// window::kCursorRings. Each ring is looked for on its outermost line, along the
// middle of each side: the rings of a neighbouring cell, drawn later, cover the
// rest of it in places, but never that.
inline std::vector<int> FramedElements(const Pixels& picture, int dpi) {
    const auto shows = [&](int x, int y, std::uint32_t colour) {
        const int deviceX = (x * dpi + 95) / 96;
        const int deviceY = (y * dpi + 95) / 96;
        return x >= 0 && y >= 0 && deviceX < picture.width && deviceY < picture.height &&
               picture.At(deviceX, deviceY) == colour;
    };
    constexpr int kCorner = 3;  // where a diagonal neighbour's rings may lie
    std::vector<int> framed;
    for (int element = 1; element <= kElementCount; ++element) {
        const window::Rect cell = window::FramedCell(CellOfElement(element));
        bool all = true;
        for (const window::CursorRing& ring : window::kCursorRings) {
            const std::uint32_t colour = Packed(ring.colour);
            const int left = cell.left - ring.outset;
            const int top = cell.top - ring.outset;
            const int right = cell.left + cell.width - 1 + ring.outset;
            const int bottom = cell.top + cell.height - 1 + ring.outset;
            for (int x = cell.left + kCorner; all && x < cell.left + cell.width - kCorner; ++x) {
                all = shows(x, top, colour) && shows(x, bottom, colour);
            }
            for (int y = cell.top + kCorner; all && y < cell.top + cell.height - kCorner; ++y) {
                all = shows(left, y, colour) && shows(right, y, colour);
            }
        }
        if (all) {
            framed.push_back(element);
        }
    }
    return framed;
}

}  // namespace peri::win32
