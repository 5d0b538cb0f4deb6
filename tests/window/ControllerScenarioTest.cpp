// The scenario table against the controller alone, with a window that only
// remembers what it was asked to show.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/RoundCode.h"
#include "core/TableGrid.h"
#include "scenarios/Scenarios.h"
#include "support/HeldChance.h"
#include "support/HeldClock.h"
#include "window/CellCursor.h"
#include "window/Controller.h"
#include "window/MainWindow.h"
#include "window/PracticeMode.h"

namespace peri::test {
namespace {

using window::PointerButton;

// This one object serves as all three views. Every request is stored in a public field that
// ControllerDriver reads back, and a later call for the same control overwrites the earlier one.
class FakeWindow final : public window::WindowView,
                         public window::KeyboardModeView,
                         public window::PracticeModeView {
public:
    void SetText(std::string_view control, const std::string& text) override {
        texts[std::string(control)] = text;
    }
    void SetBackground(std::string_view control, Rgb colour) override {
        backgrounds[std::string(control)] = colour;
    }
    void SetTextColour(std::string_view control, Rgb colour) override {
        textColours[std::string(control)] = colour;
    }
    // The tab and the page are recorded separately, so Level can check that the controller keeps
    // them in step.
    void SetCurrentTab(int index) override { tab = index; }
    void ShowPage(int index) override { page = index; }
    void Focus(std::string_view control) override { focus = control; }
    void Check(std::string_view radio) override { checked = radio; }
    void ShowMessage(const std::string& title, const std::vector<std::string>& lines) override {
        boxes.push_back({false, title, lines});
    }
    // Error boxes are stored with the flag true and their text as a single line; message boxes are
    // stored with the flag false.
    void ShowError(const std::string& title, const std::string& text) override {
        boxes.push_back({true, title, {text}});
    }
    void Close() override { closed = true; }
    void ShowCursor(int level, const window::Rect& cell, const std::string& said) override {
        // Levels count from 1 and pages from 0, so a cursor on level 1 needs page 0.
        EXPECT_EQ(level, page + 1) << "the cursor is shown on a hidden picture";
        // The cell's top-left corner plus one pixel lies inside the cell rather than on its
        // border, so the lookup finds the cell's own element.
        cursor = ElementAt(cell.left + 1, cell.top + 1);
        cursorSaid = said;
    }
    void Announce(const std::string& text) override { announced.push_back(text); }
    void SetCaption(const std::string& text) override { caption = text; }
    void ShowMark(int level, const window::Rect& place, window::Mark shown) override {
        EXPECT_EQ(level, page + 1) << "the mark is shown on a hidden picture";
        mark = ElementAt(place.left, place.top);
        // The element is found from the mark's corner, and the whole place is then checked against
        // where that element's mark belongs.
        EXPECT_EQ(place, window::MarkPlace(CellOfElement(mark))) << "the mark's place";
        markName = shown == window::Mark::Tick ? "tick" : "cross";
    }
    void HideMark() override {
        // A hide with nothing shown counts as a failure.
        EXPECT_NE(mark, 0) << "no mark to hide";
        mark = 0;
        markName.clear();
    }
    void ShowTarget(int level, const window::Rect& cell) override {
        EXPECT_EQ(level, page + 1) << "the target is framed on a hidden picture";
        target = ElementAt(cell.left + 1, cell.top + 1);
        EXPECT_EQ(cell, window::FramedCell(CellOfElement(target))) << "the frame's place";
    }
    void HideTarget() override { target = 0; }
    // A timer of 0 means that no timer is running; ElapseTimer relies on this.
    void StartTimer(int milliseconds) override { timer = milliseconds; }
    void StopTimer() override { timer = 0; }

    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, Rgb, std::less<>> backgrounds;
    std::map<std::string, Rgb, std::less<>> textColours;
    // The tab starts at -1, so Level fails until the controller sets a tab.
    int tab = -1;
    int page = window::kInitialPage;
    std::string focus;
    std::string checked{window::kBriefChoice};
    std::vector<Box> boxes;
    bool closed = false;
    int cursor = 0;
    std::string cursorSaid;
    std::vector<std::string> announced;
    std::string caption{window::kForm.caption};
    int mark = 0;
    std::string markName;
    int target = 0;
    int timer = 0;
};

class ControllerDriver final : public ScenarioDriver {
    static constexpr const char* kNoWindow = "no window was started";

public:
    void SetClock(int millisecond, ClockFault fault) override {
        clock_.millisecond = millisecond;
        clock_.fault = fault;
    }
    // A typed round code is read first, and its problem is kept for RoundRefusal. When the code
    // gives no round, no controller is made, and every later action fails its ASSERT with
    // kNoWindow.
    void Start(const std::string& dataFile) override {
        std::optional<RoundCode> round;
        if (typedRound_) {
            RoundCodeReading reading = ReadRoundCode(*typedRound_);
            refusal_ = reading.problem;
            if (!reading.round) {
                return;  // no window: the code is refused
            }
            round = reading.round;
        }
        // The keyboard and practice views are passed only when those modes were set beforehand.
        // GoRound makes Tab wrap within the window.
        controller_ = std::make_unique<window::Controller>(
            window_, clock_, dataFile, keyboardMode_ ? &window_ : nullptr,
            window::FocusChainEnds::GoRound, practiceMode_ ? &window_ : nullptr, &chance_, round,
            &window_);
        // Create comes before Show, and keys count as the controller's only after Show (see
        // KeyOutcomeTest).
        controller_->Create();
        controller_->Show();
    }
    void PressPicture(int level, int x, int y, PointerButton button) override {
        ASSERT_TRUE(controller_) << kNoWindow;
        ASSERT_EQ(level - 1, window_.page) << "the picture of level " << level << " is hidden";
        controller_->PressPicture(level, x, y, button);
    }
    void PressTab(int level, PointerButton button) override {
        ASSERT_TRUE(controller_) << kNoWindow;
        // The controller takes the tab as a zero-based index.
        controller_->PressTab(level - 1, button);
    }
    void Click(std::string_view control) override {
        // A click focuses a button or radio button, as the toolkits do.
        ASSERT_TRUE(controller_) << kNoWindow;
        // The focus moves before the click is handled, so the controller sees the clicked control
        // as focused.
        window_.focus = control;
        controller_->Click(control);
    }
    void Key(const KeyChord& keys) override {
        ASSERT_TRUE(controller_) << kNoWindow;
        controller_->PressKey(keys.press, window_.focus);
    }

