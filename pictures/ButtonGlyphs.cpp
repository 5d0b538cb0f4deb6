#include "ButtonGlyphs.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "Palette.h"

namespace peri::pictures {
namespace {

using Drawing = std::array<std::string_view, kGlyphImageSize>;

// Letters of the drawings: '.' olive, the transparent colour; 'K' black; 'm' dark
// red; 'r' red; 'g' grey; 's' silver; 'w' white.
std::uint8_t EntryOf(char letter) {
    switch (letter) {
        case '.':
            return kVgaOlive;
        case 'K':
            return kVgaBlack;
        case 'm':
            return kVgaMaroon;
        case 'r':
            return kVgaRed;
        case 'g':
            return kGlyphGrey;
        case 's':
            return kGlyphSilver;
        case 'w':
            return kVgaWhite;
        default:
            throw std::logic_error("unknown colour letter in a glyph drawing");
    }
}

// The ring is open on the right in rows 6 and 7; the arrowhead on its upper end
// points down into the gap.
constexpr Drawing kNextPupil = {
    "................",  //
    ".....rrrrr......",  //
    "...rrrrrrrrr....",  //
    "..rrrr...rrrr...",  //
    "..rrr.KKg.rrrrrr",  //
    ".rrr..KKg..rrrr.",  //
    ".rrr..KKg...rr..",  //
    ".rr...KKg.......",  //
    ".rr...mmg...rr..",  //
    ".rrr.......rrr..",  //
    ".rrr..KKg..rrr..",  //
    "..rrr.KKg.rrr...",  //
    "..rrrrrrrrrrr...",  //
    "...rrrrrrrrr....",  //
    ".....rrrrr......",  //
    "................",  //
};

constexpr Drawing kDustbin = {
    "................",  //
    ".....KKKKK......",  //
    ".....K...K......",  //
    ".KKKKKKKKKKKKK..",  //
    "KwwwwwwwwwwwwgK.",  //
    "KKKKKKKKKKKKKKK.",  //
    ".KwsgKwsgKwsgK..",  //
    "KKwsgKwsgKwsgKK.",  //
    "KKwsgKwsgKwsgKK.",  //
    ".KwsgKwsgKwsgK..",  //
    ".KwsgKwsgKwsgK..",  //
    ".KwsgKwsgKwsgK..",  //
    ".KwsgKwsgKwsgK..",  //
    "..KsgKwsgKwsK...",  //
    "..KKKKKKKKKKK...",  //
    "................",  //
};

// The normal image as drawn, and beside it the disabled one: every pixel of the
// drawing that is not a light colour turns grey, with a white copy one pixel down
// and to the right showing from under it, the usual look of a disabled button.
IndexedImage MakeGlyph(const Drawing& drawing) {
    constexpr int kSize = kGlyphImageSize;
    IndexedImage glyph(2 * kSize, kSize, kVgaOlive);
    for (int y = 0; y < kSize; ++y) {
        const std::string_view row = drawing[static_cast<std::size_t>(y)];
        if (row.size() != static_cast<std::size_t>(kSize)) {
            throw std::logic_error("a glyph drawing row is not 16 pixels long");
        }
        for (int x = 0; x < kSize; ++x) {
            glyph.set(x, y, EntryOf(row[static_cast<std::size_t>(x)]));
        }
    }
    const auto dark = [&glyph](int x, int y) {
        const std::uint8_t entry = glyph.at(x, y);
        return entry != kVgaOlive && entry != kVgaWhite && entry != kGlyphSilver;
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (dark(x, y) && x + 1 < kSize && y + 1 < kSize) {
                glyph.set(kSize + x + 1, y + 1, kVgaWhite);
            }
        }
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (dark(x, y)) {
                glyph.set(kSize + x, y, kGlyphGrey);
            }
        }
    }
    return glyph;
}

}  // namespace

IndexedImage NextPupilGlyph() { return MakeGlyph(kNextPupil); }

IndexedImage CloseGlyph() { return MakeGlyph(kDustbin); }

}  // namespace peri::pictures
