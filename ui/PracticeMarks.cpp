/*
 * Copies a mark's mask into a 32-bit image pixel by pixel from the mark's corner, clipping rows
 * and columns outside the image and leaving the mask's empty pixels untouched.
 */
#include "ui/PracticeMarks.h"

void PaintMark(QImage& image, const PlacedMark& placed) {
    namespace window = peri::window;
    for (int y = 0; y < window::kMarkHeight; ++y) {
        const int row = placed.at.y() + y;
        if (row < 0 || row >= image.height()) {
            continue;
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int x = 0; x < window::kMarkWidth; ++x) {
            const int column = placed.at.x() + x;
            const std::optional<peri::Rgb> colour = window::MarkPixel(placed.mark, x, y);
            if (colour && column >= 0 && column < image.width()) {
                line[column] = qRgb(colour->red, colour->green, colour->blue);
            }
        }
    }
}
