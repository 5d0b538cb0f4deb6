// What becomes of a key: used by the window, withheld from the toolkit, or left to
// it. Every front end lets its toolkit see only the keys marked Toolkit, so this
// table is the whole of what a key does beyond the window's own work.
#include <gtest/gtest.h>

#include <string>

#include "FocusWindow.h"
#include "core/RoundCode.h"
#include "scenarios/Scenarios.h"
#include "support/HeldClock.h"
#include "window/Controller.h"

namespace peri::test {
namespace {

using window::FocusPlace;
using window::Key;
using window::KeyOutcome;
using window::KeyPress;

// One key press with the window state it meets, and what PressKey must answer.
struct KeyCase {
    const char* name;
    bool keyboardMode;
    std::string focused;
    FocusPlace place;
    KeyPress key;
    KeyOutcome outcome;
    bool closes;                  // the key ends the program
    // A null round means no round is under way.
    const char* round = nullptr;  // the code of the round under way, if any
};

// Google Test prints the case's name instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyOutcomeTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyOutcomeTest, IsDecidedByTheController) {
    const KeyCase& c = GetParam();
    HeldClock clock;
    clock.millisecond = 1014;
    FocusWindow view;
    // Each case gets a fresh controller set up as part of a page. There is no practice mode and no
    // chance. A round code that fails to read gives nullopt, so the case then runs with no round.
    window::Controller controller(view, clock, ScenarioDataFilePath(),
                                  c.keyboardMode ? &view : nullptr,
                                  window::FocusChainEnds::LeaveToPage, nullptr, nullptr,
                                  c.round != nullptr ? ReadRoundCode(c.round).round : std::nullopt);
    controller.Create();
    controller.Show();

