// peri_icon_sizes: makes the PNG files of the icon theme from the program's own
// icon, so that the menu, the dock and the window show the same picture.
//
//   peri_icon_sizes ICON.ico SIZE:OUTPUT.png [SIZE:OUTPUT.png ...]
//
// Each size is a whole multiple of the icon's width (every source pixel becomes a
// square of SIZE / width pixels, nothing smoothed) or its width divided by a whole
// number n (every n × n block of the icon becomes one of its own pixels, see
// Reduced). Any other size is refused: the picture is pixel art and would come out
// blurred or uneven.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Output {
    int size = 0;
    QString path;
};

bool ParseOutput(const char* argument, Output& output) {
    const std::string text(argument);
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        return false;
    }
    char* end = nullptr;
    const long size = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + colon || size <= 0 || size > 4096) {
        return false;
    }
    output.size = static_cast<int>(size);
    output.path = QString::fromLocal8Bit(text.substr(colon + 1));
    return true;
}

QImage Enlarged(const QImage& icon, int factor) {
    const int size = icon.width() * factor;
    QImage result(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            result.setPixel(x, y, icon.pixel(x / factor, y / factor));
        }
    }
    return result;
}

// Each block of step × step pixels becomes one of its own pixels: transparent when
// at least half the block is, else the darkest of its opaque pixels. Taking every
// step-th pixel instead would break the thin orbits into dots; the darkest pixel of
// a block on an orbit is the orbit's colour, so the orbits stay whole lines.
QImage Reduced(const QImage& icon, int step) {
    const int size = icon.width() / step;
    QImage result(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int transparent = 0;
            QRgb darkest = qRgba(0, 0, 0, 0);
            int darkestGray = 256;
            for (int dy = 0; dy < step; ++dy) {
                for (int dx = 0; dx < step; ++dx) {
                    const QRgb pixel = icon.pixel(x * step + dx, y * step + dy);
                    if (qAlpha(pixel) < 128) {
                        ++transparent;
                    } else if (qGray(pixel) < darkestGray) {
                        darkestGray = qGray(pixel);
                        darkest = pixel;
                    }
                }
            }
            result.setPixel(x, y, 2 * transparent >= step * step ? qRgba(0, 0, 0, 0) : darkest);
        }
    }
    return result;
}

// The icon at `size` pixels, or a null image when `size` is no whole multiple or
// whole fraction of the icon's width.
QImage Resized(const QImage& icon, int size) {
    const int width = icon.width();
    if (size >= width && size % width == 0) {
        return Enlarged(icon, size / width);
    }
    if (size < width && width % size == 0) {
        return Reduced(icon, width / size);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ICON.ico SIZE:OUTPUT.png [SIZE:OUTPUT.png ...]\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), QByteArray("ico"));
    QImage icon = reader.read();
    if (icon.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[1],
                     reader.errorString().toLocal8Bit().constData());
        return 1;
    }
    if (icon.width() != icon.height()) {
        std::fprintf(stderr, "%s: %s is %dx%d, not square\n", argv[0], argv[1], icon.width(),
                     icon.height());
        return 1;
    }
    icon = icon.convertToFormat(QImage::Format_ARGB32);

    for (int index = 2; index < argc; ++index) {
        Output output;
        if (!ParseOutput(argv[index], output)) {
            std::fprintf(stderr, "%s: expected SIZE:OUTPUT.png, got %s\n", argv[0], argv[index]);
            return 2;
        }
        const QImage image = Resized(icon, output.size);
        if (image.isNull()) {
            std::fprintf(stderr,
                         "%s: %d pixels is no whole multiple or whole fraction of the "
                         "icon's %d\n",
                         argv[0], output.size, icon.width());
            return 1;
        }
        if (!image.save(output.path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0],
                         output.path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
