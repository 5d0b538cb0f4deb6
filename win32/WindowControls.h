// The controls of the window's description (window/MainWindow.h) as Win32 controls
// in the form, laid out at a DPI (win32/Scale.h): every control's rectangle, the
// fonts, the button glyphs, the drag pointer and the pictures at that scale. Each
// control has the identifier ControlId(its name), by which tests and tools find it.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "win32/LevelPictures.h"
#include "win32/OwnControls.h"
#include "window/MainWindow.h"

namespace peri::win32 {

// The control identifier of a row of the window's description: 1000 plus its
// place in window::kControls.
int ControlId(std::string_view name);

class WindowControls {
public:
    WindowControls(HINSTANCE instance, ControlHost& host);
    ~WindowControls();
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;

    // Makes the controls in `form` at `dpi`, but for those on the pages not shown
    // first: the window would otherwise appear later by their making, for pages that
    // no one sees before the next event.
    void Make(HWND form, UINT dpi);
    // The controls of the later pages, and the tooltips, once the window is on the
    // screen and before the pupil can point at anything.
    void MakeTheRest();
    // A label of no size, on no page, of the form (the keyboard mode's live region).
    HWND MakeHiddenLine();

    // Lays everything out again at `dpi`.
    void ApplyDpi(UINT dpi);
    UINT Dpi() const { return dpi_; }

    // The control of a name of the description.
    HWND Named(std::string_view name) const { return controls_.at(name); }
    // The name of a control; empty for any other window.
    std::string_view NameOf(HWND control) const;
    HWND Page(int index) const { return pages_[index]; }
    // The picture control of `level`; null until it is made.
    HWND Picture(int level) const;
    // The picture of `level` at the window's scale, drawn the first time it is asked for.
    HBITMAP DevicePicture(int level);
    // Gives a label its text, and its size the text's.
    void SetText(HWND label, const std::wstring& text);
    // Draws one of the glyph buttons (WM_DRAWITEM); false for another control.
    bool DrawButton(const DRAWITEMSTRUCT& item);

private:
    void MakeControls(bool laterPages);
    HWND MakeControl(const window::Control& control, int index, HWND parent);
    HWND MakeOwnControl(std::unique_ptr<ControlData> data, const std::wstring& caption, DWORD style,
                        const window::Rect& r, HWND parent, int id);
    void AddTabs();
    void AddTooltips();
    void FitLabel(HWND label);
    HFONT FontFor(const window::Font& font);
    void PlaceControl(const window::Control& row);

    HINSTANCE instance_;
    ControlHost& host_;
    HWND form_ = nullptr;
    UINT dpi_ = 96;
    bool laterPagesMade_ = false;
    HWND pages_[window::kLevelCount] = {};
    HWND tooltips_ = nullptr;
    std::map<std::string_view, HWND, std::less<>> controls_;
    std::map<HWND, const window::Control*> rows_;
    std::map<HWND, std::unique_ptr<ControlData>> data_;
    std::map<const window::Font*, HFONT> fonts_;
    PicturePixels pictures_[window::kLevelCount];       // as drawn, when first shown
    HBITMAP devicePictures_[window::kLevelCount] = {};  // at dpi_, made when first shown
    std::map<std::string_view, HBITMAP> glyphBitmaps_;  // as drawn, normal and disabled
    std::map<std::string_view, HIMAGELIST> glyphs_;     // at dpi_
    HCURSOR dragCursor_ = nullptr;
};

}  // namespace peri::win32
