// The two button glyphs and the program's icon.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "ExpectedTables.h"
#include "PictureFiles.h"

namespace peri::picture_test {
namespace {

// Entries of the glyphs' colour table.
constexpr int kBlack = 0;
constexpr int kMaroon = 1;
constexpr int kOlive = 3;
constexpr int kGrey = 7;    // (127,127,127)
constexpr int kSilver = 8;  // (191,191,191)
constexpr int kRed = 9;
constexpr int kWhite = 15;

struct GlyphCase {
    const char* file;
    std::set<int> normalColours;  // exactly the colours of the normal image
};

void PrintTo(const GlyphCase& glyph, std::ostream* out) { *out << glyph.file; }

class GlyphTest : public testing::TestWithParam<GlyphCase> {
protected:
    // Members are initialised in declaration order, so bytes is read before glyph decodes it. The
    // 14 is the size of the BMP file header, and offset 10 of that header holds where the pixel
    // data starts.
    Bytes bytes = ReadBytes(PictureDirectory() / GetParam().file);
    Picture glyph = DecodeBitmap(bytes, 14, U32At(bytes, 10), 16);

    // The 32-pixel-wide glyph holds two 16×16 images side by side: the normal one at column 0 and
    // the disabled one at column 16. This gathers the palette entries used in one of them.
    std::set<int> coloursOf(int firstColumn) const {
        std::set<int> colours;
        for (int y = 0; y < 16; ++y) {
            for (int x = firstColumn; x < firstColumn + 16; ++x) {
                colours.insert(glyph.at(x, y));
            }
        }
        return colours;
    }
};

TEST_P(GlyphTest, IsA4BitBitmapOf32By16) {
    // 374 bytes = 14-byte file header + 40-byte info header + 16 palette entries of 4 bytes (64) +
    // 32×16 pixels at 4 bits (256). The pixel data therefore starts at 14 + 40 + 64 = 118.
    ASSERT_EQ(bytes.size(), 374u);
    // 'B' in the low byte and 'M' in the high byte is how the little-endian "BM" signature reads
    // as a 16-bit word.
    EXPECT_EQ(U16At(bytes, 0), 'B' | 'M' << 8);
    EXPECT_EQ(U32At(bytes, 2), 374u);
    EXPECT_EQ(U32At(bytes, 10), 118u);
    EXPECT_EQ(U32At(bytes, 14), 40u);
    EXPECT_EQ(U32At(bytes, 18), 32u);
    EXPECT_EQ(U32At(bytes, 22), 16u);
    EXPECT_EQ(U16At(bytes, 26), 1u);
    EXPECT_EQ(U16At(bytes, 28), 4u);
    EXPECT_EQ(U32At(bytes, 30), 0u);
    const std::array<Rgb, 16> palette = ExpectedGlyphPalette();
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(glyph.palette[i], palette[i]) << "entry " << i;
    }
}

TEST_P(GlyphTest, BottomLeftIsTheTransparentOlive) {
    // Row 15 is the bottom row of a 16-row image. Both the palette index and the colour it maps to
    // are checked.
    EXPECT_EQ(glyph.at(0, 15), kOlive);
    EXPECT_EQ(glyph.colour(0, 15), (Rgb{128, 128, 0}));
}

TEST_P(GlyphTest, NormalImageHasItsColours) {
    std::set<int> expected = GetParam().normalColours;
    expected.insert(kOlive);
    EXPECT_EQ(coloursOf(0), expected);
}

// The disabled image repeats the drawing: grey where the normal image has a dark
// colour, white below and right of that, olive everywhere else.
TEST_P(GlyphTest, DisabledImageRepeatsTheDrawingInGreyAndWhite) {
    EXPECT_EQ(coloursOf(16), (std::set<int>{kOlive, kGrey, kWhite}));
    // Coordinates left of or above the image count as not dark, so row 0 and column 0 can only be
    // grey or olive. The callers never pass x or y above 15, so only negative values need a guard.
    const auto dark = [&](int x, int y) {
        if (x < 0 || y < 0) {
            return false;
        }
        const int entry = glyph.at(x, y);
        return entry != kOlive && entry != kWhite && entry != kSilver;
    };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Grey takes precedence over white. For example, if (3,4) is dark, the disabled pixel
            // (19,4) must be grey. If (3,4) is not dark but (2,3) is, (19,4) must be white, which
            // shifts a highlight one pixel right and one down.
            const int expected = dark(x, y) ? kGrey : dark(x - 1, y - 1) ? kWhite : kOlive;
            EXPECT_EQ(glyph.at(16 + x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GlyphTest,
    testing::Values(GlyphCase{"glyph-next.bmp", {kBlack, kMaroon, kGrey, kRed}},
                    GlyphCase{"glyph-close.bmp", {kBlack, kGrey, kSilver, kWhite}}),
    [](const auto& info) {
        // The test name comes from the file name, because gtest names may not contain the dot and
        // dash of "glyph-next.bmp".
        return std::string(info.param.file).find("next") != std::string::npos ? "NextPupil"
                                                                              : "Close";
    });

// Red must appear in columns 0–4 on every row from 2 to 13. In columns 10–15 it must appear on
// rows 5 and 8, but row 7 must have none from column 9 on, which is the opening. The centre block,
// columns 5–9 by rows 3–12, holds exactly two maroon pixels and more than eight black ones.
TEST(NextPupilGlyphTest, RedRingIsOpenOnTheRightAroundTheExclamationMark) {
    const Bytes bytes = ReadBytes(PictureDirectory() / "glyph-next.bmp");
    const Picture glyph = DecodeBitmap(bytes, 14, U32At(bytes, 10), 16);
    const auto redIn = [&](int left, int right, int y) {
        for (int x = left; x <= right; ++x) {
            if (glyph.at(x, y) == kRed) {
                return true;
            }
        }
        return false;
    };
    for (int y = 2; y <= 13; ++y) {
        EXPECT_TRUE(redIn(0, 4, y)) << "left side, row " << y;
    }
    EXPECT_TRUE(redIn(10, 15, 5)) << "arrowhead";
    EXPECT_TRUE(redIn(10, 15, 8)) << "lower end";
    EXPECT_FALSE(redIn(9, 15, 7)) << "gap";
    int maroon = 0;
    int blackInside = 0;
    for (int y = 3; y <= 12; ++y) {
        for (int x = 5; x <= 9; ++x) {
            maroon += glyph.at(x, y) == kMaroon ? 1 : 0;
            blackInside += glyph.at(x, y) == kBlack ? 1 : 0;
        }
    }
    EXPECT_EQ(maroon, 2);
    EXPECT_GT(blackInside, 8);
}

class IconTest : public testing::Test {
protected:
    Bytes bytes = ReadBytes(PictureDirectory() / "mainicon.ico");
    // An icon file starts with a 6-byte header and one 16-byte directory entry, so the image
    // starts at 22. After its 40-byte info header and 64-byte palette, the colour pixels start at
    // 126.
    Picture colours = DecodeBitmap(bytes, 22, 22 + 40 + 64, 32);

    bool transparent(int x, int y) const {
        // The mask follows the 512 bytes of colour data (32×32 pixels at 4 bits). Each mask row is
        // 32 bits, or 4 bytes, and rows are stored bottom-up, hence 31 − y. The leftmost pixel is
        // the highest bit. For x = 10, y = 0: row = 126 + 512 + 124 = 762, byte 763, bit 0x20. A
        // set bit means transparent.
        const std::size_t row = 22 + 40 + 64 + 512 + 4 * static_cast<std::size_t>(31 - y);
        return (bytes.at(row + static_cast<std::size_t>(x / 8)) & (0x80 >> (x % 8))) != 0;
    }
};

TEST_F(IconTest, IsOne32By32ImageOf4BitsWithItsMask) {
    // 766 bytes = 22 bytes of file and entry headers + 744 bytes of image. The image is 40 + 64 +
    // 512 for the colour part plus 32 rows × 4 bytes = 128 for the mask.
    ASSERT_EQ(bytes.size(), 766u);
    const std::pair<std::size_t, std::uint32_t> words[] = {
        {0, 0},  {2, 1},  {4, 1},  // icon file with one image
        {10, 1}, {12, 4},          // planes and bits of the entry
    };
    for (const auto& [offset, value] : words) {
        EXPECT_EQ(U16At(bytes, offset), value) << "offset " << offset;
    }
    EXPECT_EQ(bytes[6], 32);  // width
    EXPECT_EQ(bytes[7], 32);  // height
    EXPECT_EQ(bytes[8], 16);  // colours
    EXPECT_EQ(U32At(bytes, 14), 744u);
    EXPECT_EQ(U32At(bytes, 18), 22u);
    EXPECT_EQ(U32At(bytes, 22), 40u);
    EXPECT_EQ(U32At(bytes, 26), 32u);
    EXPECT_EQ(U32At(bytes, 30), 64u);  // colour part and mask together
    EXPECT_EQ(U16At(bytes, 34), 1u);
    EXPECT_EQ(U16At(bytes, 36), 4u);
    EXPECT_EQ(U32At(bytes, 38), 0u);
    const std::array<Rgb, 16> palette = ExpectedIconPalette();
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(colours.palette[i], palette[i]) << "entry " << i;
    }
}

TEST_F(IconTest, AroundTheAtomEverythingIsTransparent) {
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
        EXPECT_TRUE(transparent(x, y)) << x << "," << y;
    }
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Where the mask bit is set, the colour part must hold entry 0. With the icon format's
            // AND/XOR combination, the screen then shows through unchanged.
            if (transparent(x, y)) {
                EXPECT_EQ(colours.at(x, y), 0) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(transparent(15, 15));
    EXPECT_FALSE(transparent(16, 16));
}

// IconTest entries: 0 black, 1 dark red, 2 green, 7 silver, 9 red, 11 yellow, 12 blue,
// 15 white.
TEST_F(IconTest, ShowsANucleusCrossedByThreeOrbits) {
    // Counts opaque pixels of one palette entry in the inclusive rectangle from (left, top) to
    // (right, bottom).
    const auto count = [&](int entry, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                n += !transparent(x, y) && colours.at(x, y) == entry ? 1 : 0;
            }
        }
        return n;
    };
    // The nucleus in the middle: black and dark red balls with white highlights.
    EXPECT_GT(count(0, 11, 11, 20, 20), 6);
    EXPECT_GT(count(1, 11, 11, 20, 20), 6);
    EXPECT_GT(count(15, 11, 11, 20, 20), 0);
    // The green orbit reaches both edges.
    EXPECT_GT(count(2, 0, 0, 0, 31), 0);
    EXPECT_GT(count(2, 31, 0, 31, 31), 0);
    // The red loop runs from the upper left to the lower right, the blue one from the
    // upper right to the lower left.
    EXPECT_GT(count(9, 0, 0, 7, 7), 3);
    EXPECT_GT(count(9, 24, 24, 31, 31), 3);
    // The corners tell the loops apart. Red must fill the upper-left and lower-right 8×8 corners
    // but not the upper-right one, and blue the opposite diagonal.
    EXPECT_EQ(count(9, 24, 0, 31, 7), 0);
    EXPECT_GT(count(12, 24, 0, 31, 7), 3);
    EXPECT_GT(count(12, 0, 24, 7, 31), 3);
    EXPECT_EQ(count(12, 0, 0, 7, 7), 0);
    // Edges of silver, and of yellow along the blue loop.
    EXPECT_GT(count(7, 0, 0, 31, 31), 20);
    EXPECT_GT(count(11, 24, 0, 31, 7), 0);
}

}  // namespace
}  // namespace peri::picture_test
