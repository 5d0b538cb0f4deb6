// The characters of the round and result codes, and their check character. Both
// codes are written on a board, read aloud and typed by pupils, so the alphabet
// leaves out the characters that look alike (0 and O, 1, I and L), and the check
// catches the usual slips of the hand.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace peri {

// The 8 digits 2 to 9 and the 23 letters A to Z without I, L and O, in this order:
// the character at position d stands for the digit d (0 to 30) of a number written
// in base 31. 31 is prime, which is what makes the check below catch every slip.
inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int kCodeBase = 31;

// The digit of an upper-case code character, or nullopt for any other character.
std::optional<int> CodeDigit(char character);

// The digits of `value` in base 31, the most significant first, exactly `length`
// of them (leading zeros included); `value` must be below 31^length.
std::vector<int> DigitsOf(std::uint64_t value, int length);
std::uint64_t ValueOf(std::span<const int> digits);

// The check digit that follows `digits`. With n digits before it, the digit at
// position k (0-based) weighs n + 1 - k and the check digit weighs 1, and the
// check digit makes the weighted sum of all of them divisible by 31. The weights
// are distinct and 1 to 30, and 31 is prime, so one wrong character changes the
// sum by weight x difference, which 31 never divides, and a swap of any two
// characters changes it by (difference of weights) x (difference of digits), which
// 31 does not divide either: both are always caught.
int CheckDigit(std::span<const int> digits);

// Whether the weighted sum of `digits`, the check digit last, is divisible by 31.
bool CheckHolds(std::span<const int> digits);

std::string CodeText(std::span<const int> digits);

// What a pupil typed, without the blanks around it (spaces, tabs, line ends, the
// no-break space of a copied text) and with a to z in upper case.
std::string NormalizedCode(std::string_view typed);

// The number of characters (Unicode code points) of UTF-8 text.
int CharacterCount(std::string_view utf8);

// The first character of UTF-8 `text` that is not in the alphabet, as it stands
// there (all its bytes), or nullopt when every one is.
std::optional<std::string> ForeignCharacter(std::string_view text);

}  // namespace peri
