// The program as a client of a Wayland compositor (CTest runs it under weston's
// headless backend, wayland_session.sh): the window opens, an answer is scored,
// the information message opens and closes, and "Véén!" ends the program. Input
// is given through Qt, since a headless compositor has no devices of its own.
#include <QSignalSpy>
#include <QWindow>
#include <algorithm>

#include "EventuallyTrue.h"
#include "WindowFixture.h"

namespace peri::test {
namespace {

class WaylandTest : public WindowTest {
protected:
    // Like the window tests, but without waiting for the keyboard focus: the
    // compositor has no keyboard to give it.
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "wayland");
        std::filesystem::copy_file(ScenarioDataFilePath(), dataFile_);
        ShowWindow(false);
    }
};

TEST_F(WaylandTest, StartAnswerInformationAndEnd) {
    // The compositor may configure another size for a moment; the window takes its own.
    ASSERT_TRUE(EventuallyTrue([&] { return form_->size() == QSize(561, 411); },
                               "the window at its own size"));
    EXPECT_EQ(form_->Label2->text(), "Typ dne: Vodu pijte ředěnou!");

    PressCell(1, form_->TargetElement());
    EXPECT_EQ(PanelColor(), QColor(0, 128, 0));
    EXPECT_EQ(form_->Label2->text(), "Hodnocení: výborně");

    {
        ModalBoxes messages;
        PressCell(1, 26, Qt::RightButton);
        ASSERT_EQ(messages.seen.size(), 1u);
        EXPECT_EQ(messages.seen[0].title, "Fe - železo");
        EXPECT_EQ(messages.seen[0].text, "Kov.\nMagnetický.");
    }
    ClickTab(4);
    EXPECT_TRUE(form_->Image5->isVisible());

    // Qt's title bar offers a maximise button; the compositor then configures the
    // window maximised, at a size of its own, which the window takes for a moment
    // (Qt reports the state that it asks for at once, before the compositor
    // answers). The window comes back as it was, and the program goes on.
    QSignalSpy states(form_->windowHandle(), &QWindow::windowStateChanged);
    QSignalSpy widths(form_->windowHandle(), &QWindow::widthChanged);
    form_->windowHandle()->setWindowState(Qt::WindowMaximized);
    const auto stateOf = [](const QList<QVariant>& change) {
        return change[0].value<Qt::WindowState>();
    };
    ASSERT_TRUE(EventuallyTrue(
        [&] {
            return std::any_of(widths.begin(), widths.end(), [](const QList<QVariant>& change) {
                return change[0].toInt() != 561;
            });
        },
        "the window configured maximised by the compositor"));
    ASSERT_TRUE(EventuallyTrue(
        [&] {
            return stateOf(states.last()) == Qt::WindowNoState &&
                   form_->size() == QSize(561, 411) && form_->isVisible();
        },
        "the window normal again, at its own size"));
    form_->repaint();  // a frame at the window's own size, which the compositor checks
    PressCell(1, form_->TargetElement());
    EXPECT_EQ(form_->Label2->text(), "Hodnocení: výborně");

    // A picture of the window as the compositor is given it, for a look by eye.
    const QString shots = qEnvironmentVariable("PERI_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        ClickTab(0);
        form_->grab().save(
            QStringLiteral("%1/wayland-%2.png").arg(shots).arg(form_->devicePixelRatioF()));
    }

    ClickAt(form_->BitBtn1, QPoint(30, 13));
    EXPECT_FALSE(form_->isVisible());
}

}  // namespace
}  // namespace peri::test