    int Level() override {
        EXPECT_EQ(window_.tab, window_.page) << "the tab and the page differ";
        return window_.page + 1;
    }
    std::string Text(std::string_view control) override {
        // operator[] inserts a default for a control never set, so unset text reads as empty and
        // an unset colour as a default Rgb.
        return window_.texts[std::string(control)];
    }
    Rgb Background(std::string_view control) override {
        return window_.backgrounds[std::string(control)];
    }
    Rgb TextColour(std::string_view control) override {
        return window_.textColours[std::string(control)];
    }
    std::string Focused() override { return window_.focus; }
    bool Checked(std::string_view radio) override { return window_.checked == radio; }
    bool Closed() override { return window_.closed; }
    // The list is emptied on each take, so every take returns only the boxes shown since the
    // previous one.
    std::vector<Box> TakeBoxes() override { return std::exchange(window_.boxes, {}); }
    void SetKeyboardMode() override { keyboardMode_ = true; }
    int CursorElement() override { return window_.cursor; }
    std::string CursorSaid() override { return window_.cursorSaid; }
    std::vector<std::string> TakeAnnouncements() override {
        return std::exchange(window_.announced, {});
    }
    void SetPracticeMode() override { practiceMode_ = true; }
    void SetChance(int choice) override { chance_.held = choice; }
    void ElapseTimer() override {
        ASSERT_TRUE(controller_) << kNoWindow;
        ASSERT_GT(window_.timer, 0) << "no timer runs";
        // The timer is cleared before TimerElapsed, so a timer that the controller starts again is
        // seen as running.
        window_.timer = 0;
        controller_->TimerElapsed();
    }
    std::string Caption() override { return window_.caption; }
    int MarkElement() override { return window_.mark; }
    std::string MarkName() override { return window_.markName; }
    int TargetElement() override { return window_.target; }
    int TimerMilliseconds() override { return window_.timer; }
    void SetRound(const std::string& typed) override { typedRound_ = typed; }
    std::string RoundRefusal() override { return refusal_; }

private:
    HeldClock clock_;
    HeldChance chance_;
    FakeWindow window_;
    bool keyboardMode_ = false;
    bool practiceMode_ = false;
    std::optional<std::string> typedRound_;
    std::string refusal_;
    // This member is declared last, so it is destroyed first, before the window, clock and chance
    // objects it was given.
    std::unique_ptr<window::Controller> controller_;
};

class ControllerScenarioTest : public testing::TestWithParam<Scenario> {};

TEST_P(ControllerScenarioTest, Runs) {
    ControllerDriver driver;
    RunScenario(GetParam(), driver);
}

// Each table gets its own prefix, as in the Win32 test, so names that repeat across tables stay
// apart.
const auto kName = [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Window, ControllerScenarioTest,
                         testing::ValuesIn(ReadScenarios(ScenarioTablePath())), kName);
INSTANTIATE_TEST_SUITE_P(Keyboard, ControllerScenarioTest,
                         testing::ValuesIn(ReadScenarios(KeyboardScenarioTablePath())), kName);
INSTANTIATE_TEST_SUITE_P(Practice, ControllerScenarioTest,
                         testing::ValuesIn(ReadScenarios(PracticeScenarioTablePath())), kName);
INSTANTIATE_TEST_SUITE_P(Round, ControllerScenarioTest,
                         testing::ValuesIn(ReadScenarios(RoundScenarioTablePath())), kName);

}  // namespace
}  // namespace peri::test
