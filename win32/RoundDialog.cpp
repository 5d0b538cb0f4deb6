/*
 * Shows the class-round window as a plain top-level window with dialog-style keys. The constructor
 * registers the class, sizes the window for the screen's DPI, centres it in the work area and
 * creates the controls of both choices; Run then pumps the thread's messages through
 * IsDialogMessageW until the window is destroyed. The static Procedure reaches the object through
 * the window's user data, set at WM_NCCREATE from the creation parameter and cleared at
 * WM_DESTROY. StartRound stores a round in started_ and closes the window only when
 * window::EnterRound reads one from the typed code.
 */
#include "win32/RoundDialog.h"

#include <array>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "win32/Resources.h"
#include "win32/Text.h"
#include "window/RoundDialog.h"

namespace peri::win32 {
namespace {

constexpr wchar_t kDialogClass[] = L"PeriRoundDialog";
// A caption and a system menu but no sizing border, so the window keeps its scaled client size.
constexpr DWORD kDialogStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// The client size at 96 DPI, scaled in the constructor.
constexpr int kClientWidth = 440;
constexpr int kClientHeight = 320;

// The controls of each choice, shown only while it is chosen.
constexpr std::array kMakeControls = {RoundDialog::kLevelLabelId, RoundDialog::kLevelListId,
                                      RoundDialog::kCountLabelId, RoundDialog::kCountListId,
                                      RoundDialog::kMakeButtonId, RoundDialog::kMadeCodeId,
                                      RoundDialog::kMadeLineId,   RoundDialog::kMadeHintId};
constexpr std::array kEnterControls = {RoundDialog::kCodeLabelId, RoundDialog::kCodeFieldId,
                                       RoundDialog::kStartButtonId, RoundDialog::kProblemId};

// The buffer has room for the terminator and is cut to the characters copied.
std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

RoundDialog::RoundDialog(HINSTANCE instance, std::string_view typed, std::string_view problem) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &RoundDialog::Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, PERI_RESOURCE_ICON);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kDialogClass;
    RegisterClassExW(&windowClass);  // fails harmlessly when a second window registers again

