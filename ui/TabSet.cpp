#include "ui/TabSet.h"

#include <QMouseEvent>
#include <QSignalBlocker>

#include "ui/PeriApplication.h"

TabSet::TabSet(QWidget* parent) : QTabBar(parent) {
    setShape(QTabBar::RoundedSouth);  // tabs hang from the top edge, joined to the page above
    setFocusPolicy(Qt::NoFocus);
    setExpanding(false);
    setDrawBase(true);
    setUsesScrollButtons(false);
    setMovable(false);
}

void TabSet::SetTabs(const QStringList& texts) {
    {
        const QSignalBlocker blocker(this);
        while (count() > 0) {
            removeTab(count() - 1);
        }
        current_ = -1;
        for (const QString& text : texts) {
            addTab(text);
        }
    }
    if (count() > 0) {
        SelectTab(0);
    }
}

void TabSet::SelectTab(int NewTab) {
    if (NewTab == current_ || NewTab < 0 || NewTab >= count()) {
        return;
    }
    bool AllowChange = true;
    emit Change(NewTab, AllowChange);
    if (!AllowChange) {
        return;
    }
    current_ = NewTab;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(NewTab);
    }
    emit Click();
}

void TabSet::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        peri::ui::RunHandler([&] { SelectTab(tabAt(event->position().toPoint())); });
    }
    event->accept();
}

// The second press of a double click is a press like any other.
void TabSet::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TabSet::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void TabSet::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void TabSet::wheelEvent(QWheelEvent* event) { event->accept(); }

void TabSet::keyPressEvent(QKeyEvent* event) { event->ignore(); }
