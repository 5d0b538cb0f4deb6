/*
 * The main window: TPeriMainForm registers its class, makes the window with itself as the creation
 * parameter so that FormProc routes every message to HandleMessage, lays it out at its monitor's
 * DPI or the projector's and builds its controls, then lets window::Controller drive it. It
 * answers what the controls ask of the window, passing presses, focus and screen readers' requests
 * on to the controller and to the optional keyboard mode and practice marks, and it carries out
 * the controller's requests for text, colours, pages, focus and messages. Construction makes the
 * window and runs controller_.Create; Show puts it on the screen; RunMessageLoop offers each key
 * to the controller before Windows sees it.
 */
#include "win32/Perimain.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "win32/InputTranslation.h"
#include "win32/Resources.h"
#include "win32/Scale.h"
#include "win32/Text.h"
#include "win32/WindowPlacement.h"
#include "window/KeyboardMode.h"

namespace peri::win32 {
namespace {

// Fixed in size: no sizing frame, no maximise button.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages before WM_NCCREATE, such as WM_GETMINMAXINFO, find no form stored and get
    // DefWindowProc's answer.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<TPeriMainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form != nullptr ? form->HandleMessage(window, message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

void RegisterFormClass(HINSTANCE instance, HICON icon, HICON smallIcon) {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormProc;
    form.hInstance = instance;
    form.hIcon = icon;
    form.hIconSm = smallIcon;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system's button face, the same colour the window reports for kGetBackgroundMessage.
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = kMainWindowClass;
    RegisterClassExW(&form);  // fails harmlessly when a second form registers again
}

// The nearest monitor, so a window lying off every screen still gets one.
HMONITOR MonitorOf(HWND window) { return MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST); }

}  // namespace

// A static data member needs its one definition outside the class.
const SystemDayClock TPeriMainForm::systemClock_;

TPeriMainForm::TPeriMainForm(HINSTANCE instance, std::string dataFilePath, const DayClock& clock,
                             FormOptions options, Chance* chance)
    : instance_(instance),
      options_(options),
      icon_(LoadIconW(instance_, PERI_RESOURCE_ICON)),
      smallIcon_(static_cast<HICON>(LoadImageW(instance_, PERI_RESOURCE_ICON, IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0))),
      controls_(instance, *this),
      keyboardMode_(options.keyboardMode ? std::make_unique<KeyboardModeAccess>(controls_)
                                         : nullptr),
      practiceMode_(options.practiceMode ? std::make_unique<PracticeMarks>(controls_) : nullptr),
      controller_(*this, clock, std::move(dataFilePath), keyboardMode_.get(),
                  window::FocusChainEnds::GoRound, practiceMode_.get(), chance, options.round,
                  &roundCaption_) {
    // The class must exist before MakeWindow creates the window, and the controller is created
    // last, once the window and its controls are in place.
    RegisterFormClass(instance_, icon_, smallIcon_);
    MakeWindow();
    controller_.Create();
}

TPeriMainForm::~TPeriMainForm() {
    if (form_ != nullptr && IsWindow(form_)) {
        DestroyWindow(form_);
    }
    // icon_ comes from LoadIconW and is shared, so it is not destroyed; smallIcon_ comes from
    // LoadImageW without LR_SHARED and must be.
    DestroyIcon(smallIcon_);
}

void TPeriMainForm::MakeWindow() {
    // Made at a scale of 1 where Windows puts a new window; laid out at its monitor's
    // scale once everything is there.
    const SIZE outer = OuterSize(96, 96);
    const std::string_view caption =
        keyboardMode_ ? window::kKeyboardModeCaption : window::kForm.caption;
    // The caption tells the keyboard mode from the ordinary one; `this` goes as the creation
    // parameter that FormProc stores.
    form_ = CreateWindowExW(0, kMainWindowClass, Wide(caption).c_str(), kFormStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance_, this);
    if (form_ == nullptr) {
        throw std::runtime_error("the main window cannot be made");
    }
    if (practiceMode_) {
        practiceMode_->SetForm(form_);
    }
    const UINT dpi = LayoutDpi(MonitorOf(form_), DpiOf(form_));
    if (keyboardMode_) {
        // The cursor's frame is then drawn at the same DPI as the pictures the controls are made
        // for.
        keyboardMode_->SetDpi(dpi);
    }
    controls_.Make(form_, dpi);
    if (keyboardMode_) {
        keyboardMode_->MakeAnnouncementLine();
    }
    RECT placed{};
    GetWindowRect(form_, &placed);
    // Resizes the window from its scale-1 size to that of the DPI, keeping the top-left corner
    // Windows chose.
    Frame(placed.left, placed.top);
}

