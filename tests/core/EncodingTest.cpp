// The data file as today's editors save it: Windows-1250, UTF-8 with and without a
// byte-order mark, and UTF-16 ("Unicode" in Notepad) in either byte order, all read
// alike; and no Windows-1250 file mistaken for UTF-8.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "core/DataFile.h"
#include "core/Information.h"
#include "core/Windows1250.h"
#include "support/TempFiles.h"

namespace peri {
namespace {

using test::TempDir;
using test::WriteFile;
using Encoding = IniText::Encoding;

// Iron's section, as a teacher writes it.
constexpr std::string_view kIron =
    "[26]\r\nN=železo\r\nZ=Fe\r\nS=kovy\r\nI1=Kov šedé barvy.\r\nI2=Žíhá se "
    "při 900 °C.\r\nD1=Ruda: hematit – Fe2O3.\r\n";

std::string Utf16(std::string_view utf8, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t code = NextUtf8CodePoint(utf8, pos).value();
        const auto put = [&](char32_t unit) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        };
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
    }
    return bytes;
}

struct SavedAs {
    const char* name;
    std::string bytes;
    Encoding read;
};

class SavedAsTest : public testing::TestWithParam<SavedAs> {};

TEST_P(SavedAsTest, ShowsTheSameNameAndMessage) {
    TempDir dir;
    WriteFile(dir.File("data.INI"), GetParam().bytes);
    const DataFileReader reader(dir.File("data.INI"));
    EXPECT_EQ(reader.Text().FileEncoding(), GetParam().read);
    const InformationMessage message = AssembleInformation(reader, 26, 1, true);
    EXPECT_EQ(message.title, "Fe - železo");
    EXPECT_EQ(message.lines, (std::vector<std::string>{"Kov šedé barvy.", "Žíhá se při 900 °C.",
                                                       "Ruda: hematit – Fe2O3."}));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, SavedAsTest,
    testing::Values(
        SavedAs{"Windows1250", EncodeWindows1250(kIron).value(), Encoding::kWindows1250},
        SavedAs{"Utf8", std::string(kIron), Encoding::kUtf8},
        SavedAs{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" + std::string(kIron), Encoding::kUtf8},
        SavedAs{"Utf16LittleEndian", Utf16(kIron, false), Encoding::kUtf16},
        SavedAs{"Utf16BigEndian", Utf16(kIron, true), Encoding::kUtf16}),
    [](const testing::TestParamInfo<SavedAs>& info) { return std::string(info.param.name); });

TEST(EncodingTest, AsciiAloneIsWindows1250) {
    EXPECT_EQ(IniText("[1]\nN=H\n").FileEncoding(), Encoding::kWindows1250);
}

// A file that looks like UTF-8 but holds a broken sequence is no UTF-8 file: it is
// read, as any other, in Windows-1250.
TEST(EncodingTest, BrokenUtf8IsReadAsWindows1250) {
    const IniText text(
        "[26]\nN=\xC5\xBE"
        "elezo \xE1 \n");
    EXPECT_EQ(text.FileEncoding(), Encoding::kWindows1250);
    EXPECT_EQ(text.DecodeValue(*text.FindValue(*text.FindSection("26"), "N")), "Ĺľelezo á");
}

TEST(EncodingTest, Utf16LoneSurrogateAndOddByteDoNotBreakTheRead) {
    std::string bytes = Utf16("[1]\nN=a", false);
    bytes += std::string("\x00\xD8", 2);  // a high surrogate with no low one
    bytes += Utf16("b\n", false).substr(2);
    bytes += 'x';  // half a unit
    const IniText text(bytes);
    EXPECT_EQ(text.DecodeValue(*text.FindValue(*text.FindSection("1"), "N")), "a\uFFFDb");
}

// Windows counts a value's 1023 characters in the file's own units: UTF-16 units in
// a UTF-16 file, where "č" is one.
TEST(EncodingTest, Utf16ValueIsCutAfter1023Units) {
    std::string value;
    for (int i = 0; i < 1500; ++i) {
        value += "č";
    }
    const IniText text(Utf16("[8]\nN=" + value + "\n", false));
    const std::string read = text.DecodeValue(*text.FindValue(*text.FindSection("8"), "N"));
    EXPECT_EQ(read, value.substr(0, 2 * 1023));
}

// --- No Windows-1250 file reads otherwise than before --------------------------------

std::string ShippedFile() {
    std::ifstream in(PERI_SHIPPED_DATA_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EncodingTest, ShippedFileIsWindows1250) {
    const std::string bytes = ShippedFile();
    ASSERT_GT(bytes.size(), 10'000u);
    EXPECT_EQ(IniText(bytes).FileEncoding(), Encoding::kWindows1250);
}

// Files of Czech text made of the shipped file's own words, thousands of them, each
// read in Windows-1250 as it always was.
TEST(EncodingTest, CzechTextInWindows1250IsNeverTakenForUtf8) {
    std::vector<std::string> words;
    std::istringstream text(ShippedFile());
    for (std::string word; text >> word;) {
        words.push_back(word);
    }
    ASSERT_GT(words.size(), 5'000u);
    std::mt19937 random(1250);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::uniform_int_distribution<int> length(1, 12);
    for (int file = 0; file < 3'000; ++file) {
        std::string bytes = "[1]\r\nN=";
        for (int line = length(random); line > 0; --line) {
            for (int count = length(random); count > 0; --count) {
                bytes += words[pick(random)] + ' ';
            }
            bytes += "\r\nI" + std::to_string(line) + '=';
        }
        const bool czech = std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
        if (czech) {
            ASSERT_EQ(IniText(bytes).FileEncoding(), Encoding::kWindows1250) << bytes;
        }
    }
}

}  // namespace
}  // namespace peri
