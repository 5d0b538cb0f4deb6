#include "ui/Pictures.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace peri::ui {

QPixmap LevelPicture(int level) {
    return QPixmap(QStringLiteral(":/pictures/level%1.bmp").arg(level));
}

QIcon ButtonGlyph(const char* name) {
    const QImage glyph(QStringLiteral(":/pictures/glyph-%1.bmp").arg(QLatin1String(name)));
    const int side = glyph.height();
    const QImage normal = glyph.copy(0, 0, side, side).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    // On a screen scaled by a whole factor the glyph shows with its pixels repeated,
    // as crisp as at 1; Qt would smooth a single image when it enlarges it.
    QIcon icon;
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
    // 'X' black, '.' white, blank transparent.
    static const char* const kRows[] = {
        "X            ",  //
        "XX           ",  //
        "X.X          ",  //
        "X..X         ",  //
        "X...X        ",  //
        "X....X       ",  //
        "X.....X      ",  //
        "X......X     ",  //
        "X.......X    ",  //
        "X....XXXXX   ",  //
        "X..X..X      ",  //
        "X.X X..X     ",  //
        "XX  X..X     ",  //
        "X    X..X    ",  //
        "     X..X    ",  //
        "  XXXXXXXX   ",  //
        "  X......XX  ",  //
        "  X......X.X ",  //
        "  X......XXXX",  //
        "  X.........X",  //
        "  X.XXXXXX..X",  //
        "  X.........X",  //
        "  X.XXXXXX..X",  //
        "  X.........X",  //
        "  XXXXXXXXXXX",  //
    };
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (const char* row : kRows) {
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == 'X') {
                image.setPixel(x, y, qRgb(0, 0, 0));
            } else if (row[x] == '.') {
                image.setPixel(x, y, qRgb(255, 255, 255));
            }
        }
        ++y;
    }
    return QCursor(QPixmap::fromImage(image), 0, 0);
}

}  // namespace peri::ui
