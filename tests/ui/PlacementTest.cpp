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

}  // namespace
}  // namespace peri::test
