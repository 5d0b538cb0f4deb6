// A picture control: shows its picture unscaled from the top-left corner, cut off
// at its edges, and reports every mouse press, whatever the button, with the
// button and the point in picture pixels.
//
// On a scaled screen (a scale of 1.25, 1.5, 2 or 3, say) every picture pixel covers
// a block of device pixels. Device pixel D shows picture pixel floor(D / scale), in
// each direction, and a press on it reports that same picture pixel, so a press
// always names the pixel the pupil sees under the pointer. At whole scales the
// pixels are simply repeated; at others each device pixel takes the one picture
// pixel that it maps to, never a blend. The control must stand at a whole device
// pixel of its window (here it stands at the window's corner).
//
// In the keyboard mode it also shows the cursor's frame around a cell, and in the
// practice mode the same frame round the cell asked for after a miss and a mark
// over the pressed cell: all are drawn into the picture's pixels, so that they
// scale as the picture does and the picture's other pixels stay as they were. The
// mark lies over the frames, the cursor's frame over the target's, where they meet.
//
// The picture is drawn when it is first needed, which for the pages not shown at
// start-up is after the window has appeared.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/PracticeMarks.h"

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // What draws the picture, called once, when the picture is first needed.
    void SetPicture(std::function<QPixmap()> draw);
    const QPixmap& Picture() const;

    // The cell that the cursor frames, in picture pixels; none hides the frame.
    void SetCursorCell(std::optional<QRect> cell);
    std::optional<QRect> CursorCell() const { return cursorCell_; }
    // The cell asked for after a miss, framed as the cursor's is; none hides it.
    void SetTargetCell(std::optional<QRect> cell);
    std::optional<QRect> TargetCell() const { return targetCell_; }
    // The practice mode's mark over a cell; none hides it.
    void SetMark(std::optional<PlacedMark> mark);

    // The picture pixel under a point of the control given exactly (in fractions
    // of a pixel, as the window system reports it on a scaled screen).
    static QPoint PicturePixel(QPointF exact);

signals:
    void MouseDown(Qt::MouseButton Button, int X, int Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const QImage& DeviceImage(qreal scale);
    const QPixmap& Shown();
    void Redraw();

    mutable std::function<QPixmap()> draw_;  // until the picture is drawn
    mutable QPixmap picture_;
    std::optional<QRect> cursorCell_;
    std::optional<QRect> targetCell_;
    std::optional<PlacedMark> mark_;
    std::optional<QPixmap> shown_;  // the picture with the frames and the mark, if any
    QImage deviceImage_;            // the picture in device pixels at deviceScale_
    qreal deviceScale_ = 0;
};
