/*
 * Draws the title's bold serif letters and sets a line of them to an exact ink width. A size
 * supplies the metrics and the letters it can draw. RenderSerifGlyph takes the letter's width from
 * the size, then follows that letter's recipe of rectangles, cleared boxes and elliptic bands,
 * which Pen lays into a mask as tall as the capitals. RenderSerifLine renders each letter and
 * measures its ink box, then gives the columns the letters leave over to the spaces between words
 * before copying the glyphs side by side.
 */
#include "TitleFace.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace peri::pictures {
namespace {

// Draws into one glyph. Shapes are given by inclusive pixel boxes; an ellipse fills
// the box it is inscribed in, and a pixel belongs to it when the pixel's centre lies
// inside. All arithmetic is in half pixels and 64-bit integers.
class Pen {
public:
    explicit Pen(Mask& mask) : mask_(mask) {}

    void rect(int left, int top, int right, int bottom) { mask_.fill({left, top, right, bottom}); }

    void clear(int left, int top, int right, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                mask_.set(x, y, false);
            }
        }
    }

    // The band between the ellipse inscribed in `outer` and the one inside it that
    // is `thickX` narrower on either side and `thickY` lower at top and bottom; only
    // the pixels within `clip` are drawn.
    void ring(const Box& outer, int thickX, int thickY, const Box& clip) {
        // Pixel centres (x + ½) and the box centre become whole numbers in half pixels. cx and cy
        // are twice the centre, and rx and ry are the box width and height, which are the radii in
        // half pixels. For the square box 0..4, cx = rx = 5. The corner pixel has dx = dy = −4,
        // and 16·25 + 16·25 = 800 > 625 leaves it out. The middle of the left column has dx = −4
        // and dy = 0, and 400 ≤ 625 keeps it.
        const std::int64_t cx = outer.left + outer.right + 1;
        const std::int64_t cy = outer.top + outer.bottom + 1;
        const std::int64_t rx = outer.right + 1 - outer.left;
        const std::int64_t ry = outer.bottom + 1 - outer.top;
        // A thickness is in whole pixels, so it shrinks the doubled radius by twice its value. A
        // zero or negative inner radius means there is no hole, which is how disc fills its
        // ellipse. The outer test uses ≤ and the inner one <, so a centre exactly on the inner
        // curve stays in the band.
        const std::int64_t irx = rx - 2 * thickX;
        const std::int64_t iry = ry - 2 * thickY;
        for (int y = std::max(outer.top, clip.top); y <= std::min(outer.bottom, clip.bottom); ++y) {
            for (int x = std::max(outer.left, clip.left); x <= std::min(outer.right, clip.right);
                 ++x) {
                const std::int64_t dx = 2 * x + 1 - cx;
                const std::int64_t dy = 2 * y + 1 - cy;
                const bool inOuter = dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
                const bool inInner =
                    irx > 0 && iry > 0 &&
                    dx * dx * iry * iry + dy * dy * irx * irx < irx * irx * iry * iry;
                if (inOuter && !inInner) {
                    mask_.set(x, y);
                }
            }
        }
    }

    void ring(const Box& outer, int thickX, int thickY) { ring(outer, thickX, thickY, outer); }

    void disc(const Box& box) { ring(box, box.width(), box.height()); }

private:
    Mask& mask_;
};

// The search is linear. A letter the size has no width for, a space included, throws here, before
// RenderSerifGlyph reaches its switch.
int WidthOf(const SerifSize& size, char letter) {
    for (const auto& [glyph, width] : size.widths) {
        if (glyph == letter) {
            return width;
        }
    }
    throw std::logic_error(std::string("no title glyph for '") + letter + "'");
}

}  // namespace

const SerifSize& TitleLargeSize() {
    // Built once on first use and kept for the program's life, so the reference stays valid. A
    // letter missing from widths cannot be drawn at this size.
    static const SerifSize size{
        .cap = 27,
        .xHeight = 19,
        .stem = 5,
        .hair = 2,
        .bowl = 3,
        .serif = 3,
        .letterGap = 2,
        .widths = {{'P', 22},
                   {'T', 21},
                   {'a', 16},
                   {'b', 19},
                   {'c', 15},
                   {'d', 20},
                   {'e', 15},
                   {'i', 11},
                   {'l', 11},
                   {'o', 18},
                   {'r', 15}},
    };
    return size;
}

