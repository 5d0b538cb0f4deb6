#include "core/IniText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/Windows1250.h"

namespace peri {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Where the line that starts at `start` ends: at the first CR or LF, or at the end of
// the text. Both are looked for in windows that double in size, so that a line costs
// time in proportion to its own length: a search for LF through the whole rest of
// the text would, in a file whose lines end with a lone CR, run to the end of the
// file for every line.
std::size_t LineEnd(std::string_view text, std::size_t start) {
    for (std::size_t from = start, window = 256; from < text.size(); from += window, window *= 2) {
        const char* begin = text.data() + from;
        const std::size_t length = std::min(window, text.size() - from);
        const void* lf = std::memchr(begin, '\n', length);
        const std::size_t beforeLf = lf ? static_cast<const char*>(lf) - begin : length;
        const void* cr = std::memchr(begin, '\r', beforeLf);
        if (cr != nullptr || lf != nullptr) {
            return static_cast<const char*>(cr != nullptr ? cr : lf) - text.data();
        }
    }
    return text.size();
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that a lead byte opens; 1 for any other byte.
std::size_t Utf8SequenceLength(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xE0) == 0xC0) {
        return 2;
    }
    if ((byte & 0xF0) == 0xE0) {
        return 3;
    }
    if ((byte & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Calls visit(header, body) for every section header line of the text, in file
// order, until it returns false.
template <typename Visit>
void VisitSections(std::string_view text, Visit visit) {
    IniLines lines(text);
    std::optional<IniLine> header;
    std::size_t bodyStart = 0;
    for (IniLine line;;) {
        const std::size_t lineStart = lines.Offset();
        const bool more = lines.Next(line);
        if (more && line.kind != IniLine::Kind::kSection) {
            continue;
        }
        if (header && !visit(*header, text.substr(bodyStart, lineStart - bodyStart))) {
            return;
        }
        if (!more) {
            return;
        }
        header = line;
        bodyStart = lines.Offset();
    }
}

}  // namespace

bool IniLines::Next(IniLine& line) {
    if (pos_ >= text_.size()) {
        return false;
    }
    const std::size_t start = pos_;
    const std::size_t end = LineEnd(text_, start);
    pos_ = end < text_.size() ? end + 1 : end;
    if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') {
        ++pos_;
    }
    line.number = number_++;
    line.whole = text_.substr(start, end - start);
    line.text = line.whole;
    if (const void* nul = std::memchr(line.text.data(), '\0', line.text.size())) {
        line.text = line.text.substr(0, static_cast<const char*>(nul) - line.text.data());
    }
    line.name = {};
    line.value = {};
    const std::string_view trimmed = Trim(line.text);
    if (trimmed.empty()) {
        line.kind = IniLine::Kind::kBlank;
    } else if (trimmed.front() == ';' || trimmed.front() == '#') {
        line.kind = IniLine::Kind::kComment;
    } else if (trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        if (close == std::string_view::npos) {
            line.kind = IniLine::Kind::kOpenBracket;
        } else {
            line.kind = IniLine::Kind::kSection;
            line.name = Trim(trimmed.substr(1, close - 1));
        }
    } else if (const std::size_t equals = trimmed.find('='); equals != std::string_view::npos) {
        // The line is trimmed already: the key has no blanks before it, the value none
        // after it.
        line.kind = IniLine::Kind::kEntry;
        line.name = trimmed.substr(0, equals);
        while (!line.name.empty() && IsBlank(line.name.back())) {
            line.name.remove_suffix(1);
        }
        line.value = trimmed.substr(equals + 1);
        while (!line.value.empty() && IsBlank(line.value.front())) {
            line.value.remove_prefix(1);
        }
        line.value = Unquote(line.value);
    } else {
        line.kind = IniLine::Kind::kNoEquals;
    }
    return true;
}

namespace {

enum class LineBytes { kAscii, kUtf8, kOther };

// Whether a line is ASCII, valid UTF-8 beyond ASCII (encoded surrogates counted as
// characters) or neither.
LineBytes ClassifyLine(std::string_view line) {
    LineBytes kind = LineBytes::kAscii;
    for (std::size_t pos = 0; pos < line.size();) {
        if (static_cast<unsigned char>(line[pos]) < 0x80) {
            ++pos;
            continue;
        }
        kind = LineBytes::kUtf8;
        if (IsEncodedSurrogate(line, pos)) {
            pos += 3;
        } else if (!NextUtf8CodePoint(line, pos)) {
            return LineBytes::kOther;
        }
    }
    return kind;
}

// UTF-16 without its byte-order mark, as UTF-8; a surrogate without its partner is
// kept encoded as a character (which reads as U+FFFD, and which the checker finds),
// and an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            utf8 += static_cast<char>(0xE0 | (unit >> 12));
            utf8 += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

}  // namespace

IniText::IniText(std::string bytes) : bytes_(std::move(bytes)) {
    const std::string_view text(bytes_);
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        bytes_ = Utf16ToUtf8(text.substr(2), text.front() == '\xFE');
        encoding_ = Encoding::kUtf16;
        return;
    }
    const bool utf8Mark = text.starts_with(kUtf8Bom);
    textStart_ = utf8Mark ? kUtf8Bom.size() : 0;
    ReadLineByLine(utf8Mark);
}

