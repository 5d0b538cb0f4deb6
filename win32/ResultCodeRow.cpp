/*
 * Builds and runs the checker window's row for class-round result codes. Make creates a label, an
 * upper-case field, a check button and an answer label in the window, and stores their handles and
 * the DPI that Place and Command then use. Command reads the field, checks it with
 * VerifyResultCode and writes the description or the mismatch text beside it.
 */
#include "win32/ResultCodeRow.h"

#include <optional>
#include <string>

#include "core/ResultCode.h"

namespace peri::win32 {
namespace {

// A UTF-8 string never needs more UTF-16 units than it has bytes, so its byte count is room
// enough; the string is then cut to the count written, which is 0 when the conversion fails.
std::wstring Wide(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    // Each UTF-16 unit takes at most three UTF-8 bytes, so three a unit is room enough: "Kód", 3
    // units, gets 9 bytes and is cut to the 4 written.
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

}  // namespace

void ResultCodeRow::Make(HWND window, HFONT font, int dpi) {
    dpi_ = dpi;
    const HINSTANCE instance =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    const auto make = [&](const wchar_t* kind, const wchar_t* text, DWORD style, int id) {
        const HWND control =
            CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        return control;
    };
    label_ = make(L"STATIC", L"&K\u00F3d v\u00FDsledku kola:", SS_LEFT | SS_CENTERIMAGE, -1);
    field_ = make(L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_UPPERCASE | ES_AUTOHSCROLL, kFieldId);
    SendMessageW(field_, EM_SETLIMITTEXT, 32, 0);
    check_ = make(L"BUTTON", L"&Ov\u011B\u0159it", WS_TABSTOP | BS_PUSHBUTTON, kCheckId);
    answer_ = make(L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, kAnswerId);
}

void ResultCodeRow::Place(int left, int top, int width) const {
    // Widths are given at 96 DPI and scaled to the row's DPI: at 144 DPI the label takes 195
    // device pixels and the field 165.
    const int labelWidth = Scale(130);
    const int fieldWidth = Scale(110);
    const int checkWidth = Scale(80);
    const int gap = Scale(8);
    int x = left;
    MoveWindow(label_, x, top, labelWidth, Height(), TRUE);
    x += labelWidth;
    MoveWindow(field_, x, top + Scale(2), fieldWidth, Height() - Scale(4), TRUE);
    x += fieldWidth + gap;
    MoveWindow(check_, x, top, checkWidth, Height(), TRUE);
    x += checkWidth + gap;
    // The answer takes whatever `width` leaves after the button, so it alone narrows with the
    // window.
    MoveWindow(answer_, x, top, left + width - x, Height(), TRUE);
}

bool ResultCodeRow::Command(WORD id) {
    // Enter in the field checks too: the dialog manager sends it as IDOK.
    if (id != kCheckId && !(id == IDOK && GetFocus() == field_)) {
        return false;
    }
    // One more than the length, for the terminator that GetWindowTextW writes; the string is then
    // cut to the characters copied.
    std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(field_)) + 1, L'\0');
    typed.resize(static_cast<std::size_t>(
        GetWindowTextW(field_, typed.data(), static_cast<int>(typed.size()))));
    const std::optional<RoundResult> result = VerifyResultCode(Utf8(typed));
    // An empty field clears the answer instead of reporting a mismatch.
    const std::string answer =
        typed.empty() ? std::string()
                      : (result ? DescribeResult(*result) : std::string(kResultCodeMismatch));
    SetWindowTextW(answer_, Wide(answer).c_str());
    // Focus returns to the field with its text selected, so the next code typed replaces this one.
    SetFocus(field_);
    SendMessageW(field_, EM_SETSEL, 0, -1);
    return true;
}

}  // namespace peri::win32
