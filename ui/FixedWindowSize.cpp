/*
 * Keeps a top-level window at one size. Off Wayland, setFixedSize does it alone. On Wayland the
 * window is resized once and then watched. A maximised or full-screen state is undone on the next
 * event-loop pass, and any other size is put back.
 */
#include "ui/FixedWindowSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace peri::ui {
namespace {

// A prefix test, so platform names such as "wayland-egl" count too.
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

FixedWindowSize::FixedWindowSize(QWidget* window, QSize size)
    : QObject(window), window_(window), size_(size) {
    if (!OnWayland()) {
        window->setFixedSize(size);
        return;
    }
    // No size hints: a maximised configure must be taken as it comes.
    window->resize(size);
    window->installEventFilter(this);
}

bool FixedWindowSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return false;
    }
    const auto spread = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (window_->windowState() & spread)) {
        // After the compositor's configure has been taken, not inside it.
        QTimer::singleShot(0, window_, [window = window_, spread] {
            window->setWindowState(window->windowState() & ~spread);
        });
    } else if (event->type() == QEvent::Resize && !(window_->windowState() & spread) &&
               window_->size() != size_) {
        QTimer::singleShot(0, window_, [this] {
            // The state is checked again because a maximise may have arrived in between, and
            // resizing then would contradict the compositor.
            if (!(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                window_->resize(size_);
            }
        });
    }
    // Never consumes an event: Qt handles each as usual.
    return false;
}

}  // namespace peri::ui
