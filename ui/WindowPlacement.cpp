#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace peri::ui {

QPoint CentredPosition(QRect screen, QSize outer) {
    return {screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.top() + std::max(0, (screen.height() - outer.height()) / 2)};
}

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
        case QEvent::Expose:
        case QEvent::ActivationChange:
        case QEvent::WindowStateChange:
            if (shown_ && window_->windowHandle() != nullptr) {
                if (window_->windowHandle()->frameMargins() != frame_) {
                    Centre();
                } else if (window_->pos() != placed_) {
                    done_ = true;  // put elsewhere: it stays there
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
    frame_ =
        window_->windowHandle() != nullptr ? window_->windowHandle()->frameMargins() : QMargins();
    const QSize outer = window_->size().grownBy(frame_);
    placed_ = CentredPosition(screen->geometry(), outer);
    window_->move(placed_);  // a window's position is that of its frame
}

}  // namespace peri::ui
