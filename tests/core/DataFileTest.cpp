/*
 * Tests the data file reader and the pieces it shares. Parameterized cases write raw bytes into a
 * temporary directory and check that ReadValue turns them into the expected UTF-8 value, and a
 * plain reader and a section-indexed reader must agree. Other tests cover files that are missing,
 * unreadable or a FIFO, when a reader first touches its file, and copies. They also cover runs of
 * numbered keys read by ReadLines, the IniLines tokenizer and its numbering, RunKeyNumber, and how
 * the data file's path follows from the program's own path.
 */
#include "core/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "support/Fifo.h"
#include "support/TempFiles.h"

namespace peri {
namespace {

using test::TempDir;
using test::WriteFile;

struct ValueCase {
    const char* name;
    std::string file;  // Windows-1250 bytes
    std::string section;
    std::string key;
    std::string expected;  // UTF-8
};

class ReadValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ReadValueTest, ReadsAsATeachersFileMeansIt) {
    const ValueCase& c = GetParam();
    TempDir dir;
    WriteFile(dir.File("data.INI"), c.file);
    const DataFileReader reader(dir.File("data.INI"));
    EXPECT_EQ(reader.ReadValue(c.section, c.key, "??"), c.expected);
    // A reader that indexes the sections finds the same section.
    const DataFileReader indexed(dir.File("data.INI"), DataFileReader::Sections::kIndexed);
    EXPECT_EQ(indexed.ReadValue(c.section, c.key, "??"), c.expected);
}

// It is 1500 characters, more than the 1023 that LongValueCut expects back.
const std::string kLong(1500, 'x');

// The first of duplicate keys wins, and so does the first of duplicate sections, so a key that
// appears only in a second [8] is not found. A value loses its blanks at both ends, but a matching
// pair of quotes keeps the blanks inside. Section and key names match without regard to case,
// Czech letters included. A NUL ends the value but not the reading of later lines. A value is cut
// at 1023 characters of the file, so 1500 one-byte Czech letters come back as 1023 two-byte ones.
INSTANTIATE_TEST_SUITE_P(
    IniFormat, ReadValueTest,
    testing::Values(
        ValueCase{"Plain",
                  "[26]\nN=\x9e"
                  "elezo\n",
                  "26", "N", "železo"},
        ValueCase{"CrLf",
                  "[26]\r\nZ=Fe\r\nN=\x9e"
                  "elezo\r\n",
                  "26", "N", "železo"},
        ValueCase{"LoneCr",
                  "[26]\rZ=Fe\rN=\x9e"
                  "elezo\r",
                  "26", "N", "železo"},
        ValueCase{"LastLineWithoutEnd", "[1]\nN=vod\xedk", "1", "N", "vodík"},
        ValueCase{"EmptyValue", "[1]\nN=\n", "1", "N", ""},
        ValueCase{"MissingKey", "[1]\nZ=H\n", "1", "N", "??"},
        ValueCase{"MissingSection", "[2]\nN=helium\n", "1", "N", "??"},
        ValueCase{"EmptyFile", "", "1", "N", "??"},
        ValueCase{"KeyOfTheNextSectionIsNotRead", "[1]\nZ=H\n[2]\nN=helium\n", "1", "N", "??"},
        ValueCase{"SectionCase", "[Kovy]\nN=kovy\n", "KOVY", "N", "kovy"},
        ValueCase{"CzechSectionCase", "[\x8elut\xe9]\nN=ano\n", "žLUTÉ", "n", "ano"},
        ValueCase{"BlanksAroundNames", "  [ 8 ]  \n\t N \t=  kysl\xedk \t\n", "8", "N", "kyslík"},
        ValueCase{"BlanksInsideValueKept", "[8]\nI1=a  b\n", "8", "I1", "a  b"},
        ValueCase{"DoubleQuotes", "[8]\nN=\" kysl\xedk \"\n", "8", "N", " kyslík "},
        ValueCase{"SingleQuotes", "[8]\nN='O'\n", "8", "N", "O"},
        ValueCase{"UnpairedQuoteKept", "[8]\nN=\"O\n", "8", "N", "\"O"},
        ValueCase{"MixedQuotesKept", "[8]\nN=\"O'\n", "8", "N", "\"O'"},
        ValueCase{"FirstKeyWins", "[8]\nN=first\nN=second\n", "8", "N", "first"},
        ValueCase{"FirstSectionWins", "[8]\nZ=O\n[8]\nN=second\n", "8", "N", "??"},
        ValueCase{"EqualsInValue", "[8]\nI1=a=b\n", "8", "I1", "a=b"},
        ValueCase{"SemicolonComment", "[8]\n;N=commented\nN=kept\n", "8", "N", "kept"},
        ValueCase{"HashComment", "[8]\n# N=commented\nN=kept\n", "8", "N", "kept"},
        ValueCase{"SemicolonInValueKept", "[8]\nN=a ; b\n", "8", "N", "a ; b"},
        ValueCase{"LineWithoutEquals", "[8]\nN\nN=kept\n", "8", "N", "kept"},
        ValueCase{"KeyBeforeAnySection", "N=orphan\n[8]\n", "8", "N", "??"},
        ValueCase{"HeaderWithoutBracket", "[8\nN=x\n[8]\nN=y\n", "8", "N", "y"},
        ValueCase{"TextAfterHeader", "[8] kysl\xedk\nN=y\n", "8", "N", "y"},
        ValueCase{"NulCutsTheLine", std::string("[8]\nN=ab\0cd\nZ=O\n", 17), "8", "Z", "O"},
        ValueCase{"NulCutsTheValue", std::string("[8]\nN=ab\0cd\n", 12), "8", "N", "ab"},
        ValueCase{"UndefinedByteKept", "[8]\nN=a\x81z\n", "8", "N", "a\xc2\x81z"},
        ValueCase{"Utf8ByteOrderMark", "\xef\xbb\xbf[26]\nN=železo\n", "26", "N", "železo"},
        ValueCase{"Utf8FileLineInWindows1250", "\xef\xbb\xbf[1]\nN=vod\xedk\n", "1", "N", "vodík"},
        ValueCase{"EncodedSurrogate",
                  "[1]\nN=\xc5\xbe\xed\xa0\xbd"
                  "el\n",
                  "1", "N", "ž\uFFFDel"},
        ValueCase{"LeadingZeroIsAnotherSection", "[06]\nN=no\n[6]\nN=uhl\xedk\n", "6", "N",
                  "uhlík"},
        ValueCase{"UnencodableNameMatchesNothing", "[8]\nN=x\n", "ø", "N", "??"},
        ValueCase{"LongValueCut", "[8]\nN=" + kLong + "\n", "8", "N", std::string(1023, 'x')},
        ValueCase{"LongCzechValueCutByFileCharacters", "[8]\nN=" + std::string(1500, '\xe8') + "\n",
                  "8", "N",
                  [] {
                      // Builds the expected 1023 two-byte letters, 2046 bytes in all.
                      std::string s;
                      for (int i = 0; i < 1023; ++i)
                          s += "č";
                      return s;
                  }()}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// A path with no file and a path that is a directory must both read as empty: each ReadValue gives
// its default and ReadLines gives an empty list.
TEST(DataFileReaderTest, MissingOrUnreadableFileGivesDefaults) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("dir.INI"));
    for (const std::string& path : {dir.File("missing.INI"), dir.File("dir.INI")}) {
        const DataFileReader reader(path);
        EXPECT_EQ(reader.ReadValue("1", "N", "??"), "??") << path;
        EXPECT_EQ(reader.ReadValue("1", "I1", "*"), "*") << path;
        EXPECT_TRUE(reader.ReadLines("1", "I").empty()) << path;
    }
    // Reading must not create the missing file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.INI")));
}

#ifndef _WIN32
TEST(DataFileReaderTest, FileWithoutReadPermissionGivesDefaults) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file, so a file without read permission cannot be made";
    }
    TempDir dir;
    WriteFile(dir.File("data.INI"), "[1]\nN=vod\xedk\n");
    // With every permission removed, the open fails for any user other than root.
    std::filesystem::permissions(dir.File("data.INI"), std::filesystem::perms::none);
    EXPECT_EQ(DataFileReader(dir.File("data.INI")).ReadValue("1", "N", "??"), "??");
}

