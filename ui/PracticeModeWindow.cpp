/*
 * Carries the practice mode's requests onto the main window: marks and target frames are set on
 * the PictureBox children found by name, and the delay after a miss runs on a single-shot QTimer
 * owned by the window. Each Show call sets its state on one level's picture and clears it on the
 * others, so at most one picture carries a mark and one carries a frame.
 */
#include "ui/PracticeModeWindow.h"

#include <QTimer>
#include <QWidget>

#include "ui/PictureBox.h"
#include "window/MainWindow.h"

namespace window = peri::window;

PracticeModeWindow::PracticeModeWindow(QWidget* window, std::function<void()> elapsed)
    : window_(window), timer_(new QTimer(window)) {
    timer_->setObjectName(QStringLiteral("PracticeTimer"));
    timer_->setSingleShot(true);
    // With the timer as the connection's context, the connection ends when the window destroys the
    // timer.
    QObject::connect(timer_, &QTimer::timeout, timer_, std::move(elapsed));
}

void PracticeModeWindow::SetCaption(const std::string& caption) {
    window_->setWindowTitle(QString::fromStdString(caption));
}

// Only the picture of `level` carries the mark; the controller takes it away before
// the level changes.
void PracticeModeWindow::ShowMark(int level, const window::Rect& place, window::Mark mark) {
    const PlacedMark placed{mark, QPoint(place.left, place.top)};
    for (int shown = 1; shown <= window::kLevelCount; ++shown) {
        Picture(shown)->SetMark(shown == level ? std::optional(placed) : std::nullopt);
    }
}

void PracticeModeWindow::HideMark() {
    for (int shown = 1; shown <= window::kLevelCount; ++shown) {
        Picture(shown)->SetMark(std::nullopt);
    }
}

void PracticeModeWindow::ShowTarget(int level, const window::Rect& cell) {
    const QRect framed(cell.left, cell.top, cell.width, cell.height);
    for (int shown = 1; shown <= window::kLevelCount; ++shown) {
        Picture(shown)->SetTargetCell(shown == level ? std::optional(framed) : std::nullopt);
    }
}

void PracticeModeWindow::HideTarget() {
    for (int shown = 1; shown <= window::kLevelCount; ++shown) {
        Picture(shown)->SetTargetCell(std::nullopt);
    }
}

// QTimer::start restarts a timer that runs.
void PracticeModeWindow::StartTimer(int milliseconds) { timer_->start(milliseconds); }

void PracticeModeWindow::StopTimer() { timer_->stop(); }

PictureBox* PracticeModeWindow::Picture(int level) const {
    // Looked up at each call, since the pictures may be made after this object.
    auto* picture = window_->findChild<PictureBox*>(QStringLiteral("Image%1").arg(level));
    Q_ASSERT(picture != nullptr);
    return picture;
}
