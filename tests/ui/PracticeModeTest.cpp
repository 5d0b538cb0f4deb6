// The Qt window with and without the practice mode: the caption with and without
// the keyboard mode, the window's own timer after a miss; the command-line options
// that ask for the modes, and the desktop entry's action that starts the mode.
#include <QFontMetrics>
#include <QTimer>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EventuallyTrue.h"
#include "WindowFixture.h"
#include "core/DataFile.h"
#include "core/PracticeSentence.h"
#include "core/Quiz.h"
#include "core/TableGrid.h"
#include "ui/CommandLine.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"
#include "window/Placement.h"
#include "window/PracticeMode.h"
#include "window/RoundMode.h"

namespace peri::test {
namespace {

struct Modes {
    bool keyboard;
    bool practice;
};

class PracticeModeWindowTest : public WindowTest, public testing::WithParamInterface<Modes> {
protected:
    // The mode flags are set before WindowTest::SetUp runs, so they are already in place when the
    // fixture builds and shows the window.
    void SetUp() override {
        keyboardMode_ = GetParam().keyboard;
        practiceMode_ = GetParam().practice;
        WindowTest::SetUp();
    }
};

TEST_P(PracticeModeWindowTest, TheCaptionSaysWhichModesAreOn) {
    const Modes modes = GetParam();
    // The practice mode has its own caption, which still depends on the keyboard flag; without it,
    // the caption is the keyboard mode's caption or the form's plain one.
    const std::string caption =
        modes.practice
            ? window::PracticeModeCaption(modes.keyboard)
            : std::string(modes.keyboard ? window::kKeyboardModeCaption : window::kForm.caption);
    EXPECT_EQ(form_->windowTitle().toStdString(), caption);
    // Only the practice mode waits after a miss.
    EXPECT_EQ(form_->findChild<QTimer*>(QStringLiteral("PracticeTimer")) != nullptr,
              modes.practice);
}

INSTANTIATE_TEST_SUITE_P(Modes, PracticeModeWindowTest,
                         testing::Values(Modes{false, false}, Modes{true, false},
                                         Modes{false, true}, Modes{true, true}),
                         [](const testing::TestParamInfo<Modes>& info) {
                             // Each case is named for its two flags, for example {true, false}
                             // becomes "KeyboardExamination" and {false, true} becomes
                             // "MousePractice".
                             return std::string(info.param.keyboard ? "Keyboard" : "Mouse") +
                                    (info.param.practice ? "Practice" : "Examination");
                         });

class PracticeTimerTest : public WindowTest {
protected:
    void SetUp() override {
        practiceMode_ = true;
        chance_.held = 18;  // potassium, then calcium
        WindowTest::SetUp();
    }
};

// No press and no test's hand: the window's own timer asks the next question.
TEST_F(PracticeTimerTest, TheNextQuestionComesByItselfAfterAMiss) {
    // The press on level 1 lands on element 11, which is not the asked element, so it counts as a
    // miss and the label shows where the asked element was.
    PressCell(1, 11);
    ASSERT_EQ(form_->Label1->text(), "Draslík je o periodu níž.");
    ASSERT_TRUE(Picture(1)->TargetCell().has_value());
    // The test sends no event here; it only waits for the window's own delay plus the fixture's
    // deadline for the label to change.
    ASSERT_TRUE(EventuallyTrue([this] { return form_->Label1->text() == "Označte prvek vápník"; },
                               "the next question",
                               window::kNextQuestionAfterMissMs + kEventDeadlineMs));
    // Once the next question is asked, the frame round the previously asked cell is gone.
    EXPECT_FALSE(Picture(1)->TargetCell().has_value());
    EXPECT_EQ(form_->Label2->text(), "Hodnocení: nedostatečně");
    // The single miss at level 1 adds 1 to the maximum score.
    EXPECT_EQ(form_->ScoreMax(), 1);
}

// Every sentence after a miss, with the shipped file's names, fits in the question
// and grade lines beside the buttons that cover their ends, in the window's font.
TEST_F(PracticeTimerTest, EverySentenceFitsBesideTheButtons) {
    const DataFileReader reader(PERI_SHIPPED_DATA_FILE);
    const QFontMetrics metrics(form_->Label1->font());
    // The question line can only use the width up to the left edge of the button that covers its
    // end.
    const int room = form_->BitBtn2->x() - form_->Label1->x();
    int widest = 0;
    for (int asked = 1; asked <= kHighestAskedElement; ++asked) {
        const std::string name = reader.ReadValue(std::to_string(asked), "N", "??");
        for (int pressed = 1; pressed <= kElementCount; ++pressed) {
            // A hit produces no sentence, so only pairs where the pressed element differs from the
            // asked one are checked.
            if (pressed == asked) {
                continue;
            }
            const std::string sentence = WhereItWas(asked, pressed, name);
            // The sentence is split at the window's line length, and both lines must fit within
            // the room.
            const SentenceLines lines = OnTwoLines(sentence, window::kSentenceLineLength);
            for (const std::string& line : {lines.first, lines.second}) {
                const int width = metrics.horizontalAdvance(QString::fromStdString(line));
                widest = std::max(widest, width);
                ASSERT_LE(width, room) << sentence << " | " << line;
            }
        }
    }
    // The widest line is recorded in the test report to show how close the longest sentence comes
    // to the limit.
    RecordProperty("widest", widest);
}

// Each case holds the arguments given, the modes expected, and the arguments expected to remain
// once the mode options are taken out.
struct OptionsCase {
    std::vector<std::string> given;
    ui::StartModes modes;
    std::vector<std::string> left;
};

TEST(StartModesTest, TakenFromTheCommandLineAloneOrTogether) {
    const OptionsCase kCases[] = {
        {{"program"}, {false, false}, {"program"}},
        {{"program", "--procvicovani"}, {false, true}, {"program"}},
        {{"program", "--keyboard", "--procvicovani"}, {true, true}, {"program"}},
        {{"program", "--procvicovani", "-platform", "xcb", "--keyboard", "--projector"},
         {true, true},
         {"program", "-platform", "xcb", "--projector"}},
        {{"program", "--procvicovani=1", "procvicovani"},
         {false, false},
         {"program", "--procvicovani=1", "procvicovani"}},
        {{"--procvicovani"}, {false, false}, {"--procvicovani"}},  // the program's own name
    };
    for (const OptionsCase& c : kCases) {
        // The arguments are copied into mutable strings because TakeStartModes works on char
        // pointers and may remove entries and lower argc.
        std::vector<std::string> storage = c.given;
        std::vector<char*> argv;
        for (std::string& argument : storage) {
            argv.push_back(argument.data());
        }
        // argv ends with a null pointer, as main's does; the last check expects that null to have
        // moved to argv[argc].
        argv.push_back(nullptr);
        int argc = static_cast<int>(c.given.size());
        const ui::StartModes modes = ui::TakeStartModes(argc, argv.data());
        EXPECT_EQ(modes.keyboardMode, c.modes.keyboardMode) << c.given.back();
        EXPECT_EQ(modes.practiceMode, c.modes.practiceMode) << c.given.back();
        // The arguments left are the first argc pointers once the options are removed, compared in
        // order.
        const std::vector<std::string> left(argv.begin(), argv.begin() + argc);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    }
}

// The desktop entry's groups, each as its keys and values.
std::map<std::string, std::map<std::string, std::string>> DesktopGroups(const std::string& text) {
    std::map<std::string, std::map<std::string, std::string>> groups;
    std::istringstream lines(text);
    std::string line;
    std::string group;
    while (std::getline(lines, line)) {
        // Blank lines and lines starting with '#' are skipped.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // The group name is the text between '[' and the first ']', for example "[Desktop
            // Action practice]" gives "Desktop Action practice"; if there is no ']', the rest of
            // the line is taken.
            group = line.substr(1, line.find(']') - 1);
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
            // The key is the text before the first '=' and the value is everything after it; a
            // repeated key overwrites the earlier value, lines before any group fall under the
            // empty name, and lines without '=' are dropped.
            groups[group][line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return groups;
}

// Every action of the desktop entry starts the program with options that it takes;
// the practice mode's and the class round's are named as every edition names them.
TEST(DesktopEntryTest, ItsActionsStartTheProgramInItsModes) {
    // Looking up with operator[] inserts an empty entry, so a missing group or key reads as an
    // empty string rather than failing.
    auto groups = DesktopGroups(ReadFile(PERI_DESKTOP_FILE));
    const std::string program = groups["Desktop Entry"]["Exec"];
    ASSERT_FALSE(program.empty());
    std::istringstream actions(groups["Desktop Entry"]["Actions"]);
    std::vector<std::string> options;
    // The Actions value is split on ';', and a trailing ';' yields no empty action name.
    for (std::string action; std::getline(actions, action, ';');) {
        const std::string exec = groups["Desktop Action " + action]["Exec"];
        // rfind at position 0 works as a prefix check: each action must run the same program
        // followed by a space.
        ASSERT_EQ(exec.rfind(program + " ", 0), 0U) << action << ": " << exec;
        // The words after the program name are split on whitespace, and each one must be a known
        // option.
        std::istringstream words(exec.substr(program.size()));
        for (std::string word; words >> word;) {
            EXPECT_TRUE(word == window::kProjectorOption || word == window::kKeyboardModeOption ||
                        word == window::kPracticeModeOption || word == window::kRoundModeOption)
                << action << ": " << word;
            options.push_back(word);
        }
    }
    // At least one action has to start the practice mode.
    EXPECT_NE(std::find(options.begin(), options.end(), window::kPracticeModeOption),
              options.end());
    EXPECT_EQ(groups["Desktop Action practice"]["Name"], window::kPracticeModeEntry);
    EXPECT_EQ(groups["Desktop Action practice"]["Exec"],
              program + " " + std::string(window::kPracticeModeOption));
    EXPECT_EQ(groups["Desktop Action round"]["Name"], window::kRoundModeEntry);
    EXPECT_EQ(groups["Desktop Action round"]["Exec"],
              program + " " + std::string(window::kRoundModeOption));
}

}  // namespace
}  // namespace peri::test
