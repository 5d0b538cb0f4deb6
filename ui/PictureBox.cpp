#include "ui/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <vector>

#include "window/KeyboardMode.h"

namespace {

// Picture pixel of device pixel `device` at `scale`, computed as Qt computes the
// position of a press on that device pixel (device / scale), then floored.
int PictureIndex(int device, qreal scale) { return static_cast<int>(std::floor(device / scale)); }

// The rings overwrite whole picture pixels, each ring a band `width` pixels wide
// whose outer edge lies `outset` pixels outside the cell.
void PaintRings(QImage& image, const QRect& cell) {
    for (const peri::window::CursorRing& ring : peri::window::kCursorRings) {
        const QRect outer = cell.adjusted(-ring.outset, -ring.outset, ring.outset, ring.outset);
        const QRect inner = outer.adjusted(ring.width, ring.width, -ring.width, -ring.width);
        const QRgb colour = qRgb(ring.colour.red, ring.colour.green, ring.colour.blue);
        const QRect drawn = outer.intersected(image.rect());
        for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = drawn.left(); x <= drawn.right(); ++x) {
                if (!inner.contains(x, y)) {
                    line[x] = colour;
                }
            }
        }
    }
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);  // a press on the picture leaves the focus where it is
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetPicture(std::function<QPixmap()> draw) {
    draw_ = std::move(draw);
    picture_ = QPixmap();
    shown_.reset();
    deviceImage_ = QImage();
    update();
}

const QPixmap& PictureBox::Picture() const {
    if (draw_) {
        picture_ = draw_();
        draw_ = nullptr;
    }
    return picture_;
}

void PictureBox::SetCursorCell(std::optional<QRect> cell) {
    if (cell != cursorCell_) {
        cursorCell_ = cell;
        Redraw();
    }
}

void PictureBox::SetTargetCell(std::optional<QRect> cell) {
    if (cell != targetCell_) {
        targetCell_ = cell;
        Redraw();
    }
}

void PictureBox::SetMark(std::optional<PlacedMark> mark) {
    if (mark != mark_) {
        mark_ = mark;
        Redraw();
    }
}

void PictureBox::Redraw() {
    shown_.reset();
    deviceImage_ = QImage();
    update();
}

const QPixmap& PictureBox::Shown() {
    if (shown_) {
        return *shown_;
    }
    shown_ = Picture();
    if ((cursorCell_ || targetCell_ || mark_) && !shown_->isNull()) {
        QImage image = shown_->toImage().convertToFormat(QImage::Format_RGB32);
        for (const std::optional<QRect>& cell : {targetCell_, cursorCell_}) {
            if (cell) {
                PaintRings(image, *cell);
            }
        }
        if (mark_) {
            PaintMark(image, *mark_);
        }
        shown_ = QPixmap::fromImage(image);
    }
    return *shown_;
}

QPoint PictureBox::PicturePixel(QPointF exact) {
    return {static_cast<int>(std::floor(exact.x())), static_cast<int>(std::floor(exact.y()))};
}

const QImage& PictureBox::DeviceImage(qreal scale) {
    if (deviceScale_ == scale && !deviceImage_.isNull()) {
        return deviceImage_;
    }
    const QImage source = Shown().toImage().convertToFormat(QImage::Format_RGB32);
    const int width = static_cast<int>(std::ceil(this->width() * scale));
    const int height = static_cast<int>(std::ceil(this->height() * scale));
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        columns[static_cast<size_t>(x)] = std::min(PictureIndex(x, scale), source.width() - 1);
    }
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(
            source.constScanLine(std::min(PictureIndex(y, scale), source.height() - 1)));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            to[x] = from[columns[static_cast<size_t>(x)]];
        }
    }
    image.setDevicePixelRatio(scale);
    deviceImage_ = image;
    deviceScale_ = scale;
    return deviceImage_;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal scale = painter.device()->devicePixelRatioF();
    if (scale == std::floor(scale)) {
        // Qt repeats each pixel `scale` times, as it should.
        painter.fillRect(rect(), palette().window());
        painter.drawPixmap(0, 0, Shown());
    } else {
        // Qt would spread the pixels by rules of its own; draw them one to one.
        painter.drawImage(QPointF(0, 0), DeviceImage(scale));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Qt rounds position() to whole pixels of the control; the window position
    // keeps the fraction that tells which picture pixel lies under the pointer.
    const QPoint point =
        PicturePixel(event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0))));
    emit MouseDown(event->button(), point.x(), point.y());
}

// Qt delivers the second press of a double click as its own event; it is a press
// all the same.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
