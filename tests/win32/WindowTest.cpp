// The Win32 window with real input (tests/win32/Win32Driver.h): every scenario of
// the window table, the keyboard mode's, the practice mode's and the class round's, then
// a few checks of what is the Win32 window's own: its controls, fonts and colours.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "win32/Win32Driver.h"

namespace peri::win32 {
namespace {

using test::Box;
using window::PointerButton;

class Win32ScenarioTest : public testing::TestWithParam<test::Scenario> {};

// Each parameter gets a fresh Win32Driver, so no window or input state carries over from one
// scenario to the next.
TEST_P(Win32ScenarioTest, Runs) {
    Win32Driver driver;
    test::RunScenario(GetParam(), driver);
}

// The test name is the scenario's own name. Google Test needs these names to be unique within a
// suite and made of letters, digits and underscores, so the tables' names must follow those rules.
const auto kScenarioName = [](const testing::TestParamInfo<test::Scenario>& info) {
    return info.param.name;
};
// The four instantiations share one fixture and one name lambda. Their prefixes (Window/,
// Keyboard/, Practice/, Round/) keep a scenario name that appears in two tables from colliding.
INSTANTIATE_TEST_SUITE_P(Window, Win32ScenarioTest,
                         testing::ValuesIn(test::ReadScenarios(test::ScenarioTablePath())),
                         kScenarioName);
INSTANTIATE_TEST_SUITE_P(Keyboard, Win32ScenarioTest,
                         testing::ValuesIn(test::ReadScenarios(test::KeyboardScenarioTablePath())),
                         kScenarioName);
INSTANTIATE_TEST_SUITE_P(Practice, Win32ScenarioTest,
                         testing::ValuesIn(test::ReadScenarios(test::PracticeScenarioTablePath())),
                         kScenarioName);
// The class round, started as --kolo starts it.
INSTANTIATE_TEST_SUITE_P(Round, Win32ScenarioTest,
                         testing::ValuesIn(test::ReadScenarios(test::RoundScenarioTablePath())),
                         kScenarioName);

// ---------------------------------------------------------------------------
// The Win32 window's own

TEST(Win32WindowTest, IsMadeOfTheControlsOfItsDescription) {
    Win32Driver driver;
    driver.Start(test::ScenarioDataFilePath());
    HWND form = driver.Form();
    EXPECT_EQ(TextOf(form), Wide(window::kForm.caption));
    // GetClientRect always reports left and top as 0, so right and bottom are the client width and
    // height.
    RECT client{};
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, window::kForm.clientWidth);
    EXPECT_EQ(client.bottom, window::kForm.clientHeight);
    // Without WS_THICKFRAME the border cannot be dragged to resize the window, and without
    // WS_MAXIMIZEBOX there is no maximise button. The minimise button must still be there.
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX));
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_NE(GetClassLongPtrW(form, GCLP_HICON), 0u);

    HWND strip = driver.Control(window::kTabStrip);
    // ASSERT rather than EXPECT, so that a wrong tab count stops the test before the loop reads
    // names for tabs that do not exist.
    ASSERT_EQ(TabCtrl_GetItemCount(strip), window::kLevelCount);
    for (int tab = 0; tab < window::kLevelCount; ++tab) {
        // The buffer starts zeroed. If TCM_GETITEMW fails it copies nothing, and the empty string
        // then fails the comparison instead of leaving garbage to compare.
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        SendMessageW(strip, TCM_GETITEMW, static_cast<WPARAM>(tab),
                     reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(text), Wide(window::kLevelNames[static_cast<std::size_t>(tab)]));
    }

    for (const window::Control& control : window::kControls) {
        // Failures inside the loop are tagged with the control's name.
        SCOPED_TRACE(std::string(control.name));
        HWND made = driver.Control(control.name);
        // An ASSERT inside the loop ends the whole test at the first missing control.
        ASSERT_NE(made, nullptr);
        RECT r{};
        GetWindowRect(made, &r);
        // GetWindowRect gives screen coordinates. MapWindowPoints, with a null source window, maps
        // the RECT's two corner points into the form's client coordinates, which is what
        // WindowRect describes.
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
        const window::Rect want = window::WindowRect(control);
        EXPECT_EQ(r.left, want.left);
        EXPECT_EQ(r.top, want.top);
        // Controls sized to fit their text are checked for position only; their width and height
        // are not compared.
        if (!control.rect.FitsText()) {
            EXPECT_EQ(r.right - r.left, want.width);
            EXPECT_EQ(r.bottom - r.top, want.height);
        }
        if (!control.caption.empty() && control.name != window::kQuestionLine &&
            control.name != window::kGradeLine) {
            EXPECT_EQ(TextOf(made), Wide(control.caption));
        }
        const window::Font& font = window::EffectiveFont(control);
        LOGFONTW shown{};
        // WM_GETFONT returns the font the control draws with. If it returns none, GetObjectW fills
        // nothing and the zeroed LOGFONTW fails the checks below.
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(made, WM_GETFONT, 0, 0)), sizeof shown,
                   &shown);
        EXPECT_EQ(std::wstring(shown.lfFaceName), Wide(font.face));
        // A negative lfHeight is GDI's way of giving the character height in pixels, so a
        // pixelHeight of 12 is expected as -12.
        EXPECT_EQ(shown.lfHeight, -font.pixelHeight);
        EXPECT_EQ(shown.lfWeight, font.bold ? FW_BOLD : FW_NORMAL);
    }
    // Before any answer, the answer panel shows the system's button-face colour.
    EXPECT_EQ(driver.Background(window::kAnswerPanel), RgbOf(GetSysColor(COLOR_BTNFACE)));
}

