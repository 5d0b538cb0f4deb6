// The window's scale. The program tells Windows (its manifest) that it scales itself
// on every monitor, and lays the window out for a DPI, its monitor's (or the
// projector's, win32/WindowPlacement.h): scale = DPI / 96. An edge at x pixels of
// the description lies at MulDiv(x, DPI, 96) device pixels, so the client area is
// 561 x 411 times the scale rounded half up (842 x 617 at 150 %, 701 x 514 at 125 %),
// and neighbouring controls still meet. The fonts keep their size in points. Device
// pixel D of a picture, a button glyph or the drag pointer shows pixel
// floor(D * 96 / DPI) of it, in each direction: each pixel repeated at whole scales,
// one device pixel for one pixel of the picture at the others, never a blend; a
// press on device pixel D reports that same picture pixel, so a press names the
// cell the pupil sees under the pointer, to its outermost device pixels.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win32/LevelPictures.h"

namespace peri::win32 {

// The messages of a change of scale, named by headers for later Windows versions.
inline constexpr UINT kDpiChangedMessage = 0x02E0;        // WM_DPICHANGED
inline constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;  // WM_GETDPISCALEDSIZE

// The DPI of the monitor that `window` lies on, as Windows 10 tells it; the system's
// DPI on Windows 7 and 8, whose windows all take that.
UINT DpiOf(HWND window);

// Where an edge at `pixels` of the description lies at `dpi`.
int Scaled(int pixels, UINT dpi);

// The pixel of a picture that device pixel `device` shows at `dpi`, and that a press
// on it names: floor(device * 96 / dpi).
int PicturePixel(int device, UINT dpi);

// The pixels of a bitmap.
PicturePixels PixelsOf(HBITMAP bitmap);

// A bitmap of `tiles` images side by side, each `width` x `height` device pixels, made
// from `source`, which holds the same number of images at one pixel a pixel: device
// pixel D of each image shows its pixel PicturePixel(D) (the last one where the
// device image is the larger).
HBITMAP DeviceBitmap(const PicturePixels& source, int tiles, int width, int height, UINT dpi);

// The face that draws `face` at `dpi`: "MS Sans Serif" holds bitmaps of the sizes at
// 96 DPI only; on a scaled screen its outline twin of the same widths, "Microsoft
// Sans Serif", draws the same letters at the size asked for, where Windows has it.
std::wstring FaceAt(std::string_view face, UINT dpi);

// The outer size of a window of `style` whose client area is `client` device pixels,
// with the frame that Windows draws at `frameDpi`.
SIZE OuterSizeFor(DWORD style, SIZE client, UINT frameDpi);

}  // namespace peri::win32
