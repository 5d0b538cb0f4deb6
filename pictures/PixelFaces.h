// The small type faces of the pictures, each a table of glyphs drawn pixel by pixel.
// Glyph rows are strings in which '#' is ink; a glyph's first listed row lies `top`
// rows below the face's first row, which is the top row of its capitals.
#pragma once

#include <string_view>
#include <vector>

#include "Mask.h"

namespace peri::pictures {

struct PixelGlyph {
    char letter;
    int top;
    std::vector<std::string_view> rows;
};

struct PixelFace {
    int spacing;  // blank columns between the boxes of two glyphs
    std::vector<PixelGlyph> glyphs;

    const PixelGlyph& glyph(char letter) const;
};

// Digits five pixels high, one pixel strokes: the atomic numbers in the cells. The
// digits 1 and 4 begin with an empty column.
const PixelFace& NumberFace();

// Capitals and digits six pixels high, one pixel strokes: the group labels, the
// period numbers and the atomic numbers of cells 106 to 110. The digit 1 begins with
// an empty column.
const PixelFace& LabelFace();

// Capitals eight pixels high, one pixel strokes: the labels of the two series.
const PixelFace& SeriesFace();

// Bold sans serif, capitals seven pixels high with stems two pixels wide and
// descenders two rows below the baseline: the symbols.
const PixelFace& SymbolFace();

// The same bold face with capitals eight pixels high: "La" and "Ac" in the cells that
// stand for the two series.
const PixelFace& LargeSymbolFace();

// The mark of the lanthanides: a dot of 4 x 4 with its corners cut.
Mask SeriesDot();

// The mark of the actinides: a plus 6 wide and 5 high with an upright two pixels wide.
Mask SeriesPlus();

// The text set in the face, glyph boxes side by side. Row 0 of the mask is the face's
// first row; column 0 is the first column of the first glyph's box, so leading empty
// columns of that glyph are kept.
Mask RenderText(const PixelFace& face, std::string_view text);

}  // namespace peri::pictures
