// The edge between Windows' input and the controller: keys, mouse buttons and
// button clicks as Windows reports them, turned into window::Controller's events and
// handed on. What an input means is the controller's; nothing here decides it.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "window/Controller.h"

namespace peri::win32 {

// Hands on a key that goes down (WM_KEYDOWN, WM_SYSKEYDOWN) while `focused` has the
// focus. True when Windows is not to see the key: it does only when the controller
// leaves the key to the toolkit, or to the system menu, which opens from the
// Alt+Space that goes on to DefWindowProc. Any other message is Windows' own.
bool HandOnKey(window::Controller& controller, const MSG& message, std::string_view focused);

// Hands on WM_COMMAND when it is a button's click (BN_CLICKED) of the control
// `sender`; true when it was.
bool HandOnClick(window::Controller& controller, WPARAM wParam, std::string_view sender);

// The button of a press that Windows reports, or nothing for any other message.
std::optional<window::PointerButton> PressedButton(UINT message);

// Hands on a press (`message`, at `point` of the control) on the picture of `level`,
// laid out at `dpi`: the press names the picture pixel under the device pixel.
void HandOnPicturePress(window::Controller& controller, int level, UINT message, LPARAM point,
                        UINT dpi);

// Hands on a press on the tab strip at `point` of it, when one lies on a tab: the
// strip never sees it, and changes its tab only when the controller says so.
void HandOnTabPress(window::Controller& controller, HWND strip, UINT message, LPARAM point);

}  // namespace peri::win32
