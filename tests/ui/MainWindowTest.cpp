#include <QFileInfo>
#include <QGroupBox>
#include <QWheelEvent>

#include "WindowFixture.h"
#include "core/DataFile.h"
#include "window/MainWindow.h"

namespace peri::test {
namespace {

TEST_F(WindowTest, OpensOnLevelOneWithTheTipOfTheDay) {
    EXPECT_EQ(form_->windowTitle(), "Periodická tabulka prvků © 2026 tým Periodické tabulky");
    EXPECT_EQ(form_->size(), QSize(561, 411));
    EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
    EXPECT_FALSE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form_->TabSet1->currentIndex(), 0);
    EXPECT_EQ(form_->TabSet1->count(), 5);
    EXPECT_EQ(form_->TabSet1->tabText(4), "Superman");
    EXPECT_EQ(form_->Notebook1->currentIndex(), 0);
    EXPECT_TRUE(form_->Image1->isVisible());
    EXPECT_FALSE(form_->Image2->isVisible());
    EXPECT_EQ(form_->Label2->text(), "Typ dne: Vodu pijte ředěnou!");
    EXPECT_TRUE(form_->Label1->text().startsWith("Označte prvek "));
    EXPECT_TRUE(form_->RadioButton1->isChecked());
    EXPECT_FALSE(form_->RadioButton2->isChecked());
    EXPECT_EQ(PanelColor(), QColor(192, 192, 192));
    EXPECT_EQ(QApplication::focusWidget(), form_->BitBtn1);
    // The first question came from the tab selection, the second from showing the
    // window; the pupil sees the second.
    EXPECT_EQ(clock_.calls, 2);
    EXPECT_EQ(form_->TargetElement(), DrawElement(40'000'000 + 14));
    EXPECT_EQ(form_->Score(), 0);
    EXPECT_EQ(form_->ScoreMax(), 0);
}

TEST_F(WindowTest, ControlsStandWhereTheLayoutPutsThem) {
    const struct {
        const char* name;
        QRect geometry;  // in the window's coordinates
    } kControls[] = {
        {"Notebook1", {0, 0, 561, 345}},     {"TabSet1", {0, 345, 561, 21}},
        {"Panel1", {0, 366, 561, 45}},       {"RadioGroup1", {8, 368, 185, 41}},
        {"RadioButton1", {16, 384, 81, 17}}, {"RadioButton2", {104, 384, 81, 17}},
        {"BitBtn1", {488, 376, 61, 27}},     {"BitBtn2", {416, 376, 61, 27}},
        {"Image3", {0, 0, 561, 345}},        {"Panel4", {96, 8, 265, 73}},
    };
    for (const auto& control : kControls) {
        auto* widget = form_->findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr) << control.name;
        const QRect inWindow(widget->mapTo(form_.get(), QPoint(0, 0)), widget->size());
        EXPECT_EQ(inWindow, control.geometry) << control.name;
    }
    EXPECT_EQ(form_->Label1->mapTo(form_.get(), QPoint(0, 0)), QPoint(200, 374));
    EXPECT_EQ(form_->Label2->mapTo(form_.get(), QPoint(0, 0)), QPoint(200, 390));
    for (const char* name : {"Label3", "Label5", "Label7", "Label9", "Label11"}) {
        EXPECT_EQ(form_->findChild<QLabel*>(name)->text(), "Periodická tabulka") << name;
    }
    EXPECT_EQ(form_->Label12->text(), "prvků");
    EXPECT_EQ(form_->BitBtn2->toolTip(), "Další žák na přezkoušení");
    EXPECT_EQ(form_->BitBtn1->toolTip(), "Konec programu");
    EXPECT_EQ(form_->RadioButton1->toolTip(), "Jen základní informace");
    EXPECT_EQ(form_->RadioButton2->toolTip(), "Spousta užitečných informací");
    EXPECT_EQ(form_->RadioGroup1->title(), "Informace na pravé tlačítko");
    EXPECT_TRUE(form_->toolTip().isEmpty());
}

