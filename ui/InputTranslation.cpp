/*
 * Turns Qt input into the controller's types and routes keys to it. PointerButtonOf and KeyPressOf
 * do the mapping. A key outside the switch keeps KeyPress's default key, with its modifiers still
 * filled. KeysToController filters application events and picks the key presses that reach its
 * window's focused control, or the window itself. It hands each to Controller::PressKey with that
 * control's object name, and the outcome decides whether Qt still gets the key.
 */
#include "ui/InputTranslation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <string>

namespace peri::ui {

window::PointerButton PointerButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return window::PointerButton::Left;
        case Qt::RightButton:
            return window::PointerButton::Right;
        case Qt::MiddleButton:
            return window::PointerButton::Middle;
        default:
            return window::PointerButton::Other;
    }
}

window::KeyPress KeyPressOf(const QKeyEvent& event) {
    using window::Key;
    window::KeyPress press;
    const int key = event.key();
    // Qt's letter keys are contiguous: Key_C gives 'A' + 2 = 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        press.key = Key::Letter;
        press.letter = static_cast<char>('A' + (key - Qt::Key_A));
    } else {
        switch (key) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:  // Shift+Tab, as Qt reports it
                press.key = Key::Tab;
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                press.key = Key::Enter;
                break;
            case Qt::Key_Space:
                press.key = Key::Space;
                break;
            case Qt::Key_Left:
                press.key = Key::Left;
                break;
            case Qt::Key_Right:
                press.key = Key::Right;
                break;
            case Qt::Key_Up:
                press.key = Key::Up;
                break;
            case Qt::Key_Down:
                press.key = Key::Down;
                break;
            case Qt::Key_Home:
                press.key = Key::Home;
                break;
            case Qt::Key_End:
                press.key = Key::End;
                break;
            case Qt::Key_Menu:
                press.key = Key::Menu;
                break;
            case Qt::Key_F10:
                press.key = Key::F10;
                break;
            default:
                break;
        }
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Backtab sets shift even if the modifiers lack it, so Shift+Tab always reaches the controller
    // as Tab with shift.
    press.shift = modifiers.testFlag(Qt::ShiftModifier) || key == Qt::Key_Backtab;
    press.control = modifiers.testFlag(Qt::ControlModifier);
    press.alt = modifiers.testFlag(Qt::AltModifier);
    return press;
}

KeysToController::KeysToController(QWidget* window, window::Controller& controller)
    : QObject(window), window_(window), controller_(controller) {
    // The filter sits on the application because key events go to the focused child, which a
    // filter on the window alone would not see.
    QApplication::instance()->installEventFilter(this);
}

// The system menu is the window manager's, which takes its key before Qt does:
// Qt gets nothing to do with it either.
bool KeysToController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    QWidget* focused = window_->focusWidget();
    // A key the receiver leaves unaccepted is passed on to its parents, reaching this filter
    // again; matching only the first receiver hands each key over once.
    if (watched != (focused != nullptr ? focused : window_)) {
        return false;
    }
    // The name is empty when no control has the focus.
    const std::string name = focused != nullptr ? focused->objectName().toStdString() : "";
    const window::KeyOutcome outcome =
        controller_.PressKey(KeyPressOf(*static_cast<QKeyEvent*>(event)), name);
    // Returning true swallows the key; only the Toolkit outcome lets Qt process it.
    return outcome != window::KeyOutcome::Toolkit;
}

}  // namespace peri::ui
