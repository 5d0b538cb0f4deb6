// The Qt edition's start of a class round: --kolo and its code taken from the
// command line before Qt sees it, and the window "Kolo pro třídu" worked with the
// mouse and the keyboard, where the teacher makes a round and the pupil enters one.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "core/RoundCode.h"
#include "ui/RoundDialog.h"

namespace peri::test {
namespace {

// One command line for TakeRoundOption: the arguments given, what it should return (nullopt when
// --kolo is absent, an empty string when --kolo has no code after it), and the arguments it should
// leave for Qt.
struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<std::string> taken;
    std::vector<std::string> left;
};

// gtest finds this to print a case in failure messages, so only the case's name is shown there.
void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

class RoundOptionTest : public testing::TestWithParam<OptionCase> {};

// A writable argv is built over copies of the strings and ends in a null pointer, as main's does,
// so TakeRoundOption can remove entries in place and lower argc.
TEST_P(RoundOptionTest, IsTakenFromTheCommandLine) {
    std::vector<std::string> arguments = GetParam().arguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    EXPECT_EQ(ui::TakeRoundOption(argc, argv.data()), GetParam().taken);
    // What the call left is the first argc entries; with "WithItsCode", argc drops from 5 to 3.
    std::vector<std::string> left(argv.begin(), argv.begin() + argc);
    EXPECT_EQ(left, GetParam().left);
    // The entry at the new argc must still be null, so the shortened argv stays terminated for Qt.
    EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
}

// "Alone" and "BeforeAnotherOption" show that --kolo is still taken, with an empty code, when no
// code follows it; "--keyboard" after it stays for the program. "NotThere" shows that a code-like
// argument without --kolo is neither taken nor removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundOptionTest,
    testing::Values(OptionCase{"WithItsCode",
                               {"periodicka-tabulka", "--kolo", "7KQ385", "-platform", "xcb"},
                               "7KQ385",
                               {"periodicka-tabulka", "-platform", "xcb"}},
                    OptionCase{
                        "Alone", {"periodicka-tabulka", "--kolo"}, "", {"periodicka-tabulka"}},
                    OptionCase{"BeforeAnotherOption",
                               {"periodicka-tabulka", "--kolo", "--keyboard"},
                               "",
                               {"periodicka-tabulka", "--keyboard"}},
                    OptionCase{"NotThere",
                               {"periodicka-tabulka", "7KQ385"},
                               std::nullopt,
                               {"periodicka-tabulka", "7KQ385"}}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// Looks a child up by object name and records a failure naming it when there is none; it then
// returns null, so a caller that uses the widget checks it first.
template <typename Widget>
Widget* Find(const QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

TEST(RoundDialogTest, ThePupilsCodeIsRefusedWithItsReasonThenStartsTheRound) {
    ui::RoundDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* field = Find<QLineEdit>(dialog, "RoundCodeField");
    auto* problem = Find<QLabel>(dialog, "RoundProblem");
    ASSERT_TRUE(field != nullptr && problem != nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_FALSE(Find<QPushButton>(dialog, "MakeRoundButton")->isVisible());

    // The code is typed in lower case while the expected reason comes from its upper-case form, so
    // the dialog must give the same reason for either; Return submits it.
    QTest::keyClicks(field, QStringLiteral("7kq386"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(problem->text().toStdString(), ReadRoundCode("7KQ386").problem);
    // A refused code starts nothing and leaves the dialog open.
    EXPECT_FALSE(dialog.Started());
    EXPECT_TRUE(dialog.isVisible());

    // The refused code is selected: the corrected one replaces it.
    QTest::keyClicks(field, QStringLiteral("7KQ385"));
    // Started holds the round read from the code, the dialog is accepted and the earlier reason is
    // cleared.
    QTest::mouseClick(Find<QPushButton>(dialog, "StartRoundButton"), Qt::LeftButton);
    EXPECT_EQ(dialog.Started(), ReadRoundCode("7KQ385").round);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(problem->text().isEmpty());
}

TEST(RoundDialogTest, TheTeacherMakesARoundOfTheChosenLevelAndCount) {
    ui::RoundDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // On the button's circle: the widget is wider than its text.
    auto* choice = Find<QRadioButton>(dialog, "MakeRoundChoice");
    // Eight pixels from the left edge at mid-height lands on the radio button's circle.
    QTest::mouseClick(choice, Qt::LeftButton, Qt::NoModifier, QPoint(8, choice->height() / 2));
    auto* make = Find<QPushButton>(dialog, "MakeRoundButton");
    ASSERT_TRUE(make->isVisible());
    EXPECT_FALSE(Find<QLineEdit>(dialog, "RoundCodeField")->isVisible());
    // Index 3 of each list; the checks below expect level 4 and 30 questions from it.
    Find<QComboBox>(dialog, "RoundLevel")->setCurrentIndex(3);
    Find<QComboBox>(dialog, "RoundCount")->setCurrentIndex(3);
    QTest::mouseClick(make, Qt::LeftButton);
    // The shown code is read back by ReadRoundCode, so the code the teacher is given must be one
    // that the pupil's side accepts.
    const std::string code = Find<QLabel>(dialog, "MadeRoundCode")->text().toStdString();
    const RoundCodeReading reading = ReadRoundCode(code);
    ASSERT_TRUE(reading.round) << code << ": " << reading.problem;
    EXPECT_EQ(reading.round->Level(), 4);
    EXPECT_EQ(reading.round->QuestionCount(), 30);
    EXPECT_EQ(Find<QLabel>(dialog, "MadeRoundLine")->text(),
              QString::fromUtf8("Úroveň 4, 30 otázek"));
    EXPECT_FALSE(Find<QLabel>(dialog, "MadeRoundHint")->text().isEmpty());
    // Making a round only shows its code; Started stays empty.
    EXPECT_FALSE(dialog.Started()) << "making a round starts none";
}

}  // namespace
}  // namespace peri::test
