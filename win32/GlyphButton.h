// The buttons with a glyph, drawn by the program (owner-drawn push buttons): the
// glyph left of the caption, the pair centred on the button, as the description
// has them. A glyph bitmap holds two images side by side, normal and disabled; its
// olive pixels are transparent.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string_view>

namespace peri::win32 {

// The images of `glyphs` at `dpi`, in a list of two: normal, then disabled.
HIMAGELIST ScaledGlyphs(HBITMAP glyphs, UINT dpi);

// Draws a button of `caption` with the first image of `glyphs` (WM_DRAWITEM), at `dpi`.
void DrawGlyphButton(const DRAWITEMSTRUCT& item, std::wstring_view caption, HIMAGELIST glyphs,
                     UINT dpi);

}  // namespace peri::win32
