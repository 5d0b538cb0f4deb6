#include "core/Information.h"

#include <gtest/gtest.h>

#include "support/TempFiles.h"

namespace peri {

namespace {

// A message as the pupil reads it: its title, and its lines with a CR between each two.
struct Shown {
    std::string title;
    std::string body;
    // The defaulted equality lets EXPECT_EQ compare whole messages, and PrintTo lets gtest print
    // both sides when they differ.
    friend bool operator==(const Shown&, const Shown&) = default;
    friend void PrintTo(const Shown& shown, std::ostream* out) {
        *out << "{title \"" << shown.title << "\", body \"" << shown.body << "\"}";
    }
};

Shown AsShown(const InformationMessage& message) {
    // With lines {"a", "b"} the body is "a\rb"; a single line gets no CR.
    return {message.title, JoinLines(message.lines, "\r")};
}

using test::TempDir;
using test::WriteFile;

// A small data file; Czech letters in Windows-1250.
const std::string kFile =
    "[26]\nN=\x9e"
    "elezo\nZ=Fe\nS=kovy\nI1=Symbol: Fe\nI2=Z = 26\nD1=Hustota 7,874\nD2=Tane 1538\n"
    "[27]\nN=kobalt\nZ=Co\nS=kovy\nI1=jiny\n"
    "[1]\nN=vod\xedk\nZ=H\nD1=jen podrobne\n"
    "[2]\nN=helium\nS=nikdo\n"
    "[3]\nN=lithium\nZ=Li\n"
    "[110]\nN=darmstadtium\nZ=Ds\nI1=nejtezsi\n"
    "[kovy]\nN=Kovy\nI1=spolecne\nD1=vice\n"
    "[??]\nN=Bez skupiny\nI1=S chybi\n"
    "[T]\nN=never read\nI1=tabulka\nD1=historie\n";

// The element number and level are what the pupil clicked; detailed is passed straight to
// AssembleInformation.
struct MessageCase {
    const char* name;
    int element;
    int level;
    bool detailed;
    Shown expected;
};

class AssembleInformationTest : public testing::TestWithParam<MessageCase> {};

TEST_P(AssembleInformationTest, ReadsTheRightSectionForTheLevel) {
    const MessageCase& c = GetParam();
    TempDir dir;
    WriteFile(dir.File("data.INI"), kFile);
    const DataFileReader reader(dir.File("data.INI"));
    EXPECT_EQ(AsShown(AssembleInformation(reader, c.element, c.level, c.detailed)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, AssembleInformationTest,
    testing::Values(
        MessageCase{"ElementBasic", 26, 1, false, {"Fe - železo", "Symbol: Fe\rZ = 26"}},
        MessageCase{"ElementDetailed",
                    26,
                    2,
                    true,
                    {"Fe - železo", "Symbol: Fe\rZ = 26\rHustota 7,874\rTane 1538"}},
        MessageCase{
            "DetailedWithoutILinesStartsWithCr", 1, 1, true, {"H - vodík", "\rjen podrobne"}},
        MessageCase{"BasicWithOnlyDLinesIsEmpty", 1, 2, false, {"H - vodík", ""}},
        MessageCase{"MissingZ", 2, 1, false, {"?? - helium", ""}},
        MessageCase{"MissingElementSection", 50, 1, true, {"?? - ??", ""}},
        MessageCase{"Element110", 110, 1, false, {"Ds - darmstadtium", "nejtezsi"}},
        MessageCase{"GroupBasic", 26, 3, false, {"Kovy", "spolecne"}},
        MessageCase{"GroupDetailed", 27, 4, true, {"Kovy", "spolecne\rvice"}},
        MessageCase{
            "GroupOfMissingSIsTheQuestionMarkSection", 3, 3, false, {"Bez skupiny", "S chybi"}},
        MessageCase{"GroupThatDoesNotExist", 2, 4, true, {"??", ""}},
        MessageCase{"TableBasic", 26, 5, false, {"Periodická tabulka prvků", "tabulka"}},
        MessageCase{"TableDetailedSameForEveryCell",
                    110,
                    5,
                    true,
                    {"Periodická tabulka prvků", "tabulka\rhistorie"}}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

// Without the file, every level still gets a title: the defaults for an element or a group, and
// the fixed title for the table.
TEST(AssembleInformationTest, WithoutADataFileGivesDefaultsAndEmptyBodies) {
    TempDir dir;
    const DataFileReader reader(dir.File("missing.INI"));
    EXPECT_EQ(AsShown(AssembleInformation(reader, 26, 1, true)), (Shown{"?? - ??", ""}));
    EXPECT_EQ(AsShown(AssembleInformation(reader, 26, 3, true)), (Shown{"??", ""}));
    EXPECT_EQ(AsShown(AssembleInformation(reader, 26, 5, true)),
              (Shown{"Periodická tabulka prvků", ""}));
}

std::string Repeat(std::string_view piece, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += piece;
    }
    return s;
}

// The element title would be Z, " - " and N, 300 + 3 + 6 characters. Cut to 255, it holds only ř,
// so the name falls off entirely. I1 is cut to 255 on its own line before the lines are joined.
TEST(AssembleInformationTest, CutsLinesTitlesAndBodiesByCharacters) {
    TempDir dir;
    // 300 × 'ř' in Windows-1250 is 300 characters, 600 bytes of UTF-8.
    const std::string longCzech(300, '\xf8');
    std::string file =
        "[8]\nZ=" + longCzech + "\nN=kysl\xedk\nI1=" + longCzech + "\nI2=kr\xe1tk\xfd\n";
    // Element 9's S names the ten-g section, so its group title comes from that section's
    // 300-character N.
    file += "[9]\nS=" + std::string(10, 'g') + "\n[gggggggggg]\nN=" + longCzech + "\n";
    file += "[T]\n";
    for (int n = 1; n <= 5; ++n) {
        file += "I" + std::to_string(n) + "=" + longCzech + "\n";
    }
    WriteFile(dir.File("data.INI"), file);
    const DataFileReader reader(dir.File("data.INI"));

    const InformationMessage element = AssembleInformation(reader, 8, 1, false);
    EXPECT_EQ(element.title, Repeat("ř", 255));
    EXPECT_EQ(AsShown(element).body, Repeat("ř", 255) + "\rkrátký");

    EXPECT_EQ(AssembleInformation(reader, 9, 3, false).title, Repeat("ř", 255));

    // Four lines of 255 and three CRs make 1023 characters; the fifth line is dropped.
    const std::string line = Repeat("ř", 255);
    const InformationMessage table = AssembleInformation(reader, 1, 5, false);
    EXPECT_EQ(AsShown(table).body, line + "\r" + line + "\r" + line + "\r" + line);
}

// Each line here stays under 255, so only the body's limit of 1023 characters cuts, and it may cut
// a line in the middle.
TEST(AssembleInformationTest, BodyCutInsideALineKeepsWholeCharacters) {
    TempDir dir;
    std::string file = "[T]\n";
    for (int n = 1; n <= 5; ++n) {
        file += "I" + std::to_string(n) + "=" + std::string(254, '\xe8') + "\n";  // č
    }
    WriteFile(dir.File("data.INI"), file);
    const InformationMessage table =
        AssembleInformation(DataFileReader(dir.File("data.INI")), 1, 5, false);
    // Four lines of 254 and four CRs make 1020; three characters of the fifth fill it.
    const std::string line = Repeat("č", 254);
    EXPECT_EQ(AsShown(table).body,
              line + "\r" + line + "\r" + line + "\r" + line + "\r" + Repeat("č", 3));
}

TEST(AssembleInformationTest, CutThatEndsOnASeparatorDropsIt) {
    TempDir dir;
    std::string file = "[T]\n";
    for (int n = 1; n <= 12; ++n) {
        file += "I" + std::to_string(n) + "=" + std::string(92, '\xe8') + "\n";
    }
    WriteFile(dir.File("data.INI"), file);
    // Eleven lines of 92 with their eleven CRs end exactly at character 1023.
    const std::string body =
        AsShown(AssembleInformation(DataFileReader(dir.File("data.INI")), 1, 5, false)).body;
    std::string expected = Repeat("č", 92);
    for (int n = 2; n <= 11; ++n) {
        expected += "\r" + Repeat("č", 92);
    }
    EXPECT_EQ(body, expected);
}

// "€" is three bytes of UTF-8 yet counts as one character. A count past the end returns the whole
// text, and zero returns nothing.
TEST(FirstCharactersTest, CountsCharactersNotBytes) {
    EXPECT_EQ(FirstCharacters("žluťoučký", 4), "žluť");
    EXPECT_EQ(FirstCharacters("abc", 10), "abc");
    EXPECT_EQ(FirstCharacters("abc", 0), "");
    EXPECT_EQ(FirstCharacters("€uro", 1), "€");
}

}  // namespace
}  // namespace peri
