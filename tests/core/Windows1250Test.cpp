/*
 * Tests the Windows-1250 conversions against the platform's own. Each upper byte decoded by
 * DecodeWindows1250 must match what MultiByteToWideChar on Windows or iconv elsewhere makes of it.
 * Bytes the platform rejects must become the control character of the same number. Further cases
 * cover the round trip for all 256 bytes, encoding refusals for text outside the code page or
 * malformed UTF-8, case folding and SanitizeUtf8.
 */
#include "core/Windows1250.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace peri {
namespace {

#ifdef _WIN32
// Windows' own code page 1250, as the reference for every byte it defines.
std::optional<std::string> IconvDecode(unsigned char byte) {
    const char in[1] = {static_cast<char>(byte)};
    wchar_t wide[2] = {};
    // With MB_ERR_INVALID_CHARS an undefined byte fails the call; any result other than exactly
    // one wide character counts as undefined.
    if (MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, in, 1, wide, 2) != 1) {
        return std::nullopt;
    }
    std::string out;
    AppendUtf8(out, static_cast<char32_t>(wide[0]));
    return out;
}
#else
// glibc's own converter, as the reference for every byte it defines.
std::optional<std::string> IconvDecode(unsigned char byte) {
    // A fresh converter for each byte carries no state from one call to the next.
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv has no CP1250";
        return std::nullopt;
    }
    char in[1] = {static_cast<char>(byte)};
    // Eight bytes is more than the four that one UTF-8 character can take.
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // An iconv result of (size_t)-1 means the byte could not be converted, and it is treated as
    // undefined.
    if (result == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    return std::string(out, outPtr);
}
#endif

TEST(Windows1250Test, UpperBytesDecodeAsIconvDecodesThem) {
    int undefined = 0;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string ours = DecodeWindows1250(std::string(1, static_cast<char>(byte)));
        if (const auto reference = IconvDecode(static_cast<unsigned char>(byte))) {
            EXPECT_EQ(ours, *reference) << "byte 0x" << std::hex << byte;
        } else {
            // Bytes the code page leaves undefined become the C1 control of that number.
            ++undefined;
            // For example, byte 0x81 becomes U+0081, whose UTF-8 form is the two bytes C2 81.
            std::string control;
            AppendUtf8(control, static_cast<char32_t>(byte));
            EXPECT_EQ(ours, control) << "byte 0x" << std::hex << byte;
        }
    }
#ifndef _WIN32  // Windows maps them to those controls itself
    EXPECT_EQ(undefined, 5);
#endif
}

TEST(Windows1250Test, DecodesCzechTextAndKeepsTheRestAroundUndefinedBytes) {
    EXPECT_EQ(
        DecodeWindows1250("\x8e\x6c\x75\x9d\x6f\x75\xe8\x6b\xfd \xf8\xed\x7a\x65\xe8\x65\x6b"),
        "Žluťoučký řízeček");
    // The explicit length keeps the embedded NUL; only 0x81 grows to C2 81, so the four input
    // bytes become five, and the bytes around it pass unchanged.
    EXPECT_EQ(DecodeWindows1250(std::string("a\x81\0b", 4)), std::string("a\xc2\x81\0b", 5));
    EXPECT_EQ(DecodeWindows1250(""), "");
}

TEST(Windows1250Test, EveryByteSurvivesTheRoundTrip) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const std::string original(1, static_cast<char>(byte));
        // EncodeWindows1250 gives an optional, so a byte whose decoded form cannot be encoded back
        // fails the comparison as nullopt.
        EXPECT_EQ(EncodeWindows1250(DecodeWindows1250(original)), original) << byte;
    }
}

TEST(Windows1250Test, EncodingRefusesWhatTheCodePageCannotHold) {
    EXPECT_EQ(EncodeWindows1250("Hliník"), std::optional<std::string>("Hlin\xedk"));
    EXPECT_EQ(EncodeWindows1250("ø"), std::nullopt);             // not in the code page
    EXPECT_EQ(EncodeWindows1250("\xc3"), std::nullopt);          // truncated sequence
    EXPECT_EQ(EncodeWindows1250("\xc0\x80"), std::nullopt);      // overlong NUL
    EXPECT_EQ(EncodeWindows1250("\xed\xa0\x80"), std::nullopt);  // surrogate
}

TEST(Windows1250Test, CaseFoldingPairsEveryLetterWithItsLowerCase) {
    const std::string upper = *EncodeWindows1250("ABCZŠŚŤŽŹŁĄŞŻĽŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢ");
    const std::string lower = *EncodeWindows1250("abczšśťžźłąşżľŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ");
    // Every letter is one byte in the code page, so equal sizes mean that index i pairs each
    // capital with its small letter.
    ASSERT_EQ(upper.size(), lower.size());
    for (std::size_t i = 0; i < upper.size(); ++i) {
        EXPECT_EQ(FoldWindows1250Case(static_cast<unsigned char>(upper[i])),
                  static_cast<unsigned char>(lower[i]))
            << DecodeWindows1250(upper.substr(i, 1));
        // Folding is idempotent: a small letter folds to itself.
        EXPECT_EQ(FoldWindows1250Case(static_cast<unsigned char>(lower[i])),
                  static_cast<unsigned char>(lower[i]));
    }
    // Signs, digits, punctuation and ß have no case pair and must come back unchanged.
    for (const char* other : {"×", "÷", "ß", "1", "[", "@"}) {
        const auto byte = static_cast<unsigned char>((*EncodeWindows1250(other))[0]);
        EXPECT_EQ(FoldWindows1250Case(byte), byte) << other;
    }
}

TEST(Windows1250Test, SanitizeReplacesOnlyInvalidSequences) {
    EXPECT_EQ(SanitizeUtf8("měď"), "měď");
    // The stray byte 0xFF becomes U+FFFD, encoded as EF BF BD, while the letters on each side are
    // kept; a lone lead byte at the end is replaced the same way.
    EXPECT_EQ(SanitizeUtf8("a\xffz"), "a\xef\xbf\xbdz");
    EXPECT_EQ(SanitizeUtf8("\xc4"), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace peri
