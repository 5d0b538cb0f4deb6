// The edge between Qt's input and the window's controller: Qt's keys and mouse
// buttons in the controller's words, and the road by which every key reaches the
// controller. What a key or a press means is the controller's alone
// (window/Controller.h); nothing here decides it.
#pragma once

#include <QObject>

#include "window/Controller.h"

class QKeyEvent;
class QWidget;

namespace peri::ui {

window::PointerButton PointerButtonOf(Qt::MouseButton button);

// A letter is taken from the key, not from the text it types, so that Shift, Alt
// and the keyboard layout make no difference.
window::KeyPress KeyPressOf(const QKeyEvent& event);

// Watches the application's events (the object lives as a child of `window`) and
// hands every key that goes down in `window` to `controller` once, where Qt delivers
// it first: to the control that has the focus, named as in the window's
// description, or to the window when none has. Qt then sees only a key that the
// controller leaves to the toolkit.
class KeysToController : public QObject {
public:
    KeysToController(QWidget* window, window::Controller& controller);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    window::Controller& controller_;
};

}  // namespace peri::ui
