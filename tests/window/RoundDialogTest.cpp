// What the window "Kolo pro třídu" decides, whichever edition shows it: the
// teacher's round of each level and count and its line, the list of levels, and
// the pupil's code, accepted or refused with its reason.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/RoundCode.h"
#include "window/MainWindow.h"
#include "window/RoundDialog.h"

namespace peri::window {
namespace {

TEST(RoundDialogTest, MakesARoundOfEveryLevelAndCountThatReadsBackTheSame) {
    std::set<std::string> codes;
    for (int level = 1; level <= kRoundLevels; ++level) {
        for (const int count : kRoundQuestionCounts) {
            const MadeRound made = MakeRound(level, count, 1'765'432'109'876ULL);
            const RoundCodeReading reading = EnterRound(made.code);
            ASSERT_TRUE(reading.round) << made.code << ": " << reading.problem;
            EXPECT_EQ(reading.round->Level(), level);
            EXPECT_EQ(reading.round->QuestionCount(), count);
            EXPECT_EQ(made.described,
                      "Úroveň " + std::to_string(level) + ", " + std::to_string(count) + " otázek");
            codes.insert(made.code);
        }
    }
    EXPECT_EQ(codes.size(), kRoundLevels * kRoundQuestionCounts.size());
}

TEST(RoundDialogTest, AnotherMomentMakesAnotherRound) {
    EXPECT_NE(MakeRound(3, 20, 1000).code, MakeRound(3, 20, 1001).code);
}

TEST(RoundDialogTest, NoRoundOfAnotherLevelOrCount) {
    for (const auto& [level, count] : {std::pair{0, 20}, {6, 20}, {3, 12}, {3, 0}}) {
        EXPECT_TRUE(MakeRound(level, count, 5).code.empty()) << level << ", " << count;
    }
}

TEST(RoundDialogTest, ListsTheLevelsByNumberAndName) {
    EXPECT_EQ(RoundLevelChoice(1), "1 – " + std::string(kLevelNames[0]));
    EXPECT_EQ(RoundLevelChoice(5), "5 – " + std::string(kLevelNames[4]));
}

TEST(RoundDialogTest, ThePupilsCodeStartsItsRoundOrIsRefusedWithTheReason) {
    for (const char* typed : {"7KQ385", " 7kq385 "}) {
        const RoundCodeReading reading = EnterRound(typed);
        ASSERT_TRUE(reading.round) << typed;
        EXPECT_EQ(reading.round->Text(), "7KQ385");
        EXPECT_TRUE(reading.problem.empty());
    }
    for (const char* typed : {"7KQ386", "7KQ38", "", "7KQ38O"}) {
        const RoundCodeReading reading = EnterRound(typed);
        EXPECT_FALSE(reading.round) << typed;
        EXPECT_TRUE(reading.problem.starts_with("Kód kola je neplatný: ")) << reading.problem;
    }
}

}  // namespace
}  // namespace peri::window

namespace peri::window {
namespace {

// The option without a code opens the window with nothing refused; a code starts its
// round or opens the window with the reason.
TEST(RoundDialogTest, TheCommandLinesCodeStartsItsRoundOrOpensTheWindow) {
    const RoundCodeReading none = RoundOnTheCommandLine("");
    EXPECT_FALSE(none.round);
    EXPECT_TRUE(none.problem.empty());
    const RoundCodeReading accepted = RoundOnTheCommandLine("7kq385");
    ASSERT_TRUE(accepted.round);
    EXPECT_EQ(accepted.round->Text(), "7KQ385");
    const RoundCodeReading refused = RoundOnTheCommandLine("7KQ386");
    EXPECT_FALSE(refused.round);
    EXPECT_TRUE(refused.problem.starts_with("Kód kola je neplatný: ")) << refused.problem;
}

}  // namespace
}  // namespace peri::window
