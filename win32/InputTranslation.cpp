/*
 * Turns raw Windows input into the controller's calls: key-down messages into KeyPress values with
 * the modifier state of that message, BN_CLICKED into a click of a named control, and mouse
 * presses on a picture or the tab strip into picture pixels or a tab index together with the
 * button that made them.
 */
#include "win32/InputTranslation.h"

#include <commctrl.h>
#include <windowsx.h>

#include <utility>

#include "win32/Scale.h"

namespace peri::win32 {

bool HandOnKey(window::Controller& controller, const MSG& message, std::string_view focused) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return false;
    }
    using window::Key;
    static constexpr std::pair<WPARAM, Key> kKeys[] = {
        {VK_TAB, Key::Tab},   {VK_RETURN, Key::Enter}, {VK_SPACE, Key::Space},
        {VK_LEFT, Key::Left}, {VK_RIGHT, Key::Right},  {VK_UP, Key::Up},
        {VK_DOWN, Key::Down}, {VK_HOME, Key::Home},    {VK_END, Key::End},
        {VK_APPS, Key::Menu}, {VK_F10, Key::F10},
    };
    // A key in neither the table nor A to Z keeps the KeyPress's default key and still goes to the
    // controller with its modifiers.
    window::KeyPress press;
    for (const auto& [virtualKey, key] : kKeys) {
        if (message.wParam == virtualKey) {
            press.key = key;
        }
    }
    // The virtual key of a letter is the letter, whatever Shift or Alt make of it.
    if (message.wParam >= 'A' && message.wParam <= 'Z') {
        press.key = Key::Letter;
        press.letter = static_cast<char>(message.wParam);
    }
    // GetKeyState's high bit, which makes the SHORT negative, means the key was down when this
    // message was made, not at the moment of the call.
    press.shift = GetKeyState(VK_SHIFT) < 0;
    press.control = GetKeyState(VK_CONTROL) < 0;
    press.alt = GetKeyState(VK_MENU) < 0;
    const window::KeyOutcome outcome = controller.PressKey(press, focused);
    // Toolkit and SystemMenu return false so the message goes on through TranslateMessage and
    // DispatchMessage to the control and DefWindowProc.
    return outcome != window::KeyOutcome::Toolkit && outcome != window::KeyOutcome::SystemMenu;
}

bool HandOnClick(window::Controller& controller, WPARAM wParam, std::string_view sender) {
    // A click from a control the window has no name for is left to Windows.
    if (HIWORD(wParam) != BN_CLICKED || sender.empty()) {
        return false;
    }
    controller.Click(sender);
    return true;
}

std::optional<window::PointerButton> PressedButton(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        // A double click counts as another press of the same button, so the controller sees every
        // press.
        case WM_LBUTTONDBLCLK:
            return window::PointerButton::Left;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return window::PointerButton::Right;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return window::PointerButton::Middle;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
            return window::PointerButton::Other;
        default:
            return std::nullopt;
    }
}

void HandOnPicturePress(window::Controller& controller, int level, UINT message, LPARAM point,
                        UINT dpi) {
    if (const std::optional<window::PointerButton> button = PressedButton(message)) {
        // GET_X_LPARAM and GET_Y_LPARAM read the packed coordinates as signed device pixels of the
        // control before they become picture pixels.
        controller.PressPicture(level, PicturePixel(GET_X_LPARAM(point), dpi),
                                PicturePixel(GET_Y_LPARAM(point), dpi), *button);
    }
}

void HandOnTabPress(window::Controller& controller, HWND strip, UINT message, LPARAM point) {
    const std::optional<window::PointerButton> button = PressedButton(message);
    if (!button) {
        return;
    }
    TCHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    // TabCtrl_HitTest gives -1 when the point lies on no tab, such as the empty end of the strip,
    // and then the press is dropped.
    if (const int tab = TabCtrl_HitTest(strip, &hit); tab >= 0) {
        controller.PressTab(tab, *button);
    }
}

}  // namespace peri::win32
