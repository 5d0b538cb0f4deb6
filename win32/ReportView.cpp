/*
 * A scrolling child window that shows a ReportSource's paragraphs word-wrapped, with a blank line
 * of the font's height between them, and scrolls by whole paragraphs. Each window's View is
 * allocated at WM_NCCREATE, kept in the window's extra bytes and deleted at WM_NCDESTROY. Layout
 * is built afresh for each paint, scroll or page step, so it measures with the current font and
 * client size. Keys, the wheel and the scroll bar all pass a wanted first paragraph to ScrollTo.
 * ScrollTo clamps that paragraph, repaints and updates the scroll bar, whose units are paragraphs.
 */
#include "win32/ReportView.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace peri::win32 {
namespace {

// DT_NOPREFIX shows '&' literally rather than as an accelerator underline. DT_WORDBREAK wraps
// lines at the view's width.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT | DT_TOP;

struct View {
    std::shared_ptr<const ReportSource> report;
    std::size_t top = 0;  // the first paragraph shown
    HFONT font = nullptr;
    // Keeps the part of a wheel turn below one notch between messages, so small deltas add up.
    int wheel = 0;  // wheel turns not yet scrolled, in WHEEL_DELTA units
};

// Valid only between WM_NCCREATE and WM_NCDESTROY, while the slot holds the View pointer.
View& StateOf(HWND view) { return *reinterpret_cast<View*>(GetWindowLongPtrW(view, 0)); }

std::size_t Count(const View& state) { return state.report ? state.report->Count() : 0; }

int Scaled(HWND view, int pixels) {
    const HDC screen = GetDC(view);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(view, screen);
    // Converts 96-DPI pixels to the screen's vertical DPI: 6 becomes 9 at 144 DPI.
    return MulDiv(pixels, dpi, 96);
}

// The view's text as its lines break: paragraphs apart by an empty line.
std::wstring WholeText(const View& state) {
    std::wstring text;
    for (std::size_t i = 0; i < Count(state); ++i) {
        if (i > 0) {
            text += L"\r\n\r\n";
        }
        for (const wchar_t c : state.report->Paragraph(i)) {
            if (c == L'\n') {
                text += L'\r';
            }
            text += c;
        }
    }
    return text;
}

// Measures and draws paragraphs on a device context with the view's font.
class Layout {
public:
    // Selects the font from WM_SETFONT, or DEFAULT_GUI_FONT when none has been set. The destructor
    // restores the old font and releases the DC, so each Layout must end within the call that made
    // it.
    explicit Layout(HWND view) : view_(view), dc_(GetDC(view)) {
        old_ = SelectObject(dc_, StateOf(view).font != nullptr
                                     ? static_cast<HGDIOBJ>(StateOf(view).font)
                                     : GetStockObject(DEFAULT_GUI_FONT));
        RECT client;
        GetClientRect(view, &client);
        margin_ = Scaled(view, 6);
        // The text area is the client area inset by 6 scaled pixels on every side.
        text_ = {client.left + margin_, client.top + margin_, client.right - margin_,
                 client.bottom - margin_};
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        gap_ = metrics.tmHeight;  // an empty line between paragraphs
    }
    ~Layout() {
        SelectObject(dc_, old_);
        ReleaseDC(view_, dc_);
    }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // The height of a paragraph at the view's width.
    int Height(std::size_t index) const {
        const std::wstring text = StateOf(view_).report->Paragraph(index);
        // The width is kept at least 1 for a view narrower than its margins.
        RECT box{0, 0, std::max<LONG>(text_.right - text_.left, 1), 0};
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &box,
                  kTextFormat | DT_CALCRECT);
        return box.bottom - box.top;
    }

    // How many paragraphs from `top` fit whole in the view, at least one.
    std::size_t FittingFrom(std::size_t top) const {
        const std::size_t count = Count(StateOf(view_));
        std::size_t shown = 0;
        for (int y = text_.top; top + shown < count; ++shown) {
            y += Height(top + shown);
            if (y > text_.bottom && shown > 0) {
                break;
            }
            y += gap_;
        }
        return std::max<std::size_t>(shown, 1);
    }

    // The lowest first paragraph: the one from which the last paragraphs fill the view.
    std::size_t LastTop() const {
        const std::size_t count = Count(StateOf(view_));
        std::size_t top = count;
        for (int height = text_.bottom - text_.top; top > 0;) {
            height -= Height(top - 1);
            if (height < 0) {
                break;
            }
            height -= gap_;
            --top;
        }
        return count == 0 ? 0 : std::min(top, count - 1);
    }

