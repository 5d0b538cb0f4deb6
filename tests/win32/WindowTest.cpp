// The Win32 window with real input: each test makes the window on a thread of its
// own, which runs the window's event loop as the program does, and works it from
// the test's thread as a pupil would. Mouse presses are posted to the control under
// the point, keys come through SendInput, and message boxes are found by their
// class and closed with their OK button.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/TableGrid.h"
#include "support/TempFiles.h"
#include "win32/Perimain.h"
#include "win32/Text.h"
#include "window/MainWindow.h"

namespace peri::win32 {
namespace {

using test::TempDir;
using test::WriteFile;

// A data file where every text tells where it comes from: element k is named
// "Ek", its group section is "G" followed by k mod 3.
std::string TestDataFile() {
    std::string file;
    for (int k = 1; k <= 110; ++k) {
        const std::string n = std::to_string(k);
        file += "[" + n + "]\r\nN=E" + n + "\r\nZ=Z" + n + "\r\nS=G" + std::to_string(k % 3) +
                "\r\nI1=I1 of " + n + "\r\nI2=I2 of " + n + "\r\nD1=D1 of " + n + "\r\n";
    }
    for (int g = 0; g < 3; ++g) {
        const std::string n = std::to_string(g);
        file += "[G" + n + "]\r\nN=Group " + n + "\r\nI1=Group " + n + " basics\r\nD1=Group " + n +
                " details\r\n";
    }
    file += "[T]\r\nI1=Table one\r\nI2=Table two\r\nD1=Table detail\r\n";
    return file;
}

// The system clock, until a test arms it to fail.
class FailingClock final : public DayClock {
public:
    int MillisecondsSinceMidnightUtc() const override {
        if (failing) {
            throw std::runtime_error("Hodiny se zastavily");
        }
        return system_.MillisecondsSinceMidnightUtc();
    }
    std::atomic<bool> failing{false};

private:
    SystemDayClock system_;
};

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

std::wstring W(std::string_view utf8) { return Wide(utf8); }

// Polls until `done` holds; no fixed pauses.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct BoxFinder {
    DWORD thread;
    HWND box = nullptr;
};

class Win32WindowTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(dir_.File("data.INI"), TestDataFile());
        std::promise<void> ready;
        gui_ = std::thread([this, &ready] {
            TPeriMainForm form(GetModuleHandleW(nullptr), dir_.File("data.INI"), clock_);
            form_ = form.Handle();
            guiThread_ = GetCurrentThreadId();
            form.Show();
            SetForegroundWindow(form.Handle());
            ready.set_value();
            RunMessageLoop(form);
        });
        ready.get_future().wait();
        ASSERT_TRUE(WaitFor([this] { return Focus() == Control("BitBtn1"); }));
    }

    void TearDown() override {
        if (IsWindow(form_)) {
            PostMessageW(form_, WM_CLOSE, 0, 0);
        }
        gui_.join();
    }

    HWND Control(std::string_view name) const {
        struct Search {
            int id;
            HWND found;
        } search{ControlId(name), nullptr};
        EnumChildWindows(
            form_,
            [](HWND child, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                if (GetDlgCtrlID(child) == s->id) {
                    s->found = child;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(guiThread_, &info) ? info.hwndFocus : nullptr;
    }

    COLORREF Background(std::string_view name) const {
        return static_cast<COLORREF>(SendMessageW(Control(name), kGetBackgroundMessage, 0, 0));
    }
    COLORREF TextColour(std::string_view name) const {
        return static_cast<COLORREF>(SendMessageW(Control(name), kGetTextColourMessage, 0, 0));
    }
    std::wstring Text(std::string_view name) const { return TextOf(Control(name)); }
    bool Checked(std::string_view name) const {
        return SendMessageW(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    // A press and release of `button` at a point of the window's client area: the
    // messages go to the control that lies on top there, in its own coordinates.
    void Press(POINT point, UINT down, UINT up, WPARAM flag) const {
        HWND target = form_;
        for (;;) {
            HWND child =
                ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
            if (child == nullptr || child == target) {
                break;
            }
            MapWindowPoints(target, child, &point, 1);
            target = child;
        }
        PostMessageW(target, down, flag, MAKELPARAM(point.x, point.y));
        PostMessageW(target, up, 0, MAKELPARAM(point.x, point.y));
    }
    void LeftPress(POINT point) const { Press(point, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON); }
    void RightPress(POINT point) const { Press(point, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON); }
    void MiddlePress(POINT point) const { Press(point, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON); }

    // The middle of element k's cell on the picture, in the window's coordinates
    // (the pictures lie at the window's top-left corner).
    static POINT CellOf(int element) {
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 18; ++column) {
                if (ElementInCell(column, row) == element) {
                    return {33 + 28 * column + 14, 18 + 32 * row + 16};
                }
            }
        }
        ADD_FAILURE() << "no cell for " << element;
        return {0, 0};
    }

    // The middle of tab `index` of the tab strip, in the window's coordinates.
    POINT TabPoint(int index) const {
        RECT rect{};
        SendMessageW(Control("TabSet1"), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&rect));
        POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        MapWindowPoints(Control("TabSet1"), form_, &point, 1);
        return point;
    }

    void ChooseLevel(int level) {
        LeftPress(TabPoint(level - 1));
        ASSERT_TRUE(WaitFor(
            [&] { return IsWindowVisible(Control("Image" + std::to_string(level))) != FALSE; }));
    }

    // The element the question line asks for ("Označte prvek E42" → 42).
    int Target() const {
        const std::wstring question = Text("Label1");
        const std::wstring prefix = W("Označte prvek E");
        EXPECT_EQ(question.rfind(prefix, 0), 0u) << Utf8(question);
        return question.rfind(prefix, 0) == 0 ? std::stoi(question.substr(prefix.size())) : 0;
    }

    // Keys as the keyboard gives them, with the modifiers held around them.
    static void Keys(std::initializer_list<WORD> held, WORD key) {
        std::vector<INPUT> inputs;
        const auto add = [&inputs](WORD vk, bool release) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = vk;
            input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(input);
        };
        for (WORD vk : held) {
            add(vk, false);
        }
        add(key, false);
        add(key, true);
        for (auto it = held.end(); it != held.begin();) {
            add(*--it, true);
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }

    // The message box of the window's thread, once it is shown.
    HWND WaitForBox() const {
        BoxFinder finder{guiThread_};
        WaitFor([&] {
            EnumThreadWindows(
                finder.thread,
                [](HWND window, LPARAM data) -> BOOL {
                    wchar_t name[16] = {};
                    GetClassNameW(window, name, 16);
                    if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
                        reinterpret_cast<BoxFinder*>(data)->box = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&finder));
            return finder.box != nullptr;
        });
        return finder.box;
    }

    static std::wstring BoxText(HWND box) {
        wchar_t text[2048] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 2048);
        return text;
    }

    static bool BoxHasIcon(HWND box) {
        bool icon = false;
        EnumChildWindows(
            box,
            [](HWND child, LPARAM data) -> BOOL {
                if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                    IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0) {
                    *reinterpret_cast<bool*>(data) = true;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&icon));
        return icon;
    }

    void CloseBox(HWND box) const {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor([box] { return !IsWindow(box); }));
        ASSERT_TRUE(WaitFor([this] { return IsWindowEnabled(form_) != FALSE; }));
    }

    TempDir dir_;
    FailingClock clock_;
    std::thread gui_;
    HWND form_ = nullptr;
    DWORD guiThread_ = 0;
};

