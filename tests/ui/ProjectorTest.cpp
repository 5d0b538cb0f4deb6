// The projector start on the screens of real classroom projectors: the window at
// the scale it chooses, on an offscreen screen of that size (the presses at that
// scale are the scaled-screen tests, run beside these).
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "support/HeldClock.h"
#include "ui/Perimain.h"
#include "ui/ProjectorScale.h"
#include "window/Placement.h"

namespace peri::test {
namespace {

// Run with --projector on an offscreen screen of the size in PERI_SCREEN ("1024x768").
TEST(ProjectorStartTest, WindowIsScaledToFitItsScreen) {
    const QStringList size = qEnvironmentVariable("PERI_SCREEN").split(QLatin1Char('x'));
    if (size.size() != 2) {
        GTEST_SKIP() << "run by CTest on a screen of a projector's size";
    }
    const QSize screenSize(size[0].toInt(), size[1].toInt());
    HeldClock clock;
    TPeriMainForm form(PERI_SHIPPED_DATA_FILE, clock);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QScreen* screen = form.screen();
    const double scale = form.devicePixelRatioF();
    // The screen in its own pixels, which a scale that is not whole rounds.
    EXPECT_NEAR(screen->size().width() * screen->devicePixelRatio(), screenSize.width(), 1);
    EXPECT_NEAR(screen->size().height() * screen->devicePixelRatio(), screenSize.height(), 1);
    EXPECT_EQ(scale, window::ProjectorScale(screenSize.width(), screenSize.height()));
    EXPECT_LE(form.frameGeometry().width() * scale, screenSize.width());
    EXPECT_LE(form.frameGeometry().height() * scale + window::kFrameAllowance, screenSize.height());
    EXPECT_TRUE(screen->geometry().contains(form.frameGeometry()));
}

}  // namespace
}  // namespace peri::test