// The window is built from its description: every control of it is there, under
// its parent, with its rectangle, caption, tooltip, font and background.
TEST_F(WindowTest, EveryControlIsBuiltAsDescribed) {
    EXPECT_EQ(form_->objectName(), QString::fromUtf8(window::kForm.name));
    ASSERT_EQ(form_->Notebook1->count(), window::kLevelCount);
    for (int page = 0; page < window::kLevelCount; ++page) {
        EXPECT_EQ(form_->Notebook1->widget(page)->windowTitle(),
                  QString::fromUtf8(window::kLevelNames[page]));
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
        } else if (widget != form_->Label1 && widget != form_->Label2) {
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
            const Rgb rgb = window::RgbOf(control.background);
            EXPECT_EQ(widget->palette().color(QPalette::Window),
                      QColor(rgb.red, rgb.green, rgb.blue));
        }
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            EXPECT_EQ(radio->isChecked(), control.checked);
        }
        EXPECT_EQ(widget->focusPolicy() != Qt::NoFocus, control.tabStop);
    }
}

TEST_F(WindowTest, RightAnswerTurnsThePanelGreenAndGrades) {
    const int before = clock_.calls;
    PressCell(1, form_->TargetElement());
    EXPECT_EQ(PanelColor(), QColor(0, 128, 0));
    EXPECT_EQ(LineColor(form_->Label1), QColor(0, 0, 0));
    EXPECT_EQ(LineColor(form_->Label2), QColor(0, 0, 0));
    EXPECT_EQ(form_->Label2->text(), "Hodnocení: výborně");
    EXPECT_EQ(form_->Score(), 1);
    EXPECT_EQ(clock_.calls, before + 1);
    // The group frame, the radio buttons and "Véén!" keep the button face.
    for (QWidget* widget : std::initializer_list<QWidget*>{form_->RadioGroup1, form_->RadioButton1,
                                                           form_->RadioButton2, form_->BitBtn1}) {
        EXPECT_EQ(widget->palette().color(widget->backgroundRole()), QColor(192, 192, 192))
            << widget->objectName().toStdString();
        EXPECT_TRUE(widget->autoFillBackground()) << widget->objectName().toStdString();
    }
}

TEST_F(WindowTest, WrongAnswerAtLevelThreeTurnsThePanelRed) {
    ClickTab(2);
    PressCell(3, WrongElement());
    EXPECT_EQ(PanelColor(), QColor(255, 0, 0));
    EXPECT_EQ(LineColor(form_->Label1), QColor(192, 192, 192));
    EXPECT_EQ(LineColor(form_->Label2), QColor(192, 192, 192));
    EXPECT_EQ(form_->Label2->text(), "Hodnocení: nedostatečně");
    EXPECT_EQ(form_->Score(), -1.5);
    EXPECT_EQ(form_->ScoreMax(), 3);
}

TEST_F(WindowTest, QuestionNamesTheElementInCzech) {
    // Draw until iron is asked; the clock moves with every question.
    for (int i = 0; i < 5000 && form_->TargetElement() != 26; ++i) {
        form_->NoveHledani();
    }
    ASSERT_EQ(form_->TargetElement(), 26);
    EXPECT_EQ(form_->Label1->text(), "Označte prvek železo");
}

TEST_F(WindowTest, PressesOutsideEveryCellOrOnATitlePanelDoNothing) {
    const int before = clock_.calls;
    const QString question = form_->Label1->text();
    // The margins, the gaps of the first rows and the empty row, and the title panel,
    // which lies over the picture so that a press there never reaches it.
    for (const QPoint point : {QPoint(100, 250), QPoint(10, 10), QPoint(550, 100), QPoint(300, 340),
                               QPoint(200, 40), QPoint(96, 8), QPoint(360, 80)}) {
        for (const auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            ClickAt(form_->Image1, point, button);
        }
    }
    EXPECT_EQ(clock_.calls, before);
    EXPECT_EQ(form_->Label1->text(), question);
    EXPECT_EQ(form_->ScoreMax(), 0);
    EXPECT_EQ(PanelColor(), QColor(192, 192, 192));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowTest, DoubleClickOnACellIsTwoAnswers) {
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       form_->Image1->mapTo(form_.get(), CellPoint(WrongElement())));
    EXPECT_EQ(form_->ScoreMax(), 2);
}