// Fixed in size: the title bar offers no maximising, neither as a button nor by a
// double click on it, and the system menu's entry for it is disabled.
TEST(Win32WindowTest, OffersNoMaximising) {
    Win32Driver driver;
    driver.Start(test::ScenarioDataFilePath());
    HWND form = driver.Form();
    EXPECT_FALSE(GetWindowLongW(form, GWL_STYLE) & WS_MAXIMIZEBOX);
    RECT before{};
    GetWindowRect(form, &before);
    // This builds a point on the middle of the title bar, in screen coordinates as WM_NCHITTEST
    // expects. For example, left 100, right 500, top 50, frame 3 and caption 23 give the point
    // (300, 64).
    const LPARAM onCaption = MAKELPARAM(
        (before.left + before.right) / 2,
        before.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
    driver.OnWindowThread([&] {
        // The hit test first proves that the point lies on the caption, so the double click below
        // lands where a user's would.
        EXPECT_EQ(SendMessageW(form, WM_NCHITTEST, 0, onCaption), HTCAPTION);
        // Default handling maximises on a caption double click only when the window may be
        // maximised. The result is checked further down through IsZoomed and the unchanged
        // rectangle.
        SendMessageW(form, WM_NCLBUTTONDBLCLK, HTCAPTION, onCaption);
    });
    // The system menu as Alt+Space opens it, read while it is open, then closed.
    const auto chord = [](std::initializer_list<WORD> keys) {
        std::vector<INPUT> inputs;
        for (const WORD key : keys) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = key;
            inputs.push_back(in);
        }
        for (auto key = keys.end(); key != keys.begin();) {
            INPUT out{};
            out.type = INPUT_KEYBOARD;
            // The pre-decrement steps back before reading, so the loop visits the keys from last
            // to first and stops at begin().
            out.ki.wVk = *--key;
            out.ki.dwFlags = KEYEVENTF_KEYUP;
            inputs.push_back(out);
        }
        // SendInput inserts the events as one sequence that no other input can interleave. The
        // events go to the foreground window, so the form must have the focus.
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    };
    chord({VK_MENU, VK_SPACE});
    HWND popup = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        // "#32768" is the system's window class for menus.
        popup = FindWindowW(L"#32768", nullptr);
        return popup != nullptr && IsWindowVisible(popup);
    })) << "Alt+Space opened no system menu";
    // The menu state is read while the menu is open. GetMenuState returns -1 when the menu has no
    // such entry; that case is checked at the end of the test.
    const UINT maximise = GetMenuState(GetSystemMenu(form, FALSE), SC_MAXIMIZE, MF_BYCOMMAND);
    // The first Escape closes the popup and the second leaves menu mode, which would otherwise
    // keep holding keyboard input.
    chord({VK_ESCAPE});
    chord({VK_ESCAPE});
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(popup); })) << "the system menu stays open";
    EXPECT_FALSE(IsZoomed(form));
    RECT after{};
    GetWindowRect(form, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the window changed its size";
    EXPECT_NE(maximise, static_cast<UINT>(-1)) << "the system menu has no entry for maximising";
    EXPECT_TRUE(maximise & MF_GRAYED) << "the system menu offers maximising";
}

