/*
 * Tests six-character round codes: five base-31 data characters for a round number, from which
 * level, question count and seed read back, plus one check character. Rounds come from
 * RoundCode::Make or FromNumber, become text through Text(), and are read back with ReadRoundCode.
 * That reading yields either a round or a reason for refusal. Local helpers build codes straight
 * from data digits, so tests can put chosen characters anywhere, including the check position, and
 * then confirm that each single wrong character or neighbour swap is refused.
 */
#include "core/RoundCode.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/RoundCodeAlphabet.h"

namespace peri {
namespace {

// The seeds are 0, 1, 2, the powers of 31 from 31 to 31^4, and the last allowed seed.
const std::vector<std::uint64_t> kSeeds = {0, 1, 2, 31, 961, 29791, 923521, kRoundSeedCount - 1};

TEST(RoundCodeTest, EveryLevelCountAndSeedReadsBackFromItsCode) {
    for (int level = 1; level <= kRoundLevels; ++level) {
        for (const int count : kRoundQuestionCounts) {
            for (const std::uint64_t seed : kSeeds) {
                const std::optional<RoundCode> round = RoundCode::Make(level, count, seed);
                ASSERT_TRUE(round) << level << " " << count << " " << seed;
                EXPECT_EQ(round->Level(), level);
                EXPECT_EQ(round->QuestionCount(), count);
                EXPECT_EQ(round->Seed(), seed);
                const std::string code = round->Text();
                EXPECT_EQ(code.size(), 6u);
                EXPECT_EQ(code.find_first_not_of(kCodeAlphabet), std::string::npos) << code;
                const RoundCodeReading reading = ReadRoundCode(code);
                // Reading the text must give the same round with an empty problem, and FromNumber
                // must rebuild the round from its number.
                EXPECT_EQ(reading.round, round) << code << ": " << reading.problem;
                EXPECT_EQ(reading.problem, "");
                EXPECT_EQ(RoundCode::FromNumber(round->Number()), round);
            }
        }
    }
}

TEST(RoundCodeTest, TheAlphabetLeavesOutTheLookAlikes) {
    EXPECT_EQ(kCodeAlphabet.size(), static_cast<std::size_t>(kCodeBase));
    // The alphabet leaves out digits 0 and 1 and letters I, L and O: 8 digits and 23 letters make
    // 31 characters.
    for (const char lookAlike : {'0', 'O', '1', 'I', 'L'}) {
        EXPECT_EQ(kCodeAlphabet.find(lookAlike), std::string_view::npos) << lookAlike;
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        EXPECT_EQ(kCodeAlphabet.find(c) == std::string_view::npos, c == 'I' || c == 'L' || c == 'O')
            << c;
    }
}

TEST(RoundCodeTest, AnySeedCountsModuloTheSeedsThatFit) {
    // Make reduces the seed modulo kRoundSeedCount, so kRoundSeedCount itself gives the round of
    // seed 0.
    EXPECT_EQ(RoundCode::Make(2, 15, kRoundSeedCount), RoundCode::Make(2, 15, 0));
    EXPECT_EQ(RoundCode::Make(2, 15, 86'399'999)->Seed(), 86'399'999 % kRoundSeedCount);
    // Round numbers run from 0 to kRoundNumberCount - 1.
    EXPECT_FALSE(RoundCode::FromNumber(kRoundNumberCount));
    EXPECT_TRUE(RoundCode::FromNumber(kRoundNumberCount - 1));
}

TEST(RoundCodeTest, OnlyTheFiveLevelsAndFourCountsMakeARound) {
    // Levels outside 1 to 5 and counts not in kRoundQuestionCounts are refused, whatever the other
    // value is.
    const std::vector<std::pair<int, int>> refused = {{0, 10}, {6, 10}, {-1, 20}, {3, 0},
                                                      {3, 9},  {3, 11}, {3, 25},  {3, 31}};
    for (const auto& [level, count] : refused) {
        EXPECT_FALSE(RoundCode::Make(level, count, 7)) << level << " " << count;
    }
}

TEST(RoundCodeTest, BlanksAroundAndLowerCaseAreFine) {
    const std::string code = RoundCode::Make(3, 20, 123'456)->Text();
    std::string lower = code;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const std::string& typed : {code, lower, "  " + code, code + "\r\n", "\t" + lower + " ",
                                     "\xC2\xA0" + code + "\xC2\xA0"}) {
        EXPECT_EQ(ReadRoundCode(typed).round, RoundCode::Make(3, 20, 123'456)) << typed;
    }
}

// The code of the round number `number` with its check character, whether or not
// a round has that number.
std::string CodeOfNumber(std::uint64_t number) {
    // Five data digits of the number plus their check digit, giving a well-formed code even for a
    // number no round has.
    std::vector<int> digits = DigitsOf(number, 5);
    digits.push_back(CheckDigit(digits));
    return CodeText(digits);
}

TEST(RoundCodeTest, AMistypedCodeIsRefusedWithItsReason) {
    const std::string code = RoundCode::Make(4, 30, 271'828)->Text();
    std::string mistyped = code;
    // Changes position 2 to A, or to B if it already was A, so the character really differs.
    mistyped[2] = mistyped[2] == 'A' ? 'B' : 'A';
    std::string swapped = code;
    std::swap(swapped[3], swapped[4]);
    // Guards against equal characters at positions 3 and 4, where a swap would change nothing.
    ASSERT_NE(swapped, code);
    // Input of only blanks counts as empty. A bad character is reported upper-cased, so 'o'
    // appears as 'O', and a non-ASCII letter appears whole. An inner space is reported even when
    // the length is also wrong, as in the seven-character '7KQ 3MX'. A code that passes its check
    // but names no round gets the last reason.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "není zadaný"},
        {" \t\r\n", "není zadaný"},
        {"7KQ3M0",
         "znak „0“ v kódu být nemůže (kódy mají jen číslice 2 až 9 a písmena bez I, L a O)"},
        {"7kq3mo",
         "znak „O“ v kódu být nemůže (kódy mají jen číslice 2 až 9 a písmena bez I, L a O)"},
        {"IKQ3MX",
         "znak „I“ v kódu být nemůže (kódy mají jen číslice 2 až 9 a písmena bez I, L a O)"},
        {"7KQ3ML",
         "znak „L“ v kódu být nemůže (kódy mají jen číslice 2 až 9 a písmena bez I, L a O)"},
        {"7KQ13X",
         "znak „1“ v kódu být nemůže (kódy mají jen číslice 2 až 9 a písmena bez I, L a O)"},
        {"ČKQ3MX",
         "znak „Č“ v kódu být nemůže (kódy mají jen číslice 2 až 9 a písmena bez I, L a O)"},
        {"7KQ-3M",
         "znak „-“ v kódu být nemůže (kódy mají jen číslice 2 až 9 a písmena bez I, L a O)"},
        {"7KQ 3MX", "uprostřed je mezera"},
        {"7", "má 1 znak, ale kód kola jich má 6"},
        {"7KQ", "má 3 znaky, ale kód kola jich má 6"},
        {"7KQ3M", "má 5 znaků, ale kód kola jich má 6"},
        {code + "X", "má 7 znaků, ale kód kola jich má 6"},
        {mistyped, "některý znak je opsaný špatně nebo jsou dva znaky přehozené"},
        {swapped, "některý znak je opsaný špatně nebo jsou dva znaky přehozené"},
        {CodeOfNumber(kRoundNumberCount), "takové kolo nevzniká, kód je opsaný špatně"},
    };
    for (const auto& [typed, reason] : cases) {
        const RoundCodeReading reading = ReadRoundCode(typed);
        EXPECT_FALSE(reading.round) << typed;
        // Every reason sits inside the same prefix and closing full stop.
        EXPECT_EQ(reading.problem, "Kód kola je neplatný: " + reason + ".") << typed;
    }
}

// A valid round code whose data characters are `data` except at `adjusted`, chosen
// so that the check character comes out as `check`.
std::string CodeWithCheck(std::array<int, 5> data, int adjusted, int check) {
    // Tries each value of the adjusted data digit from 0 upward and returns the first that gives
    // the wanted check. If none does, it reports a test failure and returns empty text.
    for (data[adjusted] = 0; data[adjusted] < kCodeBase; ++data[adjusted]) {
        if (CheckDigit(data) == check) {
            std::vector<int> digits(data.begin(), data.end());
            digits.push_back(check);
            return CodeText(digits);
        }
    }
    ADD_FAILURE() << "no data character gives the check " << check;
    return "";
}

// Appends the matching check digit, so the code always passes its check.
std::string CodeWithData(const std::array<int, 5>& data) {
    std::vector<int> digits(data.begin(), data.end());
    digits.push_back(CheckDigit(digits));
    return CodeText(digits);
}

// Every single wrong character at every position, and every swap of two different
// neighbours, each in 31 codes that differ elsewhere: none is taken for a round.
TEST(RoundCodeTest, EveryWrongCharacterAndEveryNeighbourSwapIsRefused) {
    // The base digits stay fixed, except that one neighbouring digit takes each of 31 context
    // values, so every typo is tried amid different surroundings.
    const std::array<int, 5> base = {4, 17, 9, 26, 12};
    for (int position = 0; position < kRoundCodeLength; ++position) {
        for (int right = 0; right < kCodeBase; ++right) {
            for (int context = 0; context < kCodeBase; ++context) {
                std::array<int, 5> data = base;
                // The digit after the position gets the context value, wrapping to digit 0 after
                // position 4; for position 5, the check, this is digit 1.
                data[(position + 1) % 5] = context;
                if (position < 5) {
                    data[position] = right;
                }
                // For the check position, the wanted character is reached by adjusting data digit
                // 2 until the check equals it.
                const std::string code =
                    position < 5 ? CodeWithData(data) : CodeWithCheck(data, 2, right);
                ASSERT_TRUE(ReadRoundCode(code).round) << code;
                // Thirty wrong characters at each of 6 positions in 961 codes make 172,980 typos.
                for (int wrong = 0; wrong < kCodeBase; ++wrong) {
                    if (wrong == right) {
                        continue;
                    }
                    std::string typo = code;
                    typo[position] = kCodeAlphabet[wrong];
                    EXPECT_FALSE(ReadRoundCode(typo).round) << code << " typed as " << typo;
                }
            }
        }
    }
    // Covers each neighbour pair and each ordered pair of different characters, with 31 contexts
    // in the digit two places on, wrapping past digit 4.
    for (int first = 0; first + 1 < kRoundCodeLength; ++first) {
        for (int left = 0; left < kCodeBase; ++left) {
            for (int right = 0; right < kCodeBase; ++right) {
                if (left == right) {
                    continue;
                }
                for (int context = 0; context < kCodeBase; ++context) {
                    std::array<int, 5> data = base;
                    data[(first + 2) % 5] = context;
                    data[first] = left;
                    std::string code;
                    // For the pair that ends in the check character, the check is forced to the
                    // right-hand value by adjusting digit 2.
                    if (first + 1 < 5) {
                        data[first + 1] = right;
                        code = CodeWithData(data);
                    } else {
                        code = CodeWithCheck(data, 2, right);
                    }
                    ASSERT_TRUE(ReadRoundCode(code).round) << code;
                    std::string swapped = code;
                    std::swap(swapped[first], swapped[first + 1]);
                    EXPECT_FALSE(ReadRoundCode(swapped).round) << code << " typed as " << swapped;
                }
            }
        }
    }
}

}  // namespace
}  // namespace peri
