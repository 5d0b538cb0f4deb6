// Where the window opens. CTest runs these on two offscreen monitors, neither of
// them with its corner at (0, 0) of the desktop (two-screens.json):
//   "Beamer", the primary, 1920 × 1080 at (1280, 0);
//   "Laptop", 1280 × 800 at (0, 240).
// Qt puts a new window on the screen that holds its first geometry, and it is
// centred on that screen.
// The offscreen platform frames every window with 2 pixels on each side, so the
// window's outer size is 565 × 415.
#include <QScreen>

#include "WindowFixture.h"
#include "ui/WindowPlacement.h"

namespace peri::test {
namespace {

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

class PlacementTest : public WindowTest {};

TEST_F(PlacementTest, OpensCentredOnTheScreenItStartsOn) {
    // A new window starts out at the desktop's corner, which only the laptop's
    // screen reaches down to.
    EXPECT_EQ(form_->screen()->name(), "Laptop");
    EXPECT_EQ(form_->frameGeometry(), QRect(357, 240 + 192, 565, 415));
}

TEST_F(PlacementTest, OpensCentredOnTheScreenItIsShownOn) {
    QScreen* beamer = ScreenNamed(QStringLiteral("Beamer"));
    ASSERT_NE(beamer, nullptr);
    ASSERT_EQ(beamer->geometry(), QRect(1280, 0, 1920, 1080));
    TPeriMainForm form(dataFile_, clock_);
    form.move(1500, 100);  // where the window system would start it on the beamer
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.screen(), beamer);
    EXPECT_EQ(form.frameGeometry(), QRect(1280 + 677, 332, 565, 415));
}

TEST_F(PlacementTest, ItIsNotCentredAgainOnceMoved) {
    form_->move(400, 300);
    QCoreApplication::processEvents();
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    EXPECT_EQ(form_->pos(), QPoint(400, 300));
}

struct CentringCase {
    const char* name;
    QRect screen;
    QSize outer;
    QPoint expected;
};

class CentredPositionTest : public testing::TestWithParam<CentringCase> {};

TEST_P(CentredPositionTest, IsHalfTheRoomFromTheScreensCorner) {
    EXPECT_EQ(ui::CentredPosition(GetParam().screen, GetParam().outer), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CentredPositionTest,
    testing::Values(
        CentringCase{"AtTheOrigin", {0, 0, 1024, 768}, {565, 437}, {229, 165}},
        CentringCase{"RightOfAnother", {1920, 0, 1280, 1024}, {565, 437}, {1920 + 357, 293}},
        CentringCase{"LeftOfAndAboveThePrimary",
                     {-1280, -200, 1280, 800},
                     {565, 437},
                     {-1280 + 357, -200 + 181}},
        CentringCase{"OddRoomDropsTheHalf", {0, 0, 800, 600}, {565, 437}, {117, 81}},
        CentringCase{"SmallerThanTheWindow", {640, 480, 400, 300}, {565, 437}, {640, 480}},
        CentringCase{"NarrowerOnly", {0, 100, 500, 900}, {565, 437}, {0, 100 + 231}}),
    [](const testing::TestParamInfo<CentringCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace peri::test
