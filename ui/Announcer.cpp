#include "ui/Announcer.h"

#include <QLabel>
#include <QTimer>

Announcer::Announcer(QWidget* parent) : QWidget(parent), text_(new QLabel(this)) {
    setObjectName(QStringLiteral("Announcer"));
    // Nothing of the window changes: it takes no room, no press and no focus.
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    text_->setTextFormat(Qt::PlainText);
    hide();  // until the first text: a reader would read an empty one
    QAccessible::installActivationObserver(this);
}

Announcer::~Announcer() { QAccessible::removeActivationObserver(this); }

// Reported for each text, even the same one twice: a new question after a right
// answer reads as before, and must be said again.
void Announcer::Announce(const QString& text) {
    text_->setText(text);
    setAccessibleName(text);
    Report();
}

// Qt tells of the activation before its bridge to the bus is ready to send; the
// text goes once the event loop runs again.
void Announcer::accessibilityActiveChanged(bool active) {
    if (active && !isHidden()) {
        QTimer::singleShot(0, this, &Announcer::Report);
    }
}

void Announcer::Report() {
    if (isHidden()) {
        show();  // which Qt reports
    } else {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    emit Announced();
}
