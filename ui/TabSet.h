// The strip of level tabs under the pages. Unlike a plain QTabBar it announces a
// change before it happens (Change, which may forbid it) and reports it after
// (Click), and only a left press on another tab changes it: other buttons, the
// wheel, dragging and keys do nothing.
#pragma once

#include <QTabBar>

class TabSet : public QTabBar {
    Q_OBJECT

public:
    explicit TabSet(QWidget* parent = nullptr);

    // Replaces every tab, leaves no tab current, then selects the first tab (if
    // any) as a press on it would.
    void SetTabs(const QStringList& texts);

    // Makes tab NewTab current: Change first, then the switch, then Click. Nothing
    // happens if it is current already.
    void SelectTab(int NewTab);

signals:
    void Change(int NewTab, bool& AllowChange);
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int current_ = -1;
};