    HDC Dc() const { return dc_; }
    const RECT& TextRect() const { return text_; }
    int Gap() const { return gap_; }

private:
    HWND view_;
    HDC dc_;
    HGDIOBJ old_;
    RECT text_{};
    int margin_ = 0;
    int gap_ = 0;
};

void UpdateScrollBar(HWND view) {
    View& state = StateOf(view);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL keeps the bar visible but disabled when everything fits. An empty report
    // leaves the range, page and position at zero.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    const std::size_t count = Count(state);
    if (count > 0) {
        const Layout layout(view);
        info.nMax = static_cast<int>(std::min<std::size_t>(count - 1, INT_MAX));
        info.nPage = static_cast<UINT>(layout.FittingFrom(state.top));
        info.nPos = static_cast<int>(state.top);
    }
    SetScrollInfo(view, SB_VERT, &info, TRUE);
}

// Takes a long long, so callers can pass top - page or LLONG_MAX without wrapping. The scroll bar
// is always updated because its page can change with the size or font even when top does not.
void ScrollTo(HWND view, long long top) {
    View& state = StateOf(view);
    const long long last = static_cast<long long>(Layout(view).LastTop());
    const auto clamped = static_cast<std::size_t>(std::clamp(top, 0LL, last));
    if (clamped != state.top) {
        state.top = clamped;
        InvalidateRect(view, nullptr, TRUE);
    }
    UpdateScrollBar(view);
}

long long Page(HWND view) {
    return static_cast<long long>(Layout(view).FittingFrom(StateOf(view).top));
}

void Paint(HWND view) {
    PAINTSTRUCT paint;
    BeginPaint(view, &paint);
    RECT client;
    GetClientRect(view, &client);
    // The whole background is painted here, which is why WM_ERASEBKGND does nothing.
    FillRect(paint.hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    const View& state = StateOf(view);
    {
        const Layout layout(view);
        const HDC dc = layout.Dc();
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        RECT line = layout.TextRect();
        // Drawing stops once a paragraph would start at or below the text area's bottom. DrawTextW
        // clips the last paragraph to its box, whose bottom is the text area's bottom.
        for (std::size_t i = state.top; i < Count(state) && line.top < layout.TextRect().bottom;
             ++i) {
            const std::wstring text = state.report->Paragraph(i);
            RECT box = line;
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, kTextFormat);
            line.top += layout.Height(i) + layout.Gap();
        }
    }
    // The focus rectangle is inset 2 scaled pixels. WM_SETFOCUS and WM_KILLFOCUS repaint so that
    // it appears and disappears.
    if (GetFocus() == view) {
        RECT focus = client;
        InflateRect(&focus, -Scaled(view, 2), -Scaled(view, 2));
        DrawFocusRect(paint.hdc, &focus);
    }
    EndPaint(view, &paint);
}

