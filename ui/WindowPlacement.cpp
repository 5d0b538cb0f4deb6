#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "window/Placement.h"

namespace peri::ui {

CentreOnScreen::CentreOnScreen(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

bool CentreOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || done_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Show:
            if (!shown_) {
                shown_ = true;
                Centre();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::ActivationChange:
        case QEvent::WindowStateChange:
            if (shown_ && window_->windowHandle() != nullptr) {
                const QWindow* handle = window_->windowHandle();
                if (handle->frameMargins() != frame_) {
                    Centre();
                } else if (!frame_.isNull() && handle->framePosition() == placed_) {
                    done_ = true;  // framed and in place: from now on it stays where it is put
                }
            }
            break;
        default:
            break;
    }
    return false;
}

void CentreOnScreen::Centre() {
    const QScreen* screen = window_->screen();
    if (screen == nullptr) {
        return;
    }
    // The outer size from the client size, which is fixed, and the frame that the
    // window system reports now (none before the window is first framed).
    QWindow* handle = window_->windowHandle();
    frame_ = handle != nullptr ? handle->frameMargins() : QMargins();
    const QRect area = screen->geometry();
    const QSize outer = window_->size().grownBy(frame_);
    const window::Point at = window::CentredPosition(
        {area.left(), area.top(), area.width(), area.height()}, outer.width(), outer.height());
    placed_ = QPoint(at.x, at.y);
    if (handle != nullptr && handle->isVisible()) {
        // The window system puts the frame there itself (on X11 by the window's
        // gravity), whether or not Qt has heard of the frame yet.
        handle->setFramePosition(placed_);
    } else {
        window_->move(placed_);  // not yet on the screen: no frame yet either
    }
}

}  // namespace peri::ui
