// The keyboard's place on the table, for pupils who answer without a mouse or
// without seeing the picture: a cell, moved from cell to cell the way the eye moves
// over the picture, and what a pupil sees in that cell at each level, in Czech, for
// a screen reader to say.
#pragma once

#include <string>

#include "core/TableGrid.h"
#include "window/MainWindow.h"

namespace peri::window {

enum class CursorMove {
    Left,      // the nearest cell to the left in the row
    Right,     // the nearest cell to the right in the row
    Up,        // the nearest cell above in the column, over empty places
    Down,      // the nearest cell below: from period 7 into the lanthanides and on
    RowStart,  // the row's first cell
    RowEnd,    // the row's last cell
};

// The cell that a move reaches from `from` (a cell of the table); `from` itself
// where the move leads to no cell: the cursor stops at the table's edges.
GridCell MoveCursor(GridCell from, CursorMove move);

// The cell's middle, in picture pixels: where a press on it lands.
int CellMiddleX(GridCell cell);
int CellMiddleY(GridCell cell);

// The cell as the cursor frames it, in picture pixels: its rectangle with the border
// lines on all four sides.
Rect FramedCell(GridCell cell);

// What the picture of `level` shows in a cell, as a screen reader says it: its
// symbol (level 1) and atomic number (levels 1 and 2), then its place: period and
// group, or for the two rows under the table the series and the place in it.
// "Fe, číslo 26, 4. perioda, 8. skupina"; at level 5 "4. perioda, 8. skupina".
std::string DescribeCell(GridCell cell, int level);

}  // namespace peri::window
