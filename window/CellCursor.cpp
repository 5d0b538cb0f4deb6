/*
 * Moves a keyboard cursor over the table's cells and describes a cell for a screen reader. Each
 * move scans from the cursor in one direction past empty places and stops at the grid's edges;
 * positions come from the grid constants.
 */
#include "window/CellCursor.h"

namespace peri::window {
namespace {

constexpr int kLanthanideRow = 8;
constexpr int kActinideRow = 9;
constexpr int kFirstSeriesColumn = 2;
constexpr int kSeriesLength = 14;

bool HasCell(int column, int row) { return ElementInCell(column, row) != 0; }

// The first cell from (column, row) on in steps of (dc, dr), the start left out.
GridCell Scan(GridCell from, int dc, int dr) {
    // The start cell is skipped; leaving the grid without a cell returns from, so a move at the
    // edge keeps the cursor in place.
    for (int column = from.column + dc, row = from.row + dr;
         column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
         column += dc, row += dr) {
        if (HasCell(column, row)) {
            return {column, row};
        }
    }
    return from;
}

}  // namespace

GridCell MoveCursor(GridCell from, CursorMove move) {
    switch (move) {
        case CursorMove::Left:
            return Scan(from, -1, 0);
        case CursorMove::Right:
            return Scan(from, 1, 0);
        case CursorMove::Up:
            return Scan(from, 0, -1);
        case CursorMove::Down:
            return Scan(from, 0, 1);
        case CursorMove::RowStart:
            // Column 0 when it holds a cell, otherwise the first cell scanning right from it;
            // RowEnd mirrors this from the last column.
            return HasCell(0, from.row) ? GridCell{0, from.row} : Scan({0, from.row}, 1, 0);
        case CursorMove::RowEnd: {
            const int last = kGridColumns - 1;
            return HasCell(last, from.row) ? GridCell{last, from.row}
                                           : Scan({last, from.row}, -1, 0);
        }
    }
    return from;
}

int CellMiddleX(GridCell cell) { return kGridLeft + kCellWidth * cell.column + kCellWidth / 2; }
int CellMiddleY(GridCell cell) { return kGridTop + kCellHeight * cell.row + kCellHeight / 2; }

Rect FramedCell(GridCell cell) {
    // One pixel wider and taller than a cell, so the frame takes in the border lines on the right
    // and the bottom.
    return {kGridLeft + kCellWidth * cell.column, kGridTop + kCellHeight * cell.row, kCellWidth + 1,
            kCellHeight + 1};
}

std::string DescribeCell(GridCell cell, int level) {
    const int element = ElementInCell(cell.column, cell.row);
    std::string said;
    // The symbol is said only at level 1, and only when the cell has one.
    if (level == 1 && !CellSymbol(element).empty()) {
        said += std::string(CellSymbol(element)) + ", ";
    }
    if (level <= 2) {
        said += "číslo " + std::to_string(element) + ", ";
    }
    if (cell.row == kLanthanideRow || cell.row == kActinideRow) {
        const bool lanthanides = cell.row == kLanthanideRow;
        // Column 5 in the lanthanide row gives 5 − 2 + 1, "4. ze 14".
        said += std::string(lanthanides ? "lanthanoidy" : "aktinoidy") + ", " +
                std::to_string(cell.column - kFirstSeriesColumn + 1) + ". ze " +
                std::to_string(kSeriesLength) + ", " + (lanthanides ? "6" : "7") + ". perioda";
    } else {
        // Rows and columns count from 0: row 3, column 7 is said as "4. perioda, 8. skupina".
        said += std::to_string(cell.row + 1) + ". perioda, " + std::to_string(cell.column + 1) +
                ". skupina";
    }
    return said;
}

}  // namespace peri::window