// A FIFO at the data file's path would block an ordinary open until some writer
// came. It reads as a missing file, at once.
TEST(DataFileReaderTest, FifoReadsAsMissingWithoutWaiting) {
    TempDir dir;
    const std::string path = dir.File("fifo.INI");
    test::MakeFifo(path);
    std::string value;
    // The read runs inside the helper, and value is checked only after the helper has returned.
    EXPECT_TRUE(test::ReturnsWithoutAWriter(path, [&] {
        value = DataFileReader(path).ReadValue("1", "N", "??");
    })) << "the reader waited for a writer";
    EXPECT_EQ(value, "??");
}
#endif

TEST(DataFileReaderTest, MakingAReaderTouchesNoFileAndTheFirstReadFixesItsView) {
    TempDir dir;
    const std::string path = dir.File("data.INI");
    const DataFileReader reader(path);  // no file yet
    WriteFile(path, "[1]\nN=vod\xedk\n");
    EXPECT_EQ(reader.ReadValue("1", "N", "??"), "vodík");
    WriteFile(path, "[1]\nN=changed\n");
    EXPECT_EQ(reader.ReadValue("1", "N", "??"), "vodík");                  // the same event's view
    EXPECT_EQ(DataFileReader(path).ReadValue("1", "N", "??"), "changed");  // the next event's
}

