// Colours of the level pictures, the button glyphs and the icon.
#pragma once

#include <array>
#include <cstdint>

namespace peri::pictures {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Entries of the level palette that the pictures use beside the colour cube.
inline constexpr std::uint8_t kBlackEntry = 0;
inline constexpr std::uint8_t kWhiteEntry = 14;
inline constexpr std::uint8_t kSilverEntry = 15;

// The colour cube: every channel takes one of six levels, 0, 51, ..., 255.
inline constexpr int kCubeLevels = 6;
inline constexpr int kCubeStep = 51;

// The 256 entries shared by all five level pictures.
const std::array<Rgb, 256>& LevelPalette();

// Level palette entry of the cube colour with the given channel levels (0..5 each).
// The eight corners of the cube are not cube entries (they are the plain colours of
// the palette's first part); for them the result is -1.
int CubeEntry(int redLevel, int greenLevel, int blueLevel);

// The sixteen colours of the button glyphs: the usual sixteen, with the two greys
// as (127,127,127) at 7 and (191,191,191) at 8.
const std::array<Rgb, 16>& GlyphPalette();

// The sixteen colours of the icon, the usual sixteen in the usual order.
const std::array<Rgb, 16>& IconPalette();

// Entries of the sixteen-colour tables, the same in both tables except for the two
// greys.
inline constexpr std::uint8_t kVgaBlack = 0;
inline constexpr std::uint8_t kVgaMaroon = 1;
inline constexpr std::uint8_t kVgaGreen = 2;
inline constexpr std::uint8_t kVgaOlive = 3;
inline constexpr std::uint8_t kVgaNavy = 4;
inline constexpr std::uint8_t kVgaPurple = 5;
inline constexpr std::uint8_t kVgaTeal = 6;
inline constexpr std::uint8_t kVgaRed = 9;
inline constexpr std::uint8_t kVgaLime = 10;
inline constexpr std::uint8_t kVgaYellow = 11;
inline constexpr std::uint8_t kVgaBlue = 12;
inline constexpr std::uint8_t kVgaFuchsia = 13;
inline constexpr std::uint8_t kVgaAqua = 14;
inline constexpr std::uint8_t kVgaWhite = 15;
inline constexpr std::uint8_t kGlyphGrey = 7;    // (127,127,127)
inline constexpr std::uint8_t kGlyphSilver = 8;  // (191,191,191)
inline constexpr std::uint8_t kIconSilver = 7;   // (192,192,192)
inline constexpr std::uint8_t kIconGrey = 8;     // (128,128,128)

}  // namespace peri::pictures
