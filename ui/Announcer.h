// What a screen reader is to say now, in the keyboard mode: the question, the grade
// and the level as they change. Qt 6.4 has no announcement event, so the texts go
// the way screen readers already follow: a notification (its accessible role,
// KeyboardModeAccessibility.h) reported as shown anew with each text. Orca reads a
// notification when it is shown, by the labels inside it; other readers take its
// name. It is never hidden again, since a reader would read a notification that
// hides as well. It draws nothing: it has no size.
#pragma once

#include <QWidget>

class QLabel;

class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& text);

signals:
    // The text was reported to screen readers.
    void Announced();

private:
    QLabel* text_;
};
