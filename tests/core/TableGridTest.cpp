/*
 * Tests the mapping between picture points and the cells of the element grid. ElementAt turns a
 * point into an element number, and ElementInCell and CellOfElement convert between grid cells and
 * element numbers. Parameterized cases pin corners, shared lines and extreme ints. A sweep
 * compares every point of a window around the picture with a reference map. Further checks cover
 * the empty row, the title panel and a one-to-one cell for every element.
 */
#include "core/TableGrid.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace peri {
namespace {

// One point and the element expected under it, 0 where no cell lies.
struct PointCase {
    int x;
    int y;
    int element;
};

class ElementAtTest : public testing::TestWithParam<PointCase> {};

TEST_P(ElementAtTest, GivesTheCellUnderThePoint) {
    const PointCase& c = GetParam();
    EXPECT_EQ(ElementAt(c.x, c.y), c.element) << "at (" << c.x << ", " << c.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Points, ElementAtTest,
    testing::Values(
        // Corners of cell 1 and the points just outside it.
        PointCase{33, 18, 1}, PointCase{32, 18, 0}, PointCase{33, 17, 0}, PointCase{60, 49, 1},
        PointCase{61, 49, 0}, PointCase{60, 50, 3},
        // Helium's cell and the line right of it.
        PointCase{509, 18, 2}, PointCase{536, 49, 2}, PointCase{537, 49, 0}, PointCase{537, 30, 0},
        // A shared line belongs to the cell right of it or below it.
        PointCase{61, 60, 4}, PointCase{100, 242, 0}, PointCase{100, 241, 89},
        // Period 7 ends at column 9; the series start at column 2.
        PointCase{285, 210, 110}, PointCase{313, 210, 0}, PointCase{89, 274, 58},
        PointCase{88, 274, 0}, PointCase{453, 306, 103}, PointCase{481, 306, 0},
        PointCase{536, 337, 0}, PointCase{480, 337, 103}, PointCase{480, 338, 0},
        // Negative and extreme coordinates.
        PointCase{-1, -1, 0}, PointCase{-28, 100, 0}, PointCase{4, 18, 0}, PointCase{100, -14, 0},
        PointCase{INT_MIN, INT_MIN, 0}, PointCase{INT_MAX, INT_MAX, 0}, PointCase{INT_MIN, 20, 0},
        PointCase{40, INT_MIN, 0}, PointCase{INT_MAX, 20, 0}, PointCase{40, INT_MAX, 0},
        PointCase{INT_MIN + 4, INT_MAX - 13, 0}));

// The table as rows of runs, written out independently of the implementation.
int ReferenceElement(int column, int row) {
    // Ten rows of 18 columns, 0 for an empty cell; row 7 is the empty gap, and rows 8 and 9 hold
    // the two series starting at column 2.
    static const int kMap[10][18] = {
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
        {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 8, 9, 10},
        {11, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 14, 15, 16, 17, 18},
        {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36},
        {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54},
        {55, 56, 57, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86},
        {87, 88, 89, 104, 105, 106, 107, 108, 109, 110, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 0, 0},
        {0, 0, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 0, 0},
    };
    // No bounds check: callers must pass a column 0 to 17 and a row 0 to 9, which the guard in the
    // sweep ensures.
    return kMap[row][column];
}

TEST(ElementAtTest, AgreesWithTheTableAtEveryPointOfThePicture) {
    for (int y = -40; y < 400; ++y) {
        for (int x = -40; x < 600; ++x) {
            int expected = 0;
            // The picture spans x 33 to 536 and y 18 to 337: (536 - 33) / 28 = 17 is the last
            // column and (337 - 18) / 32 = 9 is the last row.
            if (x >= 33 && x <= 536 && y >= 18 && y <= 337) {
                // Cells are 28 wide and 32 high: x 60 gives (60 - 33) / 28 = 0 but x 61 gives
                // column 1, and y 49 gives row 0 but y 50 gives row 1, so a shared line belongs to
                // the next cell.
                expected = ReferenceElement((x - 33) / 28, (y - 18) / 32);
            }
            ASSERT_EQ(ElementAt(x, y), expected) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(ElementAtTest, EmptyRowAndTitlePanelHoldNoCell) {
    for (int x = 0; x <= 560; ++x) {
        // Row 7 covers y from 18 + 7 * 32 = 242 to 273.
        for (int y = 242; y <= 273; ++y) {
            ASSERT_EQ(ElementAt(x, y), 0) << x << ", " << y;
        }
        for (int y = 8; y <= 80; ++y) {
            // x 96 to 360 gives columns (96 - 33) / 28 = 2 to (360 - 33) / 28 = 11, and y 8 to 80
            // stays above row 1's lower end at 81; in rows 0 and 1 those columns are empty.
            if (x >= 96 && x <= 360) {
                ASSERT_EQ(ElementAt(x, y), 0) << x << ", " << y;
            }
        }
    }
}

TEST(TableGridTest, EveryElementHasExactlyOneCell) {
    std::set<int> seen;
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            if (const int element = ElementInCell(column, row); element != 0) {
                // insert returns false on a second insert, so an element placed in two cells fails
                // here.
                EXPECT_TRUE(seen.insert(element).second) << "element " << element << " twice";
                const GridCell cell = CellOfElement(element);
                EXPECT_EQ(cell.column, column);
                EXPECT_EQ(cell.row, row);
            }
        }
    }
    EXPECT_EQ(seen.size(), 110u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 110);
    // Numbers outside 1 to 110 give -1 for the cell, and cells outside the 18 by 10 grid give 0.
    EXPECT_EQ(CellOfElement(0).column, -1);
    EXPECT_EQ(CellOfElement(111).row, -1);
    EXPECT_EQ(ElementInCell(-1, 0), 0);
    EXPECT_EQ(ElementInCell(18, 3), 0);
    EXPECT_EQ(ElementInCell(0, 10), 0);
}

}  // namespace
}  // namespace peri
