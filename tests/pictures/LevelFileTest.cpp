// The byte layout of the five level pictures.
#include <gtest/gtest.h>

#include <string>

#include "ExpectedTables.h"
#include "PictureFiles.h"

namespace peri::picture_test {
namespace {

// Holds 1078 bytes of headers and colour table, then 361 stored rows of 564 bytes each: 1078 + 361
// × 564 = 204682.
constexpr std::size_t kFileSize = 204682;
// Made of a 14-byte file header, a 40-byte info header and 256 four-byte colour entries: 14 + 40 +
// 1024 = 1078.
constexpr std::size_t kPixelOffset = 1078;
// Rows of 563 one-byte pixels are padded to a multiple of four bytes, so each stored row carries
// one pad byte at offset 563.
constexpr std::size_t kStride = 564;

class LevelFileTest : public testing::TestWithParam<int> {
protected:
    // Each test instance reads its own file levelN.bmp, N being the parameter; ReadBytes throws if
    // the file cannot be opened.
    Bytes bytes = ReadBytes(PictureDirectory() / ("level" + std::to_string(GetParam()) + ".bmp"));
};

TEST_P(LevelFileTest, HeadersHoldExactlyTheFieldsOfAn8BitBitmap) {
    // Stops here on a wrong size, since every offset below assumes this exact layout.
    ASSERT_EQ(bytes.size(), kFileSize);
    struct Field {
        const char* name;
        std::size_t offset;
        int size;
        std::uint32_t value;
    };
    const Field fields[] = {
        {"signature", 0, 2, 'B' | 'M' << 8},
        {"file size", 2, 4, kFileSize},
        {"reserved", 6, 4, 0},
        {"pixel offset", 10, 4, kPixelOffset},
        {"header size", 14, 4, 40},
        {"width", 18, 4, 563},
        {"height", 22, 4, 361},
        {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 8},
        {"compression", 30, 4, 0},
        {"image size", 34, 4, 203604},
        {"horizontal resolution", 38, 4, 0},
        {"vertical resolution", 42, 4, 0},
        {"colours used", 46, 4, 256},
        {"colours important", 50, 4, 256},
    };
    for (const Field& field : fields) {
        // Fields are little-endian; the two-byte ones are read with U16At so the bytes after them
        // do not leak into the value.
        const std::uint32_t actual =
            field.size == 2 ? U16At(bytes, field.offset) : U32At(bytes, field.offset);
        EXPECT_EQ(actual, field.value) << field.name;
    }
}

TEST_P(LevelFileTest, ColourTableIsTheSharedOne) {
    const std::array<Rgb, 256> expected = ExpectedLevelPalette();
    for (std::size_t i = 0; i < 256; ++i) {
        // The colour table begins after the 14 + 40 header bytes; entry i sits at 54 + 4i and is
        // stored blue, green, red, then a zero byte, hence the reversed reads.
        const std::size_t at = 54 + 4 * i;
        EXPECT_EQ((Rgb{bytes.at(at + 2), bytes.at(at + 1), bytes.at(at)}), expected[i])
            << "entry " << i;
        EXPECT_EQ(bytes.at(at + 3), 0) << "entry " << i;
    }
}

TEST_P(LevelFileTest, RowsRunBottomUpAndEndInAZeroPadByte) {
    // The top row of the picture is plain silver (entry 15) and is stored last.
    const std::size_t topRow = kPixelOffset + 360 * kStride;
    for (std::size_t x = 0; x < 563; ++x) {
        ASSERT_EQ(bytes.at(topRow + x), 15) << "top row, x " << x;
    }
    for (std::size_t row = 0; row < 361; ++row) {
        EXPECT_EQ(bytes.at(kPixelOffset + row * kStride + 563), 0) << "stored row " << row;
    }
    // The grid's outer right line, x 537, is black at y 18 (stored row 342) and
    // background at y 300 (stored row 60), where no cell reaches the right edge.
    EXPECT_EQ(bytes.at(kPixelOffset + 342 * kStride + 537), 0);
    EXPECT_NE(bytes.at(kPixelOffset + 60 * kStride + 537), 0);
}

TEST_P(LevelFileTest, UsesOnlyBlackWhiteSilverAndTheColourCube) {
    // Checks the decoded picture, which runs top-down, so x and y match the grid's coordinates.
    const Picture& picture = LevelPicture(GetParam());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int entry = picture.at(x, y);
            const bool allowed =
                entry == 0 || entry == 14 || entry == 15 || (entry >= 37 && entry <= 244);
            ASSERT_TRUE(allowed) << "entry " << entry << " at " << x << "," << y;
        }
    }
}

// Range's end is exclusive, so the levels run 1 to kLevels, each test named LevelN.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFileTest, testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace peri::picture_test
