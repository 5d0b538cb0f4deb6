// The Win32 window on a thread of the test, worked as a pupil would: mouse presses
// are posted to the control that lies on top at the point, keys come through
// SendInput, and each message box that opens is read and closed with its OK button.
// The window's thread runs the program's event loop; the test's thread waits for it
// to come to rest after each step, with a deadline, never for a fixed time.
// In the keyboard mode the cursor and the announcements are read as a screen reader
// reads them, through the window's accessible objects (on the window's thread). In
// the practice mode the marks and frames are read from the pixels that the window
// has drawn, and its timer elapses only when a step says so.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/TableGrid.h"
#include "scenarios/Scenarios.h"
#include "support/HeldChance.h"
#include "support/HeldClock.h"
#include "win32/AnnouncementListener.h"
#include "win32/MarksShown.h"
#include "win32/Perimain.h"
#include "win32/RoundDialog.h"
#include "win32/Text.h"
#include "window/MainWindow.h"
#include "window/RoundDialog.h"

namespace peri::win32 {

using test::ClockFault;

inline std::wstring TextOf(HWND window) {
    wchar_t text[2048] = {};
    GetWindowTextW(window, text, 2048);
    return text;
}

// Polls until `done` holds; false when ten seconds pass first.
inline bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A message-only window on the window's thread runs work there, between two of the
// thread's messages: the clock is set there, and the thread's queue is looked at.
inline constexpr UINT kRunMessage = WM_APP + 100;
inline constexpr wchar_t kRunnerClass[] = L"PeriTestRunner";

inline LRESULT CALLBACK RunnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunMessage) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The practice mode's timer on the window's thread, held by the driver there: its
// WM_TIMER goes nowhere unless the driver lets one through.
inline thread_local std::atomic<bool>* tLetTimerThrough = nullptr;

inline LRESULT CALLBACK HoldPracticeTimer(int code, WPARAM removed, LPARAM message) {
    auto* msg = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && msg->message == WM_TIMER &&
        msg->wParam == kPracticeTimer && tLetTimerThrough != nullptr &&
        !tLetTimerThrough->exchange(false)) {
        msg->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removed, message);
}

inline int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

