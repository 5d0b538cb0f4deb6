// The checker window's row for the result codes of a class round: the code that a
// pupil showed at the round's end, typed into a field, and what it names ("Kolo
// 7KQ385: úroveň 3, 20 otázek, správně 17.") or "Kód výsledku nesouhlasí." beside it.
#pragma once

#include <windows.h>

namespace peri::win32 {

class ResultCodeRow {
public:
    // The ids of the row's controls; the window's own ids lie below.
    static constexpr int kFieldId = 200;
    static constexpr int kCheckId = 201;
    static constexpr int kAnswerId = 202;

    // Makes the row's controls in `window` with `font`, laid out for `dpi`.
    void Make(HWND window, HFONT font, int dpi);
    // Lays the row out from (left, top), `width` wide.
    void Place(int left, int top, int width) const;
    int Height() const { return Scale(28); }
    // The window's WM_COMMAND (IDOK for Enter): true when it was the row's.
    bool Command(WORD id);

private:
    int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }

    HWND label_ = nullptr;
    HWND field_ = nullptr;
    HWND check_ = nullptr;
    HWND answer_ = nullptr;
    int dpi_ = 96;
};

}  // namespace peri::win32
