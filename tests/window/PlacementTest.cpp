// Where the window opens and at which scale a projector draws it, for every edition.
#include "window/Placement.h"

#include <gtest/gtest.h>

#include <string>

namespace peri::window {

// Lets googletest print a Point as "x,y" in failure messages. It is found by argument-dependent
// lookup, so it has to stay in peri::window.
void PrintTo(const Point& point, std::ostream* out) { *out << point.x << ',' << point.y; }

namespace {

struct CentringCase {
    const char* name;
    Rect screen;
    int outerWidth;
    int outerHeight;
    Point expected;
};

class CentredPositionTest : public testing::TestWithParam<CentringCase> {};

// The expected corner is the screen's corner plus half the spare room on each axis, with halves
// rounded down: on 1024×768, (1024-565)/2 = 229 and (768-437)/2 = 165. Where the window is larger
// on an axis, as in SmallerThanTheWindow and the x of NarrowerOnly, it sits at the screen's edge.
TEST_P(CentredPositionTest, IsHalfTheRoomFromTheScreensCorner) {
    const CentringCase& c = GetParam();
    EXPECT_EQ(CentredPosition(c.screen, c.outerWidth, c.outerHeight), c.expected);
}

// The case names become the test names, so each one must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Screens, CentredPositionTest,
    testing::Values(
        CentringCase{"AtTheOrigin", {0, 0, 1024, 768}, 565, 437, {229, 165}},
        CentringCase{"RightOfAnother", {1920, 0, 1280, 1024}, 565, 437, {1920 + 357, 293}},
        CentringCase{"LeftOfAndAboveThePrimary",
                     {-1280, -200, 1280, 800},
                     565,
                     437,
                     {-1280 + 357, -200 + 181}},
        CentringCase{"OddRoomDropsTheHalf", {0, 0, 800, 600}, 565, 437, {117, 81}},
        CentringCase{"SmallerThanTheWindow", {640, 480, 400, 300}, 565, 437, {640, 480}},
        CentringCase{"NarrowerOnly", {0, 100, 500, 900}, 565, 437, {0, 100 + 231}}),
    [](const testing::TestParamInfo<CentringCase>& info) { return std::string(info.param.name); });

struct Projector {
    const char* name;
    int workWidth;
    int workHeight;
    double scale;
};

class ProjectorScaleTest : public testing::TestWithParam<Projector> {};

TEST_P(ProjectorScaleTest, IsTheLargestThatFitsWithTheFrame) {
    const Projector& projector = GetParam();
    const double scale = ProjectorScale(projector.workWidth, projector.workHeight);
    // Compared exactly, so the function must yield 1.5, 2, 5 or 1 with no rounding error; all four
    // are exact in a double.
    EXPECT_EQ(scale, projector.scale);
    EXPECT_LE(kForm.clientWidth * scale, projector.workWidth);
    // Only the height adds kFrameAllowance to the scaled client area before comparing it with the
    // work area.
    EXPECT_LE(kForm.clientHeight * scale + kFrameAllowance, projector.workHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Classrooms, ProjectorScaleTest,
    testing::Values(Projector{"Xga", 1024, 768, 1.5}, Projector{"XgaUnderATaskBar", 1024, 728, 1.5},
                    Projector{"Wxga", 1280, 800, 1.5}, Projector{"Hd", 1366, 768, 1.5},
                    Projector{"FullHd", 1920, 1080, 2},
                    Projector{"FullHdUnderAPanel", 1920, 1040, 2}, Projector{"Uhd", 3840, 2160, 5},
                    Projector{"TooSmall", 800, 600, 1}),
    [](const testing::TestParamInfo<Projector>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace peri::window