    // The DPI is the screen's, read once; the fonts and every control are laid out for it.
    const HDC screen = GetDC(nullptr);
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The rectangle is grown by the frame, so the client area itself comes out at 440 x 320
    // scaled, 660 x 480 at 144 DPI.
    RECT outer{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustWindowRectEx(&outer, kDialogStyle, FALSE, 0);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred in the work area; `this` travels as the creation parameter that Procedure takes at
    // WM_NCCREATE, so window_ is set before CreateWindowExW returns.
    window_ =
        CreateWindowExW(WS_EX_CONTROLPARENT, kDialogClass, Wide(window::kRoundDialogTitle).c_str(),
                        kDialogStyle, work.left + (work.right - work.left - width) / 2,
                        work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                        nullptr, instance, this);
    if (window_ == nullptr) {
        throw std::runtime_error("the round's window cannot be made");
    }
    // The controls are made only now that window_ holds the handle that Make makes them children
    // of.
    MakeControls(typed, problem);
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
}

RoundDialog::~RoundDialog() {
    // The window may already be gone, destroyed by Esc, the close box or a started round; IsWindow
    // keeps it from being destroyed twice.
    if (window_ != nullptr && IsWindow(window_)) {
        DestroyWindow(window_);
    }
    DeleteObject(font_);
    DeleteObject(codeFont_);
}

std::optional<RoundCode> RoundDialog::Run() {
    MSG message;
    // The loop ends once the window is destroyed, or when GetMessageW returns 0 for WM_QUIT or -1
    // on failure.
    while (IsWindow(window_) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        // IsDialogMessageW gives the window Tab, the arrow keys between the radio buttons, Enter
        // through DM_GETDEFID and Esc as IDCANCEL; a message it handles is not dispatched again.
        if (!IsDialogMessageW(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return started_;
}

LRESULT CALLBACK RoundDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages before WM_NCCREATE find no object in the user data and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<RoundDialog*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<RoundDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->Handle(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT RoundDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case DM_GETDEFID:
            // Enter presses the button of the choice that shows.
            return MAKELRESULT(make_ ? kMakeButtonId : kStartButtonId, DC_HASDEFID);
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kMakeChoiceId:
                case kEnterChoiceId:
                    Choose(LOWORD(wParam) == kMakeChoiceId);
                    return 0;
                case kMakeButtonId:
                    MakeRound();
                    return 0;
                case kStartButtonId:
                    StartRound();
                    return 0;
                case IDCANCEL:  // Esc, as in a dialog
                    DestroyWindow(window_);
                    return 0;
                default:
                    break;
            }
            break;
        // The close box destroys the window as Esc does, leaving started_ as it is.
        case WM_CLOSE:
            DestroyWindow(window_);
            return 0;
        // Once the user data is cleared, the messages that still arrive go to DefWindowProcW
        // instead of Handle.
        case WM_DESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// The rectangle holds left, top, width and height at 96 DPI, so at.right and at.bottom are passed
// as width and height, all four scaled.
HWND RoundDialog::Make(const wchar_t* kind, std::string_view text, DWORD style, int id, RECT at,
                       HFONT font) {
    const HINSTANCE instance =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    const HWND control =
        CreateWindowExW(0, kind, Wide(text).c_str(), WS_CHILD | style, Scale(at.left),
                        Scale(at.top), Scale(at.right), Scale(at.bottom), window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

void RoundDialog::MakeControls(std::string_view typed, std::string_view problem) {
    // The face is the system's message font at 10 points for the screen's DPI: at 96 DPI,
    // -MulDiv(10, 96, 72) gives an lfHeight of -13 pixels.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    face.lfHeight = -MulDiv(10, dpi_, 72);
    font_ = CreateFontIndirectW(&face);
    // The code is read from the back of a classroom.
    face.lfHeight = -Scale(72);
    face.lfWeight = FW_BOLD;
    codeFont_ = CreateFontIndirectW(&face);

    // Controls made without kShown start hidden; Choose, at the end, shows the chosen side's.
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kStop = WS_TABSTOP;
    // Rectangles as left, top, width, height at 96 DPI.
    Make(L"BUTTON", window::kMakeRoundChoice, kShown | kStop | WS_GROUP | BS_AUTORADIOBUTTON,
         kMakeChoiceId, {12, 10, 416, 22}, font_);
    // Only the first radio button carries WS_GROUP and a tab stop, so both buttons form one group
    // that the arrow keys move through.
    Make(L"BUTTON", window::kEnterRoundChoice, kShown | BS_AUTORADIOBUTTON, kEnterChoiceId,
         {12, 34, 416, 22}, font_);

    Make(L"STATIC", window::kRoundLevelLabel, WS_GROUP | SS_LEFT, kLevelLabelId, {12, 74, 100, 20},
         font_);
    const HWND levels = Make(L"COMBOBOX", "", kStop | WS_VSCROLL | CBS_DROPDOWNLIST, kLevelListId,
                             {116, 70, 200, 200}, font_);
    // Level n lies at list index n - 1, which MakeRound undoes by adding 1.
    for (int level = 1; level <= kRoundLevels; ++level) {
        SendMessageW(levels, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Wide(window::RoundLevelChoice(level)).c_str()));
    }
    SendMessageW(levels, CB_SETCURSEL, window::kFirstRoundLevel - 1, 0);
    Make(L"STATIC", window::kRoundCountLabel, WS_GROUP | SS_LEFT, kCountLabelId, {12, 106, 100, 20},
         font_);
    const HWND counts = Make(L"COMBOBOX", "", kStop | WS_VSCROLL | CBS_DROPDOWNLIST, kCountListId,
                             {116, 102, 80, 200}, font_);
    // The list holds kRoundQuestionCounts index for index, so the index that MakeRound reads picks
    // the same entry.
    for (std::size_t i = 0; i < kRoundQuestionCounts.size(); ++i) {
        SendMessageW(counts, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(std::to_wstring(kRoundQuestionCounts[i]).c_str()));
        if (kRoundQuestionCounts[i] == window::kFirstRoundCount) {
            SendMessageW(counts, CB_SETCURSEL, i, 0);
        }
    }
    Make(L"BUTTON", window::kMakeRoundButton, kStop | BS_PUSHBUTTON, kMakeButtonId,
         {216, 100, 140, 28}, font_);
    // The made code is drawn in the large bold font.
    Make(L"STATIC", "", SS_CENTER, kMadeCodeId, {12, 136, 416, 96}, codeFont_);
    Make(L"STATIC", "", SS_CENTER, kMadeLineId, {12, 234, 416, 20}, font_);
    Make(L"STATIC", "", SS_LEFT, kMadeHintId, {12, 260, 416, 52}, font_);

    // The enter side's controls lie on the make side's rectangles, which works because Choose
    // shows only one side at a time.
    Make(L"STATIC", window::kRoundCodeLabel, WS_GROUP | SS_LEFT, kCodeLabelId, {12, 74, 80, 20},
         font_);
    Make(L"EDIT", typed, kStop | WS_BORDER | ES_UPPERCASE | ES_AUTOHSCROLL, kCodeFieldId,
         {96, 70, 140, 26}, font_);
    SendDlgItemMessageW(window_, kCodeFieldId, EM_SETLIMITTEXT, 32, 0);
    Make(L"BUTTON", window::kStartRoundButton, kStop | BS_PUSHBUTTON, kStartButtonId,
         {248, 69, 140, 28}, font_);
    Make(L"STATIC", problem, SS_LEFT, kProblemId, {12, 108, 416, 80}, font_);

    // The window opens on the pupil's side, with its radio button checked to match.
    CheckDlgButton(window_, kEnterChoiceId, BST_CHECKED);
    Choose(false);
}

void RoundDialog::Choose(bool make) {
    make_ = make;
    for (const int id : kMakeControls) {
        ShowWindow(GetDlgItem(window_, id), make ? SW_SHOW : SW_HIDE);
    }
    for (const int id : kEnterControls) {
        ShowWindow(GetDlgItem(window_, id), make ? SW_HIDE : SW_SHOW);
    }
    // Focus goes to the first input of the shown side.
    SetFocus(GetDlgItem(window_, make ? kLevelListId : kCodeFieldId));
    if (!make) {
        // What the field holds is typed over: a refused code is typed again whole.
        SendDlgItemMessageW(window_, kCodeFieldId, EM_SETSEL, 0, -1);
    }
}

void RoundDialog::MakeRound() {
    const auto chosen = [this](int id) {
        return static_cast<int>(SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0));
    };
    const int level = chosen(kLevelListId) + 1;
    const int count = kRoundQuestionCounts.at(static_cast<std::size_t>(chosen(kCountListId)));
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const window::MadeRound made =
        window::MakeRound(level, count,
                          static_cast<std::uint64_t>(
                              std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    // A further press replaces the code, its line and the hint.
    SetDlgItemTextW(window_, kMadeCodeId, Wide(made.code).c_str());
    SetDlgItemTextW(window_, kMadeLineId, Wide(made.described).c_str());
    SetDlgItemTextW(window_, kMadeHintId, Wide(window::kMadeRoundHint).c_str());
}

void RoundDialog::StartRound() {
    // The field's text is passed as UTF-8 to window::EnterRound, whose reading holds a problem
    // text and, on success, the round.
    const RoundCodeReading reading =
        window::EnterRound(Utf8(TextOf(GetDlgItem(window_, kCodeFieldId))));
    // The problem control is rewritten at each press with whatever the reading holds.
    SetDlgItemTextW(window_, kProblemId, Wide(reading.problem).c_str());
    if (!reading.round) {
        SetFocus(GetDlgItem(window_, kCodeFieldId));
        SendDlgItemMessageW(window_, kCodeFieldId, EM_SETSEL, 0, -1);
        return;
    }
    // started_ is set before the window is destroyed, so Run returns it once its loop sees the
    // window gone.
    started_ = reading.round;
    DestroyWindow(window_);
}

}  // namespace peri::win32
