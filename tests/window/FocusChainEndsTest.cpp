// Tab and Shift+Tab at the ends of the focus chain: round to the other end in a
// window of its own, out of the window where it is part of a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FocusWindow.h"
#include "scenarios/Scenarios.h"
#include "support/HeldClock.h"
#include "window/Controller.h"
#include "window/MainWindow.h"

namespace peri::test {
namespace {

using window::FocusChainEnds;
using window::Key;
using window::KeyPress;

struct TabCase {
    bool keyboardMode;
    FocusChainEnds ends;
    std::string focused;
    bool shift;
    bool used;              // PressKey's answer
    std::string focusNext;  // where the controller put the focus, when it used the key
};

void PrintTo(const TabCase& c, std::ostream* out) {
    *out << (c.keyboardMode ? "keyboard mode, " : "")
         << (c.ends == FocusChainEnds::LeaveToPage ? "part of a page, " : "going round, ")
         << (c.shift ? "Shift+Tab" : "Tab") << " on '" << c.focused << "'";
}

class FocusChainEndsTest : public testing::TestWithParam<TabCase> {};

TEST_P(FocusChainEndsTest, TabGoesAlongTheChainAndAtItsEnds) {
    const TabCase& c = GetParam();
    HeldClock clock;
    clock.millisecond = 1014;
    FocusWindow view;
    window::Controller controller(view, clock, ScenarioDataFilePath(),
                                  c.keyboardMode ? &view : nullptr, c.ends);
    controller.Create();
    controller.Show();
    view.focus = "unchanged";

    const bool used = controller.PressKey(KeyPress{.key = Key::Tab, .shift = c.shift}, c.focused) ==
                      window::KeyOutcome::Used;

    EXPECT_EQ(used, c.used);
    EXPECT_EQ(view.focus, c.used ? c.focusNext : "unchanged");
}

constexpr auto kRound = FocusChainEnds::GoRound;
constexpr auto kPage = FocusChainEnds::LeaveToPage;

// The chain: BitBtn1, the checked radio button (RadioButton1), BitBtn2; in the
// keyboard mode Image1, TabSet1, RadioButton1, BitBtn2, BitBtn1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FocusChainEndsTest,
    testing::Values(
        // A window of its own goes round at both ends and from outside the chain.
        TabCase{false, kRound, "BitBtn2", false, true, "BitBtn1"},
        TabCase{false, kRound, "BitBtn1", true, true, "BitBtn2"},
        TabCase{false, kRound, "", false, true, "BitBtn1"},
        TabCase{true, kRound, "BitBtn1", false, true, "Image1"},
        TabCase{true, kRound, "Image1", true, true, "BitBtn1"},
        // Part of a page: along the chain inside it, out at its ends.
        TabCase{false, kPage, "BitBtn1", false, true, "RadioButton1"},
        TabCase{false, kPage, "BitBtn2", true, true, "RadioButton1"},
        TabCase{false, kPage, "BitBtn2", false, false, ""},
        TabCase{false, kPage, "BitBtn1", true, false, ""},
        TabCase{true, kPage, "Image1", false, true, "TabSet1"},
        TabCase{true, kPage, "TabSet1", true, true, "Image1"},
        TabCase{true, kPage, "BitBtn1", false, false, ""},
        TabCase{true, kPage, "Image1", true, false, ""},
        // The focus outside the window (on the page): the browser's Tab, either way.
        TabCase{false, kPage, "", false, false, ""}, TabCase{true, kPage, "", true, false, ""}));

TEST(FocusChainEnds, CtrlTabStillChangesTheLevelInAPage) {
    HeldClock clock;
    clock.millisecond = 1014;
    FocusWindow view;
    window::Controller controller(view, clock, ScenarioDataFilePath(), &view,
                                  FocusChainEnds::LeaveToPage);
    controller.Create();
    controller.Show();
    EXPECT_EQ(
        controller.PressKey(KeyPress{.key = Key::Tab, .shift = true, .control = true}, "Image1"),
        window::KeyOutcome::Used);
    EXPECT_EQ(controller.Level(), window::kLevelCount);
    EXPECT_EQ(view.focus, "Image5");
}

}  // namespace
}  // namespace peri::test
