/*
 * Tests the sentences of the practice mode. WhereItWas tells the pupil how to reach the asked
 * element from the pressed cell, and WhatWasPressed names the press by name or by place.
 * Capitalised raises a first letter, and OnTwoLines splits a sentence at a width in characters.
 * Cells come from CellOfElement. The whole-table test treats rows up to 6 as the periods, row 8 as
 * the lanthanoid row and rows below it as the actinoids. It reads each sentence back into steps
 * and walks them from the pressed cell. Rows and columns there are zero-based, while the sentences
 * count periods and groups from 1.
 */
#include "core/PracticeSentence.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/Quiz.h"
#include "core/TableGrid.h"

namespace peri {
namespace {

// The name is passed in as the data file would give it; WhereItWas capitalises it at the start of
// the sentence.
struct WhereCase {
    int asked;
    int pressed;
    const char* name;
    const char* said;
};

class WhereItWasTest : public testing::TestWithParam<WhereCase> {};

TEST_P(WhereItWasTest, SaysItInAPupilsWords) {
    const WhereCase& c = GetParam();
    EXPECT_EQ(WhereItWas(c.asked, c.pressed, c.name), c.said);
}

// Worked example: magnesium (12) is in period 3, group 2, and rubidium (37) in period 5, group 1.
// The sentence therefore says two periods up and one group right, with the period first. The noun
// takes one form for 1, another for 2 to 4, and a third for 5 and more.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhereItWasTest,
    testing::Values(
        // Along a group, by periods: one, two to four, five and more.
        WhereCase{19, 11, "draslík", "Draslík je o periodu níž."},
        WhereCase{11, 19, "sodík", "Sodík je o periodu výš."},
        WhereCase{19, 3, "draslík", "Draslík je o dvě periody níž."},
        WhereCase{3, 55, "lithium", "Lithium je o čtyři periody výš."},
        WhereCase{87, 3, "francium", "Francium je o pět period níž."},
        WhereCase{87, 1, "francium", "Francium je o šest period níž."},
        // Along a period, by groups.
        WhereCase{20, 19, "vápník", "Vápník je o skupinu vpravo."},
        WhereCase{19, 21, "draslík", "Draslík je o dvě skupiny vlevo."},
        WhereCase{22, 19, "titan", "Titan je o tři skupiny vpravo."},
        WhereCase{24, 19, "chrom", "Chrom je o pět skupin vpravo."},
        WhereCase{2, 1, "helium", "Helium je o sedmnáct skupin vpravo."},
        WhereCase{1, 2, "vodík", "Vodík je o sedmnáct skupin vlevo."},
        // Both, the period first.
        WhereCase{12, 37, "hořčík", "Hořčík je o dvě periody výš a o skupinu vpravo."},
        WhereCase{8, 55, "kyslík", "Kyslík je o čtyři periody výš a o patnáct skupin vpravo."},
        WhereCase{104, 26, "rutherfordium",
                  "Rutherfordium je o tři periody níž a o čtyři skupiny vlevo."},
        WhereCase{26, 110, "železo", "Železo je o tři periody výš a o dvě skupiny vlevo."},
        // The two rows under the table: within one, by cells along it.
        WhereCase{58, 61, "cer", "Cer je o tři políčka vlevo."},
        WhereCase{59, 58, "praseodym", "Praseodym je o políčko vpravo."},
        WhereCase{71, 58, "lutecium", "Lutecium je o třináct políček vpravo."},
        WhereCase{95, 91, "americium", "Americium je o čtyři políčka vpravo."},
        // Into a row under the table: from the table above, from the other row.
        WhereCase{58, 57, "cer", "Cer je v řadě lanthanoidů."},
        WhereCase{90, 26, "thorium", "Thorium je v řadě aktinoidů."},
        WhereCase{91, 59, "protaktinium", "Protaktinium je v řadě aktinoidů."},
        WhereCase{92, 58, "uran", "Uran je v řadě aktinoidů, o dvě políčka vpravo."},
        WhereCase{58, 91, "cer", "Cer je v řadě lanthanoidů, o políčko vlevo."},
        WhereCase{65, 103, "terbium", "Terbium je v řadě lanthanoidů, o šest políček vlevo."},
        // From a row under the table into the table above: its place, with "ve"
        // where the number is read so.
        WhereCase{19, 58, "draslík", "Draslík je nahoře v tabulce, ve 4. periodě a v 1. skupině."},
        WhereCase{57, 58, "lanthan", "Lanthan je nahoře v tabulce, v 6. periodě a ve 3. skupině."},
        WhereCase{6, 90, "uhlík", "Uhlík je nahoře v tabulce, ve 2. periodě a ve 14. skupině."},
        WhereCase{53, 70, "jod", "Jod je nahoře v tabulce, v 5. periodě a v 17. skupině."},
        WhereCase{30, 70, "zinek", "Zinek je nahoře v tabulce, ve 4. periodě a ve 12. skupině."},
        WhereCase{31, 70, "gallium",
                  "Gallium je nahoře v tabulce, ve 4. periodě a ve 13. skupině."},
        WhereCase{2, 99, "helium", "Helium je nahoře v tabulce, v 1. periodě a v 18. skupině."},
        // The name as the data file has it, or its default.
        WhereCase{26, 27, "železo", "Železo je o skupinu vlevo."},
        WhereCase{26, 27, "??", "?? je o skupinu vlevo."}));

// Every pair of cells of the table: read the way back from the sentence, which must
// lead from the pressed cell to the asked one, each number in its noun's right form,
// and with no digit but in the place in the table above.
TEST(WhereItWasTest, EveryPairOfCellsLeadsFromThePressToTheElement) {
    // There is no word for one, because a singular noun stands alone; the walk below counts it as
    // a step of 1.
    const std::map<std::string, int> kNumbers = {
        {"dvě", 2},      {"tři", 3},       {"čtyři", 4},     {"pět", 5},
        {"šest", 6},     {"sedm", 7},      {"osm", 8},       {"devět", 9},
        {"deset", 10},   {"jedenáct", 11}, {"dvanáct", 12},  {"třináct", 13},
        {"čtrnáct", 14}, {"patnáct", 15},  {"šestnáct", 16}, {"sedmnáct", 17}};
    // noun form -> (axis: 'r' row, 'c' column; 1 one, 2 two to four, 5 five and more)
    const std::map<std::string, std::pair<char, int>> kNouns = {
        {"periodu", {'r', 1}}, {"periody", {'r', 2}}, {"period", {'r', 5}},
        {"skupinu", {'c', 1}}, {"skupiny", {'c', 2}}, {"skupin", {'c', 5}},
        {"políčko", {'c', 1}}, {"políčka", {'c', 2}}, {"políček", {'c', 5}}};
    for (int asked = 1; asked <= kHighestAskedElement; ++asked) {
        // Pressed cells include element 110, which is never asked but can be clicked.
        for (int pressed = 1; pressed <= kElementCount; ++pressed) {
            if (pressed == asked) {
                continue;
            }
            const GridCell to = CellOfElement(asked);
            const GridCell from = CellOfElement(pressed);
            const std::string said = WhereItWas(asked, pressed, "prvek");
            SCOPED_TRACE(said);
            ASSERT_TRUE(said.starts_with("Prvek je "));
            ASSERT_TRUE(said.ends_with("."));
            // Only a move from a series row up into the table names a place in digits, and it
            // gives the zero-based row and column plus one.
            const bool intoTheTable = to.row <= 6 && from.row >= 8;
            EXPECT_EQ(said.find_first_of("0123456789") != std::string::npos, intoTheTable);
            if (intoTheTable) {
                EXPECT_NE(said.find(" " + std::to_string(to.row + 1) + ". periodě"),
                          std::string::npos);
                EXPECT_NE(said.find(" " + std::to_string(to.column + 1) + ". skupině"),
                          std::string::npos);
                continue;
            }
            // The series is named exactly when the asked element is in a series row and the press
            // was in a different row.
            const bool intoASeries = to.row >= 8;
            EXPECT_EQ(said.find(to.row == 8 ? "v řadě lanthanoidů" : "v řadě aktinoidů") !=
                          std::string::npos,
                      intoASeries && to.row != from.row);
            // From the table proper into a series, naming the row is the whole sentence; no steps
            // follow.
            if (intoASeries && from.row <= 6) {
                EXPECT_EQ(said.find(" o "), std::string::npos) << "the row is all there is to say";
                continue;
            }
            // Walk the steps: "o [number] noun direction".
            GridCell at = from;
            // From the other series row the row is named, so only the column steps along it are
            // left to walk.
            if (intoASeries) {
                at.row = to.row;  // the row is named; the cells along it are counted
            }
            // The final full stop is dropped and the commas are stripped, so words such as "níž,"
            // compare as "níž".
            std::istringstream words(said.substr(0, said.size() - 1));
            std::vector<std::string> w;
            for (std::string word; words >> word;) {
                if (word.ends_with(",")) {
                    word.pop_back();
                }
                w.push_back(word);
            }
            for (std::size_t i = 0; i < w.size(); ++i) {
                if (w[i] != "o") {
                    continue;
                }
                // Each "o" opens a step: an optional number word, a noun and a direction.
                int steps = 1;
                if (kNumbers.contains(w.at(i + 1))) {
                    steps = kNumbers.at(w[++i]);
                }
                ASSERT_TRUE(kNouns.contains(w.at(i + 1))) << w.at(i + 1);
                const auto [axis, form] = kNouns.at(w[++i]);
                // 17 steps must use the 5-and-more form, "skupin", and 3 steps the middle form,
                // "skupiny".
                EXPECT_EQ(form, steps == 1 ? 1 : steps <= 4 ? 2 : 5) << "form of " << w[i];
                const std::string& way = w.at(++i);
                // Down and right add to the row or column, and up and left subtract. Asked
                // potassium (19) from pressed sodium (11) says one period down, so one row is
                // added.
                const int sign = way == "níž" || way == "vpravo" ? 1 : -1;
                EXPECT_TRUE(way == "níž" || way == "výš" || way == "vpravo" || way == "vlevo");
                // Period nouns pair only with up and down, and group or cell nouns only with left
                // and right.
                EXPECT_EQ(axis == 'r', way == "níž" || way == "výš") << way;
                (axis == 'r' ? at.row : at.column) += sign * steps;
            }
            // Wherever the steps come from, they must end exactly on the asked cell.
            EXPECT_EQ(at.row, to.row);
            EXPECT_EQ(at.column, to.column);
        }
    }
}

struct PressedCase {
    int pressed;
    bool byPlaceOnly;
    const char* said;
};

class WhatWasPressedTest : public testing::TestWithParam<PressedCase> {};

TEST_P(WhatWasPressedTest, ByNameOrByPlace) {
    const PressedCase& c = GetParam();
    // The name is used only when byPlaceOnly is false.
    EXPECT_EQ(WhatWasPressed(c.pressed, "sodík", c.byPlaceOnly), c.said);
}

// Series cells count from 1 along their row: 58 is the first lanthanoid, so 65 is the 8th.
// Likewise 90 is the first actinoid and 103 the 14th.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhatWasPressedTest,
    testing::Values(PressedCase{11, false, "Označili jste sodík."},
                    PressedCase{11, true, "Označili jste políčko 3. periody a 1. skupiny."},
                    PressedCase{110, true, "Označili jste políčko 7. periody a 10. skupiny."},
                    PressedCase{2, true, "Označili jste políčko 1. periody a 18. skupiny."},
                    PressedCase{65, true, "Označili jste 8. políčko řady lanthanoidů."},
                    PressedCase{90, true, "Označili jste 1. políčko řady aktinoidů."},
                    PressedCase{103, true, "Označili jste 14. políčko řady aktinoidů."}));

