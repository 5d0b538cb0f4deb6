// The main window of the Windows edition: the window described in
// window/MainWindow.h, made of Win32 controls. It decides nothing: it turns the
// presses, clicks and keys that Windows reports into the events of
// window::Controller, and carries out what the controller asks of it through
// window::WindowView. What stays here is what only Win32 knows: the controls, their
// painting and colours, the message boxes, the centring and the focus that Windows
// takes away from an inactive window and gives back.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DayClock.h"
#include "window/Controller.h"
#include "window/MainWindow.h"

namespace peri::win32 {

// The window class of the main window, by which other programs find it.
inline constexpr wchar_t kMainWindowClass[] = L"PeriMainForm";

// The control identifier of a row of the window's description: 1000 plus its
// place in window::kControls, so that tests and tools find a control by its name.
int ControlId(std::string_view name);

// Private messages that every control of ours answers, for tests and tools that
// look at the window from outside: the colour its background shows and the colour
// of its text, as COLORREF.
inline constexpr UINT kGetBackgroundMessage = WM_APP + 1;
inline constexpr UINT kGetTextColourMessage = WM_APP + 2;

struct ControlData;

class TPeriMainForm final : public window::WindowView {
public:
    // Makes the window and its controls, hidden, and reports its creation. Every read
    // of the data file looks at `dataFilePath`; `clock` seeds the draws.
    TPeriMainForm(HINSTANCE instance, std::string dataFilePath,
                  const DayClock& clock = systemClock_);
    ~TPeriMainForm();
    TPeriMainForm(const TPeriMainForm&) = delete;
    TPeriMainForm& operator=(const TPeriMainForm&) = delete;

    // Reports the show, then centres the window on the screen and shows it.
    void Show();

    // Reports a key that goes down in the window or one of its controls. True when
    // the window used it and the message is not to be dispatched.
    bool PreTranslateMessage(const MSG& message);

    HWND Handle() const { return PeriMainForm_; }

    // For the window procedures of the form and its controls.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PressPicture(int level, int x, int y, window::PointerButton button);
    void PressTab(int tab, window::PointerButton button);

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
    // Controls, in the order of the window's description.
    HWND BitBtn1 = nullptr;
    HWND TabSet1 = nullptr;
    HWND Notebook1 = nullptr;
    HWND Image1 = nullptr;
    HWND Image2 = nullptr;
    HWND Image3 = nullptr;
    HWND Image4 = nullptr;
    HWND Image5 = nullptr;
    HWND RadioGroup1 = nullptr;
    HWND RadioButton1 = nullptr;
    HWND RadioButton2 = nullptr;
    HWND Panel1 = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Panel2 = nullptr;
    HWND Label3 = nullptr;
    HWND Label4 = nullptr;
    HWND Panel3 = nullptr;
    HWND Label5 = nullptr;
    HWND Label6 = nullptr;
    HWND Panel4 = nullptr;
    HWND Label7 = nullptr;
    HWND Label8 = nullptr;
    HWND Panel5 = nullptr;
    HWND Label9 = nullptr;
    HWND Label10 = nullptr;
    HWND Panel6 = nullptr;
    HWND Label11 = nullptr;
    HWND Label12 = nullptr;
    HWND BitBtn2 = nullptr;

    void BuildLayout();
    HWND MakeControl(const window::Control& control, int index, HWND parent);
    void AddTabs();
    void FitLabel(HWND label);
    void DrawGlyphButton(const DRAWITEMSTRUCT& item);
    HFONT FontFor(const window::Font& font);
    HWND Named(std::string_view name) const { return controls_.at(name); }
    std::string_view NameOf(HWND control) const;

    static const SystemDayClock systemClock_;

    HINSTANCE instance_;
    window::Controller controller_;
    HWND PeriMainForm_ = nullptr;
    HWND pages_[window::kLevelCount] = {};
    HWND tooltips_ = nullptr;
    HWND focus_ = nullptr;  // the control that has the focus while the window is active
    std::map<std::string_view, HWND, std::less<>> controls_;
    std::map<HWND, const window::Control*> rows_;
    std::map<const window::Font*, HFONT> fonts_;
    std::map<HWND, std::unique_ptr<ControlData>> data_;
    HBITMAP pictures_[window::kLevelCount] = {};
    std::map<std::string_view, HIMAGELIST> glyphs_;
    HCURSOR dragCursor_ = nullptr;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    bool shown_ = false;
};

// Runs the event loop of the thread until the form's window is closed.
int RunMessageLoop(TPeriMainForm& form);

}  // namespace peri::win32
