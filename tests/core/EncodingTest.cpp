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

// Iron's section with its line `key` (such as "N=") in the other encoding: a line
// pasted from another file.
std::string WithLineIn(std::string_view key, bool windows1250File) {
    const std::string utf8(kIron);
    const std::size_t start = utf8.find(key);
    const std::size_t end = utf8.find('\r', start);
    const auto other = [&](std::string_view text) {
        return windows1250File ? std::string(text) : EncodeWindows1250(text).value();
    };
    const auto own = [&](std::string_view text) {
        return windows1250File ? EncodeWindows1250(text).value() : std::string(text);
    };
    return own(utf8.substr(0, start)) + other(utf8.substr(start, end - start)) +
           own(utf8.substr(end));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, SavedAsTest,
    testing::Values(
        SavedAs{"Utf8WithALineInWindows1250", WithLineIn("N=", false), Encoding::kMixed},
        SavedAs{"Utf8WithByteOrderMarkAndALineInWindows1250",
                "\xEF\xBB\xBF" + WithLineIn("I2=", false), Encoding::kMixed},
        SavedAs{"Windows1250WithALineInUtf8", WithLineIn("D1=", true), Encoding::kMixed},
        SavedAs{"Windows1250", EncodeWindows1250(kIron).value(), Encoding::kWindows1250},
        SavedAs{"Utf8", std::string(kIron), Encoding::kUtf8},
        SavedAs{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" + std::string(kIron), Encoding::kUtf8},
        SavedAs{"Utf16LittleEndian", Utf16(kIron, false), Encoding::kUtf16},
        SavedAs{"Utf16BigEndian", Utf16(kIron, true), Encoding::kUtf16}),
    [](const testing::TestParamInfo<SavedAs>& info) { return std::string(info.param.name); });

// Each line of a file of both encodings is read in its own, on the line it stands.
TEST(EncodingTest, FileOfBothEncodingsKnowsItsLinesInEach) {
    const IniText utf8File(WithLineIn("N=", false));
    EXPECT_EQ(utf8File.LinesInWindows1250(), std::vector<std::size_t>{2});
    EXPECT_EQ(utf8File.LinesInUtf8(), (std::vector<std::size_t>{5, 6, 7}));
    const IniText windows1250File("[1]\nN=vod\xedk\rI1=\xC5\xBEivot\r\nI2=k\xe1men\n");
    EXPECT_EQ(windows1250File.LinesInWindows1250(), (std::vector<std::size_t>{2, 4}));
    EXPECT_EQ(windows1250File.LinesInUtf8(), std::vector<std::size_t>{3});
    IniLines lines = windows1250File.Lines();
    std::vector<std::string> read;
    for (IniLine line; lines.Next(line);) {
        read.push_back(std::to_string(line.number) + " " + std::string(line.text));
    }
    EXPECT_EQ(read, (std::vector<std::string>{"1 [1]", "2 N=vodík", "3 I1=život", "4 I2=kámen"}));
    // Files in one encoding have no such lists.
    EXPECT_TRUE(IniText(std::string(kIron)).LinesInUtf8().empty());
    EXPECT_TRUE(IniText(EncodeWindows1250(kIron).value()).LinesInWindows1250().empty());
}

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
