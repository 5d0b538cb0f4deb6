// What the pictures show of each element: the colour its cell is filled with and its
// symbol.
#pragma once

#include <string_view>

#include "Palette.h"

namespace peri::pictures {

enum class Fill { kOrange, kLavender, kPaleGreen, kPeach, kSalmon, kLightBlue, kPaleCyan };
inline constexpr int kFillCount = 7;

// The colour that a fill averages to.
Rgb FillColour(Fill fill);

// The fill of an element's cell, the same at levels 1 to 4. Element 1 to 110.
Fill FillOfElement(int element);

// The symbol as the table writes it, letter case included; empty for 106 to 110,
// whose cells show their atomic number in its place. Element 1 to 110.
std::string_view SymbolOfElement(int element);

}  // namespace peri::pictures
