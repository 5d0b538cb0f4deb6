// Fill colours, background and white in the five level pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "ExpectedTables.h"
#include "PictureFiles.h"

namespace peri::picture_test {
namespace {

constexpr Rgb kSilver{192, 192, 192};
// 27 × 31 = 837 interior pixels per cell. At level 5 this gives 110 × 837 = 92070 white pixels.
constexpr int kInteriorPixels = 27 * 31;

// Sums of the red, green and blue channels and the pixel count. Means are taken only when
// compared, so sums from several cells can be added together first.
struct Average {
    double red = 0;
    double green = 0;
    double blue = 0;
    long count = 0;

    void add(const Rgb& c) {
        red += c.red;
        green += c.green;
        blue += c.blue;
        ++count;
    }
    double distanceTo(const Rgb& c) const {
        const double dr = red / count - c.red;
        const double dg = green / count - c.green;
        const double db = blue / count - c.blue;
        return std::sqrt(dr * dr + dg * dg + db * db);
    }
    void expectWithinOne(const Rgb& c, const std::string& what) const {
        // ASSERT on an empty average stops the test before the sums are divided by zero.
        ASSERT_GT(count, 0) << what;
        EXPECT_NEAR(red / count, c.red, 1.0) << what;
        EXPECT_NEAR(green / count, c.green, 1.0) << what;
        EXPECT_NEAR(blue / count, c.blue, 1.0) << what;
    }
};

// The non-black pixels of the element's interior: its fill without the lettering.
Average FillOfCell(const Picture& picture, int element) {
    Average average;
    const Box inside = CellInterior(element);
    for (int y = inside.top; y <= inside.bottom; ++y) {
        for (int x = inside.left; x <= inside.right; ++x) {
            if (picture.at(x, y) != 0) {
                average.add(picture.colour(x, y));
            }
        }
    }
    return average;
}

bool IsBackgroundColour(const Picture& picture, int x, int y) {
    // Entry 15 is accepted outright. Any other entry passes only if each of its three channels is
    // 153 or 204.
    if (picture.at(x, y) == 15) {
        return true;
    }
    const Rgb c = picture.colour(x, y);
    const auto grey = [](int v) { return v == 153 || v == 204; };
    return grey(c.red) && grey(c.green) && grey(c.blue);
}

class FilledLevelTest : public testing::TestWithParam<int> {
protected:
    const Picture& picture = LevelPicture(GetParam());
};

TEST_P(FilledLevelTest, EachFillAveragesItsColour) {
    for (std::size_t fill = 0; fill < Fills().size(); ++fill) {
        Average all;
        for (const int element : Fills()[fill].elements) {
            const Average cell = FillOfCell(picture, element);
            // The raw sums are pooled rather than averaging the per-cell means, so every pixel of
            // the fill group weighs the same.
            all.red += cell.red;
            all.green += cell.green;
            all.blue += cell.blue;
            all.count += cell.count;
        }
        all.expectWithinOne(Fills()[fill].colour, Fills()[fill].name);
    }
}

// Each cell's pixels come from the cube entries round its fill colour, and on average
// the cell is nearer to its own fill than to any other.
TEST_P(FilledLevelTest, EveryElementHasItsFill) {
    for (int element = 1; element <= kElements; ++element) {
        const int expected = FillOf(element);
        const Rgb colour = Fills()[static_cast<std::size_t>(expected)].colour;
        const Box inside = CellInterior(element);
        for (int y = inside.top; y <= inside.bottom; ++y) {
            for (int x = inside.left; x <= inside.right; ++x) {
                const int entry = picture.at(x, y);
                if (entry == 0) {
                    continue;
                }
                const Rgb c = picture.colour(x, y);
                // Each non-ink pixel must use an entry from 37 to 244, and each of its channels
                // must lie within 50 of the fill colour.
                ASSERT_TRUE(entry >= 37 && entry <= 244 && std::abs(c.red - colour.red) < 51 &&
                            std::abs(c.green - colour.green) < 51 &&
                            std::abs(c.blue - colour.blue) < 51)
                    << "element " << element << ": entry " << entry << " at " << x << "," << y;
            }
        }
        const Average cell = FillOfCell(picture, element);
        int nearest = 0;
        for (std::size_t fill = 1; fill < Fills().size(); ++fill) {
            // The strict < keeps the lower index on a tie. The result is compared by name, so a
            // failure prints both fill names.
            if (cell.distanceTo(Fills()[fill].colour) <
                cell.distanceTo(Fills()[static_cast<std::size_t>(nearest)].colour)) {
                nearest = static_cast<int>(fill);
            }
        }
        EXPECT_EQ(Fills()[static_cast<std::size_t>(nearest)].name,
                  Fills()[static_cast<std::size_t>(expected)].name)
            << "element " << element;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FilledLevelTest, testing::Range(1, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class AnyLevelTest : public testing::TestWithParam<int> {
protected:
    int level = GetParam();
    const Picture& picture = LevelPicture(level);
};

TEST_P(AnyLevelTest, WhiteFillsTheCellsOfLevel5AndNothingElse) {
    long white = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Entry 14 counts as white. Each white pixel must lie in a cell interior, and only
            // level 5 may have any.
            if (picture.at(x, y) == 14) {
                ++white;
                ASSERT_TRUE(InCellInterior(x, y)) << "white at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(white, level == 5 ? long{kElements} * kInteriorPixels : 0);
}

// Outside the cells, whatever is not ink is the silver background: plain silver on
// the top row and the left column, elsewhere a dither of greys and pale tints that
// averages silver.
TEST_P(AnyLevelTest, BackgroundIsSilver) {
    Average background;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Ink, cell outlines and cell interiors are skipped, so every pixel left must belong
            // to the background.
            if (picture.at(x, y) == 0 || OnCellOutline(x, y) || InCellInterior(x, y)) {
                continue;
            }
            ASSERT_TRUE(IsBackgroundColour(picture, x, y))
                << "entry " << int{picture.at(x, y)} << " at " << x << "," << y;
            if (x == 0 || y == 0) {
                // The top row and left column must be exactly entry 15; the dither is allowed only
                // further in.
                ASSERT_EQ(picture.at(x, y), 15) << "edge at " << x << "," << y;
            }
            background.add(picture.colour(x, y));
        }
    }
    background.expectWithinOne(kSilver, "background");
}

// The end is kLevels + 1 because Range excludes its end, so all five levels run.
INSTANTIATE_TEST_SUITE_P(Levels, AnyLevelTest, testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(LevelPicturesTest, Levels3And4AreTheSameInsideTheCells) {
    const Picture& three = LevelPicture(3);
    const Picture& four = LevelPicture(4);
    for (int element = 1; element <= kElements; ++element) {
        // The whole outline box, grid lines included, must be identical in levels 3 and 4.
        const Box cell = CellOutline(element);
        for (int y = cell.top; y <= cell.bottom; ++y) {
            for (int x = cell.left; x <= cell.right; ++x) {
                ASSERT_EQ(three.at(x, y), four.at(x, y))
                    << "element " << element << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace peri::picture_test
