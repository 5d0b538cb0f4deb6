// A top-level window of one size that nobody can change, maximising included.
//
// Where the window system takes size hints (X11, Windows), a window whose smallest
// and largest size agree is offered no maximise button and keeps its size. A
// Wayland compositor may still configure a maximised window (Qt's own title bar
// offers the button), and then the window must take the size configured, or the
// compositor ends the connection and with it the program. There the window takes
// that size for a moment and asks at once to be normal again, and every other size
// that it is given goes back to its own.
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace peri::ui {

class FixedWindowSize : public QObject {
public:
    // Sets `window`'s size for good; the object lives as a child of the window.
    FixedWindowSize(QWidget* window, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QSize size_;
};

}  // namespace peri::ui
