// What the window scenarios cannot see: the window built as described, its
// pictures, icon and title, the colours as painted, and how Qt delivers presses,
// wheels, drags, keys and the modal message. The window's behaviour itself is in
// the scenario table (ScenarioTest.cpp).
#include <QFileInfo>
#include <QGroupBox>
#include <QWheelEvent>

#include "WindowFixture.h"
#include "core/Quiz.h"
#include "ui/Appearance.h"
#include "window/MainWindow.h"

namespace peri::test {
namespace {

QColor ColorOf(Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// The window is built from its description: every control of it is there, under
// its parent, with its rectangle, caption, tooltip, font and background.
TEST_F(WindowTest, EveryControlIsBuiltAsDescribed) {
    EXPECT_EQ(form_->objectName(), QString::fromUtf8(window::kForm.name));
    EXPECT_EQ(form_->windowTitle(), QString::fromUtf8(window::kForm.caption));
    EXPECT_EQ(form_->size(), QSize(window::kForm.clientWidth, window::kForm.clientHeight));
    EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
    EXPECT_FALSE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form_->toolTip().isEmpty());
    ASSERT_EQ(form_->Notebook1->count(), window::kLevelCount);
    ASSERT_EQ(form_->TabSet1->count(), window::kLevelCount);
    for (int page = 0; page < window::kLevelCount; ++page) {
        const QString name = QString::fromUtf8(window::kLevelNames[page]);
        EXPECT_EQ(form_->Notebook1->widget(page)->windowTitle(), name);
        EXPECT_EQ(form_->TabSet1->tabText(page), name);
    }
    for (const window::Control& control : window::kControls) {
        const QString name = QString::fromUtf8(control.name);
        SCOPED_TRACE(name.toStdString());
        auto* widget = form_->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr);
        const QWidget* parent = control.parent == window::kForm.name
                                    ? form_.get()
                                    : form_->findChild<QWidget*>(QString::fromUtf8(control.parent));
        if (parent == form_->Notebook1) {
            parent = form_->Notebook1->widget(control.level - 1);
        }
        EXPECT_EQ(widget->parentWidget(), parent);

        const window::Rect rect = window::WindowRect(control);
        EXPECT_EQ(widget->mapTo(form_.get(), QPoint(0, 0)), QPoint(rect.left, rect.top));
        if (!control.rect.FitsText()) {
            EXPECT_EQ(widget->size(), QSize(rect.width, rect.height));
        } else {
            EXPECT_EQ(widget->size(), widget->sizeHint());
        }

        QString caption;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            caption = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            caption = button->text();
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            caption = frame->title();
        }
        // The question and grade lines show the quiz's texts instead of their own.
        if (widget != form_->Label1 && widget != form_->Label2) {
            EXPECT_EQ(caption, QString::fromUtf8(control.caption));
        }
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(control.tooltip));

        const window::Font& font = window::EffectiveFont(control);
        EXPECT_EQ(widget->font().pixelSize(), font.pixelHeight);
        EXPECT_EQ(widget->font().bold(), font.bold);
        EXPECT_EQ(widget->autoFillBackground(), control.background != window::Colour::Parent);
        if (control.background != window::Colour::Parent) {
            EXPECT_EQ(widget->palette().color(QPalette::Window),
                      ColorOf(window::RgbOf(control.background)));
        }
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            EXPECT_EQ(radio->isChecked(), control.checked);
        }
        EXPECT_EQ(widget->focusPolicy() != Qt::NoFocus, control.tabStop);
    }
    // The first question came from selecting the first tab, the second from showing
    // the window, and the pupil sees the second; showing it again asks nothing.
    EXPECT_EQ(clock_.calls, 2);
    EXPECT_EQ(form_->TargetElement(), DrawElement(40'000'000 + 14));
    form_->hide();
    form_->show();
    EXPECT_EQ(clock_.calls, 2);
}

// An answer colours the answer panel, and with it the question and grade lines on
// it; the group frame, the radio buttons and "Véén!" lie above the panel and keep
// the button face.
TEST_F(WindowTest, AnAnswerColoursThePanelAndItsLinesAsPainted) {
    PressCell(1, form_->TargetElement());
    const auto painted = [this](const QWidget* control) {
        const QRect inWindow(control->mapTo(form_.get(), QPoint(0, 0)), control->size());
        return MostCommonColour(form_->grab(inWindow).toImage());
    };
    const QColor green = ColorOf(window::kRightAnswerColours.panel);
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{form_->Panel1, form_->Label1, form_->Label2}) {
        EXPECT_EQ(painted(control), green) << control->objectName().toStdString();
    }
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             form_->RadioGroup1, form_->RadioButton1, form_->RadioButton2, form_->BitBtn1}) {
        EXPECT_EQ(painted(control), ui::kButtonFace) << control->objectName().toStdString();
    }
}

