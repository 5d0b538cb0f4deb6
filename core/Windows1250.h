// Conversion between the Windows-1250 code page of the element data file and the
// UTF-8 that the rest of the program works in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace peri {

// Every byte decodes to a character: the five bytes that Windows-1250 leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) become the control characters of the
// same number, as Windows itself maps them.
std::string DecodeWindows1250(std::string_view bytes);

// The Windows-1250 bytes of a UTF-8 text, or nothing when the text is not valid
// UTF-8 or holds a character that the code page cannot write.
std::optional<std::string> EncodeWindows1250(std::string_view utf8);

// The same letter in lower case, for the letters of Windows-1250 that have two
// cases; every other byte is returned unchanged.
unsigned char FoldWindows1250Case(unsigned char byte);

// Reads one character of UTF-8 at `pos` (inside the text) and advances past it; nothing for an
// invalid, overlong or truncated sequence or a surrogate, and `pos` then advances
// by one byte.
std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// Whether the bytes at `pos` are a UTF-16 surrogate encoded as if it were a character
// (ED A0 80 to ED BF BF), as CESU-8 and WTF-8 write them: half of a character,
// which UTF-8 never holds, though an editor may have written it.
bool IsEncodedSurrogate(std::string_view text, std::size_t pos);

// Decodes UTF-8, replacing each invalid sequence with U+FFFD: an encoded surrogate
// with one, every other byte that begins no valid character with one each.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace peri
