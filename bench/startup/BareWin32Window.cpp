// The yardstick for the Windows program's time to window: a plain Win32 window of
// the same size with the same kinds of controls (a tab control, static texts, a
// group box, two radio buttons and two push buttons) and nothing else.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <initializer_list>

namespace {

// Handles only WM_DESTROY: PostQuitMessage makes GetMessageW return 0, so the loop in wWinMain
// ends and the process exits when the window is closed. Every other message gets the default
// handling.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Makes a visible child control of class `kind`, placed in pixels of the parent's client area,
// under the executable's own module.
HWND Child(const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y, int w, int h,
           HWND parent) {
    return CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Must come before the tab control is made, so that WC_TABCONTROLW is registered.
    INITCOMMONCONTROLSEX common{sizeof common, ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = WindowProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = L"BareWindow";
    RegisterClassExW(&form);
    // AdjustWindowRect adds caption and borders, so the client area is 561 by 411, which the
    // controls' coordinates assume (tabs at y 345 to 366).
    RECT outer{0, 0, 561, 411};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&outer, style, FALSE);
    HWND window = CreateWindowExW(0, L"BareWindow", L"Bare", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                  nullptr, instance, nullptr);
    // Each tab is inserted at index 0, so the last name in the list ends up first.
    HWND tabs = Child(WC_TABCONTROLW, L"", TCS_BOTTOM, 0, 345, 561, 21, window);
    for (const wchar_t* name :
         {L"Analfabet", L"Začátečník", L"Pokročilý", L"Expert", L"Superman"}) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(name);
        SendMessageW(tabs, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    Child(L"STATIC", L"Označte prvek", 0, 200, 374, 150, 16, window);
    Child(L"STATIC", L"Hodnocení", 0, 200, 390, 150, 16, window);
    Child(L"BUTTON", L"Informace", BS_GROUPBOX, 8, 368, 185, 41, window);
    Child(L"BUTTON", L"Zevrubná", BS_AUTORADIOBUTTON, 16, 384, 81, 17, window);
    Child(L"BUTTON", L"Podrobná", BS_AUTORADIOBUTTON, 104, 384, 81, 17, window);
    Child(L"BUTTON", L"Další", BS_PUSHBUTTON, 416, 376, 61, 27, window);
    Child(L"BUTTON", L"Véén!", BS_PUSHBUTTON, 488, 376, 61, 27, window);
    // UpdateWindow paints at once, before the message loop starts.
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on error; testing for > 0 ends the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
