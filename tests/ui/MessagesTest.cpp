/*
 * Opens information messages with right or middle presses on the pictures and checks their title,
 * text and form, catching each box with WhenMessageOpens or MessageCloser. While a box is open the
 * tests press cells and tabs on the main window and then check that nothing changed. The other
 * tests set clock_.failing so that a handler stops with a critical error message, and they check
 * what the handler had already done, what it left undone and that the window keeps working
 * afterwards.
 */
#include <QAbstractButton>

#include "WindowFixture.h"

namespace peri::test {
namespace {

// One row of the table below: level is the picture and tab, from 1 to 5; detailed checks
// RadioButton2 first; newQuestion tells whether the press also draws a question, as in the rows
// for levels 1 and 2 but not 3 to 5.
struct MessageCase {
    const char* name;
    int level;
    Qt::MouseButton button;
    bool detailed;
    int element;
    const char* title;
    const char* text;
    bool newQuestion;
};

class InformationMessageTest : public WindowTest,
                               public testing::WithParamInterface<MessageCase> {};

TEST_P(InformationMessageTest, ShowsTheLevelsInformationAndLeavesTheScore) {
    const MessageCase& c = GetParam();
    // Tabs count from 0 and the first one is selected at the start, so level n needs tab n-1 and
    // level 1 needs no click.
    if (c.level != 1) {
        ClickTab(c.level - 1);
    }
    if (c.detailed) {
        ClickAt(form_->RadioButton2, QPoint(8, 8));
    }
    // A right answer at level n counts n points, so afterwards Score and ScoreMax must both read
    // c.level, e.g. 4 at level 4.
    PressCell(c.level, form_->TargetElement());  // one right answer to keep
    const int questions = clock_.calls;
    const QString question = form_->Label1->text();
    const QString grade = form_->Label2->text();

    // Stays -1 if the callback never runs, which the comparison with questions then catches.
    int questionsWhileOpen = -1;
    const auto seen = WhenMessageOpens([&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle().toStdString(), c.title);
        EXPECT_EQ(box.text().toStdString(), c.text);
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        questionsWhileOpen = clock_.calls;
        // While the message is open the main window takes no input.
        PressCell(c.level, form_->TargetElement());
        // Always a different tab from the current one: level 5 tries tab 0, level 1 tab 1.
        ClickTab(c.level % 5);
    });
    PressCell(c.level, c.element, c.button);