inline Rgb RgbOf(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

class Win32Driver final : public test::ScenarioDriver {
public:
    ~Win32Driver() override {
        if (!gui_.joinable()) {
            return;
        }
        if (!ended_) {
            Settle();
            PostMessageW(form_, WM_CLOSE, 0, 0);
        }
        gui_.join();
        listener_.reset();
    }

    void SetClock(int millisecond, ClockFault fault) override {
        const auto set = [&] {
            clock_.millisecond = millisecond;
            clock_.fault = fault;
        };
        if (!OnGui(set)) {
            set();  // no window's thread runs
        }
    }

    void Start(const std::string& dataFile) override {
        FormOptions options{keyboardMode_, false, practiceMode_};
        if (typedRound_) {
            // As the program starts with --kolo: a refused code opens the round's window
            // with the reason below the field, and no main window.
            RoundCodeReading reading = window::EnterRound(*typedRound_);
            if (!reading.round) {
                RoundDialog dialog(GetModuleHandleW(nullptr), *typedRound_, reading.problem);
                refusal_ = Utf8(TextOf(GetDlgItem(dialog.Handle(), RoundDialog::kProblemId)));
                EXPECT_EQ(Utf8(TextOf(GetDlgItem(dialog.Handle(), RoundDialog::kCodeFieldId))),
                          *typedRound_);
                return;
            }
            options.round = reading.round;
        }
        if (keyboardMode_) {
            listener_ = std::make_unique<AnnouncementListener>();
        }
        std::promise<void> ready;
        gui_ = std::thread([this, dataFile, options, &ready] {
            guiThread_ = GetCurrentThreadId();
            WNDCLASSEXW runner{};
            runner.cbSize = sizeof runner;
            runner.lpfnWndProc = RunnerProc;
            runner.hInstance = GetModuleHandleW(nullptr);
            runner.lpszClassName = kRunnerClass;
            RegisterClassExW(&runner);
            runner_ = CreateWindowExW(0, kRunnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      runner.hInstance, nullptr);
            tLetTimerThrough = &letTimerThrough_;
            HHOOK timerHold =
                SetWindowsHookExW(WH_GETMESSAGE, HoldPracticeTimer, nullptr, GetCurrentThreadId());
            ready.set_value();
            {
                TPeriMainForm form(GetModuleHandleW(nullptr), dataFile, clock_, options, &chance_);
                form_ = form.Handle();
                form.Show();
                SetForegroundWindow(form.Handle());
                running_ = true;
                RunMessageLoop(form);
            }
            UnhookWindowsHookEx(timerHold);
            DestroyWindow(runner_);
            ended_ = true;
        });
        ready.get_future().wait();
        Settle();
        ASSERT_TRUE(WaitFor([this] { return running_ || ended_; })) << "the window did not open";
        Settle();
    }

    void PressPicture(int level, int x, int y, window::PointerButton button) override {
        const window::Rect picture = window::WindowRect(*window::FindControl(PictureOf(level)));
        HWND page = GetParent(Control(PictureOf(level)));
        HWND target = Press({picture.left + x, picture.top + y}, button);
        EXPECT_TRUE(IsChild(page, target)) << "the picture of level " << level << " is hidden";
        Settle();
    }

    void PressTab(int level, window::PointerButton button) override {
        HWND strip = Control(window::kTabStrip);
        RECT tab{};
        ASSERT_TRUE(TabCtrl_GetItemRect(strip, level - 1, &tab));
        POINT point{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
        MapWindowPoints(strip, form_, &point, 1);
        const std::string focused = Focused();
        EXPECT_EQ(Press(point, button), strip);
        Settle();
        EXPECT_EQ(Focused(), focused) << "the tab strip took the focus";
    }

    void Click(std::string_view control) override {
        const window::Rect r = window::WindowRect(*window::FindControl(control));
        EXPECT_EQ(Press({r.left + r.width / 2, r.top + r.height / 2}, window::PointerButton::Left),
                  Control(control));
        Settle();
    }

    // The keys as the keyboard gives them, with the modifiers held around the key.
    void Key(const test::KeyChord& keys) override {
        using window::Key;
        static constexpr std::pair<Key, WORD> kKeys[] = {
            {Key::Tab, VK_TAB},   {Key::Enter, VK_RETURN}, {Key::Space, VK_SPACE},
            {Key::Left, VK_LEFT}, {Key::Right, VK_RIGHT},  {Key::Up, VK_UP},
            {Key::Down, VK_DOWN}, {Key::Home, VK_HOME},    {Key::End, VK_END},
            {Key::Menu, VK_APPS}, {Key::F10, VK_F10},
        };
        const window::KeyPress& press = keys.press;
        std::vector<WORD> down;
        for (const auto& [held, vk] :
             {std::pair{press.control, VK_CONTROL}, std::pair{press.alt, VK_MENU},
              std::pair{press.shift, VK_SHIFT}}) {
            if (held) {
                down.push_back(static_cast<WORD>(vk));
            }
        }
        down.push_back(static_cast<WORD>(press.letter));
        for (const auto& [name, vk] : kKeys) {
            down.back() = press.key == name ? vk : down.back();
        }
        // Each key goes down in turn; they come up the other way round.
        std::vector<INPUT> inputs(2 * down.size());
        for (std::size_t i = 0; i < down.size(); ++i) {
            INPUT& in = inputs[i];
            INPUT& out = inputs[inputs.size() - 1 - i];
            in.type = out.type = INPUT_KEYBOARD;
            in.ki.wVk = out.ki.wVk = down[i];
            out.ki.dwFlags = KEYEVENTF_KEYUP;
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Settle();
    }

    int Level() override {
        int shown = -1;
        for (int level = 1; level <= window::kLevelCount; ++level) {
            if (IsWindowVisible(GetParent(Control(PictureOf(level))))) {
                EXPECT_EQ(shown, -1) << "two pages show";
                shown = level - 1;
            }
        }
        EXPECT_EQ(TabCtrl_GetCurSel(Control(window::kTabStrip)), shown)
            << "the tab and the page differ";
        return shown + 1;
    }

    std::string Text(std::string_view control) override { return Utf8(TextOf(Control(control))); }

    Rgb Background(std::string_view control) override {
        return RgbOf(
            static_cast<COLORREF>(SendMessageW(Control(control), kGetBackgroundMessage, 0, 0)));
    }

    Rgb TextColour(std::string_view control) override {
        return RgbOf(
            static_cast<COLORREF>(SendMessageW(Control(control), kGetTextColourMessage, 0, 0)));
    }

    std::string Focused() override {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(guiThread_, &info) || info.hwndFocus == nullptr) {
            return {};
        }
        for (const window::Control& control : window::kControls) {
            if (ControlId(control.name) == GetDlgCtrlID(info.hwndFocus)) {
                return std::string(control.name);
            }
        }
        return "?";
    }

    bool Checked(std::string_view radio) override {
        const auto checked = [this](std::string_view name) {
            return SendMessageW(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
        };
        EXPECT_NE(checked(window::kBriefChoice), checked(window::kDetailedChoice))
            << "both radio buttons or neither are checked";
        return checked(radio);
    }

    bool Closed() override {
        return !IsWindow(form_) && WaitFor([this] { return ended_.load(); });
    }

    std::vector<test::Box> TakeBoxes() override { return std::exchange(boxes_, {}); }

    void SetKeyboardMode() override { keyboardMode_ = true; }

    void SetRound(const std::string& typed) override { typedRound_ = typed; }
    std::string RoundRefusal() override { return refusal_; }

    int CursorElement() override { return SelectedCell().first; }

    std::string CursorSaid() override { return Utf8(SelectedCell().second); }

    std::vector<std::string> TakeAnnouncements() override {
        std::vector<std::string> said;
        if (!listener_) {
            return said;
        }
        const std::vector<HeardEvent> heard = listener_->Take([this] {
            OnGui([this] { NotifyWinEvent(kMarkerEvent, form_, OBJID_CLIENT, CHILDID_SELF); });
        });
        OnGui([&] {
            for (const HeardEvent& event : heard) {
                said.push_back(Utf8(NameOfEventObject(event)));
            }
        });
        return said;
    }

    void SetPracticeMode() override { practiceMode_ = true; }

    void SetChance(int choice) override {
        const auto set = [&] { chance_.held = choice; };
        if (!OnGui(set)) {
            set();
        }
    }

    // The window's own timer made due at once, and its WM_TIMER let through.
    void ElapseTimer() override {
        ASSERT_GT(TimerMilliseconds(), 0) << "no timer runs";
        OnGui([this] {
            letTimerThrough_ = true;
            SetTimer(form_, kPracticeTimer, USER_TIMER_MINIMUM, nullptr);
        });
        EXPECT_TRUE(WaitFor([this] { return !letTimerThrough_; })) << "the timer did not elapse";
        Settle();
    }

    std::string Caption() override { return Utf8(TextOf(form_)); }

    int MarkElement() override { return ShownMark().element; }

    std::string MarkName() override { return ShownMark().name; }

    // The target as the window tells it, which its picture must show framed; the
    // keyboard mode's cursor shows the same frame.
    int TargetElement() override {
        const int target = static_cast<int>(SendMessageW(form_, kGetTargetMessage, 0, 0));
        std::vector<int> framed = FramedElements(DrawnPicture(), ScreenDpi());
        const int cursor = keyboardMode_ ? CursorElement() : 0;
        if (target != 0 && target != cursor) {
            const bool shown = std::find(framed.begin(), framed.end(), target) != framed.end();
            EXPECT_TRUE(shown) << "the picture does not show the cell of " << target << " framed";
        }
        std::erase_if(framed, [&](int element) { return element == target || element == cursor; });
        EXPECT_TRUE(framed.empty())
            << "the picture shows the cell of " << framed.front() << " framed";
        return target;
    }

    int TimerMilliseconds() override {
        return static_cast<int>(SendMessageW(form_, kGetTimerMessage, 0, 0));
    }

    HWND Form() const { return form_; }

    HWND Control(std::string_view name) const {
        std::pair<int, HWND> search{ControlId(name), nullptr};
        EnumChildWindows(
            form_,
            [](HWND child, LPARAM data) -> BOOL {
                auto& [id, found] = *reinterpret_cast<std::pair<int, HWND>*>(data);
                found = GetDlgCtrlID(child) == id ? child : found;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.second;
    }

    // A press and release at a point of the window's client area in device pixels,
    // once the window has come to rest; gives the control that took it.
    HWND PressAt(POINT point, window::PointerButton button) {
        HWND target = Press(point, button);
        Settle();
        return target;
    }

    // Runs `work` on the window's thread; false when that thread has ended.
    bool OnWindowThread(const std::function<void()>& work) { return OnGui(work); }

private:
    static std::string PictureOf(int level) { return "Image" + std::to_string(level); }

    // The picture of the current level as the window has drawn it, once it has
    // painted what was left to paint.
    Pixels DrawnPicture() {
        HWND picture = Control(PictureOf(Level()));
        Pixels pixels;
        OnGui([&] {
            RedrawWindow(picture, nullptr, nullptr, RDW_UPDATENOW);
            pixels = DrawnPixels(picture);
        });
        return pixels;
    }

    MarkShown ShownMark() {
        const std::vector<MarkShown> marks = MarksShown(DrawnPicture(), ScreenDpi());
        EXPECT_LE(marks.size(), 1u) << "the picture shows more than one mark";
        return marks.empty() ? MarkShown{} : marks.front();
    }

    // The cell that the current level's picture has selected, as its accessible
    // object gives it: the child's id (the element's number) and name. Where the
    // object says the child lies must be that element's cell. Read on the window's
    // thread, in its apartment.
    std::pair<int, std::wstring> SelectedCell() {
        HWND picture = Control(PictureOf(Level()));
        std::pair<int, std::wstring> cell;
        bool found = false;
        RECT location{};
        OnGui([&] {
            IAccessible* object = nullptr;
            if (FAILED(AccessibleObjectFromWindow(picture, static_cast<DWORD>(OBJID_CLIENT),
                                                  __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&object)))) {
                return;
            }
            VARIANT selected;
            VariantInit(&selected);
            if (object->get_accSelection(&selected) == S_OK && selected.vt == VT_I4) {
                found = true;
                cell.first = selected.lVal;
                BSTR name = nullptr;
                if (SUCCEEDED(object->get_accName(selected, &name)) && name != nullptr) {
                    cell.second.assign(name, SysStringLen(name));
                }
                SysFreeString(name);
                LONG left = 0, top = 0, width = 0, height = 0;
                object->accLocation(&left, &top, &width, &height, selected);
                location = {left, top, left + width, top + height};
            }
            object->Release();
        });
        if (!found) {
            ADD_FAILURE() << "the picture has no selected cell";
            return cell;
        }
        POINT middle{(location.left + location.right) / 2, (location.top + location.bottom) / 2};
        ScreenToClient(picture, &middle);
        const int dpi = ScreenDpi();
        EXPECT_EQ(ElementAt(middle.x * 96 / dpi, middle.y * 96 / dpi), cell.first)
            << "the selected cell lies elsewhere";
        return cell;
    }

    // Runs `work` on the window's thread; false when that thread has ended.
    bool OnGui(const std::function<void()>& work) {
        if (!gui_.joinable() || ended_) {
            return false;
        }
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(runner_, kRunMessage, 0, reinterpret_cast<LPARAM>(&work),
                                SMTO_NORMAL, 10000, &result) != 0) {
            return result == 1;
        }
        if (GetLastError() == ERROR_TIMEOUT) {
            // The thread would run `work` later, after it has gone: no way on.
            std::fprintf(stderr, "The window's thread does not answer.\n");
            std::abort();
        }
        return false;
    }

    // Waits until the window's thread has handled everything it was sent, then reads
    // and closes each box that this opened.
    void Settle() {
        for (int boxes = 0; boxes < 10; ++boxes) {
            const bool rest = WaitFor([this] {
                bool empty = true;
                const auto look = [&] {
                    const DWORD pending =
                        QS_INPUT | QS_POSTMESSAGE | QS_ALLPOSTMESSAGE | QS_SENDMESSAGE;
                    empty = (HIWORD(GetQueueStatus(QS_ALLINPUT)) & pending) == 0;
                };
                return !OnGui(look) || empty;
            });
            EXPECT_TRUE(rest) << "the window's thread does not come to rest";
            HWND box = OpenBox();
            if (box == nullptr) {
                return;
            }
            boxes_.push_back(ReadAndClose(box));
        }
        ADD_FAILURE() << "boxes keep opening";
    }

    HWND OpenBox() const {
        HWND box = nullptr;
        EnumThreadWindows(
            guiThread_,
            [](HWND window, LPARAM found) -> BOOL {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (std::wstring(name) != L"#32770") {
                    return TRUE;
                }
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&box));
        return ended_ ? nullptr : box;
    }

    test::Box ReadAndClose(HWND box) const {
        EXPECT_TRUE(WaitFor([box] { return IsWindowVisible(box) != FALSE; })) << "a box is hidden";
        EXPECT_EQ(GetWindow(box, GW_OWNER), form_) << "the box is not the window's";
        EXPECT_FALSE(IsWindowEnabled(form_)) << "the window takes input while a box is open";
        test::Box read;
        read.title = Utf8(TextOf(box));
        wchar_t text[2048] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 2048);
        // The text is the data file's: an '&' in it is a character, no access key.
        EXPECT_NE(GetWindowLongW(GetDlgItem(box, 0xFFFF), GWL_STYLE) & SS_NOPREFIX, 0)
            << "the box's text takes '&' for an access key";
        // The error box has the stop icon; a message has none.
        HICON icon = nullptr;
        EnumChildWindows(
            box,
            [](HWND child, LPARAM found) -> BOOL {
                if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                    IsWindowVisible(child)) {
                    *reinterpret_cast<HICON*>(found) =
                        reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&icon));
        read.error = icon != nullptr;
        if (read.error) {
            EXPECT_EQ(icon, LoadIconW(nullptr, IDI_ERROR)) << "the error box has another icon";
            read.lines = {Utf8(text)};
        } else {
            const std::string all = Utf8(text);
            for (std::size_t from = 0, end = 0; end != std::string::npos; from = end + 1) {
                end = all.find_first_of("\r\n", from);
                read.lines.push_back(all.substr(from, end - from));
            }
        }
        HWND ok = GetDlgItem(box, IDOK);
        RECT r{};
        GetClientRect(ok, &r);
        const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
        PostMessageW(ok, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        PostMessageW(ok, WM_LBUTTONUP, 0, middle);
        EXPECT_TRUE(WaitFor([box] { return !IsWindow(box); })) << "the box did not close";
        return read;
    }

    // A press and release at a point of the window's client area, posted to the
    // control that lies on top there, in its own coordinates. Gives that control.
    HWND Press(POINT point, window::PointerButton button) const {
        HWND target = form_;
        for (;;) {
            HWND child = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE);
            if (child == nullptr || child == target) {
                break;
            }
            MapWindowPoints(target, child, &point, 1);
            target = child;
        }
        // The messages of each button, in the order of PointerButton: left, right,
        // middle, and back for any other.
        static constexpr struct {
            UINT down, up;
            WPARAM held, which;
        } kMessages[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0},
                         {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 0},
                         {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, 0},
                         {WM_XBUTTONDOWN, WM_XBUTTONUP, MK_XBUTTON1, XBUTTON1 << 16}};
        const auto& m = kMessages[static_cast<int>(button)];
        PostMessageW(target, m.down, m.held | m.which, MAKELPARAM(point.x, point.y));
        PostMessageW(target, m.up, m.which, MAKELPARAM(point.x, point.y));
        return target;
    }

    test::HeldClock clock_;
    std::thread gui_;
    std::atomic<HWND> form_ = nullptr;
    HWND runner_ = nullptr;
    DWORD guiThread_ = 0;
    std::atomic<bool> running_ = false;
    std::atomic<bool> ended_ = false;
    std::vector<test::Box> boxes_;
    bool keyboardMode_ = false;
    std::optional<std::string> typedRound_;
    std::string refusal_;
    std::unique_ptr<AnnouncementListener> listener_;
    bool practiceMode_ = false;
    test::HeldChance chance_;
    std::atomic<bool> letTimerThrough_ = false;
};

}  // namespace peri::win32
