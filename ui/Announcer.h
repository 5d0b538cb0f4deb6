// What a screen reader is to say now, in the keyboard mode: the question, the grade
// and the level as they change. Qt 6.4 has no announcement event, so the texts go
// the way screen readers already follow: an invisible notification (its accessible
// role, KeyboardModeAccessibility.h) that is shown anew with each text as its name.
// Orca, for one, reads a notification when it is shown.
#pragma once

#include <QWidget>

class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& text);
};
