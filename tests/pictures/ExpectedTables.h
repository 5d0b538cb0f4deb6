// What the pictures must show, written out independently of the generator: the
// palettes, the fill and symbol of each element and the boxes of the lettering
// around the table.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "PictureFiles.h"

namespace peri::picture_test {

inline constexpr int kLevels = 5;
inline constexpr int kElements = 110;

std::array<Rgb, 256> ExpectedLevelPalette();
std::array<Rgb, 16> ExpectedGlyphPalette();
std::array<Rgb, 16> ExpectedIconPalette();

struct FillCase {
    std::string name;
    Rgb colour;
    std::vector<int> elements;
};

const std::vector<FillCase>& Fills();

// Index into Fills() of the element's fill.
int FillOf(int element);

// The symbol of level 1 as the table writes it; for 106 to 110 the atomic number,
// which the cell shows in the symbol's place.
std::string SymbolText(int element);

struct LetteringCase {
    std::string name;
    Box ink;
    int lastLevel;  // shown at levels 1 to lastLevel, absent above
};

const std::vector<LetteringCase>& OutsideLettering();

inline void PrintTo(const LetteringCase& item, std::ostream* out) { *out << item.name; }

// The cell's outline (both lines included) and its interior, from the grid.
Box CellOutline(int element);
Box CellInterior(int element);

// Whether the point lies on a line of the grid that bounds some cell, by the hit test
// alone: the pixel is on a grid line and a cell lies on one side of it.
bool OnCellOutline(int x, int y);

// Whether the point lies inside a cell's interior.
bool InCellInterior(int x, int y);

}  // namespace peri::picture_test
