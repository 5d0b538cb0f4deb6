/*
 * Unit tests of the data-file checker: CheckDataFile reads a file written into a TempDir and
 * returns a CheckResult holding readable, notDataFile, repairable and a list of findings, each
 * with section, key, line and message. Nearly every case starts from Fixture(), a fault-free file,
 * plants one change with Replace, and compares the finding's line with the line LineOf computes in
 * the same bytes. Parameterised suites cover broken structure, bytes that are no text, control
 * characters, every line ending, other encodings and spoilt encodings. RepairedText,
 * WriteRepairedCopy and WriteAllMessages are checked to give back the text and messages the
 * fixture means. Each test writes into its own fresh directory before checking.
 */
#include "tools/checker/DataFileChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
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
#include "tools/checker/RepairedCopy.h"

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
// Every element names this group through S=kovy, so the group section must exist and be named.
const std::string kGroup =
    "[kovy]\r\nN=kovy\r\nI1=Kovy vedou elektrick\xfd proud.\r\nD1=Jsou kujn\xe9.\r\n";
const std::string kTable =
    "[T]\r\nI1=Prvky jsou se\xf8"
    "azeny podle protonov\xe9ho \xe8\xedsla.\r\n";

// Starts with a comment line, so each element's header is one line lower than its number would
// suggest. Element 26 is replaced by kIron; the other 109 elements have one I-line each, and the
// group and table sections close the file.
std::string Fixture() {
    std::string file =
        "; Zku\x9a"
        "ebn\xed soubor\r\n";
    for (int n = 1; n <= 110; ++n) {
        const std::string number = std::to_string(n);
        // Only iron has two I-lines and D-lines, so faults in runs of lines and message lengths
        // are all planted in element 26.
        file += n == 26 ? kIron
                        : "[" + number + "]\r\nN=prvek " + number + "\r\nZ=E" + number +
                              "\r\nS=kovy\r\nI1=Protonov\xe9 \xe8\xedslo: " + number + "\r\n";
    }
    return file + kGroup + kTable;
}

// Only the first match is replaced. A missing pattern fails the test but returns the file
// unchanged, so the test can still report its own checks.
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
    // Each D-line adds its characters plus one for the line break that joins it to the message, so
    // `left` falls by line + 1. The last line takes left - 1 characters and brings `left` exactly
    // to zero.
    std::size_t left = length - 30;  // the basic message
    for (int n = 1; left > 0; ++n) {
        const std::size_t line = std::min<std::size_t>(left - 1, kMaxLineLength);
        lines += "D" + std::to_string(n) + "=" + std::string(line, '\xe8') + "\r\n";
        left -= line + 1;
    }
    // Everything from iron's D1= to the end of kIron is swapped for the generated lines, and the
    // new iron then replaces the old one inside the fixture.
    const std::string iron = Replace(kIron, kIron.substr(kIron.find("D1=")), lines);
    return Replace(Fixture(), kIron, iron);
}

// The line on which `text` first starts in a file.
std::size_t LineOf(const std::string& file, std::string_view text) {
    const std::size_t pos = file.find(text);
    EXPECT_NE(pos, std::string::npos) << text;
    // 1-based: the number of LF bytes before the match, plus one. Lone CR ends are not counted, so
    // the LineEndTest measures on its CR LF original.
    return 1 + static_cast<std::size_t>(std::count(file.begin(), file.begin() + pos, '\n'));
}

std::vector<Finding> Check(const std::string& bytes, const TempDir& dir) {
    WriteFile(dir.File("data.INI"), bytes);
    // Every caller expects the file to be readable; only the findings are handed back.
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
    // The data file that ships with the program must pass with no findings at all.
    const CheckResult result = CheckDataFile(PERI_SHIPPED_DATA_FILE);
    EXPECT_TRUE(result.readable);
    EXPECT_EQ(Describe(result.findings), "");
}

TEST(DataFileChecksTest, FixtureHasNoFinding) {
    TempDir dir;
    EXPECT_EQ(Describe(Check(Fixture(), dir)), "");
}

