/*
 * Tests eight-character result codes, each carrying a round and its number of right answers. The
 * result number is the round number times 31 plus the right count; it is written as seven digits,
 * mixed by MixResultDigits and closed with a check digit. The local helper builds codes straight
 * from numbers, so tests can produce well-formed codes that name no real result. The checks cover
 * the round trip through VerifyResultCode, refusal of impossible results, lenient reading of typed
 * input, typo detection, how much a code changes between neighbouring results, and the description
 * text.
 */
#include "core/ResultCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "core/RoundCodeAlphabet.h"

namespace peri {
namespace {

// The result code of the result number `number`, whether or not it names a result.
std::string CodeOfNumber(std::uint64_t number) {
    // Mixes the number's seven digits as real codes are mixed, then appends a check digit over the
    // mixed digits. A number with no round or an impossible right count still gets a well-formed
    // code.
    const std::vector<int> plain = DigitsOf(number, 7);
    ResultDigits digits;
    std::copy(plain.begin(), plain.end(), digits.begin());
    const ResultDigits mixed = MixResultDigits(digits);
    std::vector<int> code(mixed.begin(), mixed.end());
    code.push_back(CheckDigit(code));
    return CodeText(code);
}

std::vector<RoundCode> SomeRounds() {
    // Every level and question count, each with four seeds including the lowest and highest, so
    // both ends of the seed range are covered.
    std::vector<RoundCode> rounds;
    for (int level = 1; level <= kRoundLevels; ++level) {
        for (const int count : kRoundQuestionCounts) {
            for (const std::uint64_t seed : {0ULL, 1ULL, 4'242ULL, kRoundSeedCount - 1ULL}) {
                rounds.push_back(*RoundCode::Make(level, count, seed));
            }
        }
    }
    return rounds;
}

TEST(ResultCodeTest, EveryResultOfARoundVerifiesAsItself) {
    for (const RoundCode& round : SomeRounds()) {
        // Right counts run from 0 up to and including the whole question count.
        for (int right = 0; right <= round.QuestionCount(); ++right) {
            const std::string code = MakeResultCode(round, right);
            EXPECT_EQ(code.size(), 8u);
            EXPECT_EQ(code.find_first_not_of(kCodeAlphabet), std::string::npos) << code;
            const std::optional<RoundResult> result = VerifyResultCode(code);
            ASSERT_TRUE(result) << round.Text() << " " << right << ": " << code;
            EXPECT_EQ(result->round, round) << code;
            EXPECT_EQ(result->rightCount, right) << code;
        }
    }
}

TEST(ResultCodeTest, TheMixingIsUndoneExactly) {
    // Digits that each run through all 31 values, in every position.
    for (std::uint64_t step = 0; step < 31 * 31 * 31; ++step) {
        const std::vector<int> plain = DigitsOf(step * 887'503'339ULL % 27'512'614'111ULL, 7);
        ResultDigits digits;
        std::copy(plain.begin(), plain.end(), digits.begin());
        EXPECT_EQ(UnmixResultDigits(MixResultDigits(digits)), digits);
    }
}

TEST(ResultCodeTest, MoreRightThanQuestionsOrNoRoundIsRefused) {
    const RoundCode round = *RoundCode::Make(2, 20, 99);
    // Because a result number is round number × 31 + right count, asked + 20 is this 20-question
    // round with all 20 right.
    const std::uint64_t asked = std::uint64_t{round.Number()} * 31;
    EXPECT_TRUE(VerifyResultCode(CodeOfNumber(asked + 20)));
    // Counts above the round's 20 questions, up to 30, still fit in the last digit but must be
    // refused.
    for (const int right : {21, 22, 30}) {
        EXPECT_FALSE(VerifyResultCode(CodeOfNumber(asked + right))) << right;
    }
    // past is the first result number beyond the last round, so past - 1 is the last round with 30
    // right.
    const std::uint64_t past = std::uint64_t{kRoundNumberCount} * 31;
    EXPECT_TRUE(VerifyResultCode(CodeOfNumber(past - 1)));
    EXPECT_FALSE(VerifyResultCode(CodeOfNumber(past)));
    EXPECT_FALSE(VerifyResultCode(CodeOfNumber(past + 12'345)));
}

TEST(ResultCodeTest, TypedCodesAreReadAsRoundCodesAre) {
    const RoundCode round = *RoundCode::Make(5, 15, 3);
    const std::string code = MakeResultCode(round, 11);
    std::string lower = code;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Lower case is accepted, and so are blanks of several kinds before and after the code.
    for (const std::string& typed : {lower, " " + code + "\n", "\t" + lower + "\xC2\xA0"}) {
        const std::optional<RoundResult> result = VerifyResultCode(typed);
        ASSERT_TRUE(result) << typed;
        EXPECT_EQ(result->rightCount, 11);
    }
    // Refused inputs: empty, one character short, one too many, a space inside, a first character
    // outside the alphabet, and a six-character round code.
    for (const std::string& typed :
         {std::string(), code.substr(0, 7), code + "2", code.substr(0, 4) + " " + code.substr(4),
          "0" + code.substr(1), round.Text()}) {
        EXPECT_FALSE(VerifyResultCode(typed)) << typed;
    }
}

// Codes of many results, every position holding every character somewhere among
// them: each with any one character wrong, or two neighbours swapped, is refused.
TEST(ResultCodeTest, EveryWrongCharacterAndEveryNeighbourSwapIsRefused) {
    std::vector<std::string> codes;
    // Ten rounds times 31 right counts give 310 codes.
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        const RoundCode round = *RoundCode::Make(3, 30, seed * 100'003);
        for (int right = 0; right <= 30; ++right) {
            codes.push_back(MakeResultCode(round, right));
        }
    }
    // First makes sure every alphabet character appears at every position, so the substitutions
    // below meet every original character.
    for (int position = 0; position < kResultCodeLength; ++position) {
        std::set<char> seen;
        for (const std::string& code : codes) {
            seen.insert(code[static_cast<std::size_t>(position)]);
        }
        ASSERT_EQ(seen.size(), kCodeAlphabet.size()) << "position " << position;
    }
    for (const std::string& code : codes) {
        ASSERT_TRUE(VerifyResultCode(code)) << code;
        for (std::size_t position = 0; position < code.size(); ++position) {
            for (const char wrong : kCodeAlphabet) {
                if (wrong == code[position]) {
                    continue;
                }
                std::string typo = code;
                typo[position] = wrong;
                EXPECT_FALSE(VerifyResultCode(typo)) << code << " typed as " << typo;
            }
            // Swapping equal neighbours leaves the code unchanged, so only differing neighbours
            // are tried.
            if (position + 1 < code.size() && code[position] != code[position + 1]) {
                std::string swapped = code;
                std::swap(swapped[position], swapped[position + 1]);
                EXPECT_FALSE(VerifyResultCode(swapped)) << code << " typed as " << swapped;
            }
        }
    }
}

// Neighbouring results of one round share characters in place no more often than
// unrelated codes do (7 / 31 a pair), so a code for a better result cannot be
// guessed from one's own.
TEST(ResultCodeTest, EveryCharacterChangesWithTheResult) {
    int pairs = 0;
    int same = 0;
    for (const RoundCode& round : SomeRounds()) {
        for (int right = 0; right < round.QuestionCount(); ++right) {
            const std::string code = MakeResultCode(round, right);
            const std::string better = MakeResultCode(round, right + 1);
            // The last position holds the check character and is skipped; only the seven mixed
            // characters are compared.
            for (int position = 0; position < kResultCodeLength - 1; ++position) {
                same += code[position] == better[position] ? 1 : 0;
            }
            ++pairs;
        }
    }
    // Unrelated codes would share about 7/31 ≈ 0.23 characters per pair, and the bound of 0.3
    // allows for chance.
    EXPECT_LT(same, pairs * 0.3);
}

// About one made-up code in 1,500 names a result: of 200 x 31 x 31 codes that run
// through every character in the last two places and many in the others.
TEST(ResultCodeTest, AnInventedCodeRarelyNamesAResult) {
    int named = 0;
    int tried = 0;
    for (std::uint64_t start = 0; start < 200; ++start) {
        // high is spread below 31^6, and high × 961 + low then fills eight digits with every pair
        // of final characters.
        const std::uint64_t high = start * 852'891'037ULL % (31ULL * 31 * 31 * 31 * 31 * 31);
        for (int low = 0; low < 31 * 31; ++low) {
            named += VerifyResultCode(CodeText(DigitsOf(high * 31 * 31 + low, 8))) ? 1 : 0;
            ++tried;
        }
    }
    // 200 × 961 = 192,200 codes are tried. About 1 in 1,500 gives roughly 128, and the bounds are
    // more than 64 and fewer than 192.
    EXPECT_GT(named, tried / 3000);
    EXPECT_LT(named, tried / 1000);
}

TEST(ResultCodeTest, TheResultIsDescribedInCzech) {
    const RoundCode round = *RoundCode::Make(3, 20, 777);
    // The description gives the round's text, level, question count and right count.
    EXPECT_EQ(DescribeResult({round, 17}),
              "Kolo " + round.Text() + ": úroveň 3, 20 otázek, správně 17.");
    EXPECT_EQ(DescribeResult({*RoundCode::Make(1, 10, 0), 0}),
              "Kolo 222222: úroveň 1, 10 otázek, správně 0.");
}

}  // namespace
}  // namespace peri