const SerifSize& TitleSmallSize() {
    static const SerifSize size{
        .cap = 21,
        .xHeight = 15,
        .stem = 4,
        .hair = 2,
        .bowl = 3,
        .serif = 2,
        .letterGap = 2,
        .widths = {{'E', 17},
                   {'e', 13},
                   {'f', 11},
                   {'h', 15},
                   {'l', 8},
                   {'m', 22},
                   {'n', 15},
                   {'o', 13},
                   {'s', 11},
                   {'t', 10}},
    };
    return size;
}

Mask RenderSerifGlyph(const SerifSize& size, char letter) {
    const int W = WidthOf(size, letter);
    const int H = size.cap;
    const int X = size.xHeight;
    const int T = H - X;  // top row of the small letters
    const int s = size.stem;
    const int h = size.hair;
    const int b = size.bowl;
    const int k = size.serif;
    Mask mask(W, H);
    Pen pen(mask);

    // An upright stem from `top` to the baseline with a serif on both sides at its
    // foot; `topSerif` adds one on its left at its head.
    const auto stem = [&](int left, int top, bool topSerif, bool footSerif) {
        // The stem is s columns wide. Each serif reaches k columns past it and is h rows tall.
        // Callers pass left = k or more, which puts the left serif's first column at 0 or beyond.
        pen.rect(left, top, left + s - 1, H - 1);
        if (topSerif) {
            pen.rect(left - k, top, left + s - 1, top + h - 1);
        }
        if (footSerif) {
            pen.rect(left - k, H - h, left + s - 1 + k, H - 1);
        }
    };
    // The round of a shoulder (h, m, n): the upper half of a bowl between two stems.
    const auto shoulder = [&](int leftStem, int rightStemRight) {
        // Only the top half of this bowl is drawn, right of the left stem, so its sides come down
        // onto the stems. With the small size (T 6, X 15), the box runs from row 6 to row 18 and
        // the clip stops at row 12.
        const int bottom = T + 2 * (X * 2 / 5);
        pen.ring({leftStem, T, rightStemRight, bottom}, s - 1, b,
                 {leftStem + s, T, rightStemRight, (T + bottom) / 2});
    };

    switch (letter) {
        case 'P': {
            stem(k, 0, true, true);
            // The bowl is a circle. With the large size, bowlBottom = 27·11/20 = 14 and centre =
            // 21 − 7 = 14, so the box spans columns 7 to 21 and rows 0 to 14. Only its right half
            // is drawn, and the two bars carry its top and bottom from the stem to the centre
            // column.
            const int bowlBottom = H * 11 / 20;
            const int centre = W - 1 - (bowlBottom + 1) / 2;
            pen.ring({2 * centre - (W - 1), 0, W - 1, bowlBottom}, s + 1, b,
                     {centre, 0, W - 1, bowlBottom});
            pen.rect(k + s, 0, centre, b - 1);
            pen.rect(k + s, bowlBottom - b + 1, centre, bowlBottom);
            break;
        }
        case 'T': {
            const int left = (W - s) / 2;
            pen.rect(0, 0, W - 1, b - 1);
            pen.rect(0, 0, h - 1, b + k + 1);
            pen.rect(W - h, 0, W - 1, b + k + 1);
            stem(left, 0, false, true);
            break;
        }
        case 'E': {
            stem(k, 0, false, false);
            pen.rect(0, 0, W - 2, b - 1);
            pen.rect(W - 1 - h, 0, W - 2, b + k + 2);
            pen.rect(0, H - b, W - 1, H - 1);
            pen.rect(W - h, H - b - k - 2, W - 1, H - 1);
            // With the small size, middle = 21/2 − 1 = 9 and barEnd = 16 − 4 − 1 = 11. The middle
            // bar runs from column 6 to 11 on rows 9 and 10, and its end serif runs from row 7 to
            // row 12.
            const int middle = H / 2 - 1;
            const int barEnd = W - 1 - 2 * k - 1;
            pen.rect(k + s, middle, barEnd, middle + h - 1);
            pen.rect(barEnd - h + 1, middle - k, barEnd, middle + h - 1 + k);
            break;
        }
        case 'o':
            pen.ring({0, T, W - 1, H - 1}, s, b);
            break;
        case 'e': {
            pen.ring({0, T, W - 1, H - 1}, s, b);
            // The ring comes first and the clear then opens its lower right side. The bar is drawn
            // last so that the clear cannot erase it.
            const int bar = T + X * 2 / 5;
            pen.clear(W / 2, bar + h, W - 1, H - 1 - X / 4);
            pen.rect(1, bar, W - 2, bar + h - 1);
            break;
        }
        case 'c': {
            pen.ring({0, T, W - 1, H - 1}, s, b);
            pen.clear(W / 2, T + X * 2 / 5, W - 1, H - 1 - X / 4);
            const int ball = s + 1;
            pen.disc({W - 1 - ball, T + 1, W - 2, T + ball});
            break;
        }
        case 'd': {
            const int stemLeft = W - k - s;
            pen.ring({0, T, stemLeft + s - 1, H - 1}, s, b);
            stem(stemLeft, 0, true, false);
            pen.rect(stemLeft, H - h, W - 1, H - 1);
            break;
        }
        case 'b':
            stem(k, 0, true, false);
            pen.ring({k, T, W - 1, H - 1}, s, b);
            break;
        case 'l':
            stem(k, 0, true, true);
            break;
        case 'i': {
            stem(k, T, true, true);
            pen.disc({k - 1, T - 3 - s, k + s, T - 3});
            break;
        }
        case 'r': {
            stem(k, T, true, false);
            pen.rect(0, H - h, k + s + k + 1, H - 1);
            const int ball = s + 1;
            // The arc's box is mirrored about centreX and may run past the glyph, but the clip
            // keeps only its upper left quarter. With the large size, centreX = 11 and arcLeft =
            // 6, so the box spans columns 6 to 16 while drawing stops at column 11.
            const int centreX = W - 1 - ball / 2;
            const int arcLeft = k + s - 2;
            pen.ring({arcLeft, T, 2 * centreX - arcLeft, T + X}, 2, b,
                     {arcLeft, T, centreX, T + X / 2});
            pen.disc({W - ball, T, W - 1, T + ball - 1});
            break;
        }
        case 'a': {
            // A two-storey a: an arch with a ball at its left end over a bowl that
            // leans on the stem.
            const int stemLeft = W - 1 - s;
            pen.rect(stemLeft, T + X / 5, W - 2, H - 1);
            pen.rect(stemLeft, H - h, W - 1, H - 1);
            pen.ring({1, T, W - 2, T + 2 * (X / 3)}, s - 1, b, {1, T, W - 2, T + X / 4});
            const int ball = s + 1;
            pen.disc({1, T + 2, ball, T + 1 + ball});
            const int bowlTop = T + X / 2;
            pen.ring({0, bowlTop, W - 2, H - 1}, s - 1, b - 1, {0, bowlTop, stemLeft, H - 1});
            break;
        }
        case 'f': {
            const int ball = s + 1;
            const int centreX = W - 1 - ball / 2;
            pen.ring({k, 0, 2 * centreX - k, 2 * T + 2}, s, b, {k, 0, centreX, T + 1});
            pen.disc({W - ball, 1, W - 1, ball});
            stem(k, T, false, false);
            pen.rect(0, H - h, k + s + k + 1, H - 1);
            pen.rect(0, T, k + s - 1 + k + 1, T + h - 1);
            break;
        }
        case 't': {
            const int left = 1;
            const int hook = X / 3;
            pen.rect(left, T - X / 3, left + s - 1, H - 1 - hook);
            pen.rect(0, T, W - 3, T + h - 1);
            // The tail is the lower left quarter of an ellipse centred on the last column. With
            // the small size, the box spans columns 1 to 17 and rows 10 to 20, and the clip keeps
            // columns 1 to 9 and rows 15 to 20.
            pen.ring({left, H - 1 - 2 * hook, 2 * (W - 1) - left, H - 1}, s, b,
                     {left, H - 1 - hook, W - 1, H - 1});
            break;
        }
        case 'h':
        case 'n': {
            const bool ascender = letter == 'h';
            const int rightStem = W - k - s;
            stem(k, ascender ? 0 : T, true, true);
            shoulder(k, rightStem + s - 1);
            stem(rightStem, T + X / 3, false, true);
            break;
        }
        case 'm': {
            const int rightStem = W - k - s;
            const int middleStem = (k + rightStem) / 2;
            stem(k, T, true, true);
            shoulder(k, middleStem + s - 1);
            stem(middleStem, T + X / 3, false, true);
            shoulder(middleStem, rightStem + s - 1);
            stem(rightStem, T + X / 3, false, true);
            break;
        }
        case 's': {
            // The top half of one bowl and the bottom half of another, joined by a
            // spine that runs down from the upper bowl's left side to the lower bowl's
            // right side.
            const Box upper{0, T, W - 2, T + X / 2 + 1};
            const Box lower{1, H - 2 - X / 2, W - 1, H - 1};
            // upperY rounds the upper bowl's middle row down and lowerY rounds the lower one's up.
            // Only the outer halves of the bowls are drawn. With the small size, the boxes span
            // rows 6 to 14 and 12 to 20, which gives upperY 10 and lowerY 16.
            const int upperY = (upper.top + upper.bottom) / 2;
            const int lowerY = (lower.top + lower.bottom + 1) / 2;
            pen.ring(upper, s - 1, h, {upper.left, upper.top, upper.right, upperY});
            pen.ring(lower, s - 1, h, {lower.left, lowerY, lower.right, lower.bottom});
            const int travel = W - s - 1;
            // Each row of the spine shifts its s-wide run right in proportion to its distance
            // below upperY, rounded to nearest. In the small size travel is 6: row 10 starts at
            // column 0, row 13 at (18 + 3)/6 = 3 and row 16 at 6. The division needs lowerY >
            // upperY.
            for (int y = upperY; y <= lowerY; ++y) {
                const int left =
                    (travel * (y - upperY) + (lowerY - upperY) / 2) / (lowerY - upperY);
                pen.rect(left, y, left + s - 1, y);
            }
            pen.rect(W - 1 - h, T, W - 2, T + X / 4);
            pen.rect(0, H - 1 - X / 4, h - 1, H - 1);
            break;
        }
        default:
            // Reached only when a size lists a width for a letter that has no recipe here.
            throw std::logic_error(std::string("no recipe for title glyph '") + letter + "'");
    }
    return mask;
}