TEST_F(WindowTest, ALeftPressOnAnotherTabDrawsAQuestionThenShowsItsPage) {
    PressCell(1, form_->TargetElement());
    int questions = clock_.calls;
    int shownWhenAsked = -1;
    QObject::connect(form_->TabSet1, &TabSet::Change, form_.get(),
                     [&](int, bool&) { shownWhenAsked = form_->Notebook1->currentIndex(); });
    for (const int tab : {3, 4, 0, 2, 1}) {
        ClickTab(tab);
        EXPECT_EQ(clock_.calls, ++questions) << tab;
        EXPECT_EQ(form_->TabSet1->currentIndex(), tab);
        EXPECT_EQ(form_->Notebook1->currentIndex(), tab);
        EXPECT_TRUE(Picture(tab + 1)->isVisible());
        EXPECT_NE(shownWhenAsked, tab);  // the question came before the page
    }
    EXPECT_EQ(form_->Label2->text(), "Hodnocení: výborně");
    EXPECT_EQ(form_->Score(), 1);
    EXPECT_EQ(PanelColor(), QColor(0, 128, 0));
}

TEST_F(WindowTest, OnlyALeftPressOnAnotherTabChangesTheLevel) {
    const int questions = clock_.calls;
    ClickTab(0);  // the current tab
    ClickTab(2, Qt::RightButton);
    ClickTab(3, Qt::MiddleButton);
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

TEST_F(WindowTest, NextPupilStartsAfreshAndKeepsLevelAndColours) {
    ClickTab(1);
    PressCell(2, WrongElement());
    PressCell(2, form_->TargetElement());
    const int questions = clock_.calls;
    ClickAt(form_->BitBtn2, QPoint(30, 13));
    EXPECT_EQ(form_->Label2->text(), "Nápověda: Hliník je v Humpolci!");
    EXPECT_EQ(form_->Score(), 0);
    EXPECT_EQ(form_->ScoreMax(), 0);
    EXPECT_EQ(clock_.calls, questions + 1);
    EXPECT_EQ(form_->TabSet1->currentIndex(), 1);
    EXPECT_EQ(PanelColor(), QColor(0, 128, 0));
    EXPECT_EQ(LineColor(form_->Label2), QColor(0, 0, 0));
    PressCell(2, WrongElement());
    EXPECT_EQ(form_->Label2->text(), "Hodnocení: nedostatečně");  // the new totals alone
}

TEST_F(WindowTest, RadioButtonsAlwaysHaveExactlyOneChecked) {
    ClickAt(form_->RadioButton2, QPoint(8, 8));
    EXPECT_TRUE(form_->RadioButton2->isChecked());
    EXPECT_FALSE(form_->RadioButton1->isChecked());
    ClickAt(form_->RadioButton2, QPoint(8, 8));  // the checked one again
    EXPECT_TRUE(form_->RadioButton2->isChecked());
    EXPECT_FALSE(form_->RadioButton1->isChecked());
    ClickAt(form_->RadioButton1, QPoint(8, 8));
    EXPECT_TRUE(form_->RadioButton1->isChecked());
    EXPECT_FALSE(form_->RadioButton2->isChecked());
}

TEST_F(WindowTest, CloseButtonEndsTheProgram) {
    ClickAt(form_->BitBtn1, QPoint(30, 13));
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(WindowTest, ProgramIconAndPicturesAreShown) {
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(Picture(level)->Picture().size(), QSize(563, 361)) << level;
        EXPECT_EQ(Picture(level)->cursor().hotSpot(), QPoint(0, 0)) << level;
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

TEST_F(WindowTest, OtherMouseButtonsDoNothingOnAPicture) {
    MessageCloser messages;
    const int questions = clock_.calls;
    const QString question = form_->Label1->text();
    for (const auto button :
         {Qt::BackButton, Qt::ForwardButton, Qt::TaskButton, Qt::ExtraButton4}) {
        PressCell(1, form_->TargetElement(), button);
        PressCell(1, 26, button);
        QTest::mouseDClick(form_->windowHandle(), button, Qt::NoModifier,
                           form_->Image1->mapTo(form_.get(), CellPoint(1)));
    }
    EXPECT_TRUE(messages.seen.empty());
    EXPECT_EQ(clock_.calls, questions);
    EXPECT_EQ(form_->Label1->text(), question);
    EXPECT_EQ(form_->ScoreMax(), 0);
    EXPECT_EQ(PanelColor(), QColor(192, 192, 192));
}

}  // namespace
}  // namespace peri::test
