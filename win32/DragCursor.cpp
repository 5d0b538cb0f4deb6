#include "win32/DragCursor.h"

#include <array>
#include <string_view>

namespace peri::win32 {
namespace {

// '#' black, '.' white, anything else transparent; the tip of the arrow is (0, 0).
// clang-format off
constexpr std::array<std::string_view, 23> kShape = {
    "#",
    "##",
    "#.#",
    "#..#",
    "#...#",
    "#....#",
    "#.....#",
    "#......#",
    "#.......#",
    "#........#",
    "#.....#####",
    "#..#..#",
    "#.# #..#",
    "##  #..#",
    "     #..#",
    "     #..#",
    "      ##",
    "   ###########",
    "   #.........#",
    "   #.#######.#",
    "   #.........#",
    "   #.#####...#",
    "   ###########",
};
// clang-format on

constexpr int kSize = 32;

}  // namespace

HCURSOR MakeDragCursor(HINSTANCE instance) {
    std::array<BYTE, kSize * kSize / 8> andPlane{};
    std::array<BYTE, kSize * kSize / 8> xorPlane{};
    andPlane.fill(0xFF);
    for (std::size_t y = 0; y < kShape.size(); ++y) {
        for (std::size_t x = 0; x < kShape[y].size(); ++x) {
            const std::size_t byte = y * (kSize / 8) + x / 8;
            const auto bit = static_cast<BYTE>(0x80u >> (x % 8));
            if (kShape[y][x] == '#' || kShape[y][x] == '.') {
                andPlane[byte] = static_cast<BYTE>(andPlane[byte] & ~bit);
            }
            if (kShape[y][x] == '.') {
                xorPlane[byte] = static_cast<BYTE>(xorPlane[byte] | bit);
            }
        }
    }
    return CreateCursor(instance, 0, 0, kSize, kSize, andPlane.data(), xorPlane.data());
}

}  // namespace peri::win32
