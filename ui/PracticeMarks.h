// The practice mode's marks as a level picture shows them: the mask of a tick or a
// cross (window/PracticeMode.h) painted into the picture's own pixels, so that it
// scales with the picture exactly as the keyboard mode's frame does (PictureBox.h).
#pragma once

#include <QImage>
#include <QPoint>

#include "window/PracticeMode.h"

// A mark with the top-left corner of its mask, in picture pixels.
struct PlacedMark {
    peri::window::Mark mark = peri::window::Mark::Tick;
    QPoint at;
    bool operator==(const PlacedMark&) const = default;
};

// Paints the ink and the outline of the mark's mask over `image` (QImage::Format_RGB32);
// where the mask is blank, and beyond the image's edges, the image stays as it was.
void PaintMark(QImage& image, const PlacedMark& placed);
