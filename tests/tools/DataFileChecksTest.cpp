#include "tools/checker/DataFileChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataFile.h"
#include "core/Information.h"
#include "core/Windows1250.h"
#include "support/Fifo.h"
#include "support/TempFiles.h"
#include "tools/checker/MessageList.h"

namespace peri::checker {
namespace {

using test::TempDir;
using test::WriteFile;

// A small data file without faults, in Windows-1250 with CR LF: every element
// names the group "kovy"; iron has two I-lines and two D-lines (30 characters of
// basic message: "Značka: Fe", CR, "Protonové číslo: 26").
const std::string kIron =
    "[26]\r\nN=\x9e"
    "elezo\r\nZ=Fe\r\nS=kovy\r\nI1=Zna\xe8ka: Fe\r\nI2=Protonov\xe9 \xe8\xedslo: 26\r\n"
    "D1=Hustota: 7,87 g/cm3\r\nD2=Teplota t\xe1n\xed: 1538 \xb0"
    "C\r\n";
const std::string kGroup =
    "[kovy]\r\nN=kovy\r\nI1=Kovy vedou elektrick\xfd proud.\r\nD1=Jsou kujn\xe9.\r\n";
const std::string kTable =
    "[T]\r\nI1=Prvky jsou se\xf8"
    "azeny podle protonov\xe9ho \xe8\xedsla.\r\n";

std::string Fixture() {
    std::string file =
        "; Zku\x9a"
        "ebn\xed soubor\r\n";
    for (int n = 1; n <= 110; ++n) {
        const std::string number = std::to_string(n);
        file += n == 26 ? kIron
                        : "[" + number + "]\r\nN=prvek " + number + "\r\nZ=E" + number +
                              "\r\nS=kovy\r\nI1=Protonov\xe9 \xe8\xedslo: " + number + "\r\n";
    }
    return file + kGroup + kTable;
}

std::string Replace(std::string file, std::string_view from, std::string_view to) {
    const std::size_t pos = file.find(from);
    if (pos == std::string::npos) {
        ADD_FAILURE() << "the fixture has no " << from;
        return file;
    }
    return file.replace(pos, from.size(), to);
}

// Iron's D-lines replaced by lines of 'č' that make its detailed message exactly
// `length` characters long.
std::string IronMessageOf(std::size_t length) {
    std::string lines;
    std::size_t left = length - 30;  // the basic message
    for (int n = 1; left > 0; ++n) {
        const std::size_t line = std::min<std::size_t>(left - 1, kMaxLineLength);
        lines += "D" + std::to_string(n) + "=" + std::string(line, '\xe8') + "\r\n";
        left -= line + 1;
    }
    const std::string iron = Replace(kIron, kIron.substr(kIron.find("D1=")), lines);
    return Replace(Fixture(), kIron, iron);
}

// The line on which `text` first starts in a file.
std::size_t LineOf(const std::string& file, std::string_view text) {
    const std::size_t pos = file.find(text);
    EXPECT_NE(pos, std::string::npos) << text;
    return 1 + static_cast<std::size_t>(std::count(file.begin(), file.begin() + pos, '\n'));
}

std::vector<Finding> Check(const std::string& bytes, const TempDir& dir) {
    WriteFile(dir.File("data.INI"), bytes);
    const CheckResult result = CheckDataFile(dir.File("data.INI"));
    EXPECT_TRUE(result.readable);
    return result.findings;
}

std::string Describe(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& finding : findings) {
        text += FormatFinding(finding) + "\n";
    }
    return text;
}

TEST(DataFileChecksTest, ShippedFileHasNoFinding) {
    const CheckResult result = CheckDataFile(PERI_SHIPPED_DATA_FILE);
    EXPECT_TRUE(result.readable);
    EXPECT_EQ(Describe(result.findings), "");
}

TEST(DataFileChecksTest, FixtureHasNoFinding) {
    TempDir dir;
    EXPECT_EQ(Describe(Check(Fixture(), dir)), "");
}

struct BrokenFile {
    const char* name;
    std::string (*make)();
    std::size_t count;    // findings in all; 0 for a file that is still right
    const char* section;  // of the expected finding
    const char* key;
    const char* lineOf;  // text that starts the reported line; nullptr for none
    const char* phrase;  // part of the message
};

void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.name; }

