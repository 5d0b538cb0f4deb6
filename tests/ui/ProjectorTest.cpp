// The projector start on the screens of real classroom projectors: the scale it
// chooses for each, and the window at that scale on an offscreen screen of that
// size (the presses at that scale are the scaled-screen tests, run beside these).
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "support/HeldClock.h"
#include "ui/Perimain.h"
#include "ui/ProjectorScale.h"
#include "window/MainWindow.h"

namespace peri::test {
namespace {

constexpr QSize kClient(window::kForm.clientWidth, window::kForm.clientHeight);

struct Projector {
    const char* name;
    QSize workArea;
    double scale;
};

class ProjectorScaleTest : public testing::TestWithParam<Projector> {};

TEST_P(ProjectorScaleTest, IsTheLargestThatFitsWithTheFrame) {
    const Projector& projector = GetParam();
    const double scale = ui::ProjectorScale(projector.workArea, kClient);
    EXPECT_EQ(scale, projector.scale);
    EXPECT_LE(kClient.width() * scale, projector.workArea.width());
    EXPECT_LE(kClient.height() * scale + ui::kFrameAllowance, projector.workArea.height());
}

INSTANTIATE_TEST_SUITE_P(
    Classrooms, ProjectorScaleTest,
    testing::Values(Projector{"Xga", {1024, 768}, 1.5}, Projector{"Wxga", {1280, 800}, 1.5},
                    Projector{"Hd", {1366, 768}, 1.5}, Projector{"FullHd", {1920, 1080}, 2},
                    Projector{"FullHdUnderAPanel", {1920, 1040}, 2},
                    Projector{"Uhd", {3840, 2160}, 5}, Projector{"TooSmall", {800, 600}, 1}),
    [](const testing::TestParamInfo<Projector>& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(scale, ui::ProjectorScale(screenSize, kClient));
    EXPECT_LE(form.frameGeometry().width() * scale, screenSize.width());
    EXPECT_LE(form.frameGeometry().height() * scale + ui::kFrameAllowance, screenSize.height());
    EXPECT_TRUE(screen->geometry().contains(form.frameGeometry()));
}

}  // namespace
}  // namespace peri::test
