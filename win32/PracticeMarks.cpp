/*
 * Draws the practice mode's mark and target frame over the level pictures and keeps the mode's
 * one-shot timer on the form. Each Show or Hide call invalidates the old place while it is still
 * known, changes the state, then invalidates the new place. The picture's next paint then wipes
 * the old drawing and calls DrawTarget and DrawMark to draw the current ones. timerMs_ records the
 * running timer, so StopTimer and Elapsed can tell a live timer from a stale WM_TIMER.
 */
#include "win32/PracticeMarks.h"

#include "core/TableGrid.h"
#include "win32/CursorFrame.h"
#include "win32/Text.h"

namespace peri::win32 {

// Fills each run of equal mask characters in a row with one rectangle. For example, a row whose
// first two pixels share a character and whose next three share another gives two rectangles, 2
// and 3 pixels wide. Runs for which MarkPixel gives no colour are skipped, so the picture shows
// through.
void DrawMark(HDC dc, const window::Rect& place, window::Mark mark, UINT dpi) {
    const auto& mask = window::MaskOf(mark);
    for (int y = 0; y < window::kMarkHeight; ++y) {
        const std::string_view row = mask[static_cast<std::size_t>(y)];
        // Each run of one colour along the row in one rectangle.
        for (int x = 0; x < window::kMarkWidth;) {
            const char pixel = row[static_cast<std::size_t>(x)];
            int end = x + 1;
            while (end < window::kMarkWidth && row[static_cast<std::size_t>(end)] == pixel) {
                ++end;
            }
            if (const std::optional<Rgb> colour = window::MarkPixel(mark, x, y)) {
                SetBkColor(dc, RGB(colour->red, colour->green, colour->blue));
                // The run is end - x picture pixels wide and one high, converted to device pixels
                // at the picture's DPI.
                const RECT device = DeviceRect({place.left + x, place.top + y, end - x, 1}, dpi);
                // ETO_OPAQUE with no text fills the rectangle with the background colour just set.
                ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &device, nullptr, 0, nullptr);
            }
            x = end;
        }
    }
}

void PracticeMarks::DrawTarget(HDC dc, int level) const {
    if (target_ && target_->level == level) {
        DrawCursorFrame(dc, target_->rect, controls_.Dpi());
    }
}

void PracticeMarks::DrawMark(HDC dc, int level) const {
    if (mark_ && mark_->level == level) {
        win32::DrawMark(dc, mark_->rect, markShown_, controls_.Dpi());
    }
}

bool PracticeMarks::Elapsed(WPARAM timer) {
    if (timer != kPracticeTimer) {
        return false;
    }
    // One that was stopped may have left its message behind.
    const bool running = timerMs_ != 0;
    StopTimer();
    return running;
}

int PracticeMarks::TargetElement() const {
    // Looks up the element one pixel in from the framed cell's top-left corner; gives 0 when no
    // target is framed.
    return target_ ? ElementAt(target_->rect.left + 1, target_->rect.top + 1) : 0;
}

void PracticeMarks::SetCaption(const std::string& caption) {
    SetWindowTextW(form_, Wide(caption).c_str());
}

void PracticeMarks::ShowMark(int level, const window::Rect& place, window::Mark mark) {
    // Invalidating before and after the change repaints both the place being left and the place
    // being marked.
    InvalidateMark();
    mark_ = Placed{level, place};
    markShown_ = mark;
    InvalidateMark();
}

void PracticeMarks::HideMark() {
    // Invalidates while the place is still known, since the reset forgets it.
    InvalidateMark();
    mark_.reset();
}

void PracticeMarks::ShowTarget(int level, const window::Rect& cell) {
    InvalidateTarget();
    target_ = Placed{level, cell};
    InvalidateTarget();
}

void PracticeMarks::HideTarget() {
    InvalidateTarget();
    target_.reset();
}

// SetTimer with the same window and id replaces the timer that runs.
void PracticeMarks::StartTimer(int milliseconds) {
    // When SetTimer fails, timerMs_ keeps its earlier value.
    if (SetTimer(form_, kPracticeTimer, static_cast<UINT>(milliseconds), nullptr) != 0) {
        timerMs_ = milliseconds;
    }
}

void PracticeMarks::StopTimer() {
    // Kills the timer only when one is recorded as running.
    if (timerMs_ != 0) {
        KillTimer(form_, kPracticeTimer);
        timerMs_ = 0;
    }
}

void PracticeMarks::Invalidate(int level, const RECT& device) const {
    if (HWND picture = controls_.Picture(level); picture != nullptr) {
        // FALSE: the area is not erased first. A level without a picture is skipped.
        InvalidateRect(picture, &device, FALSE);
    }
}

void PracticeMarks::InvalidateMark() const {
    if (mark_) {
        Invalidate(mark_->level, DeviceRect(mark_->rect, controls_.Dpi()));
    }
}

void PracticeMarks::InvalidateTarget() const {
    if (target_) {
        // Uses the frame's bounds rather than the cell, because the rings are drawn round the cell
        // and reach past it.
        Invalidate(target_->level, CursorFrameBounds(target_->rect, controls_.Dpi()));
    }
}

}  // namespace peri::win32
