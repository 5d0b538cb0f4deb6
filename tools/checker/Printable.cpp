/*
 * Escapes text byte by byte. Printable ASCII and the tab pass straight; every other byte starts a
 * UTF-8 decode by NextUtf8CodePoint. A decoded code point is then copied as its own bytes or
 * written as a hex escape.
 */
#include "tools/checker/Printable.h"

#include "core/Windows1250.h"

namespace peri::checker {
namespace {

bool NeedsEscape(char32_t code) {
    return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F) || code == 0x2028 ||
           code == 0x2029 || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0x200E || code == 0x200F || code == 0x061C;
}

void AppendHex(std::string& out, char32_t value, int digits) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    // Writes `digits` hex digits from the highest nibble down: with 4 digits the shifts are 12, 8,
    // 4, 0.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xF];
    }
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // A byte of 0x80 or above is negative where char is signed and fails this test, so it goes
        // to the decoder.
        if (const char c = text[pos]; (c >= 0x20 && c < 0x7F) || c == '\t') {
            out += c;
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const auto code = NextUtf8CodePoint(text, pos);
        if (!code) {
            out += "\\x";
            AppendHex(out, static_cast<unsigned char>(text[start]), 2);
        } else if (!NeedsEscape(*code)) {
            out.append(text.substr(start, pos - start));
        } else if (*code < 0x80) {
            out += "\\x";
            AppendHex(out, *code, 2);
        } else {
            out += "\\u";
            AppendHex(out, *code, 4);
        }
    }
    return out;
}

}  // namespace peri::checker
