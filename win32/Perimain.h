// The main window of the Windows edition: the window described in
// window/MainWindow.h, made of Win32 controls. It decides nothing: it hands the
// presses, clicks and keys that Windows reports on to window::Controller
// (win32/InputTranslation.h), and carries out what the controller asks of it
// through window::WindowView. The controls and their layout at the window's scale
// are win32/WindowControls.h, the scale's rules win32/Scale.h, where the window
// opens win32/WindowPlacement.h, what the keyboard mode adds
// win32/KeyboardModeAccess.h and what the practice mode adds win32/PracticeMarks.h.
// What stays here is the window itself: its frame at each scale (WM_DPICHANGED lays
// it out again), the message boxes, and the focus that Windows takes away from an
// inactive window and gives back.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DayClock.h"
#include "core/RoundCode.h"
#include "win32/KeyboardModeAccess.h"
#include "win32/OwnControls.h"
#include "win32/PracticeMarks.h"
#include "win32/RoundCaption.h"
#include "win32/WindowControls.h"
#include "window/Controller.h"
#include "window/MainWindow.h"

namespace peri::win32 {

// The window class of the main window, by which other programs find it.
inline constexpr wchar_t kMainWindowClass[] = L"PeriMainForm";

struct FormOptions {
    // The keyboard mode; the window then uses COM on this thread, for the screen
    // readers' objects.
    bool keyboardMode = false;
    // Laid out at the projector's scale for its monitor's work area rather than at
    // the monitor's own.
    bool projector = false;
    // The practice mode, with the keyboard mode or without.
    bool practiceMode = false;
    // The class round that the window is for, one pupil after another.
    std::optional<RoundCode> round = std::nullopt;
};

class TPeriMainForm final : public window::WindowView, private ControlHost {
public:
    // Makes the window and its controls, hidden, and reports its creation. Every read
    // of the data file looks at `dataFilePath`; `clock` seeds the draws, `chance`
    // the practice mode's (null: the system's randomness).
    TPeriMainForm(HINSTANCE instance, std::string dataFilePath,
                  const DayClock& clock = systemClock_, FormOptions options = {},
                  Chance* chance = nullptr);
    ~TPeriMainForm();
    TPeriMainForm(const TPeriMainForm&) = delete;
    TPeriMainForm& operator=(const TPeriMainForm&) = delete;

    // Reports the show, then centres the window on the screen of its monitor and
    // shows it.
    void Show();

    // Hands on a key that goes down in the window or one of its controls. True when
    // the message is not to be dispatched.
    bool PreTranslateMessage(const MSG& message);

    HWND Handle() const { return form_; }

    // The DPI the window is laid out for: 96 at a scale of 1.
    UINT Dpi() const override { return controls_.Dpi(); }

    // The window procedure of the form, and what its controls report to it.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // window::WindowView
    void SetText(std::string_view control, const std::string& text) override;
    void SetBackground(std::string_view control, Rgb colour) override;
    void SetTextColour(std::string_view control, Rgb colour) override;
    void SetCurrentTab(int index) override;
    void ShowPage(int index) override;
    void Focus(std::string_view control) override;
    void Check(std::string_view radio) override;
    void ShowMessage(const std::string& title, const std::vector<std::string>& lines) override;
    void ShowError(const std::string& title, const std::string& text) override;
    void Close() override;

private:
    // ControlHost
    HBITMAP DevicePicture(int level) override { return controls_.DevicePicture(level); }
    void DrawOverPicture(HDC dc, int level) override;
    void PicturePressed(int level, UINT message, LPARAM point) override;
    void TabStripPressed(HWND strip, UINT message, LPARAM point) override;
    void PictureFocused(HWND picture) override;
    LRESULT AccessibleObject(HWND control, WPARAM wParam, LPARAM lParam) override;

    void MakeWindow();
    // The DPI to lay the window out for on `monitor`, whose own DPI is `monitorDpi`.
    UINT LayoutDpi(HMONITOR monitor, UINT monitorDpi) const;
    void LayOut(UINT dpi);
    // The outer size of the window whose client area is the description's at `dpi`,
    // with the frame that Windows draws at `frameDpi`.
    SIZE OuterSize(UINT dpi, UINT frameDpi) const;
    // Puts the window's outer top-left corner at (left, top), with the client area
    // of the description at the window's scale.
    void Frame(int left, int top);

    static const SystemDayClock systemClock_;

    HINSTANCE instance_;
    FormOptions options_;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    WindowControls controls_;
    std::unique_ptr<KeyboardModeAccess> keyboardMode_;  // none when the mode is off
    std::unique_ptr<PracticeMarks> practiceMode_;       // likewise
    RoundCaption roundCaption_{form_};
    window::Controller controller_;
    HWND form_ = nullptr;
    HWND focus_ = nullptr;  // the control that has the focus while the window is active
    bool shown_ = false;
    SIZE outerSize_{};  // the window's outer size at its scale, as Frame made it
};

// Runs the event loop of the thread until the form's window is closed.
int RunMessageLoop(TPeriMainForm& form);

}  // namespace peri::win32
