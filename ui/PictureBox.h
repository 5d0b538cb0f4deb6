// A picture control: shows its picture unscaled from the top-left corner, cut off
// at its edges, and reports every mouse press with the button, the modifiers and
// the point in picture pixels.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The picture is made by `load` when it is first needed, so that pages the
    // pupil has not opened cost nothing at start-up.
    void SetPicture(std::function<QPixmap()> load);
    const QPixmap& Picture();

signals:
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<QPixmap()> load_;
    QPixmap picture_;
};
