// The practice mode's marks and the asked cell's frame on a screen scaled by the
// run's QT_SCALE_FACTOR (CTest runs these at 1, 1.25, 1.5, 2 and 3): the mask of the
// tick or the cross over the pressed cell, the rings round the asked cell (and the
// keyboard mode's cursor over them where they meet), scaled as the picture is, and
// every other device pixel of the picture exactly the picture pixel it shows.
#include <cmath>
#include <optional>

#include "PictureOverlays.h"
#include "WindowFixture.h"

namespace peri::test {
namespace {

struct MarksCase {
    const char* name;
    bool keyboardMode;
    int chance;
    int level;
    std::vector<Qt::Key> keys;  // in the keyboard mode, the keys that answer
    int pressed;                // else the element whose cell is pressed
    window::Mark mark;
};

const MarksCase kCases[] = {
    {"TickOnHydrogen", false, 0, 1, {}, 1, window::Mark::Tick},
    {"CrossOnSodiumAndPotassiumFramed", false, 18, 1, {}, 11, window::Mark::Cross},
    {"CrossOnTheWhiteCellsOfTheLastLevel", false, 18, 5, {}, 11, window::Mark::Cross},
    {"CrossInTheRowsUnderTheTable", false, 18, 2, {}, 58, window::Mark::Cross},
    {"TickUnderTheKeyboardCursor", true, 0, 1, {Qt::Key_Return}, 1, window::Mark::Tick},
    {"CursorOnTheCrossBesideTheFramedTarget",
     true,
     18,
     1,
     {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
     11,
     window::Mark::Cross},
};

class PracticeMarksTest : public WindowTest, public testing::WithParamInterface<MarksCase> {
protected:
    void SetUp() override {
        keyboardMode_ = GetParam().keyboardMode;
        practiceMode_ = true;
        chance_.held = GetParam().chance;
        WindowTest::SetUp();
    }

    qreal Scale() const { return form_->devicePixelRatioF(); }
    int Shown(int device) const { return static_cast<int>(std::floor(device / Scale())); }
};

QRect FramedCellOf(int element) { return QtRect(window::FramedCell(CellOfElement(element))); }

TEST_P(PracticeMarksTest, MarkAndFramesPixelForPixel) {
    const MarksCase& c = GetParam();
    if (c.level != 1) {
        ClickTab(c.level - 1);
    }
    ASSERT_EQ(form_->Notebook1->currentIndex() + 1, c.level);
    const int asked = form_->TargetElement();
    ASSERT_EQ(asked == c.pressed, c.mark == window::Mark::Tick) << "asked for " << asked;
    if (c.keyboardMode) {
        for (const Qt::Key key : c.keys) {
            QTest::keyClick(form_->windowHandle(), key);
        }
    } else {
        PressCell(c.level, c.pressed);
    }

    PictureBox* picture = Picture(c.level);
    const QImage shot = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage plain = picture->Picture().toImage().convertToFormat(QImage::Format_RGB32);
    const GridCell pressedCell = CellOfElement(c.pressed);
    const bool framed = c.mark == window::Mark::Cross;  // the asked cell, after a miss
    const QRect target = FramedCellOf(asked);
    const QRect cursor = FramedCellOf(c.pressed);
    const int right = static_cast<int>(std::floor(picture->width() * Scale()));
    const int bottom = static_cast<int>(std::floor(picture->height() * Scale()));
    int wrong = 0;
    int markPixels = 0;
    int targetPixels = 0;
    for (int y = 0; y < bottom; ++y) {
        for (int x = 0; x < right; ++x) {
            const QPoint pixel(Shown(x), Shown(y));
            std::optional<QRgb> expected = MarkColour(pixel, c.mark, pressedCell);
            markPixels += expected.has_value() ? 1 : 0;
            if (!expected && c.keyboardMode) {
                expected = RingColour(pixel, cursor);
            }
            if (!expected && framed) {
                expected = RingColour(pixel, target);
                targetPixels += expected.has_value() ? 1 : 0;
            }
            const QRgb colour = expected.value_or(plain.pixel(pixel));
            if (shot.pixel(x, y) != colour && ++wrong <= 5) {
                ADD_FAILURE() << "device pixel " << x << "," << y << " (picture pixel " << pixel.x()
                              << "," << pixel.y() << ") is "
                              << QColor(shot.pixel(x, y)).name().toStdString() << ", not "
                              << QColor(colour).name().toStdString();
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(markPixels, 0);
    EXPECT_EQ(targetPixels > 0, framed);
}

INSTANTIATE_TEST_SUITE_P(Cases, PracticeMarksTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MarksCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace peri::test