    ASSERT_TRUE(*seen);
    EXPECT_EQ(questionsWhileOpen, questions);
    // The calls made while the box was open are counted here too, so any question drawn by the
    // ignored presses would show.
    EXPECT_EQ(clock_.calls, questions + (c.newQuestion ? 1 : 0));
    if (!c.newQuestion) {
        EXPECT_EQ(form_->Label1->text(), question);
    }
    EXPECT_EQ(form_->Label2->text(), grade);
    EXPECT_EQ(form_->Score(), c.level);
    EXPECT_EQ(form_->ScoreMax(), c.level);
    // The green from the right answer survives the message.
    EXPECT_EQ(PanelColor(), QColor(0, 128, 0));
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, InformationMessageTest,
    testing::Values(
        MessageCase{"ElementBrief", 1, Qt::RightButton, false, 26, "Fe - železo",
                    "Kov.\nMagnetický.", true},
        MessageCase{"ElementDetailedMiddleButton", 2, Qt::MiddleButton, true, 1, "H - vodík",
                    "Nejlehší prvek.\nObjeven 1766.", true},
        MessageCase{"ElementWithoutSection", 1, Qt::RightButton, true, 110, "?? - ??", "", true},
        MessageCase{"Group", 3, Qt::RightButton, false, 26, "Přechodné kovy", "Vedou proud.",
                    false},
        MessageCase{"GroupOfHydrogen", 4, Qt::MiddleButton, true, 1, "Vodík sám",
                    "Skupina o jednom prvku.", false},
        MessageCase{"GroupMissing", 4, Qt::RightButton, false, 50, "??", "", false},
        MessageCase{"TableDetailed", 5, Qt::RightButton, true, 110, "Periodická tabulka prvků",
                    "Tabulka má periody a skupiny.\nMendělejev 1869.", false}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, WithoutADataFileTheQuizAsksQuestionMarks) {
    // Removed before anything reads the file, so title, text and question all fall back to
    // question marks.
    std::filesystem::remove(dataFile_);
    const auto seen = WhenMessageOpens([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "?? - ??");
        EXPECT_EQ(box.text(), "");
    });
    PressCell(1, 8, Qt::RightButton);
    EXPECT_TRUE(*seen);
    EXPECT_EQ(form_->Label1->text(), "Označte prvek ??");
}

TEST_F(WindowTest, SecondPressOfARightDoubleClickFindsTheMessageOpen) {
    // The window system delivers the second press while the message of the first
    // is open, so it goes nowhere.
    const QPoint at = form_->Image3->mapTo(form_.get(), CellPoint(26));
    int messages = 0;
    const auto seen = WhenMessageOpens([&](QMessageBox&) {
        ++messages;
        QTest::mousePress(form_->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(form_->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    });
    ClickTab(2);
    ClickAt(form_.get(), at, Qt::RightButton);
    EXPECT_TRUE(*seen);
    // One message only: the press made while it is open opens no second box.
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    PressCell(1, WrongElement());
    // From here the clock fails, so the next step of BitBtn2's handler that uses it raises the
    // error.
    clock_.failing = true;
    const auto seen = WhenMessageOpens([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Periodická tabulka");
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.text(), "Hodiny selhaly.");
        EXPECT_EQ(box.buttons().size(), 1);
    });
    ClickAt(form_->BitBtn2, QPoint(30, 13));
    ASSERT_TRUE(*seen);
    // What the handler did before the error stays done.
    EXPECT_EQ(form_->Label2->text(), "Nápověda: Hliník je v Humpolci!");
    EXPECT_EQ(form_->ScoreMax(), 0);

    // With the clock working again the next right answer is graded normally, showing that the
    // error left the window usable.
    clock_.failing = false;
    EXPECT_TRUE(form_->isVisible());
    PressCell(1, form_->TargetElement());
    EXPECT_EQ(form_->Label2->text(), "Hodnocení: výborně");
}

TEST_F(WindowTest, AnErrorWhileChangingTheLevelLeavesTheLevel) {
    // Closes every message it catches and records it, so ClickTab returns with the error box
    // already closed.
    MessageCloser messages;
    const QString question = form_->Label1->text();
    clock_.failing = true;
    ClickTab(2);
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].title, "Periodická tabulka");
    EXPECT_EQ(messages.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(messages.seen[0].text, "Hodiny selhaly.");
    // The error ended the change before the tab moved: tab, page and question stay.
    EXPECT_EQ(form_->TabSet1->currentIndex(), 0);
    EXPECT_EQ(form_->Notebook1->currentIndex(), 0);
    EXPECT_TRUE(form_->Image1->isVisible());
    EXPECT_EQ(form_->Label1->text(), question);

    clock_.failing = false;
    // The same click succeeds once the clock works, and no further message appears.
    ClickTab(2);
    EXPECT_EQ(form_->TabSet1->currentIndex(), 2);
    EXPECT_EQ(form_->Notebook1->currentIndex(), 2);
    EXPECT_EQ(messages.seen.size(), 1u);
}

TEST_F(WindowTest, AnErrorOnAPictureEndsThatPress) {
    MessageCloser messages;
    clock_.failing = true;
    // The score is kept because it was added before the failing question; ScoreMax would only have
    // been raised after it.
    PressCell(1, form_->TargetElement());  // scored, then the next question fails
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].text, "Hodiny selhaly.");
    EXPECT_EQ(form_->Score(), 1);
    EXPECT_EQ(PanelColor(), QColor(0, 128, 0));
    EXPECT_EQ(form_->ScoreMax(), 0);  // added after the question, so never added
}

}  // namespace
}  // namespace peri::test