// One planted fault: how to build the file, how many findings it gives, and the section, key, line
// and words that pick out the expected finding.
struct BrokenFile {
    const char* name;
    std::string (*make)();
    std::size_t count;    // findings in all; 0 for a file that is still right
    const char* section;  // of the expected finding
    const char* key;
    const char* lineOf;  // text that starts the reported line; nullptr for none
    const char* phrase;  // part of the message
};

// Gives gtest the case name to print for a failing parameter.
void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.name; }

class BrokenFileTest : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFileTest, GivesTheExpectedFinding) {
    const BrokenFile& c = GetParam();
    TempDir dir;
    const std::string file = c.make();
    const std::vector<Finding> findings = Check(file, dir);
    // The count is checked first, so a fault that also sets off an extra finding fails even when
    // the expected one is present.
    ASSERT_EQ(findings.size(), c.count) << Describe(findings);
    if (c.count == 0) {
        return;
    }
    // Matched on section and key alone; line and message are compared next, so that a mismatch
    // there is shown instead of "not found".
    const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.section == c.section && f.key == c.key;
    });
    ASSERT_NE(found, findings.end()) << Describe(findings);
    EXPECT_EQ(found->line, c.lineOf ? LineOf(file, c.lineOf) : 0) << FormatFinding(*found);
    EXPECT_NE(found->message.find(c.phrase), std::string::npos) << FormatFinding(*found);
}

