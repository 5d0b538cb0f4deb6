// The code of a round for the whole class: six characters that a teacher writes on
// the board and every pupil types, and that fix the level, the number of questions
// and the questions themselves.
//
// The first five characters are the round's number in base 31 (see
// RoundCodeAlphabet.h), the most significant first:
//     number = seed x 20 + (level - 1) x 4 + index of the count in 10, 15, 20, 30,
// with the seed 0 to 1,431,456, so that every number is below 31^5; the sixth is
// the check character of the five.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace peri {

inline constexpr int kRoundCodeLength = 6;
inline constexpr int kRoundLevels = 5;
inline constexpr std::array<int, 4> kRoundQuestionCounts = {10, 15, 20, 30};
// The most seeds that fit beside the 20 pairs of level and count: 31^5 / 20.
inline constexpr std::uint32_t kRoundSeedCount = 1'431'457;
inline constexpr std::uint32_t kRoundNumberCount =
    kRoundSeedCount * kRoundLevels * static_cast<std::uint32_t>(kRoundQuestionCounts.size());

class RoundCode {
public:
    // The round of `level` (1 to 5) with `questionCount` questions (10, 15, 20 or
    // 30), or nullopt for any other level or count. `seed` may be any number, the
    // time of day for instance; it counts modulo kRoundSeedCount.
    static std::optional<RoundCode> Make(int level, int questionCount, std::uint64_t seed);

    // The round whose number is `number`, or nullopt from kRoundNumberCount on.
    static std::optional<RoundCode> FromNumber(std::uint32_t number);

    int Level() const { return level_; }
    int QuestionCount() const { return questionCount_; }
    std::uint32_t Seed() const { return seed_; }
    std::uint32_t Number() const;

    // The six characters, upper case.
    std::string Text() const;

    bool operator==(const RoundCode&) const = default;

private:
    RoundCode(int level, int questionCount, std::uint32_t seed)
        : level_(level), questionCount_(questionCount), seed_(seed) {}

    int level_;
    int questionCount_;
    std::uint32_t seed_;
};

// What became of a typed round code: the round, or the reason why there is none.
struct RoundCodeReading {
    std::optional<RoundCode> round;
    std::string problem;  // "Kód kola je neplatný: …", empty with a round
};

// Reads a code as a pupil typed it: blanks around it and lower case are fine; a
// character outside the alphabet, a wrong length, a mistyped or swapped character
// are refused, each with its own Czech reason.
RoundCodeReading ReadRoundCode(std::string_view typed);

}  // namespace peri
