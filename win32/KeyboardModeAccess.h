// What the keyboard mode (window/KeyboardMode.h) adds to the window, as the
// controller asks it (window::KeyboardModeView): the cursor's frame over the current
// picture, and what screen readers hear through Active Accessibility
// (win32/Accessible.h): the cell under the cursor as the focused item, and each
// announcement on a live region.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "win32/Accessible.h"
#include "win32/WindowControls.h"
#include "window/Controller.h"

namespace peri::win32 {

class KeyboardModeAccess final : public window::KeyboardModeView {
public:
    // Uses COM on this thread while it lives, for the objects that screen readers hold.
    explicit KeyboardModeAccess(WindowControls& controls);
    ~KeyboardModeAccess();
    KeyboardModeAccess(const KeyboardModeAccess&) = delete;
    KeyboardModeAccess& operator=(const KeyboardModeAccess&) = delete;

    // Makes the live region, once the window's controls are made.
    void MakeAnnouncementLine();
    // The pictures are now drawn at `dpi`.
    void SetDpi(UINT dpi) { state_->dpi = dpi; }

    void DrawCursor(HDC dc, int level) const;
    // WM_GETOBJECT of a control: its accessible object, or 0 for the system's own.
    LRESULT AccessibleObject(HWND control, WPARAM wParam, LPARAM lParam);
    // A picture got the focus: a screen reader hears the cell under the cursor.
    void PictureFocused(HWND picture);

    // window::KeyboardModeView
    void ShowCursor(int level, const window::Rect& cell, const std::string& said) override;
    void Announce(const std::string& text) override;

private:
    void InvalidateCursor();

    WindowControls& controls_;
    // Shared with the objects that screen readers hold.
    std::shared_ptr<KeyboardModeState> state_ = std::make_shared<KeyboardModeState>();
    bool comStarted_ = false;
    HWND announcementLine_ = nullptr;
};

}  // namespace peri::win32
