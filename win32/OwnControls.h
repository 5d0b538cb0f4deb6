// The controls that the program draws itself: panels, labels, pictures, the pages
// and the group frame. Each keeps its ControlData; its window procedure paints it
// from that and passes on to the window it lies in (its ControlHost) what is the
// window's: presses on a picture, the focus, screen readers' requests, and what its
// children report to their parent (button clicks, drawing, the tab strip's changes).
#pragma once

#include <windows.h>

#include <string>

#include "window/MainWindow.h"

namespace peri::win32 {

inline constexpr wchar_t kControlClass[] = L"PeriControl";

// Private messages that every control of ours answers, for tests and tools that
// look at the window from outside: the colour its background shows and the colour
// of its text, as COLORREF.
inline constexpr UINT kGetBackgroundMessage = WM_APP + 1;
inline constexpr UINT kGetTextColourMessage = WM_APP + 2;

// What the controls ask of the window they lie in.
class ControlHost {
public:
    // The DPI the window is laid out for.
    virtual UINT Dpi() const = 0;
    // The picture of a level at the window's scale, as large as its control.
    virtual HBITMAP DevicePicture(int level) = 0;
    // Draws what lies over the picture of `level` (the keyboard mode's cursor).
    virtual void DrawOverPicture(HDC dc, int level) = 0;
    // A press (`message` at `point` of the control) on the picture of `level`.
    virtual void PicturePressed(int level, UINT message, LPARAM point) = 0;
    // A press (`message` at `point` of it) on the tab strip, which never sees it.
    virtual void TabStripPressed(HWND strip, UINT message, LPARAM point) = 0;
    virtual void PictureFocused(HWND picture) = 0;
    // WM_GETOBJECT of a control: its accessible object, or 0 for the system's own.
    virtual LRESULT AccessibleObject(HWND control, WPARAM wParam, LPARAM lParam) = 0;
    // What a control's children report to their parent.
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~ControlHost() = default;
};

// What one of our controls keeps.
struct ControlData {
    window::ControlKind kind{};
    ControlHost* host = nullptr;
    bool ownBackground = false;  // else the parent's colour shows
    COLORREF background = 0;
    COLORREF text = 0;
    HFONT font = nullptr;
    HCURSOR cursor = nullptr;
    int level = 0;
};

// Registers the class of our controls; a second registration fails harmlessly.
void RegisterControlClass(HINSTANCE instance);

// The data of one of our controls, made with it as its creation parameter; null for
// any other window.
ControlData* DataOf(HWND control);

// The colour a control's background shows: its own, or that of the nearest parent
// with one, or the window's.
COLORREF BackgroundOf(HWND control);

COLORREF ColourRef(Rgb rgb);
// Roles take the system's colours, as every Windows program's do.
COLORREF ColourRef(window::Colour colour);

std::wstring WindowText(HWND window);

}  // namespace peri::win32
