// The lettering of the level pictures: around the table, box by box, and in the
// cells, number by number and symbol by symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

#include "ExpectedTables.h"
#include "PictureFiles.h"

namespace peri::picture_test {
namespace {

// Each item is looked for two pixels round its box; no other ink lies that close.
constexpr int kMargin = 2;

// Runs once for each entry of OutsideLettering(), checking that entry's box at every level.
class OutsideLetteringTest : public testing::TestWithParam<LetteringCase> {};

TEST_P(OutsideLetteringTest, InkFillsItsBoxAtTheLevelsThatShowIt) {
    const LetteringCase& item = GetParam();
    for (int level = 1; level <= kLevels; ++level) {
        // The search area is the box grown by kMargin. Equality with item.ink requires ink
        // reaching each edge of the box and none in the surrounding two-pixel ring, so a shifted
        // or extra stroke fails. Above lastLevel the grown area must be empty.
        const Box found = InkBox(LevelPicture(level), item.ink.grown(kMargin));
        if (level <= item.lastLevel) {
            EXPECT_EQ(found, item.ink) << "level " << level << ": ink at " << ToString(found);
        } else {
            EXPECT_TRUE(found.empty()) << "level " << level << ": ink at " << ToString(found);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OutsideLetteringTest, testing::ValuesIn(OutsideLettering()),
                         [](const auto& info) {
                             std::string name;
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so every other character of the case name becomes '_'.
                             for (const char c : info.param.name) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The title panel of the window covers x 96 to 360, y 8 to 80: the title and nothing
// else lies there.
TEST(TitleTest, AreaUnderThePanelHoldsOnlyTheTitle) {
    const Box area{96, 8, 360, 80};
    // Entries 0 and 1 of OutsideLettering() are taken to be the two lines of the title.
    const Box lines[] = {OutsideLettering()[0].ink, OutsideLettering()[1].ink};
    for (int level = 1; level <= kLevels; ++level) {
        const Picture& picture = LevelPicture(level);
        // The eight rows above the panel, 0 to 7, must hold no ink at all.
        EXPECT_FALSE(AnyInk(picture, {96, 0, 360, 7})) << "level " << level;
        for (int y = area.top; y <= area.bottom; ++y) {
            for (int x = area.left; x <= area.right; ++x) {
                // Entry 0 is the ink. ASSERT stops at the first stray pixel, so one fault cannot
                // flood the output with failures.
                if (picture.at(x, y) == 0) {
                    ASSERT_TRUE(lines[0].contains(x, y) || lines[1].contains(x, y))
                        << "level " << level << ": ink at " << x << "," << y;
                }
            }
        }
    }
}

// Letters stand apart, so each column run of the title is one letter: "P" and "e"
// begin the first line, "o" the second and "E" is its sixth letter.
TEST(TitleTest, CapitalsAndSmallLettersHaveTheirHeights) {
    // letters is the expected number of column runs. capital and small are the run indexes of one
    // capital and one small letter, and the last two fields are the heights those runs must have.
    struct Line {
        Box ink;
        std::size_t letters;
        std::size_t capital;
        std::size_t small;
        int capitalHeight;
        int smallHeight;
    };
    const Line lines[] = {
        {OutsideLettering()[0].ink, 13, 0, 1, 27, 19},
        {OutsideLettering()[1].ink, 13, 5, 0, 21, 15},
    };
    for (const Line& line : lines) {
        const std::vector<Box> runs = InkColumnRuns(LevelPicture(1), line.ink);
        // ASSERT because runs is indexed with capital and small just below.
        ASSERT_EQ(runs.size(), line.letters) << ToString(line.ink);
        EXPECT_EQ(runs[line.capital].height(), line.capitalHeight) << ToString(line.ink);
        EXPECT_EQ(runs[line.small].height(), line.smallHeight) << ToString(line.ink);
        for (const Box& run : runs) {
            // Every letter must reach the bottom row of the line's ink box, so all letters share
            // one baseline.
            EXPECT_EQ(run.bottom, line.ink.bottom) << "letter at " << ToString(run);
        }
    }
}

// The rows of a cell's interior that its two kinds of lettering use.
Box NumberZone(int element) {
    const Box inside = CellInterior(element);
    return {inside.left, inside.top, inside.right, inside.top + 9};
}

Box SymbolZone(int element) {
    const Box inside = CellInterior(element);
    return {inside.left, inside.top + 10, inside.right, inside.bottom};
}

class NumberedLevelTest : public testing::TestWithParam<int> {
protected:
    const Picture& picture = LevelPicture(GetParam());
};

TEST_P(NumberedLevelTest, NumbersStandAtTheTopLeftOfEachCell) {
    for (int element = 1; element <= kElements; ++element) {
        const std::string digits = std::to_string(element);
        const Box cell = CellOutline(element);
        const Box zone = NumberZone(element);
        const Box ink = InkBox(picture, zone);
        // Numbers beginning with 1 or 4 start one column further right, at cell.left + 3 instead
        // of cell.left + 2. The numbers of 106 to 110 reach one row lower, to cell.top + 7.
        const bool narrowStart = digits[0] == '1' || digits[0] == '4';
        EXPECT_EQ(ink.left, cell.left + (narrowStart ? 3 : 2)) << "element " << element;
        EXPECT_EQ(ink.top, cell.top + 2) << "element " << element;
        EXPECT_EQ(ink.bottom, cell.top + (element >= 106 ? 7 : 6)) << "element " << element;
        // One column run per digit means no two digits of a number touch.
        EXPECT_EQ(InkColumnRuns(picture, zone).size(), digits.size()) << "element " << element;
    }
}

// Every digit looks the same wherever it stands and unlike every other digit.
TEST_P(NumberedLevelTest, DigitsAreDrawnAlike) {
    std::map<std::string, std::string> small;
    std::map<std::string, std::string> large;  // the numbers of 106 to 110
    for (int element = 1; element <= kElements; ++element) {
        const std::string digits = std::to_string(element);
        const Box zone = NumberZone(element);
        const std::vector<Box> runs = InkColumnRuns(picture, zone);
        ASSERT_EQ(runs.size(), digits.size()) << "element " << element;
        // The numbers of 106 to 110 are drawn in a larger size, so their digits are compared only
        // with each other. Only the small set must contain all ten digits, and elements 1 to 105
        // supply every one of them.
        auto& shapes = element >= 106 ? large : small;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::string shape =
                InkPattern(picture, {runs[i].left, zone.top, runs[i].right, zone.bottom});
            const std::string digit(1, digits[i]);
            // emplace keeps the first shape seen for a digit, and each later occurrence is
            // compared with that one.
            const auto [known, added] = shapes.emplace(digit, shape);
            EXPECT_EQ(known->second, shape) << "digit " << digit << " of " << element;
        }
    }
    for (const auto* shapes : {&small, &large}) {
        std::map<std::string, std::string> owners;
        for (const auto& [digit, shape] : *shapes) {
            // The reverse map fails to insert when a second digit has the same shape, which
            // reports the two look-alikes.
            const auto [owner, added] = owners.emplace(shape, digit);
            EXPECT_TRUE(added) << "digits " << owner->second << " and " << digit << " look alike";
        }
    }
    EXPECT_EQ(small.size(), 10u);
}

TEST_P(NumberedLevelTest, SymbolsOnlyAtLevel1) {
    for (int element = 1; element <= kElements; ++element) {
        // The symbol zone must hold ink exactly when the level is 1.
        EXPECT_EQ(AnyInk(picture, SymbolZone(element)), GetParam() == 1) << "element " << element;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, NumberedLevelTest, testing::Values(1, 2),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Symbols containing g, p or y reach two rows lower, to cell.top + 21 instead of cell.top + 19.
bool HasDescender(const std::string& symbol) {
    return symbol.find_first_of("gpy") != std::string::npos;
}

TEST(SymbolsTest, StandCentredOnTheirRows) {
    const Picture& picture = LevelPicture(1);
    for (int element = 1; element <= kElements; ++element) {
        if (element == 57 || element == 89) {
            continue;  // with their marks, below
        }
        const std::string symbol = SymbolText(element);
        const Box cell = CellOutline(element);
        const Box ink = InkBox(picture, SymbolZone(element));
        // The test compares left + right with twice the centre, which avoids halving. A difference
        // of at most 2 keeps the midpoint within one pixel. Example: cell.left = 50 gives centre
        // 64; ink 58..71 gives 129 − 128 = 1, which passes.
        const int centre = cell.left + 14;
        EXPECT_LE(std::abs(ink.left + ink.right - 2 * centre), 2)
            << symbol << " at " << ToString(ink);
        if (element >= 106) {
            // Cells 106 to 110 show their number here. It may start one row higher than a letter
            // symbol.
            EXPECT_TRUE(ink.top == cell.top + 12 || ink.top == cell.top + 13) << symbol;
        } else {
            EXPECT_EQ(ink.top, cell.top + 13) << symbol;
        }
        EXPECT_EQ(ink.bottom, cell.top + (HasDescender(symbol) ? 21 : 19)) << symbol;
        EXPECT_EQ(InkColumnRuns(picture, SymbolZone(element)).size(), symbol.size()) << symbol;
    }
}

// Every letter of the symbols looks the same wherever it stands and unlike every
// other letter, small and capital letters told apart.
TEST(SymbolsTest, LettersAreDrawnAlike) {
    const Picture& picture = LevelPicture(1);
    std::map<char, std::string> shapes;
    for (int element = 1; element <= kElements; ++element) {
        if (element == 57 || element == 89) {
            continue;
        }
        const std::string symbol = SymbolText(element);
        const Box zone = SymbolZone(element);
        const std::vector<Box> runs = InkColumnRuns(picture, zone);
        ASSERT_EQ(runs.size(), symbol.size()) << symbol;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::string shape =
                InkPattern(picture, {runs[i].left, zone.top, runs[i].right, zone.bottom});
            // Keys are chars, so each letter's first shape is stored and every later occurrence
            // must match it.
            const auto [known, added] = shapes.emplace(symbol[i], shape);
            EXPECT_EQ(known->second, shape) << "'" << symbol[i] << "' of " << symbol;
        }
    }
    std::map<std::string, char> owners;
    for (const auto& [letter, shape] : shapes) {
        const auto [owner, added] = owners.emplace(shape, letter);
        EXPECT_TRUE(added) << "'" << owner->second << "' and '" << letter << "' look alike";
    }
}

// Cells 57 and 89 stand for the two series: a mark, then the symbol with a capital
// eight rows high. The series labels repeat the same marks.
TEST(SymbolsTest, MarksOfTheSeries) {
    const Picture& picture = LevelPicture(1);
    struct Marked {
        int element;
        Box mark;    // relative to the cell's top-left corner
        Box symbol;  // likewise
        const char* shape;
        Box seriesMark;  // in the picture
    };
    // Each shape string is the mark's ink pattern in the form InkPattern returns it, one line per
    // row.
    const Marked cases[] = {
        {57, {5, 12, 8, 15}, {13, 12, 23, 19}, ".##.\n####\n####\n.##.\n", {23, 281, 26, 284}},
        {89,
         {3, 14, 8, 18},
         {12, 12, 23, 19},
         "..##..\n..##..\n######\n..##..\n..##..\n",
         {29, 311, 34, 315}},
    };
    for (const Marked& c : cases) {
        const Box cell = CellOutline(c.element);
        const Box markInCell{cell.left + c.mark.left, cell.top + c.mark.top,
                             cell.left + c.mark.right, cell.top + c.mark.bottom};
        const Box symbolInCell{cell.left + c.symbol.left, cell.top + c.symbol.top,
                               cell.left + c.symbol.right, cell.top + c.symbol.bottom};
        EXPECT_EQ(InkPattern(picture, markInCell), c.shape) << c.element;
        // Right of the mark, from row top + 11 down to just inside the outline, the only ink is
        // the symbol in its box.
        EXPECT_EQ(
            InkBox(picture, {markInCell.right + 1, cell.top + 11, cell.right - 1, cell.bottom - 1}),
            symbolInCell)
            << c.element;
        // The ink of the whole symbol zone spans from the mark's left edge to the symbol's right
        // edge. For 89 the mark starts at row 14, below the symbol's row 12, hence the min of the
        // two tops.
        EXPECT_EQ(InkBox(picture, SymbolZone(c.element)),
                  (Box{markInCell.left, std::min(markInCell.top, symbolInCell.top),
                       symbolInCell.right, symbolInCell.bottom}))
            << c.element;
        // The series mark sits at a fixed place in the picture and must appear at every level, not
        // only level 1.
        for (int level = 1; level <= kLevels; ++level) {
            EXPECT_EQ(InkPattern(LevelPicture(level), c.seriesMark), c.shape)
                << c.element << " level " << level;
        }
    }
}

}  // namespace
}  // namespace peri::picture_test