Mask RenderSerifLine(const SerifSize& size, std::string_view text, int inkWidth) {
    struct Placed {
        Mask glyph;
        Box ink;
        int gapBefore;  // blank columns between this glyph's ink and the previous one's
    };
    std::vector<Placed> placed;
    std::vector<std::size_t> wordStarts;
    // A run of spaces makes a single word break. Spaces before the first letter also mark that
    // letter as a word start, so it receives a share of the spare columns.
    bool afterSpace = false;
    for (const char letter : text) {
        if (letter == ' ') {
            afterSpace = true;
            continue;
        }
        Mask glyph = RenderSerifGlyph(size, letter);
        const Box ink = glyph.inkBox();
        if (afterSpace) {
            wordStarts.push_back(placed.size());
        }
        placed.push_back({std::move(glyph), ink, placed.empty() ? 0 : size.letterGap});
        afterSpace = false;
    }
    int natural = 0;
    for (const Placed& p : placed) {
        natural += p.ink.width() + p.gapBefore;
    }
    // The spaces take what the letters leave, shared out evenly; an odd column goes to
    // the earlier space.
    const int spare = inkWidth - natural;
    const int spaces = static_cast<int>(wordStarts.size());
    // A line without breaks must fill the width exactly. Otherwise every even share must be at
    // least twice letterGap, on top of the letterGap each word start already has.
    if (spaces == 0 ? spare != 0 : spare < spaces * 2 * size.letterGap) {
        throw std::logic_error("title line does not fit its width: " + std::to_string(spare));
    }
    // With 17 spare columns and two breaks, the first break gets 9 columns and the second gets 8.
    for (int i = 0; i < spaces; ++i) {
        placed[wordStarts[static_cast<std::size_t>(i)]].gapBefore +=
            spare / spaces + (i < spare % spaces ? 1 : 0);
    }
    Mask line(inkWidth, size.cap);
    int x = 0;
    for (const Placed& p : placed) {
        x += p.gapBefore;
        // Shifting by ink.left puts the glyph's first inked column at x, so blank sides in a
        // glyph's box do not widen the gaps.
        line.add(p.glyph, x - p.ink.left, 0);
        x += p.ink.width();
    }
    return line;
}

}  // namespace peri::pictures