void IniText::ReadLineByLine(bool utf8Mark) {
    IniLines lines = Lines();
    for (IniLine line; lines.Next(line);) {
        switch (ClassifyLine(line.whole)) {
            case LineBytes::kAscii:
                break;
            case LineBytes::kUtf8:
                utf8Lines_.push_back(line.number);
                break;
            case LineBytes::kOther:
                windows1250Lines_.push_back(line.number);
                break;
        }
    }
    if (!utf8Mark && utf8Lines_.empty()) {
        windows1250Lines_.clear();  // a file in Windows-1250, read as it is
        return;
    }
    encoding_ = windows1250Lines_.empty() ? Encoding::kUtf8 : Encoding::kMixed;
    if (encoding_ == Encoding::kUtf8) {
        utf8Lines_.clear();
        return;
    }
    // The lines in Windows-1250 are converted: line ends, and so line numbers, stay.
    std::string converted;
    converted.reserve(Text().size() + Text().size() / 8);
    std::size_t copied = 0;  // of Text()
    auto next = windows1250Lines_.begin();
    lines = Lines();
    for (IniLine line; next != windows1250Lines_.end() && lines.Next(line);) {
        if (line.number != *next) {
            continue;
        }
        const auto start = static_cast<std::size_t>(line.whole.data() - Text().data());
        converted.append(Text().substr(copied, start - copied));
        converted += DecodeWindows1250(line.whole);
        copied = start + line.whole.size();
        ++next;
    }
    converted.append(Text().substr(copied));
    bytes_ = std::move(converted);
    textStart_ = 0;
}

unsigned char IniText::Fold(char c) const {
    // In a UTF-8 file only ASCII letters fold: folding single bytes would mix up
    // the bytes of multi-byte characters.
    const auto byte = static_cast<unsigned char>(c);
    if (IsUtf8()) {
        return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + 32) : byte;
    }
    return FoldWindows1250Case(byte);
}

bool IniText::NamesEqual(std::string_view a, std::string_view b) const {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [this](char x, char y) { return Fold(x) == Fold(y); });
}

std::string IniText::FoldedName(std::string_view name) const {
    std::string folded(name.size(), '\0');
    std::transform(name.begin(), name.end(), folded.begin(),
                   [this](char c) { return static_cast<char>(Fold(c)); });
    return folded;
}