const COLORREF kGreen = RGB(0, 128, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kSilver = RGB(192, 192, 192);
const COLORREF kBlack = RGB(0, 0, 0);

TEST_F(Win32WindowTest, OpensOnLevelOneWithTheTipOfTheDayAndTheFocusOnClose) {
    EXPECT_EQ(TextOf(form_), W(window::kForm.caption));
    RECT client{};
    GetClientRect(form_, &client);
    EXPECT_EQ(client.right, 561);
    EXPECT_EQ(client.bottom, 411);
    const LONG style = GetWindowLongW(form_, GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX));
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_NE(GetClassLongPtrW(form_, GCLP_HICON), 0u);

    EXPECT_EQ(SendMessageW(Control("TabSet1"), TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageW(Control("TabSet1"), TCM_GETITEMCOUNT, 0, 0), 5);
    EXPECT_TRUE(IsWindowVisible(Control("Image1")));
    for (const char* hidden : {"Image2", "Image3", "Image4", "Image5"}) {
        EXPECT_FALSE(IsWindowVisible(Control(hidden))) << hidden;
    }
    EXPECT_EQ(Text("Label2"), W("Typ dne: Vodu pijte ředěnou!"));
    EXPECT_GE(Target(), 1);
    EXPECT_LE(Target(), 109);
    EXPECT_TRUE(Checked("RadioButton1"));
    EXPECT_FALSE(Checked("RadioButton2"));
    EXPECT_EQ(Background("Panel1"), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Focus(), Control("BitBtn1"));
    EXPECT_EQ(Text("BitBtn1"), W("&Véén!"));
    EXPECT_EQ(Text("BitBtn2"), W("&Další"));
}

TEST_F(Win32WindowTest, AnswersColourThePanelAndItsLinesAndAreGraded) {
    LeftPress(CellOf(Target()));
    ASSERT_TRUE(WaitFor([&] { return Text("Label2") == W("Hodnocení: výborně"); }))
        << Utf8(Text("Label2"));
    EXPECT_EQ(Background("Panel1"), kGreen);
    EXPECT_EQ(Background("Label1"), kGreen);  // the lines stand on the panel's colour
    EXPECT_EQ(Background("Label2"), kGreen);
    EXPECT_EQ(TextColour("Label1"), kBlack);
    EXPECT_EQ(TextColour("Label2"), kBlack);

    ChooseLevel(3);
    EXPECT_EQ(Text("Label2"), W("Hodnocení: výborně"));  // a new level keeps the grade
    const int target = Target();
    LeftPress(CellOf(target == 110 - 1 ? 1 : 110));  // 110 is never asked
    // +1 at level 1, then -1.5 at level 3: -0.5 of 4.
    ASSERT_TRUE(WaitFor([&] { return Text("Label2") == W("Hodnocení: nedostatečně"); }))
        << Utf8(Text("Label2"));
    EXPECT_EQ(Background("Panel1"), kRed);
    EXPECT_EQ(Background("Label1"), kRed);
    EXPECT_EQ(TextColour("Label1"), kSilver);
    EXPECT_EQ(TextColour("Label2"), kSilver);
    // The frame, the radio buttons and the close button lie on the panel, on the
    // window's own face.
    EXPECT_EQ(Background("RadioGroup1"), GetSysColor(COLOR_BTNFACE));

    // "Další": the tip, a fresh score; the colours stay.
    LeftPress({416 + 30, 376 + 13});
    ASSERT_TRUE(WaitFor([&] { return Text("Label2") == W("Nápověda: Hliník je v Humpolci!"); }));
    EXPECT_EQ(Background("Panel1"), kRed);
    EXPECT_EQ(TextColour("Label1"), kSilver);
    LeftPress(CellOf(Target()));
    ASSERT_TRUE(WaitFor([&] { return Text("Label2") == W("Hodnocení: výborně"); }));
}

TEST_F(Win32WindowTest, PressesOutsideEveryCellAndOnTheTitleChangeNothing) {
    ChooseLevel(5);
    const std::wstring question = Text("Label1");
    // Under the title panel, in the empty row, in the gaps and margins.
    for (const POINT point :
         {POINT{150, 30}, POINT{300, 60}, POINT{200, 250}, POINT{550, 100}, POINT{100, 30}}) {
        LeftPress(point);
        RightPress(point);
    }
    // The presses are handled in order: once this one's box shows, all the ones
    // before it have been handled, and none of them showed a box or answered.
    RightPress(CellOf(1));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), W("Periodická tabulka prvků"));
    CloseBox(box);
    EXPECT_EQ(Text("Label2"), W("Typ dne: Vodu pijte ředěnou!"));
    EXPECT_EQ(Text("Label1"), question);
    EXPECT_EQ(Background("Panel1"), GetSysColor(COLOR_BTNFACE));
}

