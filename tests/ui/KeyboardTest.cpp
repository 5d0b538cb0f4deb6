#include "WindowFixture.h"

namespace peri::test {
namespace {

void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key,
                    modifiers);
}

struct AccessKeyCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
};

class AccessKeyTest : public WindowTest, public testing::WithParamInterface<AccessKeyCase> {};

TEST_P(AccessKeyTest, ChoosesRadioButtonsAndPressesButtons) {
    const AccessKeyCase& c = GetParam();
    PressCell(1, WrongElement());

    Key(form_.get(), Qt::Key_P, c.modifiers);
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

TEST_F(WindowTest, TabCyclesThroughCloseTheCheckedRadioButtonAndNext) {
    ASSERT_EQ(QApplication::focusWidget(), form_->BitBtn1);
    const QWidget* forward[] = {form_->RadioButton1, form_->BitBtn2, form_->BitBtn1};
    for (const QWidget* expected : forward) {
        Key(form_.get(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    ClickAt(form_->RadioButton2, QPoint(8, 8));
    form_->BitBtn1->setFocus();
    const QWidget* backward[] = {form_->BitBtn2, form_->RadioButton2, form_->BitBtn1};
    for (const QWidget* expected : backward) {
        Key(form_.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
}

TEST_F(WindowTest, EnterAndSpaceClickTheFocusedButton) {
    PressCell(1, WrongElement());
    form_->BitBtn2->setFocus();
    Key(form_.get(), Qt::Key_Return);
    EXPECT_EQ(form_->Label2->text(), "Nápověda: Hliník je v Humpolci!");
    PressCell(1, WrongElement());
    Key(form_.get(), Qt::Key_Space);
    EXPECT_EQ(form_->Label2->text(), "Nápověda: Hliník je v Humpolci!");
    form_->BitBtn1->setFocus();
    Key(form_.get(), Qt::Key_Enter);
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(WindowTest, EnterAtStartEndsTheProgram) {
    Key(form_.get(), Qt::Key_Return);
    EXPECT_FALSE(form_->isVisible());
}

}  // namespace
}  // namespace peri::test
