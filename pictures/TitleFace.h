// The bold serif face of the title, built from stems, serifs, bars and elliptic
// bowls and rasterized with integer arithmetic only, so that every machine draws the
// same pixels. Each glyph is a recipe over the size's metrics (cap height, x-height,
// stem and hairline weights) and its width.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "Mask.h"

namespace peri::pictures {

struct SerifSize {
    int cap;        // height of the capitals and of the ascenders, in rows
    int xHeight;    // height of the small letters
    int stem;       // width of upright stems and of the sides of bowls
    int hair;       // height of serifs and of thin bars
    int bowl;       // height of the top and bottom of bowls and of heavy bars
    int serif;      // reach of a serif beyond its stem
    int letterGap;  // blank columns between two letters of a word
    std::vector<std::pair<char, int>> widths;  // width of each glyph's box
};

// The two sizes of the title: its first line has capitals 27 rows high and small
// letters 19, its second 21 and 15.
const SerifSize& TitleLargeSize();
const SerifSize& TitleSmallSize();

// One glyph: `size.cap` rows, the last of them the baseline.
Mask RenderSerifGlyph(const SerifSize& size, char letter);

// One line of the title set so that its ink spans exactly `inkWidth` columns: letters
// stand `letterGap` apart and the spaces between words take up the rest. Row 0 is the
// top row of the capitals, column 0 the first column of ink.
Mask RenderSerifLine(const SerifSize& size, std::string_view text, int inkWidth);

}  // namespace peri::pictures