UINT TPeriMainForm::LayoutDpi(HMONITOR monitor, UINT monitorDpi) const {
    // With a projector the DPI comes from ProjectorDpi for the monitor, and the monitor's own DPI
    // is ignored.
    return options_.projector ? ProjectorDpi(monitor) : monitorDpi;
}

void TPeriMainForm::LayOut(UINT dpi) {
    if (keyboardMode_) {
        keyboardMode_->SetDpi(dpi);
    }
    // The same order as in MakeWindow: the cursor's DPI first, then the controls'.
    controls_.ApplyDpi(dpi);
}

SIZE TPeriMainForm::OuterSize(UINT dpi, UINT frameDpi) const {
    // The description's client size scaled to `dpi`, with the borders and caption of kFormStyle at
    // `frameDpi` added by OuterSizeFor.
    return OuterSizeFor(
        kFormStyle,
        {Scaled(window::kForm.clientWidth, dpi), Scaled(window::kForm.clientHeight, dpi)},
        frameDpi);
}

void TPeriMainForm::Frame(int left, int top) {
    // The frame is the system's, at its monitor's scale; at a projector's scale only
    // the client area is the window's own.
    outerSize_ = OuterSize(Dpi(), options_.projector ? DpiOf(form_) : Dpi());
    SetWindowPos(form_, nullptr, left, top, outerSize_.cx, outerSize_.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Should the frame come out other than computed, the client area decides.
    RECT client{};
    GetClientRect(form_, &client);
    // Example: a client area 4 pixels narrower than wanted makes the outer width 4 larger, and the
    // second SetWindowPos keeps the position and applies only the corrected size.
    const int wider = Scaled(window::kForm.clientWidth, Dpi()) - client.right;
    const int taller = Scaled(window::kForm.clientHeight, Dpi()) - client.bottom;
    if (wider != 0 || taller != 0) {
        outerSize_.cx += wider;
        outerSize_.cy += taller;
        SetWindowPos(form_, nullptr, 0, 0, outerSize_.cx, outerSize_.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TPeriMainForm::Show() {
    // Runs once; later calls, or a call once the window is gone, do nothing.
    if (shown_ || form_ == nullptr) {
        return;
    }
    shown_ = true;
    if (options_.round) {
        controls_.MakeTheRest();  // a round's level may be on a later page, seen at once
    }
    controller_.Show();
    RECT outer;
    GetWindowRect(form_, &outer);
    // Centred on its monitor at its current outer size.
    const POINT at =
        CentredOn(MonitorOf(form_), {outer.right - outer.left, outer.bottom - outer.top});
    SetWindowPos(form_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(form_, SW_SHOW);
    // UpdateWindow paints at once, before the remaining controls are made.
    UpdateWindow(form_);
    controls_.MakeTheRest();
    if (focus_ != nullptr) {
        // The focus the controller asked for while the window was hidden takes effect now.
        SetFocus(focus_);
    }
}

bool TPeriMainForm::PreTranslateMessage(const MSG& message) {
    // Messages for other windows, such as a message box, reach Windows untouched.
    if (form_ == nullptr || (message.hwnd != form_ && !IsChild(form_, message.hwnd))) {
        return false;
    }
    // The name of the focused control tells the controller where the key was pressed.
    return HandOnKey(controller_, message, controls_.NameOf(GetFocus()));
}

// ---------------------------------------------------------------------------
// What the controls report

void TPeriMainForm::DrawOverPicture(HDC dc, int level) {
    // In this order the mark lies over the cursor and the cursor over the target.
    if (practiceMode_) {
        practiceMode_->DrawTarget(dc, level);
    }
    if (keyboardMode_) {
        keyboardMode_->DrawCursor(dc, level);
    }
    if (practiceMode_) {
        practiceMode_->DrawMark(dc, level);
    }
}

void TPeriMainForm::PicturePressed(int level, UINT message, LPARAM point) {
    // The device coordinates of the press become picture pixels at the window's DPI.
    HandOnPicturePress(controller_, level, message, point, Dpi());
}

void TPeriMainForm::TabStripPressed(HWND strip, UINT message, LPARAM point) {
    HandOnTabPress(controller_, strip, message, point);
}

void TPeriMainForm::PictureFocused(HWND picture) {
    if (keyboardMode_) {
        keyboardMode_->PictureFocused(picture);
    }
}

LRESULT TPeriMainForm::AccessibleObject(HWND control, WPARAM wParam, LPARAM lParam) {
    return keyboardMode_ ? keyboardMode_->AccessibleObject(control, wParam, lParam) : 0;
}

// ---------------------------------------------------------------------------
// What the controller asks of the window

void TPeriMainForm::SetText(std::string_view control, const std::string& text) {
    controls_.SetText(controls_.Named(control), Wide(text));
}

void TPeriMainForm::SetBackground(std::string_view control, Rgb colour) {
    HWND target = controls_.Named(control);
    if (ControlData* data = DataOf(target); data != nullptr) {
        // Once set, the control's own colour also shows through those of its children that have
        // none, so all of them are redrawn.
        data->ownBackground = true;
        data->background = ColourRef(colour);
        RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

void TPeriMainForm::SetTextColour(std::string_view control, Rgb colour) {
    HWND target = controls_.Named(control);
    if (ControlData* data = DataOf(target); data != nullptr) {
        data->text = ColourRef(colour);
        // FALSE: PaintControl fills the whole control, so no erase is needed.
        InvalidateRect(target, nullptr, FALSE);
    }
}

void TPeriMainForm::SetCurrentTab(int index) {
    TabCtrl_SetCurSel(controls_.Named(window::kTabStrip), index);
}

void TPeriMainForm::ShowPage(int index) {
    // An index out of range, or the page already showing, changes nothing.
    if (index < 0 || index >= window::kLevelCount || IsWindowVisible(controls_.Page(index))) {
        return;
    }
    // Never two pages at once: the one showing goes first.
    for (int other = 0; other < window::kLevelCount; ++other) {
        if (other != index) {
            ShowWindow(controls_.Page(other), SW_HIDE);
        }
    }
    ShowWindow(controls_.Page(index), SW_SHOW);
}

// A hidden window takes no focus: Show gives it once the window is on the screen.
void TPeriMainForm::Focus(std::string_view control) {
    focus_ = controls_.Named(control);
    if (IsWindowVisible(form_)) {
        SetFocus(focus_);
    }
}

void TPeriMainForm::Check(std::string_view radio) {
    // Only these two radio buttons; a name that is neither unchecks both.
    for (const std::string_view button : {window::kBriefChoice, window::kDetailedChoice}) {
        SendMessageW(controls_.Named(button), BM_SETCHECK,
                     button == radio ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// The message box of the system, modal to the window: one OK button, no icon; a
// CR starts a new line.
void TPeriMainForm::ShowMessage(const std::string& title, const std::vector<std::string>& lines) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Example: the lines "a" and "b" become "a\rb".
        text += (i > 0 ? L"\r" : L"") + Wide(lines[i]);
    }
    MessageBoxW(form_, text.c_str(), Wide(title).c_str(), MB_OK);
}

void TPeriMainForm::ShowError(const std::string& title, const std::string& text) {
    MessageBoxW(form_, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONSTOP);
}

void TPeriMainForm::Close() {
    if (form_ != nullptr) {
        // DefWindowProc answers WM_CLOSE by destroying the window, and its WM_DESTROY ends the
        // message loop.
        SendMessageW(form_, WM_CLOSE, 0, 0);
    }
}

// ---------------------------------------------------------------------------

LRESULT TPeriMainForm::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This first switch serves the form and our controls alike, which hand these child
    // notifications on with their own handle as `window`.
    switch (message) {
        case WM_COMMAND:
            if (HandOnClick(controller_, wParam,
                            controls_.NameOf(reinterpret_cast<HWND>(lParam)))) {
                return 0;
            }
            break;
        case WM_NOTIFY: {
            // Whatever the native strip might still try, it never changes its tab itself.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == TCN_SELCHANGING &&
                controls_.NameOf(header->hwndFrom) == window::kTabStrip) {
                // TRUE on TCN_SELCHANGING forbids the change, so the strip's tab moves only
                // through SetCurrentTab.
                return TRUE;
            }
            break;
        }
        case WM_DRAWITEM:
            // Buttons that DrawButton does not draw go on to DefWindowProc.
            if (controls_.DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) {
                return TRUE;
            }
            break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            // The radio buttons: on the window's face, in the window's text colour.
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            // A system colour brush belongs to the system and is never deleted.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        default:
            break;
    }
    // Everything past here is the form's own; a control's other messages get the default answer.
    if (window != form_) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                // On deactivation the focused child is remembered; on activation it gets the focus
                // back, and returning 0 keeps DefWindowProc from giving the focus to the form
                // itself.
                if (HWND focus = GetFocus(); focus != nullptr && IsChild(form_, focus)) {
                    focus_ = focus;
                }
            } else if (focus_ != nullptr) {
                SetFocus(focus_);
            }
            return 0;
        case kGetBackgroundMessage:
            return static_cast<LRESULT>(GetSysColor(COLOR_BTNFACE));
        case WM_TIMER:
            // Only the practice mode's timer reaches the controller; any other timer goes to
            // DefWindowProc.
            if (practiceMode_ && practiceMode_->Elapsed(wParam)) {
                controller_.TimerElapsed();
                return 0;
            }
            break;
        case kGetTargetMessage:
            return practiceMode_ ? practiceMode_->TargetElement() : 0;
        case kGetTimerMessage:
            return practiceMode_ ? practiceMode_->TimerMilliseconds() : 0;
        case WM_GETMINMAXINFO: {
            // Windows keeps a window within the size of the screen unless told
            // otherwise; at a large scale on a small screen the window keeps its size
            // and the screen shows what it can, as at any other scale.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, outerSize_.cx);
            limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, outerSize_.cy);
            return 0;
        }
        case kGetDpiScaledSizeMessage:
            // The size Windows is to suggest at a new scale: the client area of the
            // description at that scale, with the frame at that scale. A projector's
            // scale is the new monitor's, which Windows does not tell here.
            if (!options_.projector) {
                // The new DPI comes in wParam, and the SIZE that lParam points to takes the
                // answer; TRUE tells Windows to use it.
                const UINT dpi = static_cast<UINT>(wParam);
                *reinterpret_cast<SIZE*>(lParam) = OuterSize(dpi, dpi);
                return TRUE;
            }
            // With a projector Windows' own suggestion stands, and kDpiChangedMessage then sets
            // the size.
            break;
        case kDpiChangedMessage: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            // LOWORD(wParam) is the new DPI along x; a projector's DPI comes from the monitor
            // under the suggested rectangle, and Frame takes only that rectangle's top-left
            // corner, computing the size itself.
            LayOut(LayoutDpi(MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST), LOWORD(wParam)));
            Frame(suggested->left, suggested->top);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            // From here on the handle is gone: the destructor, Show, Close and PreTranslateMessage
            // see null and do nothing.
            form_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int RunMessageLoop(TPeriMainForm& form) {
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on failure, and either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A key the controller takes is never translated or dispatched, so the focused control
        // never sees it.
        if (form.PreTranslateMessage(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // After WM_QUIT, wParam holds the exit code given to PostQuitMessage, 0 from WM_DESTROY here.
    return static_cast<int>(message.wParam);
}

}  // namespace peri::win32
