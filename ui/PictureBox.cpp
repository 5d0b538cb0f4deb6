#include "ui/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);  // a press on the picture leaves the focus where it is
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetPicture(std::function<QPixmap()> load) {
    load_ = std::move(load);
    picture_ = QPixmap();
    update();
}

const QPixmap& PictureBox::Picture() {
    if (picture_.isNull() && load_) {
        picture_ = load_();
    }
    return picture_;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, Picture());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), point.x(), point.y());
}

// Qt delivers the second press of a double click as its own event; it is a press
// all the same.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