TEST(CapitalisedTest, MakesTheFirstLetterACapital) {
    const std::pair<const char*, const char*> cases[] = {
        {"draslík", "Draslík"},
        {"železo", "Železo"},
        {"čaj", "Čaj"},
        {"řeka", "Řeka"},
        {"šťovík", "Šťovík"},
        {"ďábel", "Ďábel"},
        {"ťukat", "Ťukat"},
        {"ňadro", "Ňadro"},
        {"ústa", "Ústa"},
        {"éra", "Éra"},
        {"ýkat", "Ýkat"},
        {"ěř", "Ěř"},
        {"ůl", "Ůl"},
        {"Vodík", "Vodík"},
        {"Železo", "Železo"},
        {"??", "??"},
        {"", ""},
        {"1a", "1a"},
        {"€uro", "€uro"},
        {"÷", "÷"},
    };
    for (const auto& [text, capital] : cases) {
        EXPECT_EQ(Capitalised(text), capital) << text;
    }
}

}  // namespace
}  // namespace peri

namespace peri {
namespace {

struct LinesCase {
    const char* sentence;
    const char* first;
    const char* second;
};

class OnTwoLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(OnTwoLinesTest, BreaksWhereTheSentenceDoes) {
    // The width is 30 characters, with every Czech letter counted as one.
    const SentenceLines lines = OnTwoLines(GetParam().sentence, 30);
    EXPECT_EQ(lines.first, GetParam().first);
    EXPECT_EQ(lines.second, GetParam().second);
}

// In each case the first line ends at the last space that keeps it within 30 characters. "Dubnium
// je o čtyři periody níž" is exactly 30. A sentence that fits, or a single word longer than the
// width, stays whole on the first line, and the second is empty.
INSTANTIATE_TEST_SUITE_P(
    Sentences, OnTwoLinesTest,
    testing::Values(LinesCase{"Draslík je o periodu níž.", "Draslík je o periodu níž.", ""},
                    // Thirty letters, Czech ones counted as one each.
                    LinesCase{"Žžžžžžžžžž je o řadu čtyř výš.", "Žžžžžžžžžž je o řadu čtyř výš.",
                              ""},
                    LinesCase{"Dubnium je o čtyři periody níž a o čtyři skupiny vpravo.",
                              "Dubnium je o čtyři periody níž", "a o čtyři skupiny vpravo."},
                    LinesCase{"Draslík je nahoře v tabulce, ve 4. periodě a v 1. skupině.",
                              "Draslík je nahoře v tabulce,", "ve 4. periodě a v 1. skupině."},
                    LinesCase{"Rutherfordium je o sedmnáct skupin vpravo.",
                              "Rutherfordium je o sedmnáct", "skupin vpravo."},
                    LinesCase{"Nejdelšíjednoslovnýnázevprvkuvůbec.",
                              "Nejdelšíjednoslovnýnázevprvkuvůbec.", ""}));

}  // namespace
}  // namespace peri
