// What a level picture must show where the window draws over it, picture pixel by
// picture pixel: the rings of a framed cell (the keyboard mode's cursor, the
// practice mode's target) and the practice mode's marks; and which cells a drawn
// picture shows framed or marked, read back from its pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/TableGrid.h"
#include "window/CellCursor.h"
#include "window/KeyboardMode.h"
#include "window/PracticeMode.h"

namespace peri::test {

inline QRect QtRect(const window::Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

inline QRgb QtRgb(Rgb rgb) { return qRgb(rgb.red, rgb.green, rgb.blue); }

// The colour a picture pixel must show: a ring's colour where it lies that ring's
// depth inside the frame's outer edge round `cell`; none elsewhere.
inline std::optional<QRgb> RingColour(QPoint pixel, const QRect& cell) {
    int outside = 0;
    for (const window::CursorRing& ring : window::kCursorRings) {
        outside = std::max(outside, ring.outset);
    }
    const QRect outer = cell.adjusted(-outside, -outside, outside, outside);
    if (!outer.contains(pixel)) {
        return std::nullopt;
    }
    const int depth = std::min({pixel.x() - outer.left(), outer.right() - pixel.x(),
                                pixel.y() - outer.top(), outer.bottom() - pixel.y()});
    for (const window::CursorRing& ring : window::kCursorRings) {
        const int from = outside - ring.outset;
        if (depth >= from && depth < from + ring.width) {
            return QtRgb(ring.colour);
        }
    }
    return std::nullopt;
}

// The colour that the mark over `cell` gives a picture pixel; none where the mask is
// blank and outside it.
inline std::optional<QRgb> MarkColour(QPoint pixel, window::Mark mark, GridCell cell) {
    const window::Rect place = window::MarkPlace(cell);
    const std::optional<Rgb> colour =
        window::MarkPixel(mark, pixel.x() - place.left, pixel.y() - place.top);
    return colour ? std::optional(QtRgb(*colour)) : std::nullopt;
}

// The elements whose cells `shown` (in picture pixels) frames, beside `plain`, the
// same picture with nothing drawn over it: those where most pixels of the rings
// show the rings' colours and some differ from the picture. A frame drawn over a
// neighbour's takes only a side of it; a cell beside a frame shares few of its
// colours where its own rings would lie.
inline std::vector<int> FramedElements(const QImage& shown, const QImage& plain) {
    std::vector<int> framed;
    const QRect both = shown.rect() & plain.rect();  // the control cuts the picture off
    for (int element = 1; element <= kElementCount; ++element) {
        const QRect cell = QtRect(window::FramedCell(CellOfElement(element)));
        const QRect around = cell.adjusted(-2, -2, 2, 2) & both;
        int ringPixels = 0;
        int matching = 0;
        bool changed = false;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const std::optional<QRgb> ring = RingColour({x, y}, cell);
                if (ring) {
                    ++ringPixels;
                    matching += shown.pixel(x, y) == *ring ? 1 : 0;
                    changed |= shown.pixel(x, y) != plain.pixel(x, y);
                }
            }
        }
        if (changed && matching * 2 > ringPixels) {
            framed.push_back(element);
        }
    }
    return framed;
}

struct MarkedCell {
    int element = 0;
    window::Mark mark = window::Mark::Tick;
};

// The cells of `shown` whose mark places show a whole mark, pixel for pixel: its ink
// and outline, and the picture where its mask is blank.
inline std::vector<MarkedCell> MarkedCells(const QImage& shown, const QImage& plain) {
    std::vector<MarkedCell> marked;
    for (int element = 1; element <= kElementCount; ++element) {
        const GridCell cell = CellOfElement(element);
        const QRect place = QtRect(window::MarkPlace(cell));
        if (!(shown.rect() & plain.rect()).contains(place)) {
            continue;
        }
        for (const window::Mark mark : {window::Mark::Tick, window::Mark::Cross}) {
            bool whole = true;
            for (int y = place.top(); whole && y <= place.bottom(); ++y) {
                for (int x = place.left(); whole && x <= place.right(); ++x) {
                    whole = shown.pixel(x, y) ==
                            MarkColour({x, y}, mark, cell).value_or(plain.pixel(x, y));
                }
            }
            if (whole) {
                marked.push_back({element, mark});
            }
        }
    }
    return marked;
}

}  // namespace peri::test
