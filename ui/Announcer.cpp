#include "ui/Announcer.h"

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