struct InformationCase {
    const char* name;
    int level;
    bool detailed;
    int element;
    const char* title;
    const char* body;
    bool newQuestion;
};

class Win32InformationTest : public Win32WindowTest,
                             public testing::WithParamInterface<InformationCase> {};

TEST_P(Win32InformationTest, ShowsTheMessageOfItsLevelInABoxWithOneButton) {
    const InformationCase& c = GetParam();
    if (c.level != 1) {
        ChooseLevel(c.level);
    }
    if (c.detailed) {
        LeftPress({104 + 8, 384 + 8});  // on "Podrobná"
        ASSERT_TRUE(WaitFor([&] { return Checked("RadioButton2"); }));
        EXPECT_FALSE(Checked("RadioButton1"));
    }
    const std::wstring grade = Text("Label2");
    const std::wstring question = Text("Label1");
    RightPress(CellOf(c.element));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), W(c.title));
    EXPECT_EQ(BoxText(box), W(c.body));
    EXPECT_FALSE(BoxHasIcon(box));
    EXPECT_FALSE(IsWindowEnabled(form_));  // the window takes no input meanwhile
    EXPECT_EQ(GetWindow(box, GW_OWNER), form_);
    CloseBox(box);
    EXPECT_EQ(Text("Label2"), grade);  // the score is not touched
    if (!c.newQuestion) {
        EXPECT_EQ(Text("Label1"), question);
    }
    // A middle press asks the same.
    MiddlePress(CellOf(c.element));
    box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), W(c.body));
    CloseBox(box);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Win32InformationTest,
    testing::Values(InformationCase{"Level1Basic", 1, false, 26, "Z26 - E26", "I1 of 26\rI2 of 26",
                                    true},
                    InformationCase{"Level1Detailed", 1, true, 26, "Z26 - E26",
                                    "I1 of 26\rI2 of 26\rD1 of 26", true},
                    InformationCase{"Level3Basic", 3, false, 7, "Group 1", "Group 1 basics", false},
                    InformationCase{"Level3Detailed", 3, true, 8, "Group 2",
                                    "Group 2 basics\rGroup 2 details", false},
                    InformationCase{"Level5Basic", 5, false, 110, "Periodická tabulka prvků",
                                    "Table one\rTable two", false},
                    InformationCase{"Level5Detailed", 5, true, 1, "Periodická tabulka prvků",
                                    "Table one\rTable two\rTable detail", false}),
    [](const testing::TestParamInfo<InformationCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(Win32WindowTest, OnlyALeftPressOnAnotherTabChangesTheLevel) {
    RightPress(TabPoint(3));
    LeftPress(TabPoint(0));  // the current tab
    LeftPress(TabPoint(1));
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(Control("Image2")) != FALSE; }));
    EXPECT_EQ(SendMessageW(Control("TabSet1"), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(IsWindowVisible(Control("Image1")));
    EXPECT_FALSE(IsWindowVisible(Control("Image4")));
    EXPECT_EQ(Text("Label2"), W("Typ dne: Vodu pijte ředěnou!"));
    for (int level = 5; level >= 1; --level) {
        ChooseLevel(level);
        EXPECT_EQ(SendMessageW(Control("TabSet1"), TCM_GETCURSEL, 0, 0), level - 1);
    }
    EXPECT_EQ(Focus(), Control("BitBtn1"));  // the strip never takes the focus
}

TEST_F(Win32WindowTest, AccessKeysWorkAloneAndWithAlt) {
    Keys({}, 'P');
    ASSERT_TRUE(WaitFor([&] { return Checked("RadioButton2"); }));
    EXPECT_FALSE(Checked("RadioButton1"));
    EXPECT_EQ(Focus(), Control("RadioButton2"));
    Keys({VK_MENU}, 'Z');
    ASSERT_TRUE(WaitFor([&] { return Checked("RadioButton1"); }));
    EXPECT_FALSE(Checked("RadioButton2"));
    EXPECT_EQ(Focus(), Control("RadioButton1"));
    Keys({VK_MENU}, 'D');
    ASSERT_TRUE(WaitFor([&] { return Text("Label2") == W("Nápověda: Hliník je v Humpolci!"); }));
    EXPECT_EQ(Focus(), Control("BitBtn2"));
    LeftPress(CellOf(Target()));
    ASSERT_TRUE(WaitFor([&] { return Text("Label2") == W("Hodnocení: výborně"); }));
    Keys({}, 'D');
    ASSERT_TRUE(WaitFor([&] { return Text("Label2") == W("Nápověda: Hliník je v Humpolci!"); }));
    Keys({VK_MENU}, 'V');
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(form_); }));
}