class BrokenFileTest : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFileTest, GivesTheExpectedFinding) {
    const BrokenFile& c = GetParam();
    TempDir dir;
    const std::string file = c.make();
    const std::vector<Finding> findings = Check(file, dir);
    ASSERT_EQ(findings.size(), c.count) << Describe(findings);
    if (c.count == 0) {
        return;
    }
    const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.section == c.section && f.key == c.key;
    });
    ASSERT_NE(found, findings.end()) << Describe(findings);
    EXPECT_EQ(found->line, c.lineOf ? LineOf(file, c.lineOf) : 0) << FormatFinding(*found);
    EXPECT_NE(found->message.find(c.phrase), std::string::npos) << FormatFinding(*found);
}

INSTANTIATE_TEST_SUITE_P(
    OneFaultEach, BrokenFileTest,
    testing::Values(
        BrokenFile{"MissingElementSection", [] { return Replace(Fixture(), kIron, ""); }, 1, "26",
                   "", nullptr, "chybí sekce prvku"},
        BrokenFile{"MissingName",
                   [] {
                       return Replace(Fixture(),
                                      "N=\x9e"
                                      "elezo\r\n",
                                      "");
                   },
                   1, "26", "N", "[26]", "chybí název prvku"},
        BrokenFile{"EmptyName",
                   [] {
                       return Replace(Fixture(),
                                      "N=\x9e"
                                      "elezo\r\n",
                                      "N=\r\n");
                   },
                   1, "26", "N", "N=\r\n", "název prvku (N) je prázdný"},
        BrokenFile{"MissingSymbol", [] { return Replace(Fixture(), "Z=Fe\r\n", ""); }, 1, "26", "Z",
                   "[26]", "chybí značka"},
        BrokenFile{"MissingGroup",
                   [] { return Replace(Fixture(), "Z=Fe\r\nS=kovy\r\n", "Z=Fe\r\n"); }, 1, "26",
                   "S", "[26]", "chybí skupina"},
        BrokenFile{"GroupNamingNoSection",
                   [] { return Replace(Fixture(), "Z=Fe\r\nS=kovy", "Z=Fe\r\nS=kov"); }, 1, "26",
                   "S", "S=kov\r", "sekce [kov] v souboru není"},
        BrokenFile{"SectionNobodyNames",
                   [] { return Fixture() + "[plyny]\r\nN=plyny\r\nI1=Plyny.\r\n"; }, 1, "plyny", "",
                   "[plyny]", "nejmenuje žádný prvek"},
        BrokenFile{"ElementWithLeadingZero", [] { return Fixture() + "[026]\r\nN=x\r\n"; }, 1,
                   "026", "", "[026]", "bez nul na začátku"},
        BrokenFile{"GroupWithoutName",
                   [] { return Replace(Fixture(), "[kovy]\r\nN=kovy\r\n", "[kovy]\r\n"); }, 1,
                   "kovy", "N", "[kovy]", "chybí název skupiny"},
        BrokenFile{"MissingTable", [] { return Replace(Fixture(), kTable, ""); }, 1, "T", "",
                   nullptr, "chybí sekce tabulky"},
        BrokenFile{"GroupWithoutILines", [] { return Replace(Fixture(), "I1=Kovy", "D2=Kovy"); }, 1,
                   "kovy", "", "[kovy]", "žádný řádek I1"},
        BrokenFile{"LineAfterAGap",
                   [] { return Replace(Fixture(), "26\r\nD1=", "26\r\nI4=Tvrdost: 4\r\nD1="); }, 1,
                   "26", "I4", "I4=", "chybí I3"},
        BrokenFile{"RunWithoutItsFirstLine",
                   [] { return Replace(Fixture(), "I1=Zna\xe8ka: Fe\r\n", ""); }, 1, "26", "I2",
                   "I2=Protonov", "chybí I1"},
        BrokenFile{"StarEndsTheRun", [] { return Replace(Fixture(), "D1=", "D1=*"); }, 1, "26",
                   "D1", "D1=*", "nikdy se neukáže on ani D2"},
        BrokenFile{"LoneStarAfterTheLastLineIsFine",
                   [] {
                       return Replace(Fixture(),
                                      "1538 \xb0"
                                      "C\r\n",
                                      "1538 \xb0"
                                      "C\r\nD3=*\r\n");
                   },
                   0, nullptr, nullptr, nullptr, nullptr},
        BrokenFile{"LineOf255CharactersIsFine",
                   [] {
                       return Replace(Fixture(), "I2=Protonov\xe9 \xe8\xedslo: 26",
                                      "I2=" + std::string(255, '\xe8'));
                   },
                   0, nullptr, nullptr, nullptr, nullptr},
        BrokenFile{"LineOf256Characters",
                   [] {
                       return Replace(Fixture(), "I2=Protonov\xe9 \xe8\xedslo: 26",
                                      "I2=" + std::string(256, '\xe8'));
                   },
                   1, "26", "I2", "I2=\xe8", "má 256 znaků"},
        BrokenFile{"TitleOf256Characters",
                   [] {
                       return Replace(Fixture(),
                                      "N=\x9e"
                                      "elezo",
                                      "N=" + std::string(251, '\xe8'));
                   },
                   1, "26", "Z, N", "N=\xe8", "má 256 znaků"},
        BrokenFile{"GroupTitleOf256Characters",
                   [] { return Replace(Fixture(), "N=kovy", "N=" + std::string(256, '\xe8')); }, 1,
                   "kovy", "N", "N=\xe8", "má 256 znaků"},
        BrokenFile{"ValueOf1024Bytes",  // and so a title that is too long as well
                   [] { return Replace(Fixture(), "Z=Fe", "Z=" + std::string(1024, '\xe8')); }, 2,
                   "26", "Z", "Z=\xe8", "1024 bajtů"},
        BrokenFile{"MessageOf1023CharactersIsFine", [] { return IronMessageOf(1023); }, 0, nullptr,
                   nullptr, nullptr, nullptr},
        BrokenFile{"MessageOf1024Characters", [] { return IronMessageOf(1024); }, 1, "26", "D4",
                   "D4=", "podrobná zpráva (řádky I a D) má 1024 znaků"},
        BrokenFile{"UndefinedByte", [] { return Replace(Fixture(), "Zna\xe8ka", "Zna\x81ka"); }, 1,
                   "26", "I1", "I1=Zna\x81", "bajt 0x81 (7. znak řádku)"},
        BrokenFile{"LinePastedInUtf8",
                   [] { return Replace(Fixture(), "Zna\xe8ka", "Zna\xc4\x8dka"); }, 1, "26", "I1",
                   "I1=Zna\xc4", "zřejmě v UTF-8"},
        BrokenFile{
            "ValueBrokenOverTwoLines",
            [] { return Replace(Fixture(), "Fe\r\nI2=", "Fe a\r\ndal\xe8\xed text\r\nI2="); }, 1,
            "26", "", "dal\xe8\xed", "přeskočí"},
        BrokenFile{"HeaderWithoutBracket", [] { return Fixture() + "[plyny\r\nN=plyny\r\n"; }, 2,
                   "T", "", "[plyny", "chybí „]“"},
        BrokenFile{"KeyBeforeTheFirstSection", [] { return "N=nic\r\n" + Fixture(); }, 1, "", "N",
                   "N=nic", "před první sekcí"},
        BrokenFile{"SectionTwice", [] { return Fixture() + "[ 26 ]\r\nN=jin\xe9\r\n"; }, 1, "26",
                   "", "[ 26 ]", "podruhé"},
        BrokenFile{"KeyTwice", [] { return Replace(Fixture(), "Z=Fe\r\n", "Z=Fe\r\nz=FE\r\n"); }, 1,
                   "26", "z", "z=FE", "podruhé"},
        BrokenFile{"MisnumberedLine",
                   [] { return Replace(Fixture(), "Z=Fe\r\n", "Z=Fe\r\nI01=x\r\n"); }, 1, "26",
                   "I01", "I01=", "bez nul na začátku"},
        BrokenFile{"KeyTheTableDoesNotHave",
                   [] { return Replace(Fixture(), "[T]\r\n", "[T]\r\nN=Tabulka\r\n"); }, 1, "T",
                   "N", "N=Tabulka", "titulek zprávy o tabulce je vždy"},
        BrokenFile{"NoSectionAtAll", [] { return std::string(); }, 1, "", "", nullptr,
                   "žádná sekce"}),
    [](const testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

// A file with faults on known lines, its lines ended in each way that the reader
// takes: every kind gives the same findings on the same lines.
struct LineEnds {
    const char* name;
    std::vector<std::string> ends;  // used in turn, one line after another
    bool lastLineEnded = true;
};

void PrintTo(const LineEnds& c, std::ostream* out) { *out << c.name; }

class LineEndTest : public testing::TestWithParam<LineEnds> {};

TEST_P(LineEndTest, FindingsNameTheSameLines) {
    const std::string crLf = "N=nic\r\n" +
                             Replace(Replace(Replace(Fixture(), "Z=Fe\r\n", "Z=Fe\r\nz=FE\r\n"),
                                             "26\r\nD1=", "26\r\nI4=x\r\nD1="),
                                     "[T]\r\n", "[T]\r\nbez rovn\xedtka\r\n") +
                             "[plyny\r\n";
    const LineEnds& c = GetParam();
    std::string file;
    std::size_t turn = 0;
    for (std::size_t start = 0, end; (end = crLf.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        file += crLf.substr(start, end - start);
        if (c.lastLineEnded || end + 2 < crLf.size()) {
            file += c.ends[turn++ % c.ends.size()];
        }
    }
    TempDir dir;
    const std::vector<Finding> findings = Check(file, dir);
    ASSERT_EQ(findings.size(), 5u) << Describe(findings);
    const struct {
        const char* key;
        const char* lineOf;
    } expected[] = {
        {"N", "N=nic"}, {"", "bez rovn"}, {"", "[plyny"}, {"z", "z=FE"}, {"I4", "I4=x"}};
    for (const auto& want : expected) {
        const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.key == want.key && f.line == LineOf(crLf, want.lineOf);
        });
        EXPECT_NE(found, findings.end()) << want.key << " on the line of " << want.lineOf << "\n"
                                         << Describe(findings);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLineEnd, LineEndTest,
                         testing::Values(LineEnds{"CrLf", {"\r\n"}}, LineEnds{"Lf", {"\n"}},
                                         LineEnds{"LoneCr", {"\r"}},
                                         LineEnds{"Mixed", {"\r", "\n", "\r\n"}},
                                         LineEnds{"LastLineWithoutEnd", {"\r"}, false}),
                         [](const testing::TestParamInfo<LineEnds>& info) {
                             return info.param.name;
                         });

// A section of many keys: the repeated key is found, with both of its lines, in
// one pass rather than a comparison of every key with every other.
TEST(DataFileChecksTest, RepeatedKeyInAHugeSection) {
    std::string lines = "I2=Protonov\xe9 \xe8\xedslo: 26\r\n";
    for (int n = 1; n <= 40'000; ++n) {
        lines += "D" + std::to_string(n) + "=x\r\n";
    }
    lines += "d20000=znovu\r\n";
    const std::string file = Replace(Fixture(), kIron.substr(kIron.find("I2=")), lines);
    TempDir dir;
    const std::vector<Finding> findings = Check(file, dir);
    const auto repeated = std::find_if(findings.begin(), findings.end(),
                                       [](const Finding& f) { return f.key == "d20000"; });
    ASSERT_NE(repeated, findings.end()) << Describe(findings);
    EXPECT_EQ(repeated->line, LineOf(file, "d20000="));
    EXPECT_NE(repeated->message.find("poprvé na řádku " + std::to_string(LineOf(file, "D20000="))),
              std::string::npos)
        << repeated->message;
    // Beside it only the detailed message, far over its length.
    EXPECT_EQ(findings.size(), 2u) << Describe(findings);
}

// The file saved in another encoding: one finding, ending with a command that, run
// in the file's folder, makes a file without findings.
struct Encoding {
    const char* name;
    std::string (*encode)(const std::string& utf8);
    const char* command;  // how the suggested command starts
};

std::string Utf16(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        char32_t code = lead;
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;  // the fixture needs no more
        if (length > 1) {
            code = lead & (length == 2 ? 0x1F : 0x0F);
            for (std::size_t i = 1; i < length; ++i) {
                code = (code << 6) | (static_cast<unsigned char>(utf8[pos + i]) & 0x3F);
            }
        }
        out += static_cast<char>(code & 0xFF);
        out += static_cast<char>(code >> 8);
        pos += length;
    }
    return out;
}

void PrintTo(const Encoding& c, std::ostream* out) { *out << c.name; }

class EncodingTest : public testing::TestWithParam<Encoding> {};

TEST_P(EncodingTest, IsFoundWithTheCommandThatConvertsItBack) {
    const Encoding& c = GetParam();
    TempDir dir;
    const std::vector<Finding> findings = Check(c.encode(DecodeWindows1250(Fixture())), dir);
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    const std::string& message = findings.front().message;
    const std::size_t start = message.find(c.command);
    ASSERT_NE(start, std::string::npos) << message;
    const std::string command = message.substr(start);
    EXPECT_NE(command.find(dir.File("data.INI")), std::string::npos) << command;
    EXPECT_TRUE(command.ends_with(" > opraveny.INI")) << command;

    ASSERT_EQ(std::system(("cd " + dir.Path().string() + " && " + command).c_str()), 0) << command;
    const CheckResult converted = CheckDataFile(dir.File("opraveny.INI"));
    EXPECT_EQ(Describe(converted.findings), "");
    EXPECT_EQ(test::ReadFile(dir.File("opraveny.INI")), Fixture());
}

INSTANTIATE_TEST_SUITE_P(
    SavedInAnotherEncoding, EncodingTest,
    testing::Values(Encoding{"Utf8", [](const std::string& utf8) { return utf8; },
                             "iconv -f UTF-8 -t WINDOWS-1250 "},
                    Encoding{"Utf8WithBom",
                             [](const std::string& utf8) { return "\xEF\xBB\xBF" + utf8; },
                             "tail -c +4 "},
                    Encoding{"Utf16", &Utf16, "iconv -f UTF-16 -t WINDOWS-1250 "}),
    [](const testing::TestParamInfo<Encoding>& info) { return info.param.name; });

TEST(DataFileChecksTest, Utf8FileNamesTheCharactersThatCannotBeConverted) {
    TempDir dir;
    // "³" is not in Windows-1250.
    const std::string file = Replace(DecodeWindows1250(Fixture()), "g/cm3", "g/cm\xC2\xB3");
    const std::vector<Finding> findings = Check(file, dir);
    ASSERT_EQ(findings.size(), 2u) << Describe(findings);
    EXPECT_EQ(findings[1].section, "26");
    EXPECT_EQ(findings[1].key, "D1");
    EXPECT_EQ(findings[1].line, LineOf(file, "D1=Hustota"));
    EXPECT_NE(findings[1].message.find("„³“"), std::string::npos) << findings[1].message;
}

// The fixture of the longest message that fits is one the program shows uncut.
TEST(DataFileChecksTest, LongestMessageThatFitsIsShownWhole) {
    TempDir dir;
    WriteFile(dir.File("data.INI"), IronMessageOf(kMaxBodyLength));
    const std::string body =
        JoinLines(AssembleLines(DataFileReader(dir.File("data.INI")), "26", true), "\r");
    EXPECT_EQ(std::count_if(body.begin(), body.end(),
                            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }),
              static_cast<std::ptrdiff_t>(kMaxBodyLength));
}

