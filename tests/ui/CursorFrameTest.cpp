// The keyboard mode's cursor frame on a screen scaled by the run's QT_SCALE_FACTOR
// (CTest runs these at 1, 1.25, 1.5, 2 and 3): its rings in their colours around
// the cursor's cell, scaled as the picture is, and every other device pixel of the
// picture exactly the picture pixel it shows, with the mode on and off.
#include <cmath>
#include <optional>

#include "PictureOverlays.h"
#include "WindowFixture.h"
#include "window/KeyboardMode.h"

namespace peri::test {
namespace {

// keys are clicked in order on the window. level is the 1-based notebook page expected after them,
// and framed is an atomic number.
struct FrameCase {
    const char* name;
    bool keyboardMode;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    int level;
    std::optional<int> framed;  // the element whose cell is framed, if any
};

// The cursor starts on hydrogen, as the case with no keys shows. So three Down and seven Right
// presses from there must frame element 26 on level 1, and the Ctrl+Tab presses must move to the
// given level while keeping a framed cell.
const FrameCase kCases[] = {
    {"ModeOffDrawsNoFrame", false, {}, 1, std::nullopt},
    {"HydrogenAtTheStart", true, {}, 1, 1},
    {"IronAfterTheArrows",
     true,
     {{Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Right, {}}},
     1,
     26},
    {"HeliumOnTheBlankLevel",
     true,
     {{Qt::Key_Right, {}}, {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier}},
     5,
     2},
    {"ThoriumInTheActinides",
     true,
     {{Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_End, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Home, {}},
      {Qt::Key_Tab, Qt::ControlModifier}},
     2,
     90},
};

class CursorFrameTest : public WindowTest, public testing::WithParamInterface<FrameCase> {
protected:
    // The mode flag is stored before WindowTest::SetUp runs, so that setup already sees this
    // case's mode.
    void SetUp() override {
        keyboardMode_ = GetParam().keyboardMode;
        WindowTest::SetUp();
    }

    qreal Scale() const { return form_->devicePixelRatioF(); }
    // Maps a device pixel to the picture pixel drawn there by dividing by the device pixel ratio
    // and rounding down. At scale 1.5, device pixels 0 and 1 give picture pixel 0, 2 gives 1, and
    // 3 and 4 give 2.
    int Shown(int device) const { return static_cast<int>(std::floor(device / Scale())); }
};

TEST_P(CursorFrameTest, RingsAroundTheCellAndThePictureUnchangedElsewhere) {
    const FrameCase& c = GetParam();
    for (const auto& [key, modifiers] : c.keys) {
        QTest::keyClick(form_->windowHandle(), key, modifiers);
    }
    // currentIndex is 0-based and level 1-based, so this checks that the keys left the window on
    // the expected page.
    ASSERT_EQ(form_->Notebook1->currentIndex() + 1, c.level);
    PictureBox* picture = Picture(c.level);
    // The grab holds the widget as drawn, frame included, in device pixels. plain is the picture
    // alone in picture pixels. Both are converted to RGB32 so their pixel values compare directly.
    const QImage shot = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage plain = picture->Picture().toImage().convertToFormat(QImage::Format_RGB32);
    std::optional<QRect> cell;
    if (c.framed) {
        const GridCell at = CellOfElement(*c.framed);
        // The rectangle is one pixel wider and taller than the cell step, so it also covers the
        // first column and row of the next cell.
        cell = QRect(kGridLeft + kCellWidth * at.column, kGridTop + kCellHeight * at.row,
                     kCellWidth + 1, kCellHeight + 1);
    }
    // The product is rounded down, so a widget 101 pixels wide at scale 1.25 gives 126 device
    // columns, not 127.
    const int right = static_cast<int>(std::floor(picture->width() * Scale()));
    const int bottom = static_cast<int>(std::floor(picture->height() * Scale()));
    int wrong = 0;
    int ringPixels = 0;
    for (int y = 0; y < bottom; ++y) {
        for (int x = 0; x < right; ++x) {
            const QPoint pixel(Shown(x), Shown(y));
            // Where RingColour gives a colour for this pixel's picture pixel, the shot must show
            // that ring colour. Elsewhere it must show the plain picture's pixel.
            const std::optional<QRgb> ring = cell ? RingColour(pixel, *cell) : std::nullopt;
            ringPixels += ring.has_value() ? 1 : 0;
            const QRgb expected = ring.value_or(plain.pixel(pixel));
            // wrong counts every mismatch, but only the first five are reported.
            if (shot.pixel(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "device pixel " << x << "," << y << " (picture pixel " << pixel.x()
                              << "," << pixel.y() << ") is "
                              << QColor(shot.pixel(x, y)).name().toStdString() << ", not "
                              << QColor(expected).name().toStdString();
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // Ring pixels must appear exactly when a cell is framed. With the mode off every device pixel
    // must match the plain picture.
    EXPECT_EQ(ringPixels > 0, c.framed.has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, CursorFrameTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             // Gives each instance its case name in place of a numeric index.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace peri::test