TEST_F(Win32WindowTest, TabGoesRoundCloseTheCheckedRadioButtonAndNext) {
    const std::vector<std::string_view> forward = {"RadioButton1", "BitBtn2", "BitBtn1",
                                                   "RadioButton1"};
    for (const std::string_view name : forward) {
        Keys({}, VK_TAB);
        ASSERT_TRUE(WaitFor([&] { return Focus() == Control(name); })) << name;
    }
    Keys({}, VK_RIGHT);  // the arrow keys move to the other radio button and check it
    ASSERT_TRUE(WaitFor([&] { return Checked("RadioButton2"); }));
    EXPECT_EQ(Focus(), Control("RadioButton2"));
    const std::vector<std::string_view> backward = {"BitBtn1", "BitBtn2", "RadioButton2"};
    for (const std::string_view name : backward) {
        Keys({VK_SHIFT}, VK_TAB);
        ASSERT_TRUE(WaitFor([&] { return Focus() == Control(name); })) << name;
    }
    Keys({VK_SHIFT}, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return Focus() == Control("BitBtn1"); }));
    Keys({}, VK_TAB);
    Keys({}, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return Focus() == Control("BitBtn2"); }));
    Keys({}, VK_RETURN);  // Enter clicks the button with the focus
    ASSERT_TRUE(WaitFor([&] { return Text("Label2") == W("Nápověda: Hliník je v Humpolci!"); }));
    Keys({}, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return Focus() == Control("BitBtn1"); }));
    Keys({}, VK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(form_); }));
}

TEST_F(Win32WindowTest, TheCloseButtonEndsTheProgram) {
    LeftPress({488 + 30, 376 + 13});
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(form_); }));
}

TEST_F(Win32WindowTest, TheKeyAloneEndsTheProgram) {
    Keys({}, 'V');
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(form_); }));
}

TEST_F(Win32WindowTest, AnErrorInAHandlerIsShownWithAStopIconAndTheProgramGoesOn) {
    clock_.failing = true;
    LeftPress(CellOf(Target()));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), W(window::kApplicationTitle));
    EXPECT_EQ(BoxText(box), W("Hodiny se zastavily"));
    EXPECT_TRUE(BoxHasIcon(box));
    clock_.failing = false;
    CloseBox(box);
    EXPECT_EQ(Background("Panel1"), kGreen);  // what the handler did before stays done
    ChooseLevel(5);
    RightPress(CellOf(1));
    box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), W("Periodická tabulka prvků"));
    EXPECT_FALSE(BoxHasIcon(box));
    CloseBox(box);
}

}  // namespace
}  // namespace peri::win32
