/*
 * Converts between numbers, base-31 digit lists and code text, and prepares typed text for
 * reading. Writing goes DigitsOf, then CheckDigit appended, then CodeText. Reading goes
 * NormalizedCode, ForeignCharacter and CharacterCount, CodeDigit per character, CheckHolds, then
 * ValueOf without the check digit. CheckDigit and CheckHolds share WeightedSum, so they agree on
 * the weights.
 */
#include "core/RoundCodeAlphabet.h"

namespace peri {

namespace {

// A UTF-8 continuation byte has the form 10xxxxxx; every other byte starts a character.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

constexpr std::string_view kAsciiBlanks = " \t\r\n\v\f";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// The number of bytes of the blank that `text` starts or ends with, 0 for none.
std::size_t BlankAtStart(std::string_view text) {
    // The no-break space is two bytes, so it is tested before the one-byte blanks.
    if (text.starts_with(kNoBreakSpace)) {
        return kNoBreakSpace.size();
    }
    return !text.empty() && kAsciiBlanks.find(text.front()) != std::string_view::npos ? 1 : 0;
}

std::size_t BlankAtEnd(std::string_view text) {
    if (text.ends_with(kNoBreakSpace)) {
        return kNoBreakSpace.size();
    }
    return !text.empty() && kAsciiBlanks.find(text.back()) != std::string_view::npos ? 1 : 0;
}

int WeightedSum(std::span<const int> digits) {
    const int count = static_cast<int>(digits.size());
    int sum = 0;
    for (int k = 0; k < count; ++k) {
        // With n digits, digit k weighs n - k, so five digits and a check digit weigh 6, 5, 4, 3,
        // 2 and 1. Reducing at each step keeps the sum below 31.
        sum = (sum + (count - k) * digits[static_cast<std::size_t>(k)]) % kCodeBase;
    }
    return sum;
}

}  // namespace

std::optional<int> CodeDigit(char character) {
    const std::size_t position = kCodeAlphabet.find(character);
    if (position == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<int>(position);
}

std::vector<int> DigitsOf(std::uint64_t value, int length) {
    std::vector<int> digits(static_cast<std::size_t>(length));
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        *digit = static_cast<int>(value % kCodeBase);
        value /= kCodeBase;
    }
    return digits;
}

std::uint64_t ValueOf(std::span<const int> digits) {
    std::uint64_t value = 0;
    for (const int digit : digits) {
        value = value * kCodeBase + static_cast<std::uint64_t>(digit);
    }
    return value;
}

int CheckDigit(std::span<const int> digits) {
    // The check digit weighs 1: it is what the others lack to a multiple of 31,
    // their weights being one more than they would have without it.
    std::vector<int> withZero(digits.begin(), digits.end());
    withZero.push_back(0);
    // For the digits 1 and 2, the weights with the zero are 3, 2 and 1, giving 3 + 4 = 7 and a
    // check digit of 24. Then 3 + 4 + 24 = 31 holds. The outer % turns a sum of 0 into the check
    // digit 0 rather than 31.
    return (kCodeBase - WeightedSum(withZero)) % kCodeBase;
}

bool CheckHolds(std::span<const int> digits) { return WeightedSum(digits) == 0; }

std::string CodeText(std::span<const int> digits) {
    std::string text;
    for (const int digit : digits) {
        text += kCodeAlphabet[static_cast<std::size_t>(digit)];
    }
    return text;
}

std::string NormalizedCode(std::string_view typed) {
    // Blanks can follow one another, for example two spaces and a no-break space, so stripping
    // loops until none is left.
    while (const std::size_t length = BlankAtStart(typed)) {
        typed.remove_prefix(length);
    }
    while (const std::size_t length = BlankAtEnd(typed)) {
        typed.remove_suffix(length);
    }
    std::string code(typed);
    for (char& character : code) {
        // Only ASCII letters change; bytes of multibyte characters are kept as they are.
        if (character >= 'a' && character <= 'z') {
            character = static_cast<char>(character - 'a' + 'A');
        }
    }
    return code;
}

int CharacterCount(std::string_view utf8) {
    int count = 0;
    for (const char byte : utf8) {
        count += IsContinuationByte(byte) ? 0 : 1;
    }
    return count;
}

std::optional<std::string> ForeignCharacter(std::string_view text) {
    for (std::size_t start = 0; start < text.size(); ++start) {
        if (CodeDigit(text[start])) {
            continue;
        }
        std::size_t end = start + 1;
        // The lead byte is taken with its continuation bytes so that the reason quotes the whole
        // character. A stray continuation byte comes back alone.
        while (end < text.size() && IsContinuationByte(text[end])) {
            ++end;
        }
        return std::string(text.substr(start, end - start));
    }
    return std::nullopt;
}

}  // namespace peri
