// The text of an INI file held in memory, and the rules by which it is read.
//
// The rules follow the Windows profile reader that data files are written for:
// - section and key names match without regard to letter case;
// - blanks (spaces and tabs) around names and values are dropped;
// - a value enclosed in a pair of double or single quotes loses them;
// - the first of two equal sections, and the first of two equal keys, wins.
// And where that reader leaves a choice:
// - lines end with CR LF, LF or a lone CR; the last line needs no line end;
// - a line whose first non-blank character is ';' or '#' is a comment;
// - a line without '=' holds no key and is skipped, as are keys before any section;
// - a line that opens with '[' but has no ']' is skipped; text after the ']' is ignored;
// - a NUL byte cuts its line short: the rest of that line is ignored;
// - the file is read as Windows-1250, unless it starts with a byte-order mark of UTF-8
//   or UTF-16 (either byte order), or is valid UTF-8 with at least one character
//   beyond ASCII: then it is read in that encoding. Czech text in Windows-1250 is
//   never valid UTF-8 (a letter such as "á" is a lone byte there), so no such file
//   is mistaken for UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace peri {

// The longest value a read returns, in bytes of the file.
inline constexpr std::size_t kMaxValueLength = 1023;

// One line of an INI text, as the reader takes it.
struct IniLine {
    enum class Kind {
        kBlank,        // nothing, or nothing but blanks
        kComment,      // first non-blank character ';' or '#'
        kSection,      // "[name]", anything after the ']' ignored
        kOpenBracket,  // opens with '[' but has no ']': skipped
        kEntry,        // "key=value"
        kNoEquals,     // anything else: skipped
    };

    std::size_t number = 0;  // the line's number, counted from IniLines' firstNumber
    std::string_view text;   // without its line end, cut short at a NUL
    Kind kind = Kind::kBlank;
    std::string_view name;   // kSection: the section name; kEntry: the key; both trimmed
    std::string_view value;  // kEntry: the value, trimmed and unquoted
};

// The lines of a text, one after the other, in time proportional to the text's
// length whatever its line ends. Every reading of an INI text goes through here,
// so that the program and the tools that look at its files split and classify
// lines alike.
class IniLines {
public:
    // `firstNumber` is the number of the text's first line: a section body numbered
    // as a part of its file.
    explicit IniLines(std::string_view text, std::size_t firstNumber = 1)
        : text_(text), number_(firstNumber) {}

    // Reads the next line into `line`; false at the end of the text.
    bool Next(IniLine& line);

    // Where the next line starts, in bytes from the start of the text.
    std::size_t Offset() const { return pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_;
};

class IniText {
public:
    enum class Encoding {
        kWindows1250,
        kUtf8,   // with a byte-order mark or without
        kUtf16,  // held converted to UTF-8, without its byte-order mark
    };

    explicit IniText(std::string bytes);

    // The lines of the first section with this name (in the file's own encoding),
    // up to the next section; nothing when no section has the name.
    std::optional<std::string_view> FindSection(std::string_view name) const;

    // The raw value of the first key line of a section's body with this key (in the
    // file's encoding), trimmed and unquoted; nothing when the body has none.
    std::optional<std::string_view> FindValue(std::string_view body, std::string_view key) const;

    // Calls visit(key, value) for each key line of a section's body, in file order.
    // Both are in the file's encoding, trimmed and, for the value, unquoted.
    static void ForEachEntry(std::string_view body,
                             const std::function<void(std::string_view, std::string_view)>& visit);

    // Calls visit(header, body) for every section header line, in file order; the
    // body's first line is line header.number + 1 of the file.
    void ForEachSection(
        const std::function<void(const IniLine& header, std::string_view body)>& visit) const;

    // The lines of the text, numbered from 1 (a byte-order mark is no part of line 1).
    IniLines Lines() const { return IniLines(Text()); }

    // The text without its byte-order mark. A view made afresh on each call, so that
    // a copied IniText reads its own bytes.
    std::string_view Text() const { return std::string_view(bytes_).substr(textStart_); }

    // A name given in UTF-8 in the file's encoding; nothing when the file cannot
    // hold it (so no section or key can have it).
    std::optional<std::string> ToFileEncoding(std::string_view utf8) const;

    // A raw value cut to kMaxValueLength characters of the file (bytes of
    // Windows-1250 and UTF-8, never inside a character; units of UTF-16) and decoded
    // to UTF-8.
    std::string DecodeValue(std::string_view raw) const;

    // A raw name or text decoded to UTF-8, without cutting.
    std::string Decode(std::string_view raw) const;

    // Whether two names in the file's encoding are the same name.
    bool NamesEqual(std::string_view a, std::string_view b) const;

    // A name in the file's encoding with its letter case folded: two names are the
    // same name exactly when their folded forms are equal, so this can key a map.
    std::string FoldedName(std::string_view name) const;

    Encoding FileEncoding() const { return encoding_; }
    // Whether the text is held in UTF-8 (a file in UTF-8 or UTF-16).
    bool IsUtf8() const { return encoding_ != Encoding::kWindows1250; }

private:
    unsigned char Fold(char c) const;

    std::string bytes_;
    std::size_t textStart_ = 0;
    Encoding encoding_ = Encoding::kWindows1250;
};

}  // namespace peri
