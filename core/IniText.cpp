#include "core/IniText.h"

#include <algorithm>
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

// The next line of `text` from `pos`, without its line end; advances `pos` past it.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    // The line ends at the first CR or LF. Both are looked for in windows that double
    // in size, so that a line costs time in proportion to its own length: a search for
    // LF through the whole rest of the text would, in a file whose lines end with a
    // lone CR, run to the end of the file for every line.
    std::size_t end = text.size();
    for (std::size_t from = start, window = 256; from < text.size(); from += window, window *= 2) {
        const char* begin = text.data() + from;
        const std::size_t length = std::min(window, text.size() - from);
        const void* lf = std::memchr(begin, '\n', length);
        const std::size_t beforeLf = lf ? static_cast<const char*>(lf) - begin : length;
        const void* cr = std::memchr(begin, '\r', beforeLf);
        if (cr != nullptr || lf != nullptr) {
            end = static_cast<const char*>(cr != nullptr ? cr : lf) - text.data();
            break;
        }
    }
    pos = end < text.size() ? end + 1 : end;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') {
        ++pos;
    }
    std::string_view line = text.substr(start, end - start);
    if (const void* nul = std::memchr(line.data(), '\0', line.size())) {
        line = line.substr(0, static_cast<const char*>(nul) - line.data());
    }
    return line;
}

// The name of a section header line, or nothing if the line is no header.
std::optional<std::string_view> HeaderName(std::string_view trimmedLine) {
    if (trimmedLine.empty() || trimmedLine.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = trimmedLine.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(trimmedLine.substr(1, close - 1));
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

}  // namespace

IniText::IniText(std::string bytes) : bytes_(std::move(bytes)) {
    if (std::string_view(bytes_).starts_with(kUtf8Bom)) {
        textStart_ = kUtf8Bom.size();
        utf8_ = true;
    }
}

bool IniText::NamesEqual(std::string_view a, std::string_view b) const {
    // In a UTF-8 file only ASCII letters fold: folding single bytes would mix up
    // the bytes of multi-byte characters.
    const auto fold = [utf8 = utf8_](char c) {
        const auto byte = static_cast<unsigned char>(c);
        if (utf8) {
            return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + 32) : byte;
        }
        return FoldWindows1250Case(byte);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&fold](char x, char y) { return fold(x) == fold(y); });
}

std::optional<std::string_view> IniText::FindSection(std::string_view name) const {
    const std::string_view text = Text();
    std::optional<std::string_view> found;
    std::size_t bodyStart = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t lineStart = pos;
        const std::string_view line = Trim(NextLine(text, pos));
        const auto header = HeaderName(line);
        if (!header) {
            continue;
        }
        if (found) {
            return text.substr(bodyStart, lineStart - bodyStart);
        }
        if (NamesEqual(*header, name)) {
            found = *header;
            bodyStart = pos;
        }
    }
    if (found) {
        return text.substr(bodyStart);
    }
    return std::nullopt;
}

void IniText::ForEachSection(
    const std::function<void(std::string_view, std::string_view)>& visit) const {
    const std::string_view text = Text();
    std::optional<std::string_view> current;
    std::size_t bodyStart = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t lineStart = pos;
        const auto header = HeaderName(Trim(NextLine(text, pos)));
        if (!header) {
            continue;
        }
        if (current) {
            visit(*current, text.substr(bodyStart, lineStart - bodyStart));
        }
        current = *header;
        bodyStart = pos;
    }
    if (current) {
        visit(*current, text.substr(bodyStart));
    }
}

void IniText::ForEachEntry(std::string_view body,
                           const std::function<void(std::string_view, std::string_view)>& visit) {
    for (std::size_t pos = 0; pos < body.size();) {
        const std::string_view line = Trim(NextLine(body, pos));
        if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[') {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        visit(Trim(line.substr(0, equals)), Unquote(Trim(line.substr(equals + 1))));
    }
}

std::optional<std::string> IniText::ToFileEncoding(std::string_view utf8) const {
    if (utf8_) {
        return std::string(utf8);
    }
    return EncodeWindows1250(utf8);
}

std::string IniText::Decode(std::string_view raw) const {
    return utf8_ ? SanitizeUtf8(raw) : DecodeWindows1250(raw);
}

std::string IniText::DecodeValue(std::string_view raw) const {
    if (raw.size() > kMaxValueLength) {
        std::size_t cut = kMaxValueLength;
        // In a UTF-8 file, step back to the start of the character that was cut: at
        // most three bytes, and only to a lead byte whose sequence reaches past the cut.
        // Stray continuation bytes belong to no character and are kept up to the cut.
        if (utf8_) {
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
