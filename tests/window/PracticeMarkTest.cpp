// The practice mode's marks: their shapes, where they stand on a cell, and their
// contrast with what lies round them on every cell of every level's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "LevelPicture.h"
#include "Palette.h"
#include "core/TableGrid.h"
#include "window/KeyboardMode.h"
#include "window/PracticeMode.h"

namespace peri::window {
namespace {

bool Ink(Mark mark, int x, int y) { return MarkPixel(mark, x, y) == kMarkInk; }

// WCAG's relative luminance and contrast ratio.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0.2126 * Linear(red) + 0.7152 * Linear(green) + 0.0722 * Linear(blue);
}
// The luminance of a colour as a pupil without green cones sees it: Machado, Oliveira
// and Fernandes' (2009) matrix for deuteranopia of full severity, on linear RGB.
double DeuteranopeLuminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const double r = Linear(red), g = Linear(green), b = Linear(blue);
    const auto clamp = [](double c) { return std::clamp(c, 0.0, 1.0); };
    const double sr = clamp(0.367322 * r + 0.860646 * g - 0.227968 * b);
    const double sg = clamp(0.280085 * r + 0.672501 * g + 0.047413 * b);
    const double sb = clamp(-0.011820 * r + 0.042940 * g + 0.968881 * b);
    return 0.2126 * sr + 0.7152 * sg + 0.0722 * sb;
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
double LuminanceOf(Rgb c) { return Luminance(c.red, c.green, c.blue); }

class MarkShapeTest : public testing::TestWithParam<Mark> {};

TEST_P(MarkShapeTest, IsInkInAnOutlineThatTouchesIt) {
    const Mark mark = GetParam();
    int inkPixels = 0;
    for (int y = 0; y < kMarkHeight; ++y) {
        ASSERT_EQ(MaskOf(mark)[static_cast<std::size_t>(y)].size(),
                  static_cast<std::size_t>(kMarkWidth));
        for (int x = 0; x < kMarkWidth; ++x) {
            const char pixel =
                MaskOf(mark)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            ASSERT_TRUE(pixel == 'X' || pixel == 'o' || pixel == ' ') << x << "," << y;
            bool touchesInk = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    touchesInk |= (dx != 0 || dy != 0) && Ink(mark, x + dx, y + dy);
                }
            }
            // The outline is exactly the pixels round the ink: never ink at the
            // mask's edge, never ink next to the picture, no outline away from ink.
            if (pixel == 'X') {
                ++inkPixels;
                EXPECT_TRUE(x > 0 && y > 0 && x < kMarkWidth - 1 && y < kMarkHeight - 1);
            } else {
                EXPECT_EQ(pixel == 'o', touchesInk) << x << "," << y;
            }
        }
    }
    // Strokes wide enough to see at one picture pixel to a screen pixel: the ink
    // covers a fifth of the mask at least.
    EXPECT_GE(inkPixels * 5, kMarkWidth * kMarkHeight);
}

