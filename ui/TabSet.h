// The strip of level tabs under the pages. It never changes its current tab by
// itself: it reports every mouse press with the tab under it and the button, and
// shows as current the tab it is told. Dragging, the wheel and keys do nothing.
#pragma once

#include <QTabBar>

class TabSet : public QTabBar {
    Q_OBJECT

public:
    explicit TabSet(QWidget* parent = nullptr);

    // Draws tab `index` as the current one; raises nothing.
    void SetCurrent(int index);

signals:
    // `tab` is the index of the tab under the press, or -1 between and beside tabs.
    void Pressed(int tab, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
