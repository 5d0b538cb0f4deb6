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
// - a file that starts with the byte-order mark of UTF-16 (either byte order) is
//   read as UTF-16. Any other is read line by line: a line that is valid UTF-8 as
//   UTF-8, every other line as Windows-1250. Czech text in Windows-1250 is never
//   valid UTF-8 (a letter such as "á" is a lone byte there), so no such line is
//   mistaken for UTF-8, and a line pasted from a file in the other encoding reads
//   as its author wrote it. A surrogate encoded as a character (CESU-8) counts as
//   UTF-8 there and reads as U+FFFD.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    std::string_view whole;  // without its line end, a NUL and what follows it included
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
        // Lines in UTF-8 (or a byte-order mark of UTF-8) and lines in Windows-1250:
        // held converted to UTF-8, each line from its own encoding.
        kMixed,
    };

    explicit IniText(std::string bytes);

    // The lines of the first section with this name (in the file's own encoding),
    // up to the next section; nothing when no section has the name.
    std::optional<std::string_view> FindSection(std::string_view name) const;

    // Indexes the sections by name in one pass, so that every FindSection after it
    // costs about the same however many sections the text has, instead of a search
    // through the text: for a reader of many sections.
    void IndexSections();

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
    // Whether the text is held in UTF-8 (a file in UTF-8, UTF-16 or both encodings).
    bool IsUtf8() const { return encoding_ != Encoding::kWindows1250; }

    // In a file of both encodings, the numbers of its lines beyond ASCII in each, in
    // file order; empty in any other file.
    const std::vector<std::size_t>& LinesInUtf8() const { return utf8Lines_; }
    const std::vector<std::size_t>& LinesInWindows1250() const { return windows1250Lines_; }

private:
    unsigned char Fold(char c) const;
    void ReadLineByLine(bool utf8Mark);

    std::string bytes_;
    std::size_t textStart_ = 0;
    Encoding encoding_ = Encoding::kWindows1250;
    std::vector<std::size_t> utf8Lines_;
    std::vector<std::size_t> windows1250Lines_;
    // The first section of each name, for IndexSections: an open-addressing table
    // over the headers (offsets and lengths in Text()), hashed by folded name.
    struct IndexedSection {
        std::size_t hash;
        std::size_t nameStart, nameLength;
        std::size_t bodyStart, bodyLength;
    };
    std::size_t NameHash(std::string_view name) const;
    std::vector<IndexedSection> indexedSections_;
    std::vector<std::size_t> indexSlots_;  // 1 + index into indexedSections_; 0 for a free slot
};

}  // namespace peri
