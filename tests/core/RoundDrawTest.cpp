/*
 * Checks the round draw from several sides: the generator's first outputs against fixed values,
 * that Below stays under its bound, and that every level, count and seed gives a list of distinct
 * elements from 1 to 109. It also checks that level and count each change the list. Last, it reads
 * an external table row by row and compares round codes, question lists and result codes with what
 * the C++ code computes.
 */
#include "core/RoundDraw.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ResultCode.h"

namespace peri {
namespace {

// The published first outputs of SplitMix64 started from 0 and from 1.
TEST(RoundDrawTest, TheGeneratorIsSplitMix64) {
    RoundGenerator fromZero(0);
    EXPECT_EQ(fromZero.Next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(fromZero.Next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(fromZero.Next(), 0x06C45D188009454FULL);
    RoundGenerator fromOne(1);
    EXPECT_EQ(fromOne.Next(), 0x910A2DEC89025CC1ULL);
}

TEST(RoundDrawTest, ANumberBelowABoundStaysBelowIt) {
    // The bounds cover the edges: with 1 the only legal draw is 0, and 1ULL << 63 and ~0ULL are
    // the largest power of two and the largest value. Each bound also serves as the seed, so every
    // generator starts from a different state.
    for (const std::uint64_t bound : {1ULL, 2ULL, 3ULL, 109ULL, 1ULL << 63, ~0ULL}) {
        RoundGenerator generator(bound);
        for (int draw = 0; draw < 1000; ++draw) {
            EXPECT_LT(generator.Below(bound), bound);
        }
    }
}

TEST(RoundDrawTest, EveryRoundAsksDistinctElementsOfOneTo109) {
    std::set<int> everAsked;
    for (int level = 1; level <= kRoundLevels; ++level) {
        for (const int count : kRoundQuestionCounts) {
            for (std::uint64_t seed = 0; seed < 100; ++seed) {
                const std::vector<int> questions =
                    RoundQuestions(*RoundCode::Make(level, count, seed * 14'303));
                ASSERT_EQ(questions.size(), static_cast<std::size_t>(count));
                const std::set<int> distinct(questions.begin(), questions.end());
                EXPECT_EQ(distinct.size(), questions.size());
                EXPECT_GE(*distinct.begin(), 1);
                EXPECT_LE(*distinct.rbegin(), 109);
                everAsked.insert(distinct.begin(), distinct.end());
            }
        }
    }
    // The union over all levels, counts and seeds must reach all 109 elements, so no element is
    // left that a round can never ask.
    EXPECT_EQ(everAsked.size(), 109u);
}

TEST(RoundDrawTest, RoundsThatDifferOnlyInLevelOrCountAskOtherLists) {
    const std::vector<int> first = RoundQuestions(*RoundCode::Make(1, 10, 5));
    for (const auto& [level, count] : std::vector<std::pair<int, int>>{{2, 10}, {5, 10}}) {
        EXPECT_NE(RoundQuestions(*RoundCode::Make(level, count, 5)), first);
    }
    // The first ten questions of a 15-question round must differ from the 10-question list, so the
    // count feeds the draw and does not just lengthen one shared sequence.
    std::vector<int> longer = RoundQuestions(*RoundCode::Make(1, 15, 5));
    longer.resize(10);
    EXPECT_NE(longer, first);
}

// The table that every edition's tests read: rounds with their questions and
// result codes, computed from the algorithms a second time, outside C++.
TEST(RoundDrawTest, TheSharedTableOfCodesHolds) {
    // The macro gives the table's path; a missing file stops the test and prints that path.
    std::ifstream file(PERI_ROUND_CODES_TABLE);
    ASSERT_TRUE(file) << PERI_ROUND_CODES_TABLE;
    int rounds = 0;
    int results = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        std::istringstream words(line);
        std::string kind;
        std::string code;
        // Every row starts with its kind and a round code, and the code must parse whatever the
        // kind is.
        words >> kind >> code;
        const RoundCodeReading reading = ReadRoundCode(code);
        ASSERT_TRUE(reading.round) << line << ": " << reading.problem;
        if (kind == "round") {
            int level = 0;
            int count = 0;
            std::uint64_t seed = 0;
            char colon = 0;
            // A round row reads "level count seed :" and then the elements; the colon is read as
            // one char so a malformed row fails before its elements are trusted.
            words >> level >> count >> seed >> colon;
            ASSERT_EQ(colon, ':') << line;
            std::vector<int> questions;
            for (int element; words >> element;) {
                questions.push_back(element);
            }
            EXPECT_EQ(RoundCode::Make(level, count, seed), reading.round) << line;
            // Text() must reproduce the table's code string exactly, not just an equal round.
            EXPECT_EQ(RoundCode::Make(level, count, seed)->Text(), code) << line;
            EXPECT_EQ(RoundQuestions(*reading.round), questions) << line;
            ++rounds;
        } else {
            // Any row that is not a round must be a result row: the number of right answers and
            // the result code.
            ASSERT_EQ(kind, "result") << line;
            int right = -1;
            std::string resultCode;
            words >> right >> resultCode;
            EXPECT_EQ(MakeResultCode(*reading.round, right), resultCode) << line;
            // The result code made here must match the table's string, and verifying it must give
            // back the same round and right count.
            const std::optional<RoundResult> verified = VerifyResultCode(resultCode);
            ASSERT_TRUE(verified) << line;
            EXPECT_EQ(verified->round, reading.round) << line;
            EXPECT_EQ(verified->rightCount, right) << line;
            ++results;
        }
    }
    // Every level and count has a row, and the table has result codes to compare.
    EXPECT_GE(rounds, 20);
    EXPECT_GE(results, 20);
}

}  // namespace
}  // namespace peri
