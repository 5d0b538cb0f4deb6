/*
 * Builds the colour tables for the pictures. The 256-entry level palette is a fixed head, then the
 * colour cube without its corners, then a fixed tail. CubeEntry finds a cube colour's index by
 * counting in the same order the builder fills it. The glyph and icon tables share one
 * sixteen-colour layout and differ only in entries 7 and 8. Each table is built once, on first
 * use, and kept in a function-local static.
 */
#include "Palette.h"

namespace peri::pictures {
namespace {

// True only when every channel is at level 0 or 5. These eight colours are skipped when the cube
// is laid out, and CubeEntry returns -1 for them.
bool IsCubeCorner(int redLevel, int greenLevel, int blueLevel) {
    const auto extreme = [](int level) { return level == 0 || level == kCubeLevels - 1; };
    return extreme(redLevel) && extreme(greenLevel) && extreme(blueLevel);
}

// Level 0 gives 0, level 3 gives 153 and level 5 gives 255.
std::uint8_t CubeChannel(int level) { return static_cast<std::uint8_t>(level * kCubeStep); }

std::array<Rgb, 256> MakeLevelPalette() {
    std::array<Rgb, 256> palette{};
    // The plain colours, then a few tints.
    constexpr std::array<Rgb, 37> kHead = {{
        {0, 0, 0},       {128, 128, 128}, {128, 0, 0},     {128, 128, 0},   {0, 128, 0},
        {0, 128, 128},   {0, 0, 128},     {128, 0, 128},   {128, 128, 64},  {0, 64, 64},
        {0, 128, 255},   {0, 64, 128},    {64, 0, 255},    {128, 64, 0},    {255, 255, 255},
        {192, 192, 192}, {255, 0, 0},     {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
        {0, 0, 255},     {255, 0, 255},   {255, 255, 128}, {0, 255, 128},   {128, 255, 255},
        {128, 128, 255}, {255, 0, 128},   {255, 128, 64},  {192, 220, 192}, {166, 202, 240},
        {200, 172, 179}, {186, 160, 167}, {179, 136, 140}, {66, 154, 167},  {47, 126, 136},
        {26, 95, 103},   {0, 55, 60},
    }};
    // After the cube, the last few tints.
    constexpr std::array<Rgb, 11> kTail = {{
        {95, 223, 191},
        {127, 223, 191},
        {159, 223, 191},
        {191, 223, 191},
        {223, 223, 191},
        {223, 191, 191},
        {255, 191, 191},
        {63, 223, 191},
        {255, 251, 240},
        {160, 160, 164},
        {18, 16, 90},
    }};
    // The three parts must add up to exactly 256 entries: 37 + (216 - 8) + 11 = 256. Resizing any
    // part without the others overruns the array or leaves trailing black entries.
    std::size_t next = 0;
    for (const Rgb& colour : kHead) {
        palette[next++] = colour;
    }
    // Red is the slowest and blue the fastest loop; CubeEntry relies on this order.
    for (int r = 0; r < kCubeLevels; ++r) {
        for (int g = 0; g < kCubeLevels; ++g) {
            for (int b = 0; b < kCubeLevels; ++b) {
                if (!IsCubeCorner(r, g, b)) {
                    palette[next++] = {CubeChannel(r), CubeChannel(g), CubeChannel(b)};
                }
            }
        }
    }
    for (const Rgb& colour : kTail) {
        palette[next++] = colour;
    }
    return palette;
}

// Only entries 7 and 8 come from the caller; the other fourteen are shared by both tables.
std::array<Rgb, 16> MakeSixteen(Rgb entry7, Rgb entry8) {
    return {{
        {0, 0, 0},
        {128, 0, 0},
        {0, 128, 0},
        {128, 128, 0},
        {0, 0, 128},
        {128, 0, 128},
        {0, 128, 128},
        entry7,
        entry8,
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
}

}  // namespace

const std::array<Rgb, 256>& LevelPalette() {
    static const std::array<Rgb, 256> palette = MakeLevelPalette();
    return palette;
}

int CubeEntry(int redLevel, int greenLevel, int blueLevel) {
    if (IsCubeCorner(redLevel, greenLevel, blueLevel)) {
        return -1;
    }
    // Entries 37 on run through the cube with red slowest and blue fastest; count
    // the corners that come before this colour in that order.
    const int position = (redLevel * kCubeLevels + greenLevel) * kCubeLevels + blueLevel;
    // Example: levels (5,5,4) give position 214. The corners at positions 0, 5, 30, 35, 180, 185
    // and 210 come before it, which is 7, so the entry is 37 + 214 - 7 = 244. That is the last
    // cube entry, and the tail starts at 245.
    int cornersBefore = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const int r = (corner & 4) != 0 ? kCubeLevels - 1 : 0;
        const int g = (corner & 2) != 0 ? kCubeLevels - 1 : 0;
        const int b = (corner & 1) != 0 ? kCubeLevels - 1 : 0;
        if ((r * kCubeLevels + g) * kCubeLevels + b < position) {
            ++cornersBefore;
        }
    }
    return 37 + position - cornersBefore;
}

const std::array<Rgb, 16>& GlyphPalette() {
    static const std::array<Rgb, 16> palette = MakeSixteen({127, 127, 127}, {191, 191, 191});
    return palette;
}

const std::array<Rgb, 16>& IconPalette() {
    static const std::array<Rgb, 16> palette = MakeSixteen({192, 192, 192}, {128, 128, 128});
    return palette;
}

}  // namespace peri::pictures
