/*
 * Scales the window and its pictures to a DPI. Functions that later Windows versions add are
 * looked up once in user32.dll and used where present, with the system DPI and plain
 * AdjustWindowRectEx in their place elsewhere. Pictures are scaled by nearest pixel through
 * PicturePixel, the same mapping that presses use, so a drawn cell and a pressed one agree.
 */
#include "win32/Scale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "win32/Text.h"

namespace peri::win32 {
namespace {

// What Windows 10 adds for windows of their own scale, looked up where it runs:
// Windows 7 and 8 know neither function.
struct ScaleFunctions {
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

template <typename Function>
void LookUp(HMODULE module, const char* name, Function& function) {
    // Through a pointer to a function of no arguments, which any function's may be
    // cast to and from.
    using AnyFunction = void (*)();
    // A name that the module lacks leaves the pointer null.
    function =
        reinterpret_cast<Function>(reinterpret_cast<AnyFunction>(GetProcAddress(module, name)));
}

const ScaleFunctions& Scaling() {
    // The lookup runs once, at the first call, in a static local whose initialisation C++ makes
    // thread-safe.
    static const ScaleFunctions functions = [] {
        ScaleFunctions found;
        // GetModuleHandleW loads nothing: when user32.dll is not loaded, both pointers stay null.
        if (HMODULE user = GetModuleHandleW(L"user32.dll"); user != nullptr) {
            LookUp(user, "GetDpiForWindow", found.dpiForWindow);
            LookUp(user, "AdjustWindowRectExForDpi", found.adjustWindowRectExForDpi);
        }
        return found;
    }();
    return functions;
}

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A DPI of 0 or below falls back to 96.
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

UINT DpiOf(HWND window) {
    // A return of 0 from GetDpiForWindow falls back to the system DPI as well.
    const UINT dpi = Scaling().dpiForWindow != nullptr ? Scaling().dpiForWindow(window) : 0;
    return dpi != 0 ? dpi : SystemDpi();
}

// MulDiv rounds half away from zero: 561 at 144 DPI is 841.5, which becomes 842.
int Scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }

int PicturePixel(int device, UINT dpi) {
    // C++ division truncates toward zero, so a negative remainder lowers the quotient by one to
    // floor it: device 2 at 144 DPI gives 192 / 144 = 1, and device -1 gives -96 / 144 = 0 with
    // remainder -96, hence -1.
    const int scaled = device * 96;
    const int whole = scaled / static_cast<int>(dpi);
    return scaled % static_cast<int>(dpi) < 0 ? whole - 1 : whole;
}

PicturePixels PixelsOf(HBITMAP bitmap) {
    BITMAP shape{};
    GetObjectW(bitmap, sizeof shape, &shape);
    PicturePixels pixels{shape.bmWidth, shape.bmHeight,
                         std::vector<std::uint32_t>(static_cast<std::size_t>(shape.bmWidth) *
                                                    static_cast<std::size_t>(shape.bmHeight))};
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = pixels.width;
    // A negative height asks for the rows top first, each 32 bits a pixel.
    format.bmiHeader.biHeight = -pixels.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(pixels.height), pixels.rgb.data(), &format,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

HBITMAP DeviceBitmap(const PicturePixels& source, int tiles, int width, int height, UINT dpi) {
    // `source` holds `tiles` images side by side, each source.width / tiles pixels wide.
    const int tileWidth = source.width / tiles;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width * tiles;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP made = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    // With nothing to sample, the bitmap is returned with its pixels unwritten.
    if (made == nullptr || tileWidth <= 0 || source.height <= 0) {
        return made;
    }
    // Each device column's source column is found once and used for every row: x lies in tile x /
    // width at offset x % width, clamped to the tile's last column. With width 48, tileWidth 32 at
    // 144 DPI, x = 50 is tile 1, offset 2, picture pixel 1, so source column 33.
    std::vector<int> columns(static_cast<std::size_t>(width) * static_cast<std::size_t>(tiles));
    for (int x = 0; x < width * tiles; ++x) {
        const int tile = x / width;
        columns[static_cast<std::size_t>(x)] =
            tile * tileWidth + std::min(PicturePixel(x % width, dpi), tileWidth - 1);
    }
    auto* to = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        // Rows are mapped the same way and clamped to the last source row.
        const std::uint32_t* row =
            source.rgb.data() +
            static_cast<std::size_t>(std::min(PicturePixel(y, dpi), source.height - 1)) *
                static_cast<std::size_t>(source.width);
        for (const int column : columns) {
            *to++ = row[column];
        }
    }
    // The section's bits were written directly, so pending GDI work is flushed before the bitmap
    // goes out to be drawn.
    GdiFlush();
    return made;
}

std::wstring FaceAt(std::string_view face, UINT dpi) {
    std::wstring wide = Wide(face);
    // Any other face, and any face at 96 DPI, is kept as it is.
    if (dpi == 96 || wide != L"MS Sans Serif") {
        return wide;
    }
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy(wanted.lfFaceName, L"Microsoft Sans Serif");
    bool found = false;
    HDC screen = GetDC(nullptr);
    // The callback marks `found` through lParam and stops the enumeration at the first match by
    // returning 0; a lambda with no captures converts to the function pointer that the call takes.
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    // wanted.lfFaceName still holds the name that was looked for.
    return found ? wanted.lfFaceName : wide;
}

SIZE OuterSizeFor(DWORD style, SIZE client, UINT frameDpi) {
    RECT outer{0, 0, client.cx, client.cy};
    // With AdjustWindowRectExForDpi the frame is sized for frameDpi; without it, for the system
    // DPI.
    if (Scaling().adjustWindowRectExForDpi != nullptr) {
        Scaling().adjustWindowRectExForDpi(&outer, style, FALSE, 0, frameDpi);
    } else {
        AdjustWindowRectEx(&outer, style, FALSE, 0);
    }
    return {outer.right - outer.left, outer.bottom - outer.top};
}

}  // namespace peri::win32
