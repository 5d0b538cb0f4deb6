// The grid on which every level picture draws the periodic table, and the hit
// test that turns a point on a picture into the atomic number under it.
//
// This is the only definition of the grid: the picture generator draws its cells
// from ElementInCell and the geometry below, so the pictures and the hit test
// cannot disagree.
#pragma once

#include <string_view>

namespace peri {

// Geometry in picture pixels. Column c spans x from kGridLeft + kCellWidth * c to
// kGridLeft + kCellWidth * c + kCellWidth - 1 inclusive; rows likewise. The border
// line on a cell's left and top edge belongs to that cell.
inline constexpr int kGridLeft = 33;
inline constexpr int kGridTop = 18;
inline constexpr int kCellWidth = 28;
inline constexpr int kCellHeight = 32;
inline constexpr int kGridColumns = 18;
inline constexpr int kGridRows = 10;
inline constexpr int kElementCount = 110;

// Atomic number of the cell at (column, row), or 0 for a grid position that holds
// no cell, including any position outside 0..17 x 0..9.
int ElementInCell(int column, int row);

// Atomic number (1 to 110) of the cell containing the point, or 0 if the point lies
// in no cell. Defined for every pair of ints.
int ElementAt(int X, int Y);

struct GridCell {
    int column = -1;
    int row = -1;
};

// Column and row of an element's cell; {-1, -1} for a number without a cell.
GridCell CellOfElement(int element);

// The symbol that an element's cell shows at level 1, as the table writes it,
// letter case included ("Ha" for 105); empty for 106 to 110, whose cells show
// their atomic number in its place, and for a number without a cell.
std::string_view CellSymbol(int element);

}  // namespace peri
