/*
 * Draws the keyboard cursor's frame around a cell: each ring in window::kCursorRings becomes four
 * opaque bands in its colour, laid out in picture pixels and turned into device pixels at the
 * given DPI. CursorFrameBounds gives the device rectangle of the cell grown by the largest ring
 * outset, never less than zero.
 */
#include "win32/CursorFrame.h"

#include "window/KeyboardMode.h"

namespace peri::win32 {

// Rounds up: pixel 5 at 144 DPI gives (720 + 95) / 96 = 8.
int FirstDevicePixel(int pixel, UINT dpi) { return (pixel * static_cast<int>(dpi) + 95) / 96; }

// Each edge is scaled on its own, so rectangles that share an edge in picture pixels also share it
// in device pixels, with no gap or overlap.
RECT DeviceRect(const window::Rect& rect, UINT dpi) {
    return {FirstDevicePixel(rect.left, dpi), FirstDevicePixel(rect.top, dpi),
            FirstDevicePixel(rect.left + rect.width, dpi),
            FirstDevicePixel(rect.top + rect.height, dpi)};
}

void DrawCursorFrame(HDC dc, const window::Rect& cell, UINT dpi) {
    for (const window::CursorRing& ring : window::kCursorRings) {
        const int left = cell.left - ring.outset;
        const int top = cell.top - ring.outset;
        const int width = cell.width + 2 * ring.outset;
        const int height = cell.height + 2 * ring.outset;
        const int w = ring.width;
        // Top, bottom, left and right bands, in picture pixels.
        const window::Rect bands[] = {
            {left, top, width, w},
            {left, top + height - w, width, w},
            {left, top + w, w, height - 2 * w},
            {left + width - w, top + w, w, height - 2 * w},
        };
        SetBkColor(dc, RGB(ring.colour.red, ring.colour.green, ring.colour.blue));
        for (const window::Rect& band : bands) {
            const RECT device = DeviceRect(band, dpi);
            // With ETO_OPAQUE and no text, this only fills the rectangle with the background
            // colour set above.
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &device, nullptr, 0, nullptr);
        }
    }
}

RECT CursorFrameBounds(const window::Rect& cell, UINT dpi) {
    int outset = 0;
    for (const window::CursorRing& ring : window::kCursorRings) {
        outset = ring.outset > outset ? ring.outset : outset;
    }
    return DeviceRect(
        {cell.left - outset, cell.top - outset, cell.width + 2 * outset, cell.height + 2 * outset},
        dpi);
}

}  // namespace peri::win32
