// The icons installed in the hicolor theme show the window's icon pixel for pixel:
// the larger sizes are whole-pixel enlargements of the program icon, and 16 takes
// one pixel of each 2 × 2 block.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <string>

namespace {

QImage ProgramIcon() {
    QImageReader reader(QString::fromUtf8(PERI_PROGRAM_ICON), "ico");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

QImage ThemeIcon(int size) {
    const std::string path = std::string(PERI_THEME_ICON_DIR) + "/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/periodicka-tabulka.png";
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
}

bool Transparent(QRgb pixel) { return qAlpha(pixel) < 128; }

TEST(ThemeIcon, ProgramIconIsReadable) {
    const QImage icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), 32);
    EXPECT_EQ(icon.height(), 32);
}

class Enlargement : public testing::TestWithParam<int> {};

TEST_P(Enlargement, EverySourcePixelBecomesASquare) {
    const int size = GetParam();
    const QImage icon = ProgramIcon();
    const QImage theme = ThemeIcon(size);
    ASSERT_FALSE(icon.isNull());
    ASSERT_FALSE(theme.isNull()) << "no " << size << " px icon";
    ASSERT_EQ(theme.width(), size);
    ASSERT_EQ(theme.height(), size);
    const int factor = size / icon.width();
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb want = icon.pixel(x / factor, y / factor);
            const QRgb got = theme.pixel(x, y);
            const bool same = Transparent(want) ? Transparent(got) : got == want;
            if (!same && ++wrong <= 5) {
                ADD_FAILURE() << size << " px, pixel " << x << "," << y << ": " << std::hex << got
                              << " instead of " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(ThemeIcon, Enlargement, testing::Values(32, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Size" + std::to_string(info.param);
                         });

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

}  // namespace
