// The cells and lines of the five level pictures against the grid of the hit test.
#include <gtest/gtest.h>

#include <string>

#include "ExpectedTables.h"
#include "PictureFiles.h"
#include "core/TableGrid.h"

namespace peri::picture_test {
namespace {

// True when the point lies in the ink box of lettering still shown at this level, one whose
// lastLevel is not below it; lettering past its lastLevel no longer excuses black pixels.
bool InShownLettering(int x, int y, int level) {
    for (const LetteringCase& item : OutsideLettering()) {
        if (level <= item.lastLevel && item.ink.contains(x, y)) {
            return true;
        }
    }
    return false;
}

class LevelGridTest : public testing::TestWithParam<int> {
protected:
    int level = GetParam();
    // A reference into LevelPicture's cache, which keeps every decoded level for the rest of the
    // run.
    const Picture& picture = LevelPicture(level);
};

TEST_P(LevelGridTest, CornersOfEveryCellAreBlack) {
    for (int element = 1; element <= kElements; ++element) {
        const Box cell = CellOutline(element);
        // The four corners of each cell's outline: left and right crossed with top and bottom.
        for (const int x : {cell.left, cell.right}) {
            for (const int y : {cell.top, cell.bottom}) {
                EXPECT_EQ(picture.at(x, y), 0) << "element " << element << " at " << x << "," << y;
            }
        }
    }
}

TEST_P(LevelGridTest, NoLineRunsAcrossACell) {
    for (int element = 1; element <= kElements; ++element) {
        const Box inside = CellInterior(element);
        for (int y = inside.top; y <= inside.bottom; ++y) {
            // Fails only when a single interior row's ink spans exactly 27 pixels, or a column's
            // 31, measured from its first to its last black pixel; ink that stops short of that
            // passes.
            EXPECT_NE(InkBox(picture, {inside.left, y, inside.right, y}).width(), 27)
                << "element " << element << ", row " << y;
        }
        for (int x = inside.left; x <= inside.right; ++x) {
            EXPECT_NE(InkBox(picture, {x, inside.top, x, inside.bottom}).height(), 31)
                << "element " << element << ", column " << x;
        }
        // From level 3 on, cell interiors must hold no black at all.
        if (level >= 3) {
            EXPECT_FALSE(AnyInk(picture, inside)) << "element " << element;
        }
    }
}

// Along every line of the grid a pixel is black exactly where a cell lies on one side
// of it; elsewhere on those lines only lettering may be black.
TEST_P(LevelGridTest, LinesAgreeWithTheHitTest) {
    // On an outline a pixel must be black; off it, it must not be, unless it falls inside
    // lettering that this level still shows, where either is allowed.
    const auto check = [&](int x, int y) {
        if (OnCellOutline(x, y)) {
            EXPECT_EQ(picture.at(x, y), 0) << "no line at " << x << "," << y;
        } else if (!InShownLettering(x, y, level)) {
            EXPECT_NE(picture.at(x, y), 0) << "stray line at " << x << "," << y;
        }
    };
    // k runs to kGridColumns inclusive, giving one more line than there are columns; the rows
    // below do the same with kGridRows.
    for (int k = 0; k <= kGridColumns; ++k) {
        for (int y = 0; y < picture.height; ++y) {
            check(kGridLeft + kCellWidth * k, y);
        }
    }
    for (int k = 0; k <= kGridRows; ++k) {
        for (int x = 0; x < picture.width; ++x) {
            check(x, kGridTop + kCellHeight * k);
        }
    }
}

// Black stands only on cell outlines, inside cells and in the boxes of the lettering
// that this level shows.
TEST_P(LevelGridTest, NoInkOutsideTheCellsButTheLettering) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // ASSERT stops the test at the first stray black pixel rather than reporting every
            // one.
            if (picture.at(x, y) == 0 && !OnCellOutline(x, y) && !InCellInterior(x, y)) {
                ASSERT_TRUE(InShownLettering(x, y, level)) << "ink at " << x << "," << y;
            }
        }
    }
}

TEST_P(LevelGridTest, StripsWithoutCellsHoldNoInk) {
    struct Strip {
        const char* name;
        Box area;
    };
    // Boxes are inclusive and lie within the 563 × 361 picture; InkBox clips them in any case.
    const Strip strips[] = {
        {"row between period 7 and the lanthanides", {0, 243, 562, 273}},
        {"right of the grid", {538, 0, 562, 360}},
        {"below the grid", {0, 339, 562, 360}},
        {"columns never shown", {561, 0, 562, 360}},
        {"rows never shown", {0, 345, 562, 360}},
    };
    for (const Strip& strip : strips) {
        // On failure the ink box is printed, showing where the stray ink lies.
        EXPECT_TRUE(InkBox(picture, strip.area).empty())
            << strip.name << ": ink at " << ToString(InkBox(picture, strip.area));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelGridTest, testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace peri::picture_test