// The pattern "S=kov\r" includes the CR, so it cannot match the S=kovy lines of other elements.
// Cases expecting 0 findings test limits that are still allowed.
INSTANTIATE_TEST_SUITE_P(
    OneFaultEach, BrokenFileTest,
    testing::Values(
        BrokenFile{"MissingElementSection", [] { return Replace(Fixture(), kIron, ""); }, 1, "26",
                   "", nullptr, "chybí sekce prvku"},
        BrokenFile{"MissingName",
                   [] {
                       // With the key gone, the finding points at the section's header line.
                       return Replace(Fixture(),
                                      "N=\x9e"
                                      "elezo\r\n",
                                      "");
                   },
                   1, "26", "N", "[26]", "chybí název prvku"},
        BrokenFile{"EmptyName",
                   [] {
                       // With the key present but empty, the finding points at the key's own line.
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
                       // A star as the first D-line hides the lines after it and is a finding; a
                       // D3 holding only a star after the last real line is not.
                       return Replace(Fixture(),
                                      "1538 \xb0"
                                      "C\r\n",
                                      "1538 \xb0"
                                      "C\r\nD3=*\r\n");
                   },
                   0, nullptr, nullptr, nullptr, nullptr},
        BrokenFile{"LineOf255CharactersIsFine",
                   [] {
                       // 255 characters after "I2=" are still allowed, and one more in the next
                       // case gives a finding that names the count.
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
                       // The title is symbol, " - " and name, so 2 + 3 + 251 = 256 characters. The
                       // finding is therefore keyed by both Z and N.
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
                   "I1=Zna\xc4",
                   "řádek je v UTF-8, ostatní řádky souboru ve Windows-1250 (nejspíš vložený z "
                   "jiného souboru): program ho přečte správně („Značka:“)"},
        BrokenFile{"WordPastedInUtf8AmidWindows1250",
                   [] {
                       // A UTF-8 word inside a Windows-1250 line is read as Windows-1250, so the
                       // finding quotes the word as the program would display it.
                       return Replace(Fixture(), "Zna\xe8ka: Fe",
                                      "Zna\xc4\x8dka: \x9e"
                                      "elezo");
                   },
                   1, "26", "I1", "I1=Zna\xc4",
                   "text v UTF-8 mezi textem ve Windows-1250 (nejspíš vložený z jiného souboru): "
                   "program čte řádek jako Windows-1250 a ukáže „Značka:“ jako „ZnaÄŤka:“"},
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
                   "N", "N=Tabulka", "titulek zprávy o tabulce je vždy"}),
    [](const testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

// Bytes that are no data file at all get one answer, the reason, and no findings
// and no repair: nothing in them to check line by line.
struct NoDataFile {
    const char* name;
    std::string (*make)();
    const char* reason;  // part of the reason
};

void PrintTo(const NoDataFile& c, std::ostream* out) { *out << c.name; }

// Bytes as a compressed picture or archive holds them, after a header: about one in
// ten is a control character.
std::string RandomBytes(std::string header, std::size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure repeats.
    std::mt19937 random(1250);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t i = 0; i < count; ++i) {
        header += static_cast<char>(byte(random));
    }
    return header;
}

class NoDataFileTest : public testing::TestWithParam<NoDataFile> {};

TEST_P(NoDataFileTest, IsSaidSoWithoutFindings) {
    const NoDataFile& c = GetParam();
    TempDir dir;
    WriteFile(dir.File("data.INI"), c.make());
    const CheckResult result = CheckDataFile(dir.File("data.INI"));
    EXPECT_TRUE(result.readable);
    // notDataFile holds the reason whenever the bytes are judged not a data file.
    ASSERT_TRUE(result.notDataFile.has_value()) << Describe(result.findings);
    EXPECT_NE(result.notDataFile->find(c.reason), std::string::npos) << *result.notDataFile;
    EXPECT_EQ(Describe(result.findings), "");
    // Such bytes are neither repairable nor given a repaired text.
    EXPECT_FALSE(result.repairable);
    EXPECT_EQ(RepairedText(c.make()), std::nullopt);
}

// A byte order mark alone, or blank lines alone, count as an empty file. Binary bytes are no text
// even when a section follows them or a whole fixture comes before them, and text with no section
// header has its own reason.
INSTANTIATE_TEST_SUITE_P(
    NotText, NoDataFileTest,
    testing::Values(
        NoDataFile{"Empty", [] { return std::string(); }, "soubor je prázdný"},
        NoDataFile{"OnlyAByteOrderMark", [] { return std::string("\xEF\xBB\xBF"); },
                   "soubor je prázdný"},
        NoDataFile{"OnlyBlankLines", [] { return std::string(" \r\n\t\n\r\n"); },
                   "soubor je prázdný"},
        NoDataFile{"Utf16MarkAlone", [] { return std::string("\xFF\xFE"); }, "soubor je prázdný"},
        NoDataFile{"Picture", [] { return RandomBytes("\x89PNG\r\n\x1A\n", 2048); },
                   "není to text"},
        NoDataFile{"Program",
                   [] {
                       // Hundreds of NUL bytes come before a well-formed section, so a section
                       // alone does not make the bytes text.
                       return std::string(
                                  "\x7F"
                                  "ELF\x02\x01\x01",
                                  7) +
                              std::string(900, '\0') + "[1]\nN=x\n";
                   },
                   "není to text"},
        NoDataFile{"ArchiveAfterADataFile", [] { return RandomBytes(Fixture(), 60'000); },
                   "není to text"},
        NoDataFile{"LetterWithoutSections",
                   [] { return std::string("Milá paní učitelko,\r\nposílám soubor.\r\nN=x\r\n"); },
                   "není v něm žádná sekce"}),
    [](const testing::TestParamInfo<NoDataFile>& info) { return info.param.name; });

TEST(DataFileChecksTest, DataFileWithAFewControlBytesIsStillOne) {
    // The explicit length keeps the NUL. One NUL and three C0 bytes in otherwise normal lines do
    // not make NotADataFile give a reason.
    const std::string file = Replace(Replace(Fixture(), "Z=Fe", std::string("Z=F\0e", 5)),
                                     "N=prvek 7", "N=prvek\x01\x02\x03 7");
    EXPECT_EQ(NotADataFile(file), std::nullopt);
    EXPECT_EQ(NotADataFile(Fixture()), std::nullopt);
}

// What the program would show otherwise than written, character by character: each
// is reported on its line, in every encoding.
struct HostileLine {
    const char* name;
    std::string file;  // bytes of the whole file
    const char* key;
    std::size_t line;
    const char* phrase;
};

void PrintTo(const HostileLine& c, std::ostream* out) { *out << c.name; }

class HostileLineTest : public testing::TestWithParam<HostileLine> {};

TEST_P(HostileLineTest, IsReportedOnItsLine) {
    const HostileLine& c = GetParam();
    TempDir dir;
    const std::vector<Finding> findings = Check(c.file, dir);
    // Line, key and part of the message are matched together, so other findings in the same file
    // do not matter.
    const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.line == c.line && f.key == c.key && f.message.find(c.phrase) != std::string::npos;
    });
    EXPECT_NE(found, findings.end()) << Describe(findings);
}

// Iron as the first section, its names on lines 2 and 3, and after it the rest of
// the fixture in UTF-8.
std::string IronWith(std::string_view name, std::string_view symbol = "Fe") {
    // Iron goes first with a single I-line, and the rest of the fixture, iron removed and decoded
    // to UTF-8, follows. The fixture's opening comment line therefore comes after iron, and only
    // iron's line numbers are relied on.
    return "[26]\r\nN=" + std::string(name) + "\r\nZ=" + std::string(symbol) +
           "\r\nS=kovy\r\nI1=x\r\n" + DecodeWindows1250(Replace(Fixture(), kIron, ""));
}

std::string Utf16(const std::string& utf8, bool bigEndian);  // below

std::string Utf16LittleEndian(std::string_view utf8) {
    // UTF-16 little-endian, with its byte order mark first.
    return "\xFF\xFE" + Utf16(std::string(utf8), false);
}

// Positions count characters, not bytes. In EscapeInUtf8, N, =, the two-byte first letter, e and l
// come before the escape, so it is the 6th character, though it is the 7th byte. A NUL cuts the
// line short for the program, and the message quotes the part that is left.
INSTANTIATE_TEST_SUITE_P(
    Characters, HostileLineTest,
    testing::Values(
        HostileLine{"NulInAValue",
                    IronWith(std::string("\x9e"
                                         "el\0ezo",
                                         7)),
                    "N", 2,
                    "nulový bajt (znak NUL) na 6. místě; program řádek u něj utne a přečte z "
                    "něj jen „N=žel“"},
        HostileLine{"NulBeforeAHeader", std::string("\0[2]\r\n", 6) + IronWith("x"), "", 1,
                    "přečte z něj jen „“ (tedy nic)"},
        HostileLine{"NulInUtf16", Utf16LittleEndian(IronWith(std::string("žel\0ezo", 8))), "N", 2,
                    "přečte z něj jen „N=žel“"},
        HostileLine{"EscapeInWindows1250",
                    IronWith("\x1B[2J\x9e"
                             "elezo"),
                    "N", 2, "řídicí znak U+001B na 3. místě"},
        HostileLine{"EscapeInUtf8",
                    IronWith("\xC5\xBE"
                             "el\x1B"
                             "ezo\x07"),
                    "N", 2, "řídicí znak U+001B na 6. místě (takových znaků je na řádku 2)"},
        HostileLine{"C1ControlInUtf8",
                    IronWith("\xC5\xBE"
                             "elezo",
                             "\xC2\x9B"
                             "31m"),
                    "Z", 3, "řídicí znak U+009B na 3. místě"},
        HostileLine{"LoneSurrogateInUtf8",
                    IronWith("\xC5\xBE"
                             "el\xED\xA0\xBD"
                             "ezo"),
                    "N", 2, "polovina znaku z kódování UTF-16 (U+D83D) na 6. místě"},
        HostileLine{"SurrogatePairInCesu8",
                    IronWith("\xC5\xBE"
                             "el\xED\xA0\xBD\xED\xB8\x80"),
                    "N", 2, "(U+D83D) na 6. místě (takových znaků je na řádku 2)"},
        HostileLine{"LoneSurrogateInUtf16",
                    [] {
                        std::string file = Utf16LittleEndian(IronWith("zelezo"));
                        // The first "z" in the file is iron's name, because iron comes first. Its
                        // two bytes become a lone high surrogate in little-endian order, the 3rd
                        // character after "N=".
                        file.replace(file.find(std::string("z\0e\0", 4)), 2, "\x3D\xD8");
                        return file;
                    }(),
                    "N", 2, "(U+D83D) na 3. místě"}),
    [](const testing::TestParamInfo<HostileLine>& info) { return info.param.name; });

// A file with faults on known lines, its lines ended in each way that the reader
// takes: every kind gives the same findings on the same lines.
struct LineEnds {
    const char* name;
    std::vector<std::string> ends;  // used in turn, one line after another
    // false leaves the file's final line with no ending at all.
    bool lastLineEnded = true;
};

void PrintTo(const LineEnds& c, std::ostream* out) { *out << c.name; }

class LineEndTest : public testing::TestWithParam<LineEnds> {};

TEST_P(LineEndTest, FindingsNameTheSameLines) {
    // Five faults on known lines: a key before the first section, a repeated key in lower case, I4
    // after a gap, a line without "=" in the table section, and an unclosed header as the last
    // line.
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
        // The last CR LF ends the text, so end + 2 equals the size only for the last line, which
        // gets no ending when lastLineEnded is false.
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
            // Line numbers come from the CR LF original, where counting LF is right, and must
            // match whatever endings the file was given.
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
    // Keys compare without regard to case, as KeyTwice shows with z after Z, so this lowercase key
    // repeats D20000, far back among 40 000 keys.
    lines += "d20000=znovu\r\n";
    // Everything from iron's I2 line onwards is replaced; the I2 line itself is written again
    // first.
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

// The file as today's editors save it: every encoding that the program reads gives
// the same findings on the same lines as Windows-1250, and the same messages.
struct Encoding {
    const char* name;
    std::string (*encode)(const std::string& utf8);
};

// Rebuilds each code point from a lead byte and its continuation bytes, six bits each, and writes
// it as one 16-bit unit. For example, 0xC4 0x80 gives (0x04 << 6) | 0x00 = 0x100.
std::string Utf16(const std::string& utf8, bool bigEndian) {
    std::string out;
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
        const char low = static_cast<char>(code & 0xFF);
        const char high = static_cast<char>(code >> 8);
        // bigEndian puts the high byte of each unit first.
        out += bigEndian ? std::string{high, low} : std::string{low, high};
        pos += length;
    }
    return out;
}

// Collects every message the program would assemble from the file, so two files can be compared by
// what they show.
std::string MessagesOf(const std::string& bytes, const TempDir& dir) {
    WriteFile(dir.File("zpravy.INI"), bytes);
    std::ostringstream out;
    WriteAllMessages(DataFileReader(dir.File("zpravy.INI")), out);
    return out.str();
}

void PrintTo(const Encoding& c, std::ostream* out) { *out << c.name; }

class EncodingTest : public testing::TestWithParam<Encoding> {};

TEST_P(EncodingTest, IsReadLikeWindows1250) {
    const Encoding& c = GetParam();
    TempDir dir;
    // The fixture in UTF-8 is the text that each encoding below wraps.
    const std::string utf8 = DecodeWindows1250(Fixture());
    const CheckResult clean = [&] {
        WriteFile(dir.File("data.INI"), c.encode(utf8));
        return CheckDataFile(dir.File("data.INI"));
    }();
    EXPECT_EQ(Describe(clean.findings), "");
    EXPECT_FALSE(clean.repairable);
    // The messages must equal those of the Windows-1250 original: no encoding changes what the
    // program shows.
    EXPECT_EQ(MessagesOf(c.encode(utf8), dir), MessagesOf(Fixture(), dir));

    // A fault is found on the same line as in Windows-1250.
    const std::string faulty = Replace(Fixture(), "26\r\nD1=", "26\r\nI4=x\r\nD1=");
    // The same planted gap, re-encoded, must be reported on its line in the Windows-1250 file, so
    // a byte order mark or two-byte units shift no line number.
    const std::vector<Finding> findings = Check(c.encode(DecodeWindows1250(faulty)), dir);
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    EXPECT_EQ(findings[0].key, "I4");
    EXPECT_EQ(findings[0].line, LineOf(faulty, "I4=x"));
}

INSTANTIATE_TEST_SUITE_P(
    SavedByAnotherEditor, EncodingTest,
    testing::Values(
        Encoding{"Utf8", [](const std::string& utf8) { return utf8; }},
        Encoding{"Utf8WithBom", [](const std::string& utf8) { return "\xEF\xBB\xBF" + utf8; }},
        Encoding{"Utf16LittleEndianWithBom",
                 [](const std::string& utf8) { return "\xFF\xFE" + Utf16(utf8, false); }},
        Encoding{"Utf16BigEndianWithBom",
                 [](const std::string& utf8) { return "\xFE\xFF" + Utf16(utf8, true); }}),
    [](const testing::TestParamInfo<Encoding>& info) { return info.param.name; });

TEST(DataFileChecksTest, Utf8FileMayHoldCharactersThatWindows1250Lacks) {
    TempDir dir;
    // In a UTF-8 file, a character that Windows-1250 cannot encode is not a finding.
    const std::string file = Replace(DecodeWindows1250(Fixture()), "g/cm3", "g/cm\xC2\xB3");
    EXPECT_EQ(Describe(Check(file, dir)), "");
}

// A file whose encoding is spoilt: the finding names the line, the file is
// repairable, and the repaired text has no finding and the messages that its author
// meant.
struct Misread {
    const char* name;
    std::string (*make)();
    std::size_t count;   // findings
    const char* key;     // of the first finding
    const char* lineOf;  // text in the Windows-1250 fixture on its line; nullptr for none
    const char* phrase;  // part of its message
};

void PrintTo(const Misread& c, std::ostream* out) { *out << c.name; }

class MisreadTest : public testing::TestWithParam<Misread> {};

TEST_P(MisreadTest, IsFoundAndRepaired) {
    const Misread& c = GetParam();
    TempDir dir;
    const std::string bytes = c.make();
    WriteFile(dir.File("data.INI"), bytes);
    const CheckResult result = CheckDataFile(dir.File("data.INI"));
    // Every case expects at least one finding, so only the first is checked in detail.
    ASSERT_EQ(result.findings.size(), c.count) << Describe(result.findings);
    const Finding& finding = result.findings.front();
    EXPECT_EQ(finding.key, c.key) << FormatFinding(finding);
    // Lines are looked up in the Windows-1250 fixture. The UTF-16 cases without a mark report no
    // line, so they pass nullptr and expect 0.
    EXPECT_EQ(finding.line, c.lineOf ? LineOf(Fixture(), c.lineOf) : 0) << FormatFinding(finding);
    EXPECT_NE(finding.message.find(c.phrase), std::string::npos) << FormatFinding(finding);
    EXPECT_TRUE(result.repairable);

    const auto repaired = RepairedText(bytes);
    ASSERT_TRUE(repaired.has_value());
    // Whatever the spoiling, the repaired text is the fixture in UTF-8 behind a byte order mark.
    EXPECT_EQ(*repaired, "\xEF\xBB\xBF" + DecodeWindows1250(Fixture()));
    // The repair is idempotent: the repaired text itself needs no further repair.
    EXPECT_EQ(RepairedText(*repaired), std::nullopt);
    EXPECT_EQ(MessagesOf(*repaired, dir), MessagesOf(Fixture(), dir));
}

// The fixture in UTF-8 with iron's name ("železo") left in Windows-1250 on line `of`.
std::string Utf8WithIronIn1250() {
    return Replace(DecodeWindows1250(Fixture()),
                   "N=\xC5\xBE"
                   "elezo",
                   "N=\x9e"
                   "elezo");
}

// In Windows1250WithALineInUtf8, the line is looked up by its Windows-1250 form in the fixture, on
// the same line number the UTF-8 text took.
INSTANTIATE_TEST_SUITE_P(
    SpoiltEncodings, MisreadTest,
    testing::Values(
        // The program reads a line in Windows-1250 right among lines in UTF-8, but an
        // editor shows one kind or the other garbled.
        Misread{"Utf8WithAByteOfWindows1250", &Utf8WithIronIn1250, 1, "N", "N=\x9e",
                "řádek je ve Windows-1250, ostatní řádky souboru v UTF-8 (nejspíš vložený z "
                "jiného souboru): program ho přečte správně („železo“)"},
        // With the mark of UTF-8, the same.
        Misread{"Utf8WithBomAndAByteOfWindows1250",
                [] { return "\xEF\xBB\xBF" + Utf8WithIronIn1250(); }, 1, "N", "N=\x9e",
                "řádek je ve Windows-1250, ostatní řádky souboru v UTF-8"},
        // A line pasted in UTF-8 into the Windows-1250 file.
        Misread{"Windows1250WithALineInUtf8",
                [] {
                    return Replace(Fixture(),
                                   "N=\x9e"
                                   "elezo",
                                   "N=\xC5\xBE"
                                   "elezo");
                },
                1, "N", "N=\x9e", "řádek je v UTF-8, ostatní řádky souboru ve Windows-1250"},
        // A word pasted in UTF-8 amid a line in Windows-1250.
        Misread{"Windows1250WithAWordInUtf8",
                [] {
                    // Only one character of the I2 line is in UTF-8, so the whole line is read as
                    // Windows-1250, and the finding shows how the word will look.
                    return Replace(Fixture(), "Protonov\xe9 \xe8\xedslo: 26",
                                   "Protonov\xC3\xA9 \xe8\xedslo: 26");
                },
                1, "I2", "I2=Protonov", "ukáže „Protonové“ jako „ProtonovĂ©“"},
        Misread{"Utf16WithoutBom", [] { return Utf16(DecodeWindows1250(Fixture()), false); }, 1, "",
                nullptr, "UTF-16 bez úvodní značky"},
        Misread{"Utf16BigEndianWithoutBom",
                [] { return Utf16(DecodeWindows1250(Fixture()), true); }, 1, "", nullptr,
                "UTF-16 bez úvodní značky"}),
    [](const testing::TestParamInfo<Misread>& info) { return info.param.name; });

// Each line of the encoding that fewer lines are in is named, with its key.
TEST(DataFileChecksTest, Utf8WithLinesOfWindows1250NamesEachLine) {
    TempDir dir;
    std::string file = Utf8WithIronIn1250();
    // A second line, D2, is left in Windows-1250 among UTF-8 lines. Each such line gets its own
    // finding, in file order, with its key.
    file = Replace(file,
                   "Teplota t\xC3\xA1"
                   "n\xC3\xAD",
                   "Teplota t\xE1n\xED");
    const std::vector<Finding> findings = Check(file, dir);
    ASSERT_EQ(findings.size(), 2u) << Describe(findings);
    EXPECT_EQ(findings[0].key, "N");
    EXPECT_EQ(findings[0].line, LineOf(Fixture(), "N=\x9e"));
    EXPECT_EQ(findings[1].key, "D2");
    EXPECT_EQ(findings[1].line, LineOf(Fixture(), "D2=Teplota"));
    // The quoted text is the start of the line as the program will read it.
    EXPECT_NE(findings[1].message.find("(„tání:“)"), std::string::npos) << findings[1].message;
}

TEST(DataFileChecksTest, FileReadRightNeedsNoRepair) {
    EXPECT_EQ(RepairedText(Fixture()), std::nullopt);
    EXPECT_EQ(RepairedText(DecodeWindows1250(Fixture())), std::nullopt);
    // A file of ASCII bytes reads the same in both encodings, so there is nothing to repair.
    EXPECT_EQ(RepairedText("[1]\r\nN=vodik\r\n"), std::nullopt);
    // A byte the code page leaves undefined is a finding, but no encoding to repair.
    EXPECT_EQ(RepairedText(Replace(Fixture(), "Zna\xe8ka", "Zna\x81ka")), std::nullopt);
}

TEST(RepairedCopyTest, IsWrittenBesideTheFileWhichStaysAsItWas) {
    TempDir dir;
    const std::string bytes = Utf8WithIronIn1250();
    WriteFile(dir.File("prvky.INI"), bytes);
    WriteFile(dir.File("prvky-opraveny.INI"), "mine");  // a teacher's own file of that name

    const RepairedCopy copy = WriteRepairedCopy(dir.File("prvky.INI"));
    EXPECT_EQ(copy.problem, "");
    // The taken name is left alone, and the copy gets the next free name with -2 added.
    EXPECT_EQ(copy.path, dir.File("prvky-opraveny-2.INI"));
    EXPECT_EQ(test::ReadFile(dir.File("prvky-opraveny-2.INI")),
              "\xEF\xBB\xBF" + DecodeWindows1250(Fixture()));
    EXPECT_EQ(test::ReadFile(dir.File("prvky.INI")), bytes);
    EXPECT_EQ(test::ReadFile(dir.File("prvky-opraveny.INI")), "mine");
}

TEST(RepairedCopyTest, NothingIsWrittenForAFileReadRightOrAFolderThatCannotTakeIt) {
    TempDir dir;
    WriteFile(dir.File("dobry.INI"), Fixture());
    const RepairedCopy none = WriteRepairedCopy(dir.File("dobry.INI"));
    EXPECT_EQ(none.path, "");
    EXPECT_NE(none.problem.find("opravu nepotřebuje"), std::string::npos) << none.problem;

    WriteFile(dir.File("spatny.INI"), Utf8WithIronIn1250());
    // dir/nic does not exist, so writing the copy there fails, sets folderRefused and leaves the
    // path empty.
    const RepairedCopy failed = WriteRepairedCopy(dir.File("spatny.INI"), dir.Path() / "nic");
    EXPECT_EQ(failed.path, "");
    EXPECT_NE(failed.problem.find("nejde zapisovat"), std::string::npos) << failed.problem;
    EXPECT_TRUE(failed.folderRefused);
    EXPECT_FALSE(none.folderRefused);
    // Only the two test files remain in the directory, so neither call left any copy behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

// The fixture of the longest message that fits is one the program shows uncut.
TEST(DataFileChecksTest, LongestMessageThatFitsIsShownWhole) {
    TempDir dir;
    WriteFile(dir.File("data.INI"), IronMessageOf(kMaxBodyLength));
    // The lines are joined with CR, since a message counts one character for each line break.
    const std::string body =
        JoinLines(AssembleLines(DataFileReader(dir.File("data.INI")), "26", true), "\r");
    // UTF-8 characters are counted by skipping continuation bytes (10xxxxxx), so the assembled
    // body must hold exactly kMaxBodyLength characters, with nothing cut.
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

    // A folder in the file's place is also unreadable, and its message says it is a folder.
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
    // result is filled inside the callback and read only after it returns.
    EXPECT_TRUE(test::ReturnsWithoutAWriter(path, [&] { result = CheckDataFile(path); }))
        << "the checker waited for a writer";
    EXPECT_FALSE(result.readable);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_NE(result.findings[0].message.find("není obyčejný soubor"), std::string::npos)
        << result.findings[0].message;
}
#endif

// Czech counts take three forms: one, a few (shown with 4), and many (shown with 5).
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
    // Iron's detailed message repeats the basic I-lines and then adds the D-lines.
    EXPECT_NE(text.find("==== Prvek 26 (karty Analfabet a Začátečník) ====\n"
                        "Titulek: Fe - železo\n"
                        "-- Zevrubná --\n"
                        "Značka: Fe\nProtonové číslo: 26\n"
                        "-- Podrobná --\n"
                        "Značka: Fe\nProtonové číslo: 26\nHustota: 7,87 g/cm3\n"
                        "Teplota tání: 1538 °C\n"),
              std::string::npos)
        << text;
    // Only the start of the group's header is matched, since the list of element numbers runs on.
    EXPECT_NE(text.find("==== Skupina „kovy“ (karty Pokročilý a Expert; prvky 1, 2, 3, "),
              std::string::npos);
    EXPECT_NE(text.find("==== Tabulka (karta Superman) ====\n"
                        "Titulek: Periodická tabulka prvků\n"),
              std::string::npos);
    // No CR appears anywhere in the listing, though every line of the file ends in CR LF.
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace peri::checker