TEST(DataFileReaderTest, ACopyReadsItsOwnBytes) {
    TempDir dir;
    WriteFile(dir.File("data.INI"), "\xef\xbb\xbf[1]\nN=vodík\n");
    auto original = std::make_unique<DataFileReader>(dir.File("data.INI"));
    ASSERT_EQ(original->ReadValue("1", "N", "??"), "vodík");
    // The copy is made after the first read and outlives the original, so it must answer from
    // bytes of its own.
    const DataFileReader copy = *original;
    original.reset();
    EXPECT_EQ(copy.ReadValue("1", "N", "??"), "vodík");
}

struct LinesCase {
    const char* name;
    std::string section;
    std::vector<std::string> expected;
};

class ReadLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(ReadLinesTest, ReadsTheRunUpToItsEnd) {
    TempDir dir;
    WriteFile(dir.File("data.INI"),
              "[gap]\nI1=a\nI2=b\nI4=d\n"
              "[nofirst]\nI2=b\n"
              "[star]\nI1=a\nI2=*\nI3=c\n"
              "[startext]\nI1=a\nI2=*konec\nI3=c\n"
              "[empty]\nI1=a\nI2=\nI3=c\n"
              "[order]\nI3=c\nD1=x\nI1=a\ni2=b\n"
              "[dup]\nI1=first\nI1=second\n"
              "[zero]\nI01=a\nI1=b\n"
              "[none]\nN=x\n");
    const DataFileReader reader(dir.File("data.INI"));
    EXPECT_EQ(reader.ReadLines(GetParam().section, "I"), GetParam().expected);
}

