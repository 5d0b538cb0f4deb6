// Centring of a fixed-size top-level window on the screen it opens on, by its
// outer size (frame included), whatever that screen's place among several monitors.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace peri::ui {

// Centres `window` when it is first shown, and again whenever the window system
// tells a different frame around it, until the framed window stands where it was
// put; after that it stays wherever the user moves it. An X11 window manager
// frames a window only after it is mapped, so the first centring must guess the
// frame, and the guess is put right as soon as the frame is known: what decides is
// the frame itself, not the moment of some event. Where the window system places
// windows itself (Wayland), the request is ignored.
class CentreOnScreen : public QObject {
public:
    explicit CentreOnScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Centre();

    QWidget* window_;
    bool shown_ = false;
    bool done_ = false;
    QMargins frame_;  // the frame the window was last centred with
    QPoint placed_;   // where its frame was put then
};

}  // namespace peri::ui
