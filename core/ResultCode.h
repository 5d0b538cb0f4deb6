// The code a pupil shows at the end of a round: eight characters that name the
// round and the number of right answers, for the teacher to check with
// periodicka-tabulka-kontrola --vysledek.
//
// What it is worth: it deters a pupil from inventing a result. Changing a
// character, or making up eight, is refused all but about once in 1,500 tries, and
// every character depends on the whole result, so a code for 17 right does not
// follow from one for 12. It is not a signature: the algorithm is public (here and
// in the README) and holds no secret, so whoever reads it can make a code for any
// result; nor does a code say which pupil sent it.
//
// The result's number is round number x 31 + number right (0 to 30), below
// 31 x kRoundNumberCount; its seven digits in base 31, the most significant first,
// are mixed (MixResultDigits) and followed by their check character
// (RoundCodeAlphabet.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/RoundCode.h"

namespace peri {

inline constexpr int kResultCodeLength = 8;
inline constexpr std::string_view kResultCodeMismatch = "Kód výsledku nesouhlasí.";

using ResultDigits = std::array<int, kResultCodeLength - 1>;

// A fixed mixing of the seven digits, one to one, so that every digit of the code
// depends on every digit of the number. Four times: for each position p from the
// first to the last, digit p += S((digit before p + 7 x time + p) mod 31) mod 31,
// where the digit before the first is the last and S(x) = x^7 mod 31.
ResultDigits MixResultDigits(ResultDigits digits);
ResultDigits UnmixResultDigits(ResultDigits digits);

// The result code of `rightCount` (0 to the round's count; clamped to it) right
// answers in `round`.
std::string MakeResultCode(const RoundCode& round, int rightCount);

struct RoundResult {
    RoundCode round;
    int rightCount;
};

// The result that a typed code names (blanks around it and lower case are fine),
// or nullopt when it names none: kResultCodeMismatch.
std::optional<RoundResult> VerifyResultCode(std::string_view typed);

// "Kolo 7KQ385: úroveň 3, 20 otázek, správně 17."
std::string DescribeResult(const RoundResult& result);

}  // namespace peri
