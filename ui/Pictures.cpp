/*
 * Turns the program's own drawings and embedded resources into Qt objects: a level picture becomes
 * an indexed image coloured by the level palette, a button glyph becomes an icon with one masked
 * pixmap per whole scale factor, and the drag pointer's text rows become a cursor image; the
 * functions share no state.
 */
#include "ui/Pictures.h"

#include <algorithm>

#include <QBitmap>
#include <QImage>
#include <QPainter>

#include "pictures/LevelPicture.h"
#include "pictures/Palette.h"
#include "window/MainWindow.h"

namespace peri::ui {

QPixmap LevelPicture(int level) {
    const pictures::IndexedImage drawn = pictures::DrawLevelPicture(level);
    QImage image(drawn.width(), drawn.height(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const pictures::Rgb& colour : pictures::LevelPalette()) {
        colours.append(qRgb(colour.red, colour.green, colour.blue));
    }
    image.setColorTable(colours);
    // Palette indices are copied row by row as they are, and the colour table set above gives them
    // their colours.
    for (int y = 0; y < drawn.height(); ++y) {
        std::copy_n(drawn.row(y), drawn.width(), image.scanLine(y));
    }
    return QPixmap::fromImage(image);
}

QIcon ButtonGlyph(const char* name) {
    const QImage glyph(QStringLiteral(":/pictures/glyph-%1.bmp").arg(QLatin1String(name)));
    const int side = glyph.height();
    const QImage normal = glyph.copy(0, 0, side, side).convertToFormat(QImage::Format_ARGB32);
    // The normal image is the glyph's leftmost square, as wide as the glyph is high, and the
    // corner pixel read here lies inside that square.
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    // On a screen scaled by a whole factor the glyph shows with its pixels repeated,
    // as crisp as at 1; Qt would smooth a single image when it enlarges it.
    QIcon icon;
    // FastTransformation repeats each pixel as a factor×factor block and never blends, so a
    // 16-pixel glyph gives copies of 16, 32, 48 and 64 pixels.
    for (int factor = 1; factor <= kGlyphCrispFactors; ++factor) {
        const QImage image = normal.scaled(side * factor, side * factor, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation);
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(transparent, Qt::MaskInColor)));
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/pictures/mainicon.ico")); }

QCursor DragCursor() {
    namespace window = peri::window;
    QImage image(window::kDragPointerSize, window::kDragPointerSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < static_cast<int>(window::kDragPointer.size()); ++y) {
        const std::string_view row = window::kDragPointer[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char pixel = row[static_cast<std::size_t>(x)];
            // A space stays transparent, 'X' is black and any other character is white.
            if (pixel != ' ') {
                image.setPixel(x, y, pixel == 'X' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        }
    }
    return QCursor(QPixmap::fromImage(image), 0, 0);
}

}  // namespace peri::ui
