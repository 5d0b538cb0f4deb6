#include "ui/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    // Nothing of the window changes: it takes no room, no press and no focus.
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// Shown again for each text, even the same one twice: a new question after a
// right answer reads as before, and must be said again.
void Announcer::Announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}

namespace {

QAccessibleInterface* KeyboardModeInterface(const QString& className, QObject* object) {
    // A window, not a filler, so that a reader names it where it takes the focus.
    if (className == QLatin1String("TPeriMainForm")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String("Announcer")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    // A picture is focusable only in the mode; elsewhere it keeps Qt's interface.
    auto* widget = qobject_cast<QWidget*>(object);
    if (className == QLatin1String("PictureBox") && widget->focusPolicy() != Qt::NoFocus) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

void InstallKeyboardModeAccessibility() { QAccessible::installFactory(KeyboardModeInterface); }
