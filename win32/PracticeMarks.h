// What the practice mode (window/PracticeMode.h) adds to the window, as the
// controller asks it (window::PracticeModeView): the tick or cross over the pressed
// cell and the keyboard mode's two rings round the cell asked for, each over the
// picture of its level and scaled exactly as the picture is (win32/CursorFrame.h);
// the title bar; and the one-shot timer before the next question, a timer of the
// form whose WM_TIMER the form hands on here.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "win32/WindowControls.h"
#include "window/Controller.h"
#include "window/PracticeMode.h"

namespace peri::win32 {

// The form's timer (SetTimer's id) that stands for the practice mode's.
inline constexpr UINT_PTR kPracticeTimer = 1;

// Private messages that the form answers in the practice mode, for tests and tools
// that look at the window from outside: the element whose cell is framed as the one
// asked for, and the milliseconds that the running timer was started for (0 for
// none of either).
inline constexpr UINT kGetTargetMessage = WM_APP + 3;
inline constexpr UINT kGetTimerMessage = WM_APP + 4;

// Draws `mark`'s mask at `place` (picture pixels) on a picture drawn at `dpi`: device
// pixel D shows mask pixel floor(D * 96 / DPI) - place, as the picture beneath.
void DrawMark(HDC dc, const window::Rect& place, window::Mark mark, UINT dpi);

class PracticeMarks final : public window::PracticeModeView {
public:
    explicit PracticeMarks(WindowControls& controls) : controls_(controls) {}
    PracticeMarks(const PracticeMarks&) = delete;
    PracticeMarks& operator=(const PracticeMarks&) = delete;

    // The form, once made: its title bar and its timer are the mode's.
    void SetForm(HWND form) { form_ = form; }

    // What lies over the picture of `level`: the target's rings under the keyboard
    // mode's cursor, the mark over both.
    void DrawTarget(HDC dc, int level) const;
    void DrawMark(HDC dc, int level) const;

    // A WM_TIMER of the form: true when the mode's timer has elapsed, which then runs
    // no more.
    bool Elapsed(WPARAM timer);

    int TargetElement() const;
    int TimerMilliseconds() const { return timerMs_; }

    // window::PracticeModeView
    void SetCaption(const std::string& caption) override;
    void ShowMark(int level, const window::Rect& place, window::Mark mark) override;
    void HideMark() override;
    void ShowTarget(int level, const window::Rect& cell) override;
    void HideTarget() override;
    void StartTimer(int milliseconds) override;
    void StopTimer() override;

private:
    struct Placed {
        int level = 0;
        window::Rect rect;  // the mark's place, or the framed cell
    };
    void Invalidate(int level, const RECT& device) const;
    void InvalidateMark() const;
    void InvalidateTarget() const;

    WindowControls& controls_;
    HWND form_ = nullptr;
    std::optional<Placed> mark_;
    window::Mark markShown_ = window::Mark::Tick;
    std::optional<Placed> target_;
    int timerMs_ = 0;  // none runs
};

}  // namespace peri::win32
