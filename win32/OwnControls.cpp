/*
 * Window class and procedure of the program's own controls: each window gets a ControlData pointer
 * as its creation parameter, paints itself from that data, answers its font and colour queries,
 * and forwards picture presses, focus, screen readers' requests and its children's notifications
 * to the ControlHost named in the data. DataOf, BackgroundOf and the colour helpers serve the main
 * window too.
 */
#include "win32/OwnControls.h"

namespace peri::win32 {
namespace {

// An opaque ExtTextOut with no text fills the rectangle in the background colour without making a
// brush; that colour stays the dc's background colour afterwards.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void PaintControl(HWND control, ControlData& data) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(control, &paint);
    RECT client;
    GetClientRect(control, &client);
    const COLORREF background = BackgroundOf(control);
    // A control with no font keeps the dc's default font, and nothing needs restoring at the end.
    const HGDIOBJ oldFont = data.font != nullptr ? SelectObject(dc, data.font) : nullptr;
    switch (data.kind) {
        case window::ControlKind::Picture: {
            // Filling first gives the background wherever the bitmap is smaller than the control.
            FillSolid(dc, client, background);
            HDC source = CreateCompatibleDC(dc);
            const HGDIOBJ old = SelectObject(source, data.host->DevicePicture(data.level));
            // From the top-left corner, cut off at the control's edges.
            BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
            // The overlays come after the copy, so they lie on top of the picture.
            data.host->DrawOverPicture(dc, data.level);
            break;
        }
        case window::ControlKind::Panel:
            FillSolid(dc, client, background);
            DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
            break;
        case window::ControlKind::Label: {
            FillSolid(dc, client, background);
            SetTextColor(dc, data.text);
            SetBkMode(dc, TRANSPARENT);
            const std::wstring text = WindowText(control);
            // DT_NOPREFIX shows an ampersand as itself rather than underlining the next letter.
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
                      DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
            break;
        }
        case window::ControlKind::GroupFrame: {
            const auto scaled = [&data](int pixels) {
                return MulDiv(pixels, static_cast<int>(data.host->Dpi()), 96);
            };
            FillSolid(dc, client, background);
            const std::wstring text = WindowText(control);
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            RECT frame = client;
            // The etched line runs through the middle of the caption. Example at 144 DPI with text
            // 18 high: the frame's top is at 9, the line is erased from 12 to 12 + width + 6, and
            // the text starts at 15.
            frame.top += size.cy / 2;
            DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
            RECT caption{scaled(8), 0, scaled(8) + size.cx + scaled(4), size.cy};
            FillSolid(dc, caption, background);
            SetTextColor(dc, data.text);
            SetBkMode(dc, TRANSPARENT);
            caption.left += scaled(2);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                      DT_SINGLELINE | DT_LEFT | DT_TOP);
            break;
        }
        default:
            FillSolid(dc, client, background);
            break;
    }
    if (oldFont != nullptr) {
        SelectObject(dc, oldFont);
    }
    EndPaint(control, &paint);
}

LRESULT CALLBACK ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE stores the ControlData pointer passed to CreateWindow; messages that arrive
    // before it, such as WM_GETMINMAXINFO, find no data and go to DefWindowProc.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(control, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    ControlData* data = DataOf(control);
    if (data == nullptr) {
        return DefWindowProcW(control, message, wParam, lParam);
    }
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_PAINT:
            PaintControl(control, *data);
            return 0;
        case WM_SETFONT:
            data->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(data->font);
        case WM_SETCURSOR:
            // Only over the client area; over anything else the class cursor or the system's
            // choice applies.
            if (data->cursor != nullptr && LOWORD(lParam) == HTCLIENT) {
                SetCursor(data->cursor);
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
            // The press goes no further than here, for a picture or any other kind of control.
            if (data->kind == window::ControlKind::Picture) {
                data->host->PicturePressed(data->level, message, lParam);
            }
            return message == WM_XBUTTONDOWN;  // a press on a picture does not move the focus
        case WM_SETFOCUS:
            if (data->kind == window::ControlKind::Picture) {
                data->host->PictureFocused(control);
            }
            break;
        case WM_GETOBJECT:
            if (const LRESULT object = data->host->AccessibleObject(control, wParam, lParam);
                object > 0) {
                return object;
            }
            break;
        case kGetBackgroundMessage:
            return static_cast<LRESULT>(BackgroundOf(control));
        case kGetTextColourMessage:
            return static_cast<LRESULT>(data->text);
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // These come from native children, such as buttons or the tab strip, lying inside one
            // of our controls; the host answers for their parent.
            return data->host->HandleMessage(control, message, wParam, lParam);
        default:
            break;
    }
    return DefWindowProcW(control, message, wParam, lParam);
}

}  // namespace

void RegisterControlClass(HINSTANCE instance) {
    WNDCLASSEXW control{};
    control.cbSize = sizeof control;
    control.lpfnWndProc = ControlProc;
    control.hInstance = instance;
    control.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // No background brush: WM_ERASEBKGND is answered without erasing, and every kind of control
    // fills its whole client area in WM_PAINT.
    control.lpszClassName = kControlClass;
    RegisterClassExW(&control);
}

ControlData* DataOf(HWND control) {
    wchar_t name[16] = {};
    // Only windows of our class keep a ControlData in GWLP_USERDATA, so the class name is checked
    // before that value is read; other windows give null.
    GetClassNameW(control, name, 16);
    return std::wstring_view(name) == kControlClass
               ? reinterpret_cast<ControlData*>(GetWindowLongPtrW(control, GWLP_USERDATA))
               : nullptr;
}

COLORREF BackgroundOf(HWND control) {
    // Walks up from the control itself: the first of our windows with its own background decides,
    // and a chain with none ends in the form's background.
    for (HWND w = control; w != nullptr; w = GetParent(w)) {
        if (const ControlData* data = DataOf(w); data != nullptr && data->ownBackground) {
            return data->background;
        }
        if (GetParent(w) == nullptr) {
            break;
        }
    }
    return ColourRef(window::kForm.background);
}

COLORREF ColourRef(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

COLORREF ColourRef(window::Colour colour) {
    switch (colour) {
        // System colours follow the user's colour scheme; Black and Parent fall through to their
        // fixed RGB values.
        case window::Colour::ButtonFace:
            return GetSysColor(COLOR_BTNFACE);
        case window::Colour::WindowText:
            return GetSysColor(COLOR_WINDOWTEXT);
        case window::Colour::Black:
        case window::Colour::Parent:
            break;
    }
    return ColourRef(window::RgbOf(colour));
}

std::wstring WindowText(HWND window) {
    // One more character for the terminating null that GetWindowTextW writes; the string is then
    // cut to the count it copied, which can be fewer than the length first reported.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace peri::win32
