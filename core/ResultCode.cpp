/*
 * Packs a round's number and its right count into one number: the round number times kCodeBase,
 * plus the count. That number is split into kDigitCount base-kCodeBase digits, mixed by four
 * reversible passes, followed by a check digit and written as text. VerifyResultCode retraces
 * these steps in reverse. It rejects wrong length, foreign characters, a failed check, a number
 * beyond the packed range, a round number that RoundCode refuses, and a count above the round's
 * questions.
 */
#include "core/ResultCode.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/RoundCodeAlphabet.h"

namespace peri {

namespace {

constexpr int kMixingTimes = 4;
constexpr int kDigitCount = kResultCodeLength - 1;
// The right count occupies the lowest base-kCodeBase place, so round 5 with 12 right is 5 *
// kCodeBase + 12.
constexpr std::uint64_t kResultNumberCount = std::uint64_t{kRoundNumberCount} * kCodeBase;

static_assert(kResultNumberCount <= 31ULL * 31 * 31 * 31 * 31 * 31 * 31,
              "the number takes seven characters");

// x^7 mod 31, a permutation of 0 to 30 because 7 and 30 have no common divisor.
int Sbox(int x) {
    // Seven multiplications modulo kCodeBase; Sbox(0) is 0 and Sbox(1) is 1.
    int power = 1;
    for (int i = 0; i < 7; ++i) {
        power = power * x % kCodeBase;
    }
    return power;
}

int Added(const ResultDigits& digits, int time, int position) {
    // The digit before, wrapping: position 0 reads the last digit.
    const int before = digits[static_cast<std::size_t>((position + kDigitCount - 1) % kDigitCount)];
    // Adding 7 * time + position makes equal neighbouring digits yield different addends in each
    // pass and position.
    return Sbox((before + 7 * time + position) % kCodeBase);
}

}  // namespace

ResultDigits MixResultDigits(ResultDigits digits) {
    for (int time = 0; time < kMixingTimes; ++time) {
        for (int position = 0; position < kDigitCount; ++position) {
            int& digit = digits[static_cast<std::size_t>(position)];
            // Each digit gets an addend taken from a different digit, so subtracting the same
            // addend restores it.
            digit = (digit + Added(digits, time, position)) % kCodeBase;
        }
    }
    return digits;
}

ResultDigits UnmixResultDigits(ResultDigits digits) {
    // Each step undone in the opposite order: a digit's addend depends only on the
    // digit before it, which still holds the value that step saw.
    for (int time = kMixingTimes - 1; time >= 0; --time) {
        // Going backwards, when position p is undone, p - 1 still holds the value that step read.
        // Position 0, undone last, finds the last digit already restored to its value before the
        // pass.
        for (int position = kDigitCount - 1; position >= 0; --position) {
            int& digit = digits[static_cast<std::size_t>(position)];
            digit = (digit + kCodeBase - Added(digits, time, position)) % kCodeBase;
        }
    }
    return digits;
}

std::string MakeResultCode(const RoundCode& round, int rightCount) {
    // Clamping means any count still yields a code that verifies.
    const int right = std::clamp(rightCount, 0, round.QuestionCount());
    const std::uint64_t number =
        std::uint64_t{round.Number()} * kCodeBase + static_cast<std::uint64_t>(right);
    const std::vector<int> plain = DigitsOf(number, kDigitCount);
    ResultDigits digits;
    std::copy(plain.begin(), plain.end(),
              digits.begin());  // emscripten's libc++ has no ranges::copy
    const ResultDigits mixed = MixResultDigits(digits);
    std::vector<int> code(mixed.begin(), mixed.end());
    // The check digit covers the mixed digits, so a mistyped code fails before any unmixing.
    code.push_back(CheckDigit(code));
    return CodeText(code);
}

std::optional<RoundResult> VerifyResultCode(std::string_view typed) {
    const std::string code = NormalizedCode(typed);
    if (code.size() != kResultCodeLength || ForeignCharacter(code)) {
        return std::nullopt;
    }
    std::vector<int> all;
    for (const char character : code) {
        all.push_back(*CodeDigit(character));
    }
    if (!CheckHolds(all)) {
        return std::nullopt;
    }
    ResultDigits digits;
    std::copy(all.begin(), all.begin() + kDigitCount, digits.begin());
    const std::uint64_t number = ValueOf(UnmixResultDigits(digits));
    // Seven mixed digits can hold values above the packed range; these belong to no round.
    if (number >= kResultNumberCount) {
        return std::nullopt;
    }
    const std::optional<RoundCode> round =
        RoundCode::FromNumber(static_cast<std::uint32_t>(number / kCodeBase));
    const int right = static_cast<int>(number % kCodeBase);
    if (!round || right > round->QuestionCount()) {
        return std::nullopt;
    }
    return RoundResult{*round, right};
}

std::string DescribeResult(const RoundResult& result) {
    // Every count of a round is 5 or more: "otázek".
    return "Kolo " + result.round.Text() + ": úroveň " + std::to_string(result.round.Level()) +
           ", " + std::to_string(result.round.QuestionCount()) + " otázek, správně " +
           std::to_string(result.rightCount) + ".";
}

}  // namespace peri
