#include "core/PracticeDraw.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "core/Quiz.h"
#include "support/HeldChance.h"

namespace peri {
namespace {

using test::HeldChance;
using Waiting = PracticeDraw::Waiting;

// Chance from a seeded generator: many pupils, each the same in every run.
class SeededChance final : public Chance {
public:
    explicit SeededChance(unsigned seed) : generator_(seed) {}
    int Below(int count) override {
        return std::uniform_int_distribution<int>(0, count - 1)(generator_);
    }

private:
    std::mt19937 generator_;
};

struct ComeBackCase {
    int choice;    // of the free turns three, four and five questions on
    int question;  // that asks the missed element again
};

class MissComesBackTest : public testing::TestWithParam<ComeBackCase> {};

TEST_P(MissComesBackTest, AtTheTurnThatChanceChose) {
    HeldChance chance;
    PracticeDraw draw(chance);
    const int missed = draw.Next();
    chance.queued = {GetParam().choice};
    draw.Answered(false);
    EXPECT_EQ(draw.Misses(), (std::vector<Waiting>{{missed, GetParam().question}}));
    for (int question = 2; question < GetParam().question; ++question) {
        EXPECT_NE(draw.Next(), missed) << "question " << question;
        draw.Answered(true);
    }
    EXPECT_EQ(draw.Next(), missed);
    draw.Answered(true);
    EXPECT_TRUE(draw.Misses().empty());
}

INSTANTIATE_TEST_SUITE_P(Turns, MissComesBackTest,
                         testing::Values(ComeBackCase{0, 4}, ComeBackCase{1, 5},
                                         ComeBackCase{2, 6}));

// Pupils who answer at random, each question answered: every miss is asked again as
// the third, fourth or fifth question after it, and again after every further miss,
// until it is answered right; and no element is asked twice in a row.
TEST(PracticeDrawTest, EveryMissComesBackWithinThreeToFiveQuestions) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SeededChance chance(seed);
        std::mt19937 pupil(seed * 7919);
        const double rightShare = (seed % 5) * 0.25;  // from always wrong to always right
        PracticeDraw draw(chance);
        std::map<int, int> dueAt;  // missed element -> the question that must ask it
        int previous = 0;
        for (int question = 1; question <= 300; ++question) {
            const int element = draw.Next();
            ASSERT_GE(element, 1);
            ASSERT_LE(element, kHighestAskedElement);
            ASSERT_NE(element, previous) << "seed " << seed << ", question " << question;
            for (const auto& [missed, due] : dueAt) {
                ASSERT_LE(question, due) << "element " << missed << " did not come back";
                if (question == due) {
                    ASSERT_EQ(element, missed) << "seed " << seed << ", question " << question;
                }
            }
            const bool right = std::bernoulli_distribution(rightShare)(pupil);
            draw.Answered(right);
            dueAt.erase(element);
            if (!right) {
                const auto waiting =
                    std::find_if(draw.Misses().begin(), draw.Misses().end(),
                                 [&](const Waiting& w) { return w.element == element; });
                ASSERT_NE(waiting, draw.Misses().end());
                EXPECT_GE(waiting->question, question + kMissComesBackAfterAtLeast);
                EXPECT_LE(waiting->question, question + kMissComesBackAfterAtMost);
                dueAt[element] = waiting->question;
            }
            ASSERT_EQ(draw.Misses().size(), dueAt.size());
            previous = element;
        }
    }
}

TEST(PracticeDrawTest, NewQuestionsLeaveOutTheWaitingAndTheLastElement) {
    HeldChance chance;
    PracticeDraw draw(chance);
    EXPECT_EQ(draw.Next(), 1);  // the first of all 109
    EXPECT_EQ(chance.offered, std::vector<int>{109});
    chance.queued = {0};  // hydrogen comes back at question 4
    draw.Answered(false);
    EXPECT_EQ(draw.Next(), 2);  // neither hydrogen, waiting, nor hydrogen, just asked
    EXPECT_EQ(chance.offered.back(), 108);
    draw.Answered(true);
    EXPECT_EQ(draw.Next(), 3);  // neither hydrogen nor helium
    EXPECT_EQ(chance.offered.back(), 107);
    draw.Answered(false);  // lithium comes back at question 6, three on
    EXPECT_EQ(draw.Misses(), (std::vector<Waiting>{{1, 4}, {3, 6}}));
    EXPECT_EQ(draw.Next(), 1);  // question 4
    draw.Answered(true);
    chance.held = 1000;  // the last possibility from now on
    EXPECT_EQ(draw.Next(), kHighestAskedElement);
    draw.Answered(true);
    EXPECT_EQ(draw.Next(), 3);  // question 6
}

TEST(PracticeDrawTest, TheTurnsOfTwoMissesNeverMeet) {
    HeldChance chance;
    PracticeDraw draw(chance);
    const int first = draw.Next();
    chance.queued = {1};  // question 1 -> question 5
    draw.Answered(false);
    const int second = draw.Next();
    chance.queued = {0};  // question 2 -> 5 is taken, so 5 is not offered: 6
    draw.Answered(false);
    EXPECT_EQ(chance.offered.back(), 2);
    EXPECT_EQ(draw.Misses(), (std::vector<Waiting>{{first, 5}, {second, 6}}));
}

TEST(PracticeDrawTest, AMissLeftUnansweredIsAskedAtTheNextQuestion) {
    HeldChance chance;
    PracticeDraw draw(chance);
    const int missed = draw.Next();
    chance.queued = {0};
    draw.Answered(false);  // back at question 4
    for (int question = 2; question <= 3; ++question) {
        draw.Next();
        draw.Answered(true);
    }
    EXPECT_EQ(draw.Next(), missed);  // question 4, left for another level
    EXPECT_EQ(draw.Next(), missed);  // so question 5 asks it again
    chance.queued = {2};
    draw.Answered(false);
    EXPECT_EQ(draw.Misses(), (std::vector<Waiting>{{missed, 10}}));
}

TEST(PracticeDrawTest, ForgetStartsAfresh) {
    HeldChance chance;
    PracticeDraw draw(chance);
    draw.Next();
    draw.Answered(false);
    draw.Next();
    draw.Forget();
    EXPECT_TRUE(draw.Misses().empty());
    EXPECT_EQ(draw.QuestionsAsked(), 0);
    EXPECT_EQ(draw.Next(), 1);  // hydrogen is neither waiting nor the last asked
    EXPECT_EQ(chance.offered.back(), 109);
}

TEST(PracticeDrawTest, ReachesEveryAskedElementAndNever110) {
    SeededChance chance(42);
    PracticeDraw draw(chance);
    std::set<int> asked;
    for (int question = 0; question < 20000; ++question) {
        asked.insert(draw.Next());
        draw.Answered(true);
    }
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(kHighestAskedElement));
    EXPECT_EQ(*asked.begin(), 1);
    EXPECT_EQ(*asked.rbegin(), kHighestAskedElement);
}

TEST(RandomChanceTest, StaysWithinItsRange) {
    RandomChance chance;
    std::set<int> seen;
    for (int draw = 0; draw < 1000; ++draw) {
        const int value = chance.Below(3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(chance.Below(1), 0);
}

}  // namespace
}  // namespace peri