// A run starts at 1 and ends at the first missing number or at a value starting with '*'. An empty
// value is kept as an empty line, and lines come in key order whatever the file order. The prefix
// matches without regard to case, and I01 is not key 1.
INSTANTIATE_TEST_SUITE_P(
    Runs, ReadLinesTest,
    testing::Values(LinesCase{"StopsAtAGap", "gap", {"a", "b"}},
                    LinesCase{"NeedsTheFirst", "nofirst", {}},
                    LinesCase{"StopsAtAsterisk", "star", {"a"}},
                    LinesCase{"StopsAtAsteriskWithText", "startext", {"a"}},
                    LinesCase{"EmptyValueIsAnEmptyLine", "empty", {"a", "", "c"}},
                    LinesCase{"KeyOrderNotFileOrder", "order", {"a", "b", "c"}},
                    LinesCase{"FirstKeyWins", "dup", {"first"}},
                    LinesCase{"LeadingZeroIsAnotherKey", "zero", {"b"}},
                    LinesCase{"NoLines", "none", {}}, LinesCase{"NoSection", "missing", {}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(ReadLinesTest, HasNoUpperBound) {
    TempDir dir;
    std::string file = "[T]\n";
    // The keys run from D1 to D5000, and all of them must come back, the last one unchanged.
    for (int n = 1; n <= 5000; ++n) {
        file += "D" + std::to_string(n) + "=line " + std::to_string(n) + "\n";
    }
    WriteFile(dir.File("data.INI"), file);
    const auto lines = DataFileReader(dir.File("data.INI")).ReadLines("T", "D");
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_EQ(lines.back(), "line 5000");
}

// Every kind of line end, a NUL and each kind of line, as the one tokenizer hands
// them to the reader and to the checker.
TEST(IniLinesTest, NumbersAndClassifiesEveryLine) {
    using Kind = IniLine::Kind;
    using namespace std::string_literals;
    // The text mixes CRLF, lone CR and LF ends. CRLF counts as one end, so \r\n\r\n yields a
    // single blank line. The NUL ends "w=1" and hides "=2", and the last line has no terminator.
    const std::string text = "[a] x\r\n k = \"v\" \rz\n;c\r\n\r\n[b\nw=1\0=2\r# d\n\t\n = x\nlast"s;
    const struct {
        Kind kind;
        const char* text;
        const char* name;
        const char* value;
    } expected[] = {
        {Kind::kSection, "[a] x", "a", ""}, {Kind::kEntry, " k = \"v\" ", "k", "v"},
        {Kind::kNoEquals, "z", "", ""},     {Kind::kComment, ";c", "", ""},
        {Kind::kBlank, "", "", ""},         {Kind::kOpenBracket, "[b", "", ""},
        {Kind::kEntry, "w=1", "w", "1"},    {Kind::kComment, "# d", "", ""},
        {Kind::kBlank, "\t", "", ""},       {Kind::kEntry, " = x", "", "x"},
        {Kind::kNoEquals, "last", "", ""},
    };
    // Lines are numbered from 7 here, just as a section's body is numbered on from its header.
    IniLines lines(text, 7);
    IniLine line;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_TRUE(lines.Next(line)) << i;
        EXPECT_EQ(line.number, 7 + i);
        EXPECT_EQ(line.kind, expected[i].kind) << i;
        EXPECT_EQ(line.text, expected[i].text) << i;
        EXPECT_EQ(line.name, expected[i].name) << i;
        EXPECT_EQ(line.value, expected[i].value) << i;
    }
    EXPECT_FALSE(lines.Next(line));
    // The offset ends at the text's end, so nothing was left unread.
    EXPECT_EQ(lines.Offset(), text.size());
}

TEST(IniLinesTest, SectionBodiesAreNumberedAsPartsOfTheirFile) {
    const IniText text("\xef\xbb\xbf; hlava\r[1]\rN=a\r\n\r[2]\nN=b");
    std::vector<std::pair<std::size_t, std::size_t>> found;  // header line, key line
    text.ForEachSection([&](const IniLine& header, std::string_view body) {
        IniLines lines(body, header.number + 1);
        for (IniLine line; lines.Next(line);) {
            if (line.kind == IniLine::Kind::kEntry) {
                found.emplace_back(header.number, line.number);
            }
        }
    });
    EXPECT_EQ(found, (std::vector<std::pair<std::size_t, std::size_t>>{{2, 3}, {5, 6}}));
}

TEST(RunKeyNumberTest, OneRuleForEveryReaderOfRuns) {
    const IniText text("");
    const struct {
        const char* key;
        std::size_t number;
    } cases[] = {{"I1", 1},          {"i12", 12}, {"I999999999", 999'999'999},
                 {"I1000000000", 0}, {"I01", 0},  {"I0", 0},
                 {"I", 0},           {"I+1", 0},  {"I1a", 0},
                 {"D1", 0},          {"I 1", 0}};
    for (const auto& [key, number] : cases) {
        EXPECT_EQ(RunKeyNumber(text, key, "I"), number) << key;
    }
}

TEST(DataFilePathTest, ReplacesExactlyTheLastThreeCharacters) {
    // The last three characters are replaced whatever they are, with no search for a dot. A name
    // shorter than three characters, such as "ab", becomes "INI" whole.
    EXPECT_EQ(DataFilePathFor("/opt/peri/periodicka-tabulka.bin"),
              "/opt/peri/periodicka-tabulka.INI");
    EXPECT_EQ(DataFilePathFor("/opt/peri/PERI.EXE"), "/opt/peri/PERI.INI");
    EXPECT_EQ(DataFilePathFor("/usr/bin/tabulka"), "/usr/bin/tabuINI");
    EXPECT_EQ(DataFilePathFor("/x/a.b"), "/x/INI");
    EXPECT_EQ(DataFilePathFor("ab"), "INI");
}

TEST(DataFilePathTest, BelongsToTheRunningProgram) {
#ifdef _WIN32
    wchar_t module[MAX_PATH];
    // GetModuleFileNameW returns the count of characters it wrote, which sizes the wstring. The
    // path then becomes UTF-8 bytes for the comparison.
    const std::u8string utf8 =
        std::filesystem::path(std::wstring(module, GetModuleFileNameW(nullptr, module, MAX_PATH)))
            .u8string();
    const std::string self(utf8.begin(), utf8.end());
#else
    // The test binary's own path, read from the /proc/self/exe link.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
#endif
    // The data file's path is the program's own path with its last three characters replaced by
    // INI.
    EXPECT_EQ(DataFilePath(), self.substr(0, self.size() - 3) + "INI");
}

}  // namespace
}  // namespace peri