TEST_P(MarkShapeTest, InkIsOnePieceOfStrokesThreePixelsWide) {
    const Mark mark = GetParam();
    std::set<std::pair<int, int>> ink;
    for (int y = 0; y < kMarkHeight; ++y) {
        for (int x = 0; x < kMarkWidth; ++x) {
            if (Ink(mark, x, y)) {
                ink.insert({x, y});
            }
        }
    }
    ASSERT_FALSE(ink.empty());
    std::set<std::pair<int, int>> reached{*ink.begin()};
    std::vector<std::pair<int, int>> open{*ink.begin()};
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        for (const auto& next :
             {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
            if (ink.contains(next) && reached.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    EXPECT_EQ(reached.size(), ink.size());
    // Every row of ink holds a run of at least three pixels.
    for (int y = 0; y < kMarkHeight; ++y) {
        int longest = 0;
        for (int x = 0, run = 0; x < kMarkWidth; ++x) {
            run = Ink(mark, x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_TRUE(longest == 0 || longest >= 3) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkShapeTest, testing::Values(Mark::Tick, Mark::Cross),
                         [](const testing::TestParamInfo<Mark>& info) {
                             return info.param == Mark::Tick ? "Tick" : "Cross";
                         });

// A right and a wrong answer told apart by shape alone, with no help from colour: the
// inks differ in most of their pixels, and the cross is symmetric where the tick is not.
TEST(MarkShapeTest, TickAndCrossDifferInShape) {
    int tick = 0;
    int cross = 0;
    int both = 0;
    bool crossSymmetric = true;
    bool tickSymmetric = true;
    for (int y = 0; y < kMarkHeight; ++y) {
        for (int x = 0; x < kMarkWidth; ++x) {
            tick += Ink(Mark::Tick, x, y);
            cross += Ink(Mark::Cross, x, y);
            both += Ink(Mark::Tick, x, y) && Ink(Mark::Cross, x, y);
            const int mx = kMarkWidth - 1 - x;
            const int my = kMarkHeight - 1 - y;
            crossSymmetric &= MarkPixel(Mark::Cross, x, y) == MarkPixel(Mark::Cross, mx, y) &&
                              MarkPixel(Mark::Cross, x, y) == MarkPixel(Mark::Cross, x, my);
            tickSymmetric &= MarkPixel(Mark::Tick, x, y) == MarkPixel(Mark::Tick, mx, y);
        }
    }
    EXPECT_LT(both * 2, std::min(tick, cross));
    EXPECT_TRUE(crossSymmetric);
    EXPECT_FALSE(tickSymmetric);
}

TEST(MarkShapeTest, PixelsOutsideTheMaskAreThePictures) {
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{kMarkWidth, 0},
                               std::pair{0, kMarkHeight}}) {
        EXPECT_FALSE(MarkPixel(Mark::Cross, x, y));
        EXPECT_FALSE(MarkPixel(Mark::Tick, x, y));
    }
    EXPECT_EQ(MarkPixel(Mark::Cross, 1, 0), kMarkOutline);
    EXPECT_EQ(MarkPixel(Mark::Cross, 2, 1), kMarkInk);
    EXPECT_FALSE(MarkPixel(Mark::Cross, 0, 0));
}

// On every cell: inside it, clear of its lines and of its atomic number, in its middle.
TEST(MarkPlaceTest, StandsInTheMiddleOfTheCellBelowItsNumber) {
    for (int element = 1; element <= kElementCount; ++element) {
        const GridCell cell = CellOfElement(element);
        const Rect place = MarkPlace(cell);
        const int x0 = kGridLeft + kCellWidth * cell.column;
        const int y0 = kGridTop + kCellHeight * cell.row;
        EXPECT_EQ(place.width, kMarkWidth);
        EXPECT_EQ(place.height, kMarkHeight);
        EXPECT_EQ(place.left - (x0 + 1), (x0 + kCellWidth) - (place.left + place.width)) << element;
        EXPECT_GE(place.top, y0 + 8) << "the number ends on row y0 + 7";
        EXPECT_LE(place.top + place.height, y0 + kCellHeight) << element;
        for (int y = place.top; y < place.top + place.height; y += place.height - 1) {
            for (int x = place.left; x < place.left + place.width; x += place.width - 1) {
                EXPECT_EQ(ElementAt(x, y), element) << "corner " << x << "," << y;
            }
        }
    }
}

// Drawn over the real pictures: round the mark, the ink stands out at least 3:1 on
// every colour that is not black, the outline on the black of lines and letters; and
// the ink on the outline. Level 5's white cells are among them, and so is every colour
// as a deuteranope sees it.
TEST(MarkContrastTest, AtLeastThreeToOneRoundEveryCellOfEveryLevel) {
    const auto& palette = pictures::LevelPalette();
    const double ink = LuminanceOf(kMarkInk);
    const double outline = LuminanceOf(kMarkOutline);
    EXPECT_GE(Contrast(ink, outline), 3.0);
    double weakest = 21;
    for (int level = 1; level <= kLevelCount; ++level) {
        const pictures::IndexedImage picture = pictures::DrawLevelPicture(level);
        for (int element = 1; element <= kElementCount; ++element) {
            const Rect place = MarkPlace(CellOfElement(element));
            for (const Mark mark : {Mark::Tick, Mark::Cross}) {
                for (int y = -1; y <= kMarkHeight; ++y) {
                    for (int x = -1; x <= kMarkWidth; ++x) {
                        if (MarkPixel(mark, x, y)) {
                            continue;  // the mark's own pixel
                        }
                        bool nextToTheMark = false;
                        for (int dy = -1; dy <= 1; ++dy) {
                            for (int dx = -1; dx <= 1; ++dx) {
                                nextToTheMark |= MarkPixel(mark, x + dx, y + dy) == kMarkOutline;
                            }
                        }
                        if (!nextToTheMark) {
                            continue;
                        }
                        const auto& c = palette[picture.at(place.left + x, place.top + y)];
                        const bool black = c.red == 0 && c.green == 0 && c.blue == 0;
                        const double mark = black ? outline : ink;
                        const double contrast =
                            std::min(Contrast(mark, Luminance(c.red, c.green, c.blue)),
                                     Contrast(mark, DeuteranopeLuminance(c.red, c.green, c.blue)));
                        weakest = std::min(weakest, contrast);
                        ASSERT_GE(contrast, 3.0)
                            << "level " << level << ", element " << element << ", colour "
                            << int{c.red} << "," << int{c.green} << "," << int{c.blue};
                    }
                }
            }
        }
    }
    RecordProperty("WeakestContrast", std::to_string(weakest));
}

TEST(PracticeModeCaptionTest, BeginsWithTheModeBeforeTheUsualCaption) {
    EXPECT_EQ(PracticeModeCaption(false), "Procvičování – " + std::string(kForm.caption));
    EXPECT_EQ(PracticeModeCaption(true), "Procvičování – " + std::string(kKeyboardModeCaption));
}

}  // namespace
}  // namespace peri::window