    // The focus place decides first: outside the window, every key below is the toolkit's.
    EXPECT_EQ(controller.PressKey(c.key, c.focused, c.place), c.outcome);
    EXPECT_EQ(view.closed, c.closes);
}

// These short names keep each table row on one line, in the order of KeyCase's fields.
constexpr auto kIn = FocusPlace::Window;
constexpr auto kOut = FocusPlace::Page;
constexpr auto kUsed = KeyOutcome::Used;
constexpr auto kHeld = KeyOutcome::Suppressed;
constexpr auto kTheirs = KeyOutcome::Toolkit;
constexpr KeyPress kEnter{.key = Key::Enter};
constexpr KeyPress kSpace{.key = Key::Space};
constexpr KeyPress kDown{.key = Key::Down};
constexpr KeyPress kV{.key = Key::Letter, .letter = 'V'};
constexpr KeyPress kD{.key = Key::Letter, .letter = 'D'};

// Entries marked to close check that the key also ended the program. In these cases Enter or Space
// on BitBtn1, and the V access key, close it, while a withheld key must close nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOutcomeTest,
    testing::Values(
        KeyCase{"EnterClicksTheFocusedButton", false, "BitBtn1", kIn, kEnter, kUsed, true},
        KeyCase{"SpaceClicksTheFocusedButton", false, "BitBtn1", kIn, kSpace, kUsed, true},
        KeyCase{"CtrlEnterOnAButtonIsWithheld",
                false,
                "BitBtn1",
                kIn,
                {.key = Key::Enter, .control = true},
                kHeld,
                false},
        KeyCase{"ShiftSpaceOnAButtonIsWithheld",
                false,
                "BitBtn1",
                kIn,
                {.key = Key::Space, .shift = true},
                kHeld,
                false},
        KeyCase{"AltSpaceOpensTheSystemMenu",
                false,
                "BitBtn1",
                kIn,
                {.key = Key::Space, .alt = true},
                KeyOutcome::SystemMenu,
                false},
        KeyCase{"EnterOnARadioButtonIsWithheld", false, "RadioButton1", kIn, kEnter, kHeld, false},
        KeyCase{"SpaceChecksTheFocusedRadioButton", false, "RadioButton2", kIn, kSpace, kUsed,
                false},
        KeyCase{"ArrowOnAButtonIsWithheld", false, "BitBtn2", kIn, kDown, kHeld, false},
        KeyCase{"ArrowOnARadioButtonGoesRound", false, "RadioButton1", kIn, kDown, kUsed, false},
        KeyCase{"AccessKeyWithNoFocus", false, "", kIn, kV, kUsed, true},
        KeyCase{"AccessKeyWithAlt",
                false,
                "RadioButton1",
                kIn,
                {.key = Key::Letter, .letter = 'V', .alt = true},
                kUsed,
                true},
        KeyCase{"OtherLetterIsTheToolkits",
                false,
                "BitBtn1",
                kIn,
                {.key = Key::Letter, .letter = 'Q'},
                kTheirs,
                false},
        KeyCase{"CtrlLetterIsTheToolkits",
                false,
                "BitBtn1",
                kIn,
                {.key = Key::Letter, .letter = 'D', .control = true},
                kTheirs,
                false},
        KeyCase{
            "FunctionKeyIsTheToolkits", false, "BitBtn1", kIn, {.key = Key::Other}, kTheirs, false},
        // Outside the window every key is the page's: typing in its own controls.
        KeyCase{"LetterOnThePagesControl", false, "", kOut, kV, kTheirs, false},
        KeyCase{"LetterOnThePagesControlInTheMode", true, "", kOut, kD, kTheirs, false},
        KeyCase{"EnterOnThePagesControl", false, "", kOut, kEnter, kTheirs, false},
        KeyCase{"CtrlTabOnThePagesControl",
                true,
                "",
                kOut,
                {.key = Key::Tab, .control = true},
                kTheirs,
                false},
        // The keyboard mode's own keys on the picture.
        KeyCase{"EnterAnswersOnThePicture", true, "Image1", kIn, kEnter, kUsed, false},
        KeyCase{"ArrowMovesTheCursor", true, "Image1", kIn, kDown, kUsed, false},
        KeyCase{"EnterStillClicksAButtonInTheMode", true, "BitBtn1", kIn, kEnter, kUsed, true},
        // A round's level stays: its keys change nothing, and the toolkit may not either.
        KeyCase{"CtrlTabInARoundIsWithheld",
                true,
                "Image3",
                kIn,
                {.key = Key::Tab, .control = true},
                kHeld,
                false,
                "7KQ385"},
        KeyCase{"ArrowOnTheTabStripInARoundIsWithheld",
                true,
                "TabSet1",
                kIn,
                {.key = Key::Right},
                kHeld,
                false,
                "7KQ385"},
        KeyCase{"ArrowOnThePictureInARoundMovesTheCursor", true, "Image3", kIn, kDown, kUsed, false,
                "7KQ385"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Before the window is shown, and after it has closed, no key is the window's.
TEST(KeyOutcome, NoKeyIsTheWindowsBeforeItIsShownOrAfterItCloses) {
    HeldClock clock;
    clock.millisecond = 1014;
    FocusWindow view;
    window::Controller controller(view, clock, ScenarioDataFilePath(), &view);
    // Before Create, a key is left to the toolkit.
    EXPECT_EQ(controller.PressKey(kV, ""), KeyOutcome::Toolkit);
    controller.Create();
    // After Create but before Show, a key is still the toolkit's, even on the picture, and does
    // nothing.
    EXPECT_EQ(controller.PressKey(kEnter, "Image1"), KeyOutcome::Toolkit);
    EXPECT_FALSE(view.closed);
    controller.Show();
    // Once shown, V is the window's and closes it.
    EXPECT_EQ(controller.PressKey(kV, ""), KeyOutcome::Used);
    EXPECT_TRUE(view.closed);
    // After the close, keys go back to the toolkit.
    EXPECT_EQ(controller.PressKey(kD, ""), KeyOutcome::Toolkit);
}

}  // namespace
}  // namespace peri::test
