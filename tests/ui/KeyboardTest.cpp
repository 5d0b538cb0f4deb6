/*
 * Drives the window with keys as a user types them. Key sends each press to whichever widget holds
 * the focus, so the tests check both where the focus goes and what the press then does. Covered
 * are the access keys with and without Alt, the Tab and Shift+Tab round, the arrow keys inside the
 * radio pair, and Enter or Space on the focused button. Where the hint text is awaited the test
 * first answers wrongly with PressCell and WrongElement.
 */
#include "WindowFixture.h"
#include "window/MainWindow.h"

namespace peri::test {
namespace {

// The key goes to the focused widget so that Qt's own focus handling is exercised; only while
// nothing has the focus does the window itself receive it.
void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key,
                    modifiers);
}

// The same letters are pressed once with Alt and once alone; name becomes the test's suffix
// through the generator below.
struct AccessKeyCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
};

class AccessKeyTest : public WindowTest, public testing::WithParamInterface<AccessKeyCase> {};

TEST_P(AccessKeyTest, ChoosesRadioButtonsAndPressesButtons) {
    const AccessKeyCase& c = GetParam();
    PressCell(1, WrongElement());

    Key(form_.get(), Qt::Key_P, c.modifiers);
    // qWaitFor keeps handling events until the check holds or it times out, so an effect that
    // arrives through the event loop is still seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->RadioButton2->isChecked(); }));
    EXPECT_FALSE(form_->RadioButton1->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form_->RadioButton2);

    Key(form_.get(), Qt::Key_Z, c.modifiers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->RadioButton1->isChecked(); }));
    EXPECT_FALSE(form_->RadioButton2->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form_->RadioButton1);

    Key(form_.get(), Qt::Key_D, c.modifiers);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form_->Label2->text() == "Nápověda: Hliník je v Humpolci!"; }));
    EXPECT_EQ(form_->ScoreMax(), 0);

    Key(form_.get(), Qt::Key_V, c.modifiers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(Keys, AccessKeyTest,
                         testing::Values(AccessKeyCase{"WithAlt", Qt::AltModifier},
                                         AccessKeyCase{"Alone", Qt::NoModifier}),
                         [](const testing::TestParamInfo<AccessKeyCase>& info) {
                             return std::string(info.param.name);
                         });

// Only the checked radio button is a Tab stop: from BitBtn1 three presses of Tab come back to
// BitBtn1, and the backward walk meets RadioButton2 only because the click checked it.
TEST_F(WindowTest, TabCyclesThroughCloseTheCheckedRadioButtonAndNext) {
    ASSERT_EQ(QApplication::focusWidget(), form_->BitBtn1);
    const QWidget* forward[] = {form_->RadioButton1, form_->BitBtn2, form_->BitBtn1};
    for (const QWidget* expected : forward) {
        Key(form_.get(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    ClickAt(form_->RadioButton2, QPoint(8, 8));
    // Restores the forward walk's starting point before going the other way.
    form_->BitBtn1->setFocus();
    const QWidget* backward[] = {form_->BitBtn2, form_->RadioButton2, form_->BitBtn1};
    for (const QWidget* expected : backward) {
        Key(form_.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
}

// Tab goes round the window's Tab stops in the order its description gives.
TEST_F(WindowTest, TabFollowsTheDescribedFocusChain) {
    std::vector<QString> expected;
    for (const window::Control* control : window::FocusChain()) {
        if (control->kind != window::ControlKind::RadioButton || control->checked) {
            expected.push_back(QString::fromUtf8(control->name));
        }
    }
    ASSERT_EQ(QApplication::focusWidget()->objectName(), expected.front());
    for (std::size_t step = 1; step <= expected.size(); ++step) {
        Key(form_.get(), Qt::Key_Tab);
        // The round wraps: with three stops, presses 1, 2 and 3 expect entries 1, 2 and 0, the
        // last press landing back on the first control.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), expected[step % expected.size()]);
    }
}

// RadioButton1 is the checked one at the start, so it is the radio button that Shift+Tab reaches.
TEST_F(WindowTest, ShiftTabAtStartReachesOnlyTheCheckedRadioButton) {
    const QWidget* backward[] = {form_->BitBtn2, form_->RadioButton1, form_->BitBtn1};
    for (const QWidget* expected : backward) {
        Key(form_.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
}

// The arrow keys move the focus between the two radio buttons and check the one
// they reach; the choice never leaves the pair.
TEST_F(WindowTest, ArrowKeysMoveBetweenTheRadioButtons) {
    // Each move starts where the previous one ended, so the four keys form a loop back to
    // RadioButton1; the assert below stops the loop once a move goes astray.
    const struct {
        Qt::Key key;
        QRadioButton* from;
        QRadioButton* to;
    } kMoves[] = {
        {Qt::Key_Right, form_->RadioButton1, form_->RadioButton2},
        {Qt::Key_Left, form_->RadioButton2, form_->RadioButton1},
        {Qt::Key_Down, form_->RadioButton1, form_->RadioButton2},
        {Qt::Key_Up, form_->RadioButton2, form_->RadioButton1},
    };
    // One Tab from the starting focus on BitBtn1 lands on RadioButton1, the first move's starting
    // point.
    Key(form_.get(), Qt::Key_Tab);
    for (const auto& move : kMoves) {
        ASSERT_EQ(QApplication::focusWidget(), move.from);
        Key(form_.get(), move.key);
        EXPECT_EQ(QApplication::focusWidget(), move.to) << move.key;
        EXPECT_TRUE(move.to->isChecked()) << move.key;
        EXPECT_FALSE(move.from->isChecked()) << move.key;
    }
    // Tab then goes on to "Další" from whichever of the two is checked.
    Key(form_.get(), Qt::Key_Right);
    Key(form_.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form_->BitBtn2);
    EXPECT_TRUE(form_->RadioButton2->isChecked());
}

TEST_F(WindowTest, EnterAndSpaceClickTheFocusedButton) {
    // Pressing a cell leaves the focus where it was, since the pictures take no focus outside the
    // keyboard mode, so Space below still reaches BitBtn2.
    PressCell(1, WrongElement());
    form_->BitBtn2->setFocus();
    Key(form_.get(), Qt::Key_Return);
    EXPECT_EQ(form_->Label2->text(), "Nápověda: Hliník je v Humpolci!");
    PressCell(1, WrongElement());
    Key(form_.get(), Qt::Key_Space);
    EXPECT_EQ(form_->Label2->text(), "Nápověda: Hliník je v Humpolci!");
    form_->BitBtn1->setFocus();
    // The keypad's Enter acts on the focused button just as Return does.
    Key(form_.get(), Qt::Key_Enter);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(WindowTest, EnterAtStartEndsTheProgram) {
    Key(form_.get(), Qt::Key_Return);
    EXPECT_FALSE(form_->isVisible());
}

}  // namespace
}  // namespace peri::test
