/*
 * Scales a two-image glyph strip into an image list and paints owner-drawn push buttons with it:
 * the system's push face first, then the glyph and caption centred as one block and shifted by a
 * pixel while pushed, with the focus rim and dotted rectangle around them.
 */
#include "win32/GlyphButton.h"

#include "win32/Scale.h"

namespace peri::win32 {
namespace {

constexpr int kGlyphSize = 16;
constexpr int kGlyphGap = 4;
constexpr int kGlyphCount = 2;  // normal and disabled, side by side

}  // namespace

HIMAGELIST ScaledGlyphs(HBITMAP glyphs, UINT dpi) {
    const int side = Scaled(kGlyphSize, dpi);
    HIMAGELIST list = ImageList_Create(side, side, ILC_COLOR24 | ILC_MASK, kGlyphCount, 0);
    if (glyphs != nullptr) {
        HBITMAP scaled = DeviceBitmap(PixelsOf(glyphs), kGlyphCount, side, side, dpi);
        // Olive pixels, RGB(128, 128, 0), become the mask, so the button face shows through them;
        // without a bitmap the list is returned empty.
        ImageList_AddMasked(list, scaled, RGB(128, 128, 0));
        DeleteObject(scaled);
    }
    return list;
}

void DrawGlyphButton(const DRAWITEMSTRUCT& item, std::wstring_view caption, HIMAGELIST glyphs,
                     UINT dpi) {
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    if (focused) {  // the button that Enter clicks has a black rim
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        // The push face is drawn one pixel inside the rim, so the rim stays visible.
        InflateRect(&face, -1, -1);
    }
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

    RECT measure{0, 0, 0, 0};
    // DT_CALCRECT draws nothing: it only sets `measure` to the caption's size in the font selected
    // into `dc`.
    DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &measure,
              DT_SINGLELINE | DT_CALCRECT);
    const int glyph = Scaled(kGlyphSize, dpi);
    const int gap = Scaled(kGlyphGap, dpi);
    const int shift = pushed ? 1 : 0;
    const int width = glyph + gap + (measure.right - measure.left);
    // Example: a button 100 wide, a glyph of 16, a gap of 4 and a caption 40 wide make a block 60
    // wide that starts 20 in, or 21 while pushed.
    const int left = item.rcItem.left + (item.rcItem.right - item.rcItem.left - width) / 2 + shift;
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2 + shift;
    ImageList_Draw(glyphs, 0, dc, left, middle - glyph / 2, ILD_TRANSPARENT);
    RECT text{left + glyph + gap, item.rcItem.top + shift, item.rcItem.right,
              item.rcItem.bottom + shift};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (focused) {
        RECT dots = face;
        // The dotted rectangle sits three scaled pixels inside the face, clear of its edges.
        InflateRect(&dots, -Scaled(3, dpi), -Scaled(3, dpi));
        DrawFocusRect(dc, &dots);
    }
}

}  // namespace peri::win32
