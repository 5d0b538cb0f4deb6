// The icons installed in the hicolor theme show the window's icon: 32 pixels is the
// program icon pixel for pixel, 16 takes one pixel of each 2 × 2 block, and the
// scalable icon for the larger sizes is the same atom, so that drawn at 32 pixels
// it covers the same pixels in the same colours.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QTransform>
#include <algorithm>
#include <array>
#include <string>

namespace {

QImage ProgramIcon() {
    QImageReader reader(QString::fromUtf8(PERI_PROGRAM_ICON), "ico");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

QImage ThemeIcon(int size) {
    const std::string path = std::string(PERI_THEME_ICON_DIR) + "/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/" PERI_APP_ID ".png";
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
}

// The scalable icon drawn at `size` pixels, turned by `transform` about its centre.
QImage ScalableIcon(int size, const QTransform& transform = {}) {
    QSvgRenderer renderer(QString::fromUtf8(PERI_SCALABLE_ICON));
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (!renderer.isValid()) {
        return {};
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size / 2.0);
    painter.setTransform(transform, true);
    painter.translate(-size / 2.0, -size / 2.0);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

bool Transparent(QRgb pixel) { return qAlpha(pixel) < 128; }

TEST(ThemeIcon, ProgramIconIsReadable) {
    const QImage icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), 32);
    EXPECT_EQ(icon.height(), 32);
}

TEST(ThemeIcon, ThirtyTwoIsTheProgramIcon) {
    const QImage icon = ProgramIcon();
    const QImage theme = ThemeIcon(32);
    ASSERT_FALSE(icon.isNull());
    ASSERT_FALSE(theme.isNull()) << "no 32 px icon";
    ASSERT_EQ(theme.size(), icon.size());
    int wrong = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb want = icon.pixel(x, y);
            const QRgb got = theme.pixel(x, y);
            if ((Transparent(want) ? !Transparent(got) : got != want) && ++wrong <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got
                              << " instead of " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ThemeIcon, SixteenTakesTheDarkestPixelOfEachBlock) {
    const QImage icon = ProgramIcon();
    const QImage theme = ThemeIcon(16);
    ASSERT_FALSE(icon.isNull());
    ASSERT_FALSE(theme.isNull()) << "no 16 px icon";
    ASSERT_EQ(theme.width(), 16);
    ASSERT_EQ(theme.height(), 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            int transparent = 0;
            int darkest = 256;
            bool among = false;
            const QRgb got = theme.pixel(x, y);
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb pixel = icon.pixel(2 * x + dx, 2 * y + dy);
                    if (Transparent(pixel)) {
                        ++transparent;
                    } else {
                        darkest = std::min(darkest, qGray(pixel));
                        among = among || pixel == got;
                    }
                }
            }
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            if (transparent >= 2) {
                EXPECT_TRUE(Transparent(got));
            } else {
                EXPECT_TRUE(among) << "not one of its block's pixels";
                EXPECT_EQ(qGray(got), darkest);
            }
        }
    }
}

// The colours of the pixel icon; a drawn pixel counts as the one nearest to it.
constexpr std::array<QRgb, 8> kIconColours = {
    qRgb(0, 0, 0),   qRgb(128, 0, 0),   qRgb(255, 0, 0),     qRgb(0, 0, 255),
    qRgb(0, 128, 0), qRgb(255, 255, 0), qRgb(192, 192, 192), qRgb(255, 255, 255),
};

QRgb NearestIconColour(QRgb pixel) {
    const auto distance = [pixel](QRgb colour) {
        const int red = qRed(pixel) - qRed(colour);
        const int green = qGreen(pixel) - qGreen(colour);
        const int blue = qBlue(pixel) - qBlue(colour);
        return red * red + green * green + blue * blue;
    };
    return *std::min_element(kIconColours.begin(), kIconColours.end(),
                             [&](QRgb a, QRgb b) { return distance(a) < distance(b); });
}

struct Likeness {
    double sameCover = 0;   // share of all pixels: opaque in both or transparent in both
    double sameColour = 0;  // share of the pixels opaque in both: the same icon colour
};

Likeness Compare(const QImage& icon, const QImage& drawn) {
    int sameCover = 0;
    int opaqueInBoth = 0;
    int sameColour = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb want = icon.pixel(x, y);
            const QRgb got = drawn.pixel(x, y);
            sameCover += Transparent(want) == Transparent(got) ? 1 : 0;
            if (!Transparent(want) && !Transparent(got)) {
                ++opaqueInBoth;
                // Edges of anti-aliased lines are blended with transparency;
                // their colour is the colour divided by the coverage.
                const int alpha = qAlpha(got);
                const QRgb unblended = qRgb(qRed(got) * 255 / alpha, qGreen(got) * 255 / alpha,
                                            qBlue(got) * 255 / alpha);
                sameColour += NearestIconColour(unblended) == NearestIconColour(want) ? 1 : 0;
            }
        }
    }
    const double pixels = icon.width() * icon.height();
    return {sameCover / pixels, opaqueInBoth == 0 ? 0.0 : double(sameColour) / opaqueInBoth};
}

TEST(ThemeIcon, ScalableIconIsTheSameAtom) {
    const QImage icon = ProgramIcon();
    const QImage drawn = ScalableIcon(32).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    ASSERT_FALSE(drawn.isNull()) << "cannot draw " << PERI_SCALABLE_ICON;
    const Likeness likeness = Compare(icon, drawn);
    EXPECT_GE(likeness.sameCover, 0.9);
    EXPECT_GE(likeness.sameColour, 0.7);
}

// The comparison tells atoms apart: the scalable icon mirrored, with the red and
// the blue loop swapped, is no longer the program's icon.
TEST(ThemeIcon, MirroredAtomIsNotTheSame) {
    const QImage icon = ProgramIcon();
    const QImage mirrored =
        ScalableIcon(32, QTransform::fromScale(-1, 1)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(mirrored.isNull());
    EXPECT_LT(Compare(icon, mirrored).sameColour, 0.7);
}

TEST(ThemeIcon, ScalableIconIsSmoothWhenLarge) {
    // Drawn at 256 pixels, the orbits' curves leave pixels between their colours,
    // which a whole-pixel enlargement of the pixel icon never has.
    const QImage drawn = ScalableIcon(256).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawn.isNull());
    int blended = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            const int alpha = qAlpha(pixel);
            blended += alpha > 0 && alpha < 255 ? 1 : 0;
        }
    }
    EXPECT_GT(blended, 500);
}

}  // namespace