void Copy(HWND view) {
    const std::wstring text = WholeText(StateOf(view));
    if (!OpenClipboard(view)) {
        return;
    }
    EmptyClipboard();
    // The copy includes the terminating null.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* target = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.c_str(), text.c_str() + text.size() + 1, target);
        GlobalUnlock(memory);
        // After a successful SetClipboardData the clipboard owns the memory; otherwise it is freed
        // here.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

LRESULT CALLBACK Procedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongPtrW(view, 0, reinterpret_cast<LONG_PTR>(new View));
            // Breaks to DefWindowProcW so that creation goes on.
            break;
        case WM_NCDESTROY:
            delete &StateOf(view);
            SetWindowLongPtrW(view, 0, 0);
            break;
        case WM_PAINT:
            Paint(view);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_SIZE:
            // A larger view can lower LastTop, so top is clamped again and the scroll page is
            // recomputed.
            ScrollTo(view, static_cast<long long>(StateOf(view).top));
            InvalidateRect(view, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            // The font is only borrowed and is never deleted here. The low word of lParam asks for
            // a redraw.
            StateOf(view).font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam)) {
                InvalidateRect(view, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(StateOf(view).font);
        case WM_GETTEXTLENGTH:
            // Returns the length in characters, without the null.
            return static_cast<LRESULT>(WholeText(StateOf(view)).size());
        case WM_GETTEXT: {
            if (wParam == 0) {
                return 0;
            }
            const std::wstring text = WholeText(StateOf(view));
            // wParam is the buffer size in characters including the null, so at most wParam - 1
            // characters are copied, and that count is returned.
            const std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
            auto* target = reinterpret_cast<wchar_t*>(lParam);
            std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(copied), target);
            target[copied] = L'\0';
            return static_cast<LRESULT>(copied);
        }
        case WM_GETDLGCODE:
            // Asks dialog navigation to pass the arrow keys to this window rather than moving
            // focus.
            return DLGC_WANTARROWS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(view, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(view);
            return 0;
        case WM_VSCROLL: {
            const auto top = static_cast<long long>(StateOf(view).top);
            switch (LOWORD(wParam)) {
                case SB_LINEUP:
                    ScrollTo(view, top - 1);
                    break;
                case SB_LINEDOWN:
                    ScrollTo(view, top + 1);
                    break;
                case SB_PAGEUP:
                    ScrollTo(view, top - Page(view));
                    break;
                case SB_PAGEDOWN:
                    ScrollTo(view, top + Page(view));
                    break;
                case SB_TOP:
                    ScrollTo(view, 0);
                    break;
                case SB_BOTTOM:
                    ScrollTo(view, LLONG_MAX);
                    break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: {
                    SCROLLINFO info{};
                    info.cbSize = sizeof info;
                    info.fMask = SIF_TRACKPOS;
                    GetScrollInfo(view, SB_VERT, &info);
                    // nTrackPos carries the full 32-bit thumb position, which the 16-bit position
                    // in wParam cannot.
                    ScrollTo(view, info.nTrackPos);
                    break;
                }
                default:
                    break;
            }
            return 0;
        }
        case WM_MOUSEWHEEL: {
            View& state = StateOf(view);
            // Two deltas of 60 give no notch and then one. A positive delta scrolls up two
            // paragraphs per notch. Division truncates toward zero, so a negative remainder is
            // kept too.
            state.wheel += GET_WHEEL_DELTA_WPARAM(wParam);
            const int notches = state.wheel / WHEEL_DELTA;
            state.wheel -= notches * WHEEL_DELTA;
            ScrollTo(view, static_cast<long long>(state.top) - 2LL * notches);
            return 0;
        }
        case WM_KEYDOWN: {
            const auto top = static_cast<long long>(StateOf(view).top);
            switch (wParam) {
                case VK_UP:
                    ScrollTo(view, top - 1);
                    return 0;
                case VK_DOWN:
                    ScrollTo(view, top + 1);
                    return 0;
                case VK_PRIOR:
                    ScrollTo(view, top - Page(view));
                    return 0;
                case VK_NEXT:
                    ScrollTo(view, top + Page(view));
                    return 0;
                case VK_HOME:
                    ScrollTo(view, 0);
                    return 0;
                case VK_END:
                    ScrollTo(view, LLONG_MAX);
                    return 0;
                case 'C':
                    // A negative GetKeyState means Ctrl is down. Without Ctrl, 'C' goes on to
                    // DefWindowProcW.
                    if (GetKeyState(VK_CONTROL) < 0) {
                        Copy(view);
                        return 0;
                    }
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return DefWindowProcW(view, message, wParam, lParam);
}

}  // namespace

HWND CreateReportView(HWND parent, int id, HINSTANCE instance) {
    // The class is registered on the first call only, with that call's instance. A failed
    // registration makes every later call return null.
    static const bool registered = [instance] {
        WNDCLASSEXW viewClass{};
        viewClass.cbSize = sizeof viewClass;
        viewClass.lpfnWndProc = &Procedure;
        viewClass.cbWndExtra = sizeof(View*);
        viewClass.hInstance = instance;
        viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        viewClass.lpszClassName = kReportViewClass;
        return RegisterClassExW(&viewClass) != 0;
    }();
    if (!registered) {
        return nullptr;
    }
    // Made with zero size; the parent has to place it.
    return CreateWindowExW(
        0, kReportViewClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL, 0, 0,
        0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

void ShowReport(HWND view, std::shared_ptr<const ReportSource> report, bool atEnd) {
    View& state = StateOf(view);
    state.report = std::move(report);
    // top is reset before ScrollTo, so that the clamp measures the new report. atEnd clamps
    // LLONG_MAX to LastTop, and a null report shows an empty view.
    state.top = 0;
    InvalidateRect(view, nullptr, TRUE);
    ScrollTo(view, atEnd ? LLONG_MAX : 0);
}

}  // namespace peri::win32
