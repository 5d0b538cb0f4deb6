#include "ui/TabSet.h"

#include <QMouseEvent>
#include <QSignalBlocker>

TabSet::TabSet(QWidget* parent) : QTabBar(parent) {
    setShape(QTabBar::RoundedSouth);  // tabs hang from the top edge, joined to the page above
    setFocusPolicy(Qt::NoFocus);
    setExpanding(false);
    setDrawBase(true);
    setUsesScrollButtons(false);
    setMovable(false);
}

void TabSet::SetCurrent(int index) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void TabSet::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit Pressed(tabAt(event->position().toPoint()), event->button());
}

// The second press of a double click is a press like any other.
void TabSet::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TabSet::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void TabSet::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void TabSet::wheelEvent(QWheelEvent* event) { event->accept(); }

void TabSet::keyPressEvent(QKeyEvent* event) { event->ignore(); }