TEST_F(WindowTest, ProgramIconAndPicturesAreShown) {
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // The window draws its pictures itself: each one, pixel for pixel, the picture
    // that the generator writes into its file.
    for (int level = 1; level <= 5; ++level) {
        const QImage shown =
            Picture(level)->Picture().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage file = QImage(QStringLiteral(PERI_PICTURE_DIR "/level%1.bmp").arg(level))
                                .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(file.size(), QSize(563, 361)) << level;
        EXPECT_EQ(shown, file) << level;
        EXPECT_EQ(Picture(level)->cursor().hotSpot(), QPoint(0, 0)) << level;
    }
    // The drag pointer is the description's drawing, pixel for pixel.
    const QImage pointer = Picture(1)->cursor().pixmap().toImage();
    ASSERT_EQ(pointer.size(), QSize(window::kDragPointerSize, window::kDragPointerSize));
    for (int y = 0; y < window::kDragPointerSize; ++y) {
        for (int x = 0; x < window::kDragPointerSize; ++x) {
            const std::string_view row =
                y < static_cast<int>(window::kDragPointer.size()) ? window::kDragPointer[y] : "";
            const char drawn = x < static_cast<int>(row.size()) ? row[x] : ' ';
            const QRgb pixel = pointer.pixel(x, y);
            const char seen = qAlpha(pixel) == 0 ? ' ' : qRed(pixel) == 0 ? 'X' : '.';
            ASSERT_EQ(seen, drawn) << "at " << x << "," << y;
        }
    }
    EXPECT_FALSE(form_->BitBtn1->icon().isNull());
    EXPECT_FALSE(form_->BitBtn2->icon().isNull());
}

TEST_F(WindowTest, ApplicationIsTitledForTheTaskBar) {
    // The application object of the program names it; the desktop entry that is
    // installed with it must name the same window class and app id, or the desktop
    // shows the running program apart from its entry, without its icon.
    EXPECT_EQ(QApplication::applicationName(), "Periodická tabulka");
    const std::string entry = ReadFile(PERI_DESKTOP_FILE);
    EXPECT_NE(
        entry.find("\nStartupWMClass=" + QApplication::applicationName().toStdString() + "\n"),
        std::string::npos);
    EXPECT_EQ(QGuiApplication::desktopFileName() + ".desktop",
              QFileInfo(QStringLiteral(PERI_DESKTOP_FILE)).fileName());
}

// Qt reports the second press of a double click as an event of its own.
TEST_F(WindowTest, DoubleClickOnACellIsTwoAnswers) {
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       form_->Image1->mapTo(form_.get(), CellPoint(WrongElement())));
    EXPECT_EQ(form_->ScoreMax(), 2);
}

// Only a press reaches the controller: the wheel, a drag from one tab to another
// and keys leave the strip as it is.
TEST_F(WindowTest, TheTabStripIgnoresTheWheelDragsAndKeys) {
    const int questions = clock_.calls;
    QWheelEvent wheel(QPointF(TabPoint(1)), form_->TabSet1->mapToGlobal(QPointF(TabPoint(1))),
                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(form_->TabSet1, &wheel);
    const QPoint from = form_->TabSet1->mapTo(form_.get(), TabPoint(0));
    const QPoint to = form_->TabSet1->mapTo(form_.get(), TabPoint(3));
    QTest::mousePress(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(form_->windowHandle(), to);
    QTest::mouseRelease(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, to);
    for (const int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Tab}) {
        QTest::keyClick(form_->TabSet1, static_cast<Qt::Key>(key), Qt::ControlModifier);
        QTest::keyClick(form_->TabSet1, static_cast<Qt::Key>(key));
    }
    EXPECT_EQ(form_->TabSet1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form_->TabSet1->currentIndex(), 0);
    EXPECT_EQ(form_->Notebook1->currentIndex(), 0);
    EXPECT_EQ(clock_.calls, questions);
}

// While the message is open the main window takes no input, the second press of a
// double click included; once it is closed the window is active again.
TEST_F(WindowTest, TheMessageBlocksTheWindowUntilItCloses) {
    ClickTab(2);
    const int questions = clock_.calls;
    {
        ModalBoxes boxes([this] {
            PressCell(3, 26, Qt::RightButton);
            PressCell(3, form_->TargetElement());
            ClickTab(4);
            ClickAt(form_->BitBtn2, QPoint(30, 13));
        });
        PressCell(3, 26, Qt::RightButton);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].title, "Přechodné kovy");
    }
    EXPECT_EQ(clock_.calls, questions);
    EXPECT_EQ(form_->ScoreMax(), 0);
    EXPECT_EQ(form_->TabSet1->currentIndex(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

}  // namespace
}  // namespace peri::test
