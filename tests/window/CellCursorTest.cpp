// The keyboard's cursor over the table: where each move leads, and what each cell
// says at each level.
#include "window/CellCursor.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace peri::window {
namespace {

// This is a shorthand, so that the tables can be written in atomic numbers.
GridCell Cell(int element) { return CellOfElement(element); }

// A move starts from the cell of the element `from` and must end on the cell of the element `to`.
struct MoveCase {
    const char* name;
    int from;  // atomic numbers, so the table reads as the picture does
    CursorMove move;
    int to;
};

class MoveCursorTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveCursorTest, ReachesTheCellTheEyeWouldGoTo) {
    const MoveCase& c = GetParam();
    // The reached cell is turned back into an element, so the expectation can be written as an
    // atomic number.
    const GridCell reached = MoveCursor(Cell(c.from), c.move);
    EXPECT_EQ(ElementInCell(reached.column, reached.row), c.to);
}

using enum CursorMove;
// A move to the right from lanthanum (57) goes to hafnium (72), because the lanthanoids stand in
// their own rows under the table. Down from period 7 the cursor enters those rows, actinium (89)
// then cerium (58) then thorium (90). An edge leaves the cursor where it is. Case names become the
// test names.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveCursorTest,
    testing::Values(
        // Along a row, over the gap of the first periods.
        MoveCase{"HydrogenRightToHelium", 1, Right, 2},
        MoveCase{"HeliumLeftToHydrogen", 2, Left, 1},
        MoveCase{"BerylliumRightToBoron", 4, Right, 5},
        MoveCase{"BoronLeftToBeryllium", 5, Left, 4}, MoveCase{"IronRightToCobalt", 26, Right, 27},
        MoveCase{"BariumRightToLanthanum", 56, Right, 57},
        MoveCase{"LanthanumRightToHafnium", 57, Right, 72},
        MoveCase{"MeitneriumRightIsDarmstadtium", 109, Right, 110},
        // The edges hold the cursor.
        MoveCase{"HydrogenLeftStays", 1, Left, 1}, MoveCase{"HydrogenUpStays", 1, Up, 1},
        MoveCase{"KryptonRightStays", 36, Right, 36},
        MoveCase{"DarmstadtiumRightStays", 110, Right, 110},
        MoveCase{"FranciumDownStays", 87, Down, 87},
        MoveCase{"LawrenciumDownStays", 103, Down, 103},
        MoveCase{"LutetiumRightStays", 71, Right, 71}, MoveCase{"CeriumLeftStays", 58, Left, 58},
        // Up and down to the nearest cell of the column.
        MoveCase{"HydrogenDownToLithium", 1, Down, 3}, MoveCase{"HeliumDownToNeon", 2, Down, 10},
        MoveCase{"BoronUpStays", 5, Up, 5}, MoveCase{"ScandiumUpStays", 21, Up, 21},
        MoveCase{"ScandiumDownToYttrium", 21, Down, 39},
        MoveCase{"YttriumDownToLanthanum", 39, Down, 57},
        // From period 7 into the two rows under the table, and back.
        MoveCase{"LanthanumDownToActinium", 57, Down, 89},
        MoveCase{"ActiniumDownToCerium", 89, Down, 58},
        MoveCase{"CeriumDownToThorium", 58, Down, 90}, MoveCase{"CeriumUpToActinium", 58, Up, 89},
        MoveCase{"RutherfordiumDownToPraseodymium", 104, Down, 59},
        MoveCase{"YtterbiumUpToBismuth", 70, Up, 83}, MoveCase{"LutetiumUpToPolonium", 71, Up, 84},
        MoveCase{"DarmstadtiumUpToPlatinum", 110, Up, 78},
        // The row's ends.
        MoveCase{"IronToTheRowStart", 26, RowStart, 19},
        MoveCase{"IronToTheRowEnd", 26, RowEnd, 36}, MoveCase{"HydrogenToTheRowEnd", 1, RowEnd, 2},
        MoveCase{"RadiumToTheRowEnd", 88, RowEnd, 110},
        MoveCase{"EuropiumToTheRowStart", 63, RowStart, 58},
        MoveCase{"EuropiumToTheRowEnd", 63, RowEnd, 71}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// From hydrogen, the arrow keys reach every cell of the table.
TEST(MoveCursorTest, ArrowsReachEveryCell) {
    // This is a depth-first search over the arrow moves. A cell is expanded only the first time
    // its element is inserted, so at most 110 × 4 cells are ever pushed and the loop ends.
    std::set<int> reached;
    std::vector<GridCell> todo = {Cell(1)};
    while (!todo.empty()) {
        const GridCell cell = todo.back();
        todo.pop_back();
        if (!reached.insert(ElementInCell(cell.column, cell.row)).second) {
            continue;
        }
        for (const CursorMove move : {Left, Right, Up, Down}) {
            todo.push_back(MoveCursor(cell, move));
        }
    }
    // With 110 distinct elements reached, every element from 1 to 110 is reachable from hydrogen.
    EXPECT_EQ(reached.size(), 110u);
}

// This checks the round trip from cell to middle pixel to element for each of the 110 elements.
// The element number is streamed so a failure names it.
TEST(MoveCursorTest, ACellsMiddleIsInIt) {
    for (int element = 1; element <= 110; ++element) {
        const GridCell cell = Cell(element);
        EXPECT_EQ(ElementAt(CellMiddleX(cell), CellMiddleY(cell)), element) << element;
    }
}

struct DescribeCase {
    int element;
    int level;
    const char* said;
};

class DescribeCellTest : public testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeCellTest, SaysWhatThePictureShows) {
    EXPECT_EQ(DescribeCell(Cell(GetParam().element), GetParam().level), GetParam().said);
}

// Level 1 says the symbol and the number, level 2 drops the symbol, and level 3 and above drop the
// number too. Lanthanoids and actinoids give their series and place out of 14 instead of a group.
// Element 106 gets no symbol even at level 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, DescribeCellTest,
    testing::Values(DescribeCase{26, 1, "Fe, číslo 26, 4. perioda, 8. skupina"},
                    DescribeCase{26, 2, "číslo 26, 4. perioda, 8. skupina"},
                    DescribeCase{26, 3, "4. perioda, 8. skupina"},
                    DescribeCase{26, 5, "4. perioda, 8. skupina"},
                    DescribeCase{1, 1, "H, číslo 1, 1. perioda, 1. skupina"},
                    DescribeCase{2, 4, "1. perioda, 18. skupina"},
                    DescribeCase{57, 1, "La, číslo 57, 6. perioda, 3. skupina"},
                    DescribeCase{105, 1, "Ha, číslo 105, 7. perioda, 5. skupina"},
                    DescribeCase{106, 1, "číslo 106, 7. perioda, 6. skupina"},
                    DescribeCase{58, 1, "Ce, číslo 58, lanthanoidy, 1. ze 14, 6. perioda"},
                    DescribeCase{71, 3, "lanthanoidy, 14. ze 14, 6. perioda"},
                    DescribeCase{92, 2, "číslo 92, aktinoidy, 3. ze 14, 7. perioda"},
                    DescribeCase{103, 5, "aktinoidy, 14. ze 14, 7. perioda"}));

}  // namespace
}  // namespace peri::window
