/*
 * Builds the drag pointer as a monochrome cursor at `dpi`: each device pixel looks up the drawing
 * pixel it shows and sets the two planes that CreateCursor takes, with the hot spot at the
 * top-left corner.
 */
#include "win32/DragCursor.h"

#include <array>
#include <string_view>
#include <vector>

#include "window/MainWindow.h"

namespace peri::win32 {
namespace {

constexpr int kSize = window::kDragPointerSize;

}  // namespace

HCURSOR MakeDragCursor(HINSTANCE instance, unsigned dpi) {
    const int side = MulDiv(kSize, static_cast<int>(dpi), 96);
    const int rowBytes = (side + 15) / 16 * 2;  // each row of a plane fills whole words
    // An AND bit of 1 with an XOR bit of 0 leaves the screen as it is, so every pixel starts
    // transparent; 'X' clears the AND bit (black) and '.' also sets the XOR bit (white).
    std::vector<BYTE> andPlane(static_cast<std::size_t>(rowBytes * side), 0xFF);
    std::vector<BYTE> xorPlane(andPlane.size(), 0);
    for (int y = 0; y < side; ++y) {
        // With the 32-pixel drawing at 144 DPI the side is 48, and device row 47 shows drawing row
        // 47 * 96 / 144 = 31.
        const auto row = static_cast<std::size_t>(y * 96 / static_cast<int>(dpi));
        for (int x = 0; x < side; ++x) {
            const auto column = static_cast<std::size_t>(x * 96 / static_cast<int>(dpi));
            const auto& shape = window::kDragPointer;  // 'X' black, '.' white
            // Pixels past the end of a row or below the last row are blank, so short rows need no
            // padding.
            const char pixel =
                row < shape.size() && column < shape[row].size() ? shape[row][column] : ' ';
            const auto byte = static_cast<std::size_t>(y * rowBytes + x / 8);
            const auto bit = static_cast<BYTE>(0x80u >> (x % 8));
            if (pixel == 'X' || pixel == '.') {
                andPlane[byte] = static_cast<BYTE>(andPlane[byte] & ~bit);
            }
            if (pixel == '.') {
                xorPlane[byte] = static_cast<BYTE>(xorPlane[byte] | bit);
            }
        }
    }
    return CreateCursor(instance, 0, 0, side, side, andPlane.data(), xorPlane.data());
}

}  // namespace peri::win32
