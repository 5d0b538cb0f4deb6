#include "ui/Pictures.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace peri::ui {

QPixmap LevelPicture(int level) {
    QPixmap picture(QStringLiteral(":/pictures/level%1.bmp").arg(level));
    if (picture.isNull()) {  // a build without pictures shows a blank of the right size
        picture = QPixmap(kPictureWidth, kPictureHeight);
        picture.fill(QColor(192, 192, 192));
    }
    return picture;
}

QIcon ButtonGlyph(const char* name) {
    const QImage glyph(QStringLiteral(":/pictures/glyph-%1.bmp").arg(QLatin1String(name)));
    if (glyph.isNull()) {
        return {};
    }
    const int side = glyph.height();
    const QImage normal = glyph.copy(0, 0, side, side).convertToFormat(QImage::Format_ARGB32);
    QPixmap pixmap = QPixmap::fromImage(normal);
    pixmap.setMask(QBitmap::fromImage(
        normal.createMaskFromColor(glyph.pixel(0, glyph.height() - 1), Qt::MaskInColor)));
    return QIcon(pixmap);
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
