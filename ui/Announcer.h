// What a screen reader is to say now, in the keyboard mode: the question, the grade
// and the level as they change. Qt 6.4 has no announcement event, so the texts go
// the way screen readers already follow: a notification (its accessible role,
// KeyboardModeAccessibility.h) reported as shown anew with each text. Orca reads a
// notification when it is shown, by the labels inside it; other readers take its
// name. It is never hidden again, since a reader would read a notification that
// hides as well. It draws nothing: it has no size.
//
// What was said before anyone listened (the first question, said as the window
// shows, before Qt has reached the accessibility bus; or before a reader started)
// is said again when Qt's accessibility becomes active.
#pragma once

#include <QAccessible>
#include <QWidget>

class QLabel;

class Announcer : public QWidget, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);
    ~Announcer() override;

    void Announce(const QString& text);

signals:
    // The text was reported to screen readers.
    void Announced();

private:
    void accessibilityActiveChanged(bool active) override;
    void Report();

    QLabel* text_;
};
