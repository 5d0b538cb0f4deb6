// The main window of the Windows edition: the window described in
// window/MainWindow.h, made of Win32 controls. It decides nothing: it turns the
// presses, clicks and keys that Windows reports into the events of
// window::Controller, and carries out what the controller asks of it through
// window::WindowView. What stays here is what only Win32 knows: the controls, their
// painting and colours, the message boxes, the centring, the focus that Windows
// takes away from an inactive window and gives back, and the scale.
//
// The scale: the program tells Windows (its manifest) that it scales itself on
// every monitor, and does so from the DPI of the window's monitor: scale = DPI / 96.
// An edge at x pixels of the description lies at MulDiv(x, DPI, 96) device pixels,
// so the client area is 561 x 411 times the scale rounded half up (842 x 617 at
// 150 %, 701 x 514 at 125 %), and neighbouring controls still meet. The fonts keep
// their size in points. Device pixel D of a picture, a button glyph or the drag
// pointer shows pixel floor(D * 96 / DPI) of it, in each direction: each pixel
// repeated at whole scales, one device pixel for one pixel of the picture at the
// others, never a blend; a press on device pixel D reports that same picture
// pixel, so a press names the cell the pupil sees under the pointer, to its
// outermost device pixels. A change of monitor or scale (WM_DPICHANGED) lays the
// window out again at the new scale.
//
// In the keyboard mode (window/KeyboardMode.h) the window is also the controller's
// window::KeyboardModeView: it draws the cursor's frame over the current picture
// and tells screen readers what changed through Active Accessibility
// (win32/Accessible.h).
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
#include "win32/Accessible.h"
#include "win32/LevelPictures.h"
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

class TPeriMainForm final : public window::WindowView, public window::KeyboardModeView {
public:
    // Makes the window and its controls, hidden, and reports its creation. Every read
    // of the data file looks at `dataFilePath`; `clock` seeds the draws. With
    // `keyboardMode` the window is in the keyboard mode; it then uses COM on this
    // thread, for the screen readers' objects.
    TPeriMainForm(HINSTANCE instance, std::string dataFilePath,
                  const DayClock& clock = systemClock_, bool keyboardMode = false);
    ~TPeriMainForm();
    TPeriMainForm(const TPeriMainForm&) = delete;
    TPeriMainForm& operator=(const TPeriMainForm&) = delete;

    // Reports the show, then centres the window on the work area of its monitor (a
    // window larger than that starts at its corner) and shows it.
    void Show();

    // Reports a key that goes down in the window or one of its controls. True when
    // the window used it and the message is not to be dispatched.
    bool PreTranslateMessage(const MSG& message);

    HWND Handle() const { return PeriMainForm_; }

    // The DPI the window is laid out for: its monitor's, 96 at a scale of 1.
    UINT Dpi() const { return dpi_; }

    // For the window procedures of the form and its controls. A press on a picture
    // comes at a point of the control in device pixels.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PressPicture(int level, int deviceX, int deviceY, window::PointerButton button);
    void PressTab(int tab, window::PointerButton button);
    // The picture of a level at the window's scale, as large as its control; the
    // level's picture is drawn the first time it is asked for.
    HBITMAP DevicePicture(int level);
    // Draws the keyboard mode's cursor on the picture of `level`, where it stands.
    void DrawCursor(HDC dc, int level) const;
    // WM_GETOBJECT of one of our controls: its accessible object, or 0 for the
    // system's own.
    LRESULT AccessibleObject(HWND control, WPARAM wParam, LPARAM lParam);
    // A picture got the focus: a screen reader hears the cell under the cursor.
    void PictureFocused(HWND picture);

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

    // window::KeyboardModeView
    void ShowCursor(int level, const window::Rect& cell, const std::string& said) override;
    void Announce(const std::string& text) override;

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
    void MakeControls(bool laterPages);
    // The controls of the pages not shown first, once the window is on the screen.
    void MakeLaterPages();
    void NameControls();
    HWND MakeControl(const window::Control& control, int index, HWND parent);
    void AddTabs();
    void AddTooltips();
    void FitLabel(HWND label);
    void DrawGlyphButton(const DRAWITEMSTRUCT& item);
    HFONT FontFor(const window::Font& font);
    int Scaled(int pixels) const;
    // Lays the window's contents out for `dpi`: fonts, glyphs, pointer, pictures and
    // every control's rectangle. The frame is the caller's (Frame).
    void ApplyDpi(UINT dpi);
    void PlaceControls();
    void PlaceControl(const window::Control& row);
    void MakeGlyphs();
    // The outer size of the window whose client area is the description's at `dpi`.
    SIZE OuterSize(UINT dpi) const;
    // Puts the window's outer top-left corner at (left, top), with the client area
    // of the description at the window's scale.
    void Frame(int left, int top);
    HWND Named(std::string_view name) const { return controls_.at(name); }
    HWND Picture(int level) const;
    void InvalidateCursor();
    void MakeAnnouncementLine();
    std::string_view NameOf(HWND control) const;

    static const SystemDayClock systemClock_;

    HINSTANCE instance_;
    // The keyboard mode's state, shared with the objects that screen readers hold;
    // none when the mode is off.
    std::shared_ptr<KeyboardModeState> keyboardMode_;
    bool comStarted_ = false;
    window::Controller controller_;
    HWND announcementLine_ = nullptr;  // the keyboard mode's live region
    HWND PeriMainForm_ = nullptr;
    HWND pages_[window::kLevelCount] = {};
    HWND tooltips_ = nullptr;
    HWND focus_ = nullptr;  // the control that has the focus while the window is active
    std::map<std::string_view, HWND, std::less<>> controls_;
    std::map<HWND, const window::Control*> rows_;
    std::map<const window::Font*, HFONT> fonts_;
    std::map<HWND, std::unique_ptr<ControlData>> data_;
    PicturePixels pictures_[window::kLevelCount];       // as drawn, when first shown
    HBITMAP devicePictures_[window::kLevelCount] = {};  // at dpi_, made when first shown
    std::map<std::string_view, HBITMAP> glyphBitmaps_;  // as drawn, normal and disabled
    std::map<std::string_view, HIMAGELIST> glyphs_;     // at dpi_
    HCURSOR dragCursor_ = nullptr;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    bool shown_ = false;
    bool laterPagesMade_ = false;
    UINT dpi_ = 96;
    SIZE outerSize_{};  // the window's outer size at dpi_, as Frame made it
};

// Runs the event loop of the thread until the form's window is closed.
int RunMessageLoop(TPeriMainForm& form);

}  // namespace peri::win32
