/*
 * Drives a Round through whole runs. Questions come in the order RoundQuestions gives, only one
 * answer counts per asked question, and the result code at the end is read back by
 * VerifyResultCode. Restart returns to the start with the same code.
 */
#include "core/Round.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ResultCode.h"
#include "core/RoundDraw.h"

namespace peri {
namespace {

TEST(RoundTest, AsksTheListInOrderAndEndsWithTheResultCode) {
    const RoundCode code = *RoundCode::Make(2, 10, 31'337);
    Round round(code);
    EXPECT_EQ(round.QuestionNumber(), 0);
    // Before the first NextQuestion both the question number and the current question are 0.
    EXPECT_EQ(round.CurrentQuestion(), 0);
    std::vector<int> asked;
    for (int number = 1; number <= 10; ++number) {
        EXPECT_FALSE(round.Finished());
        asked.push_back(round.NextQuestion());
        EXPECT_EQ(round.QuestionNumber(), number);
        EXPECT_EQ(round.CurrentQuestion(), asked.back());
        round.CountAnswer(number % 3 != 0);  // 3, 6 and 9 wrong
    }
    EXPECT_EQ(asked, RoundQuestions(code));
    EXPECT_TRUE(round.Finished());
    // Ten answers minus the three wrong ones at 3, 6 and 9 give 7.
    EXPECT_EQ(round.RightCount(), 7);
    // Once the list is used up, NextQuestion gives 0 and the question number stays at 10.
    EXPECT_EQ(round.NextQuestion(), 0);
    EXPECT_EQ(round.QuestionNumber(), 10);
    const std::optional<RoundResult> result = VerifyResultCode(round.ResultCode());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->round, code);
    EXPECT_EQ(result->rightCount, 7);
}

TEST(RoundTest, OnlyOneAnswerToAQuestionCounts) {
    Round round(*RoundCode::Make(1, 15, 8));
    round.CountAnswer(true);  // before the first question
    EXPECT_EQ(round.RightCount(), 0);
    round.NextQuestion();
    round.CountAnswer(true);
    // The second answer to the same question is ignored, so the count stays at 1.
    round.CountAnswer(true);
    EXPECT_EQ(round.RightCount(), 1);
    EXPECT_FALSE(round.Finished());
}

TEST(RoundTest, RestartAsksTheSameRoundAgainForTheNextPupil) {
    const RoundCode code = *RoundCode::Make(5, 20, 4);
    Round round(code);
    for (int number = 1; number <= 20; ++number) {
        round.NextQuestion();
        round.CountAnswer(true);
    }
    ASSERT_TRUE(round.Finished());
    round.Restart();
    EXPECT_FALSE(round.Finished());
    EXPECT_EQ(round.RightCount(), 0);
    EXPECT_EQ(round.QuestionNumber(), 0);
    // After Restart the first question is again the first of the same drawn list.
    EXPECT_EQ(round.NextQuestion(), RoundQuestions(code).front());
    EXPECT_EQ(round.Code(), code);
}

}  // namespace
}  // namespace peri
