// The keyboard mode's cursor over a picture drawn at a DPI: the rings of
// window::kCursorRings around a cell, scaled exactly as the picture is. Device pixel
// D shows picture pixel floor(D * 96 / DPI); a device pixel belongs to a ring when
// the picture pixel it shows does, so the frame is pixel-repeated at whole scales
// and one device pixel a picture pixel at the others, like the picture beneath it.
#pragma once

#include <windows.h>

#include "window/MainWindow.h"

namespace peri::win32 {

// The first device pixel that shows picture pixel `pixel` (0 or more) at `dpi`.
int FirstDevicePixel(int pixel, UINT dpi);

// The device rectangle that shows the picture pixels of `rect` at `dpi`.
RECT DeviceRect(const window::Rect& rect, UINT dpi);

// Draws the rings around `cell` (picture pixels) on a picture drawn at `dpi`.
void DrawCursorFrame(HDC dc, const window::Rect& cell, UINT dpi);

// The device pixels that the rings around `cell` cover, all within this rectangle.
RECT CursorFrameBounds(const window::Rect& cell, UINT dpi);

}  // namespace peri::win32
