// Pixels as the tests read them: what the screen shows, and what a window has drawn
// on its own surface.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace peri::win32 {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // top row first, 0x00RRGGBB
    std::uint32_t At(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] &
               0xFFFFFF;
    }
};

inline Pixels PixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
    Pixels pixels{width, height,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                             static_cast<std::size_t>(height))};
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.rgb.data(), &format, DIB_RGB_COLORS);
    return pixels;
}

// `width` x `height` pixels of `source` from (left, top).
inline Pixels CopyOf(HDC source, int left, int top, int width, int height) {
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    SelectObject(memory, old);
    Pixels pixels = PixelsOf(memory, bitmap, width, height);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

// What the screen shows in a rectangle of screen coordinates.
inline Pixels Screenshot(const RECT& area) {
    HDC screen = GetDC(nullptr);
    Pixels pixels =
        CopyOf(screen, area.left, area.top, area.right - area.left, area.bottom - area.top);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// What `window` has drawn in its client area, read from its own surface (on its
// thread, once it has painted what was to be painted).
inline Pixels DrawnPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    Pixels pixels = CopyOf(dc, 0, 0, client.right, client.bottom);
    ReleaseDC(window, dc);
    return pixels;
}

}  // namespace peri::win32