TEST(DataFileChecksTest, FileThatCannotBeReadIsSaidSo) {
    TempDir dir;
    const CheckResult missing = CheckDataFile(dir.File("nic.INI"));
    EXPECT_FALSE(missing.readable);
    ASSERT_EQ(missing.findings.size(), 1u);
    EXPECT_NE(missing.findings[0].message.find("neexistuje"), std::string::npos);

    const CheckResult folder = CheckDataFile(dir.Path().string());
    EXPECT_FALSE(folder.readable);
    ASSERT_EQ(folder.findings.size(), 1u);
    EXPECT_NE(folder.findings[0].message.find("složka"), std::string::npos);
}

#ifndef _WIN32
// A FIFO (or a device) in the file's place is said so at once, as the program reads
// it as a missing file; opening it would wait for a writer.
TEST(DataFileChecksTest, FifoIsSaidSoWithoutWaiting) {
    TempDir dir;
    const std::string path = dir.File("fifo.INI");
    test::MakeFifo(path);
    CheckResult result;
    EXPECT_TRUE(test::ReturnsWithoutAWriter(path, [&] { result = CheckDataFile(path); }))
        << "the checker waited for a writer";
    EXPECT_FALSE(result.readable);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_NE(result.findings[0].message.find("není obyčejný soubor"), std::string::npos)
        << result.findings[0].message;
}
#endif

