// The window on a screen scaled by the run's QT_SCALE_FACTOR (CTest runs these at
// 1, 1.25, 1.5, 2 and 3). A press is reported by the window system at a device
// pixel, which Qt turns into a point with a fraction; every device pixel must
// answer the cell whose picture pixel it shows.
#include <QSignalSpy>
#include <cmath>

#include "WindowFixture.h"
#include "ui/Pictures.h"

namespace peri::test {
namespace {

class ScaledScreenTest : public WindowTest {
protected:
    qreal Scale() const { return form_->devicePixelRatioF(); }

    // The picture pixel that device pixel `device` shows.
    int Shown(int device) const { return static_cast<int>(std::floor(device / Scale())); }

    // The first and the last device pixel that show picture pixel `pixel`.
    int FirstDevicePixel(int pixel) const { return static_cast<int>(std::ceil(pixel * Scale())); }
    int LastDevicePixel(int pixel) const {
        return static_cast<int>(std::ceil((pixel + 1) * Scale())) - 1;
    }

    // A click at device pixel `device` of the window, as the window system reports
    // it: at device / scale in the window, with the fraction.
    void ClickDevicePixel(QPoint device, Qt::MouseButton button = Qt::LeftButton) {
        QWindow* window = form_->windowHandle();
        const QPointF local = QPointF(device) / Scale();
        const QPointF global = local + QPointF(window->position());
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        qt_handleMouseEvent(window, local, global, button, button, QEvent::MouseButtonPress,
                            Qt::NoModifier, QTest::lastMouseTimestamp);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease,
                            Qt::NoModifier, ++QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    }
};

TEST_F(ScaledScreenTest, EveryDevicePixelReportsThePicturePixelItShows) {
    ASSERT_EQ(Scale(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    QSignalSpy presses(form_->Image1, &PictureBox::MouseDown);
    // Along a row of cells (period 5) and down a column (the beryllium column, left
    // of the title panel), across every border of the grid.
    const int row = kGridTop + kCellHeight * 4 + 9;
    const int column = kGridLeft + kCellWidth + 9;
    std::vector<QPoint> expected;
    for (int x = 0; x < LastDevicePixel(559); ++x) {
        ClickDevicePixel({x, FirstDevicePixel(row)});
        expected.emplace_back(Shown(x), row);
    }
    for (int y = 0; y < LastDevicePixel(343); ++y) {
        ClickDevicePixel({LastDevicePixel(column), y});
        expected.emplace_back(column, Shown(y));
    }
    ASSERT_EQ(presses.size(), static_cast<qsizetype>(expected.size()));
    int wrong = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const QList<QVariant>& press = presses.at(static_cast<qsizetype>(i));
        const QPoint reported(press.at(1).toInt(), press.at(2).toInt());
        if (reported != expected[i] && ++wrong <= 5) {
            ADD_FAILURE() << "press " << i << " reported " << reported.x() << "," << reported.y()
                          << " for picture pixel " << expected[i].x() << "," << expected[i].y();
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ScaledScreenTest, TheOutermostDevicePixelsOfTheAskedCellAnswerRight) {
    // The four corners of the cell's span in device pixels: its left and top lines
    // and the last pixels before the next cell's lines.
    for (int answer = 0; answer < 16; ++answer) {
        const GridCell cell = CellOfElement(form_->TargetElement());
        const int left = kGridLeft + kCellWidth * cell.column;
        const int top = kGridTop + kCellHeight * cell.row;
        const QPoint corner(
            answer % 2 == 0 ? FirstDevicePixel(left) : LastDevicePixel(left + kCellWidth - 1),
            answer / 2 % 2 == 0 ? FirstDevicePixel(top) : LastDevicePixel(top + kCellHeight - 1));
        ClickDevicePixel(corner);
        ASSERT_EQ(form_->Score(), form_->ScoreMax())
            << "device pixel " << corner.x() << "," << corner.y() << " of element "
            << ElementAt(Shown(corner.x()), Shown(corner.y()));
    }
}

TEST_F(ScaledScreenTest, RightPressesOnTheLastDevicePixelsOfHydrogenTellOfHydrogen) {
    ModalBoxes messages;
    // Hydrogen's cell ends at picture column 60 and row 49; lithium's starts at row 50.
    ClickDevicePixel({LastDevicePixel(60), FirstDevicePixel(34)}, Qt::RightButton);
    ClickDevicePixel({FirstDevicePixel(47), LastDevicePixel(49)}, Qt::RightButton);
    ClickDevicePixel({LastDevicePixel(60), LastDevicePixel(49)}, Qt::RightButton);
    ClickDevicePixel({FirstDevicePixel(47), FirstDevicePixel(50)}, Qt::RightButton);
    ASSERT_EQ(messages.seen.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages.seen[static_cast<size_t>(i)].title, "H - vodík") << i;
    }
    EXPECT_EQ(messages.seen[3].title, "?? - ??");  // lithium, which the test data leaves out
}

TEST_F(ScaledScreenTest, EachDevicePixelShowsOnePicturePixelUnblended) {
    const QImage shot = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = Picture(1)->Picture().toImage().convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    // Rows below the title panel, over the whole width of the picture: every device
    // pixel wholly inside the control.
    const int right = static_cast<int>(std::floor(561 * Scale()));
    const int bottom = static_cast<int>(std::floor(345 * Scale()));
    for (int y = FirstDevicePixel(90); y < bottom; y += 3) {
        for (int x = 0; x < right; ++x) {
            const QRgb expected = picture.pixel(Shown(x), Shown(y));
            if (shot.pixel(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "device pixel " << x << "," << y << " is not picture pixel "
                              << Shown(x) << "," << Shown(y);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Only at whole factors: a glyph can be drawn with its pixels repeated.
class WholeScaleTest : public ScaledScreenTest {};

TEST_F(WholeScaleTest, ButtonGlyphsHaveTheirPixelsRepeated) {
    const int factor = static_cast<int>(Scale());
    ASSERT_EQ(factor, Scale());
    const struct {
        QPushButton* button;
        const char* glyph;
    } kButtons[] = {{form_->BitBtn1, "close"}, {form_->BitBtn2, "next"}};
    for (const auto& b : kButtons) {
        SCOPED_TRACE(b.glyph);
        const QImage glyph(QStringLiteral(":/pictures/glyph-%1.bmp").arg(b.glyph));
        const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
        const QImage shot = b.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Somewhere on the button, every pixel of the glyph's normal image stands as
        // a block of factor × factor device pixels of its own colour.
        const int side = 16 * factor;
        bool found = false;
        for (int top = 0; top + side <= shot.height() && !found; ++top) {
            for (int left = 0; left + side <= shot.width() && !found; ++left) {
                bool matches = true;
                for (int y = 0; y < side && matches; ++y) {
                    for (int x = 0; x < side && matches; ++x) {
                        const QRgb pixel = glyph.pixel(x / factor, y / factor);
                        matches = pixel == transparent ||
                                  shot.pixel(left + x, top + y) == (pixel | 0xff000000u);
                    }
                }
                found = matches;
            }
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace peri::test