// Every control with a tooltip in the description has it, in one tooltip window of
// the form's, by the time the window is on the screen; no other control has one.
TEST(Win32WindowTest, ControlsHaveTheTooltipsOfTheDescription) {
    Win32Driver driver;
    driver.Start(test::ScenarioDataFilePath());
    HWND form = driver.Form();
    // The form and the result travel together through the LPARAM, so the captureless lambda below
    // can serve as the enumeration callback.
    struct Search {
        HWND form;
        HWND tooltips = nullptr;
    } search{form};
    // The tooltip window is looked for among the top-level windows of the form's thread, by its
    // class and by being owned by the form. Returning FALSE stops the enumeration at the first
    // match.
    EnumThreadWindows(
        GetWindowThreadProcessId(form, nullptr),
        [](HWND window, LPARAM found) -> BOOL {
            auto* search = reinterpret_cast<Search*>(found);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW &&
                GetWindow(window, GW_OWNER) == search->form) {
                search->tooltips = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(search.tooltips, nullptr);
    int withTooltip = 0;
    for (const window::Control& control : window::kControls) {
        if (control.tooltip.empty()) {
            continue;
        }
        SCOPED_TRACE(std::string(control.name));
        ++withTooltip;
        HWND made = driver.Control(control.name);
        wchar_t text[80] = {};
        TTTOOLINFOW tool{};
        // The tool is looked up by its parent window plus the control's handle as its id, so the
        // form must register each tooltip under those two values.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = GetParent(made);
        tool.uId = reinterpret_cast<UINT_PTR>(made);
        tool.lpszText = text;
        // TTM_GETTEXTW takes the buffer size in characters in its wParam; 80 matches text.
        SendMessageW(search.tooltips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring(text), Wide(control.tooltip));
    }
    // This keeps a description with no tooltips from passing the count check trivially.
    EXPECT_GT(withTooltip, 0);
    // Every described tooltip was found above, so an equal tool count rules out tooltips on any
    // other control.
    EXPECT_EQ(SendMessageW(search.tooltips, TTM_GETTOOLCOUNT, 0, 0), withTooltip);
}

// The question and grade lines stand on the answer panel's colour; the frame that
// lies on the panel keeps the window's own face.
TEST(Win32WindowTest, TheLinesTakeTheColourOfTheAnswerPanel) {
    Win32Driver driver;
    driver.SetClock(1014, ClockFault::None);
    driver.Start(test::ScenarioDataFilePath());
    // The expected panel colour below is the one for a right answer, so this press must answer the
    // question rightly.
    driver.PressPicture(1, 242, 130, PointerButton::Left);
    const Rgb green = window::kRightAnswerColours.panel;
    EXPECT_EQ(driver.Background(window::kAnswerPanel), green);
    EXPECT_EQ(driver.Background(window::kQuestionLine), green);
    EXPECT_EQ(driver.Background(window::kGradeLine), green);
    // The radio group's frame stands on the panel but keeps the button-face colour.
    EXPECT_EQ(driver.Background("RadioGroup1"), RgbOf(GetSysColor(COLOR_BTNFACE)));
    // No message box may appear along the way.
    EXPECT_TRUE(driver.TakeBoxes().empty());
}

}  // namespace
}  // namespace peri::win32