TEST(DataFileChecksTest, SummaryCountsInCzech) {
    EXPECT_EQ(SummaryLine(0), "Soubor je v pořádku.");
    EXPECT_EQ(SummaryLine(1), "Nalezen 1 problém.");
    EXPECT_EQ(SummaryLine(4), "Nalezeny 4 problémy.");
    EXPECT_EQ(SummaryLine(5), "Nalezeno 5 problémů.");
}

TEST(MessageListTest, ShowsEachMessageAsTheProgramAssemblesIt) {
    TempDir dir;
    WriteFile(dir.File("data.INI"), Fixture());
    std::ostringstream out;
    WriteAllMessages(DataFileReader(dir.File("data.INI")), out);
    const std::string text = out.str();
    EXPECT_NE(text.find("==== Prvek 26 (karty Analfabet a Začátečník) ====\n"
                        "Titulek: Fe - železo\n"
                        "-- Zevrubná --\n"
                        "Značka: Fe\nProtonové číslo: 26\n"
                        "-- Podrobná --\n"
                        "Značka: Fe\nProtonové číslo: 26\nHustota: 7,87 g/cm3\n"
                        "Teplota tání: 1538 °C\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("==== Skupina „kovy“ (karty Pokročilý a Expert; prvky 1, 2, 3, "),
              std::string::npos);
    EXPECT_NE(text.find("==== Tabulka (karta Superman) ====\n"
                        "Titulek: Periodická tabulka prvků\n"),
              std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace peri::checker
