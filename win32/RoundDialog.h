// The window "Kolo pro třídu" of the Windows edition (window/RoundDialog.h): the
// teacher makes a round and sees its code large, the pupil enters a round's code and
// starts it. It only shows; what each input means is window/RoundDialog.h's.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/RoundCode.h"

namespace peri::win32 {

class RoundDialog {
public:
    // The controls' ids, by which the tests find them.
    enum Id : int {
        kMakeChoiceId = 101,
        kEnterChoiceId,
        kLevelLabelId,
        kLevelListId,
        kCountLabelId,
        kCountListId,
        kMakeButtonId,
        kMadeCodeId,
        kMadeLineId,
        kMadeHintId,
        kCodeLabelId,
        kCodeFieldId,
        kStartButtonId,
        kProblemId,
    };

    // Makes the window, shown, on the pupil's choice with `typed` in the field and
    // `problem` (the reason why it was refused, if it was) below it.
    explicit RoundDialog(HINSTANCE instance, std::string_view typed = {},
                         std::string_view problem = {});
    ~RoundDialog();
    RoundDialog(const RoundDialog&) = delete;
    RoundDialog& operator=(const RoundDialog&) = delete;

    HWND Handle() const { return window_; }

    // Runs the thread's messages until the window closes: the round that the pupil
    // started, or none when the window was closed.
    std::optional<RoundCode> Run();

    // What the window has decided so far: the round to start, once started.
    const std::optional<RoundCode>& Started() const { return started_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void MakeControls(std::string_view typed, std::string_view problem);
    HWND Make(const wchar_t* kind, std::string_view text, DWORD style, int id, RECT at, HFONT font);
    int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }
    // Shows the controls of one choice and hides the other's.
    void Choose(bool make);
    void MakeRound();
    void StartRound();

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HFONT codeFont_ = nullptr;
    int dpi_ = 96;
    bool make_ = false;  // the teacher's choice is showing
    std::optional<RoundCode> started_;
};

}  // namespace peri::win32
