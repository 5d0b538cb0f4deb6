/*
 * Packs a round's level, question count and seed into one number and unpacks it. Text writes that
 * number as five base-31 characters plus a check character. ReadRoundCode undoes Text step by step
 * and refuses with a Czech reason at the first step that fails, in the order empty, foreign
 * character, length, check and range.
 */
#include "core/RoundCode.h"

#include <algorithm>
#include <vector>

#include "core/RoundCodeAlphabet.h"

namespace peri {

namespace {

constexpr int kNumberLength = kRoundCodeLength - 1;
constexpr std::string_view kProblemPrefix = "Kód kola je neplatný: ";

// The number must fit in five characters. One seed more would push some number past 31^5, so
// kRoundSeedCount is the largest that fits.
static_assert(kRoundNumberCount <= 31ULL * 31 * 31 * 31 * 31, "the number takes five characters");
static_assert((kRoundSeedCount + 1) * kRoundLevels * kRoundQuestionCounts.size() >
                  31ULL * 31 * 31 * 31 * 31,
              "every seed that fits is used");

// "1 znak", "3 znaky", "5 znaků".
std::string Characters(int count) {
    // Czech plural forms: 1 takes znak, 2 to 4 take znaky, and 0 or 5 and above take znaků.
    const char* word = count == 1 ? "znak" : count >= 2 && count <= 4 ? "znaky" : "znaků";
    return std::to_string(count) + " " + word;
}

RoundCodeReading Refused(const std::string& reason) {
    return {std::nullopt, std::string(kProblemPrefix) + reason + "."};
}

}  // namespace

std::optional<RoundCode> RoundCode::Make(int level, int questionCount, std::uint64_t seed) {
    const bool knownCount = std::find(kRoundQuestionCounts.begin(), kRoundQuestionCounts.end(),
                                      questionCount) != kRoundQuestionCounts.end();
    if (level < 1 || level > kRoundLevels || !knownCount) {
        return std::nullopt;
    }
    // Any seed is reduced below kRoundSeedCount, so a seed of 1,431,460 becomes 3.
    return RoundCode(level, questionCount, static_cast<std::uint32_t>(seed % kRoundSeedCount));
}

std::optional<RoundCode> RoundCode::FromNumber(std::uint32_t number) {
    if (number >= kRoundNumberCount) {
        return std::nullopt;
    }
    // Unpacks Number() with the count index lowest. For 87: countIndex 87 % 4 = 3 gives 30
    // questions, level 21 % 5 + 1 = 2, and seed 21 / 5 = 4; back in Number, (4 x 5 + 1) x 4 + 3 =
    // 87.
    const std::uint32_t countIndex = number % kRoundQuestionCounts.size();
    const std::uint32_t level = number / kRoundQuestionCounts.size() % kRoundLevels + 1;
    const std::uint32_t seed = number / kRoundQuestionCounts.size() / kRoundLevels;
    return RoundCode(static_cast<int>(level), kRoundQuestionCounts[countIndex], seed);
}

std::uint32_t RoundCode::Number() const {
    const auto countIndex = static_cast<std::uint32_t>(
        std::find(kRoundQuestionCounts.begin(), kRoundQuestionCounts.end(), questionCount_) -
        kRoundQuestionCounts.begin());
    return (seed_ * kRoundLevels + static_cast<std::uint32_t>(level_ - 1)) *
               kRoundQuestionCounts.size() +
           countIndex;
}

std::string RoundCode::Text() const {
    std::vector<int> digits = DigitsOf(Number(), kNumberLength);
    digits.push_back(CheckDigit(digits));
    return CodeText(digits);
}

RoundCodeReading ReadRoundCode(std::string_view typed) {
    const std::string code = NormalizedCode(typed);
    if (code.empty()) {
        return Refused("není zadaný");
    }
    if (const std::optional<std::string> foreign = ForeignCharacter(code)) {
        // NormalizedCode has already stripped blanks at both ends, so any blank found here lies
        // inside the code.
        if (*foreign == " " || *foreign == "\t" || *foreign == "\xC2\xA0") {
            return Refused("uprostřed je mezera");
        }
        return Refused("znak „" + *foreign +
                       "“ v kódu být nemůže (kódy mají jen číslice 2 až 9 a písmena bez I, L a O)");
    }
    const int length = CharacterCount(code);
    if (length != kRoundCodeLength) {
        return Refused("má " + Characters(length) + ", ale kód kola jich má " +
                       std::to_string(kRoundCodeLength));
    }
    std::vector<int> digits;
    for (const char character : code) {
        // ForeignCharacter found no character outside the alphabet, so CodeDigit has a value for
        // every character.
        digits.push_back(*CodeDigit(character));
    }
    if (!CheckHolds(digits)) {
        return Refused("některý znak je opsaný špatně nebo jsou dva znaky přehozené");
    }
    digits.pop_back();
    std::optional<RoundCode> round =
        RoundCode::FromNumber(static_cast<std::uint32_t>(ValueOf(digits)));
    // The 11 numbers from kRoundNumberCount up to 31^5 - 1 can pass the check yet name no round.
    if (!round) {
        return Refused("takové kolo nevzniká, kód je opsaný špatně");
    }
    return {round, ""};
}

}  // namespace peri