std::size_t IniText::NameHash(std::string_view name) const {
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a of the folded bytes
    for (const char c : name) {
        hash = (hash ^ Fold(c)) * 1099511628211u;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

void IniText::IndexSections() {
    const std::string_view text = Text();
    indexedSections_.clear();
    VisitSections(text, [&](const IniLine& header, std::string_view body) {
        indexedSections_.push_back(
            {NameHash(header.name), static_cast<std::size_t>(header.name.data() - text.data()),
             header.name.size(), static_cast<std::size_t>(body.data() - text.data()), body.size()});
        return true;
    });
    indexSlots_.assign(std::bit_ceil(2 * indexedSections_.size() + 2), 0);
    const std::size_t mask = indexSlots_.size() - 1;
    for (std::size_t i = 0; i < indexedSections_.size(); ++i) {
        const IndexedSection& section = indexedSections_[i];
        const std::string_view name = text.substr(section.nameStart, section.nameLength);
        for (std::size_t at = section.hash & mask;; at = (at + 1) & mask) {
            if (indexSlots_[at] == 0) {
                indexSlots_[at] = i + 1;
                break;
            }
            const IndexedSection& other = indexedSections_[indexSlots_[at] - 1];
            if (other.hash == section.hash &&
                NamesEqual(text.substr(other.nameStart, other.nameLength), name)) {
                break;  // the first of the name is there already
            }
        }
    }
}

std::optional<std::string_view> IniText::FindSection(std::string_view name) const {
    if (!indexSlots_.empty()) {
        const std::string_view text = Text();
        const std::size_t hash = NameHash(name);
        const std::size_t mask = indexSlots_.size() - 1;
        for (std::size_t at = hash & mask; indexSlots_[at] != 0; at = (at + 1) & mask) {
            const IndexedSection& section = indexedSections_[indexSlots_[at] - 1];
            if (section.hash == hash &&
                NamesEqual(text.substr(section.nameStart, section.nameLength), name)) {
                return text.substr(section.bodyStart, section.bodyLength);
            }
        }
        return std::nullopt;
    }
    std::optional<std::string_view> found;
    VisitSections(Text(), [&](const IniLine& header, std::string_view body) {
        if (NamesEqual(header.name, name)) {
            found = body;
        }
        return !found;
    });
    return found;
}

void IniText::ForEachSection(
    const std::function<void(const IniLine& header, std::string_view body)>& visit) const {
    VisitSections(Text(), [&visit](const IniLine& header, std::string_view body) {
        visit(header, body);
        return true;
    });
}

std::optional<std::string_view> IniText::FindValue(std::string_view body,
                                                   std::string_view key) const {
    IniLines lines(body);
    for (IniLine line; lines.Next(line);) {
        if (line.kind == IniLine::Kind::kEntry && NamesEqual(line.name, key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

void IniText::ForEachEntry(std::string_view body,
                           const std::function<void(std::string_view, std::string_view)>& visit) {
    IniLines lines(body);
    for (IniLine line; lines.Next(line);) {
        if (line.kind == IniLine::Kind::kEntry) {
            visit(line.name, line.value);
        }
    }
}

std::optional<std::string> IniText::ToFileEncoding(std::string_view utf8) const {
    if (IsUtf8()) {
        return std::string(utf8);
    }
    return EncodeWindows1250(utf8);
}

std::string IniText::Decode(std::string_view raw) const {
    return IsUtf8() ? SanitizeUtf8(raw) : DecodeWindows1250(raw);
}

std::string IniText::DecodeValue(std::string_view raw) const {
    if (encoding_ == Encoding::kUtf16) {
        // Characters of the file are UTF-16 units: one, or two for a character
        // beyond the Basic Multilingual Plane, which is never split.
        std::size_t units = 0;
        std::size_t pos = 0;
        while (pos < raw.size()) {
            std::size_t next = pos;
            if (IsEncodedSurrogate(raw, pos)) {
                next += 3;  // a lone surrogate of the file: one unit
                ++units;
            } else {
                const auto code = NextUtf8CodePoint(raw, next);
                units += code && *code >= 0x10000 ? 2 : 1;
            }
            if (units > kMaxValueLength) {
                break;
            }
            pos = next;
        }
        return Decode(raw.substr(0, pos));
    }
    if (raw.size() > kMaxValueLength) {
        std::size_t cut = kMaxValueLength;
        // In a UTF-8 file, step back to the start of the character that was cut: at
        // most three bytes, and only to a lead byte whose sequence reaches past the cut.
        // Stray continuation bytes belong to no character and are kept up to the cut.
        if (IsUtf8()) {
            std::size_t lead = cut;
            while (lead > 0 && cut - lead < 3 && IsUtf8Continuation(raw[lead])) {
                --lead;
            }
            if (lead < cut && Utf8SequenceLength(raw[lead]) > cut - lead) {
                cut = lead;
            }
        }
        raw = raw.substr(0, cut);
    }
    return Decode(raw);
}

}  // namespace peri
