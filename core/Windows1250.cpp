/*
 * Translates Windows-1250 bytes to UTF-8 and back through one table of the 128 upper-half code
 * points, which encoding searches linearly. NextUtf8CodePoint is the strict decoder shared by
 * EncodeWindows1250 and SanitizeUtf8, and AppendUtf8 writes code points. FoldWindows1250Case works
 * on encoded bytes, not UTF-8.
 */
#include "core/Windows1250.h"

#include <array>
#include <cstdint>

namespace peri {
namespace {

// Unicode code points of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

}  // namespace

std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // A lead byte 110xxxxx gives a two-byte sequence. The minimum 0x80 refuses overlong forms
        // such as C0 80 for U+0000.
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        // Every failure moves pos by exactly one byte, so a caller looping over the text always
        // makes progress.
        ++pos;
        return std::nullopt;
    }
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    if (pos + length > text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        // Each further byte adds six bits. E2 82 AC gives (0x2 << 6 | 0x2) << 6 | 0x2C = 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, surrogates, and values above U+10FFFF, which a lead byte such as F5
    // can produce (5 << 18).
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes carry 11 bits, so U+00C1 becomes C3 81.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string DecodeWindows1250(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            AppendUtf8(out, kUpperHalf[byte - 0x80]);
        }
    }
    return out;
}

std::optional<std::string> EncodeWindows1250(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto cp = NextUtf8CodePoint(utf8, pos);
        if (!cp) {
            return std::nullopt;
        }
        if (*cp < 0x80) {
            out += static_cast<char>(*cp);
            continue;
        }
        std::size_t index = 0;
        // The table has 128 entries. A code point missing from it makes the whole text fail, not
        // just that character.
        while (index < kUpperHalf.size() && kUpperHalf[index] != *cp) {
            ++index;
        }
        if (index == kUpperHalf.size()) {
            return std::nullopt;
        }
        out += static_cast<char>(0x80 + index);
    }
    return out;
}

unsigned char FoldWindows1250Case(unsigned char byte) {
    if (byte >= 'A' && byte <= 'Z') {
        return byte + ('a' - 'A');
    }
    // In this run each capital sits 0x20 below its lower-case letter, as 0xC1 Á and 0xE1 á do.
    // 0xD7 is × and has no case.
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) {  // Ŕ..Ţ, but not ×
        return byte + 0x20;
    }
    switch (byte) {
        case 0x8A:
        case 0x8C:
        case 0x8D:
        case 0x8E:
        case 0x8F:  // Š Ś Ť Ž Ź
            // These capitals sit 0x10 below their lower-case letters, for example 0x8A and 0x9A.
            return byte + 0x10;
        case 0xA3:
            return 0xB3;  // Ł
        case 0xA5:
            return 0xB9;  // Ą
        case 0xAA:
            return 0xBA;  // Ş
        case 0xAF:
            return 0xBF;  // Ż
        case 0xBC:
            return 0xBE;  // Ľ
        default:
            return byte;
    }
}

bool IsEncodedSurrogate(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    // The length test comes first, so byte() never reads past the end. ED followed by A0 to BF is
    // the pattern that encodes U+D800 to U+DFFF.
    return pos + 3 <= text.size() && byte(0) == 0xED && byte(1) >= 0xA0 && byte(1) <= 0xBF &&
           (byte(2) & 0xC0) == 0x80;
}

std::string SanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        // A valid character is copied byte for byte rather than re-encoded.
        if (NextUtf8CodePoint(bytes, pos)) {
            out.append(bytes.substr(start, pos - start));
            continue;
        }
        AppendUtf8(out, 0xFFFD);
        // An encoded surrogate is three bytes but gets one replacement. Without the skip, its two
        // trailing bytes would each fail again and add another U+FFFD.
        if (IsEncodedSurrogate(bytes, start)) {
            pos = start + 3;
        }
    }
    return out;
}

}  // namespace peri
