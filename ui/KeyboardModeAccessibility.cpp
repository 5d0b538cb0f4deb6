#include "ui/KeyboardModeAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* KeyboardModeInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // A window, not a filler, so that a reader names it where it takes the focus.
    if (className == QLatin1String("TPeriMainForm")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("Announcer")) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    // A picture is focusable only in the mode; elsewhere it keeps Qt's interface.
    if (className == QLatin1String("PictureBox") && widget->focusPolicy() != Qt::NoFocus) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

void InstallKeyboardModeAccessibility() { QAccessible::installFactory(KeyboardModeInterface); }
