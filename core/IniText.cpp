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
    const char* begin = text.data() + start;
    const std::size_t rest = text.size() - start;
    // Most files end lines with LF; a lone CR is rare, so look for LF first and
    // only then check the stretch before it for a CR.
    const void* lf = std::memchr(begin, '\n', rest);
    std::size_t end = lf ? static_cast<const char*>(lf) - text.data() : text.size();
    if (const void* cr = std::memchr(begin, '\r', end - start)) {
        end = static_cast<const char*>(cr) - text.data();
        pos = end + 1;
        if (pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    } else {
        pos = end < text.size() ? end + 1 : end;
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

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

IniText::IniText(std::string bytes) : bytes_(std::move(bytes)), text_(bytes_) {
    if (text_.starts_with(kUtf8Bom)) {
        text_.remove_prefix(kUtf8Bom.size());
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
    std::optional<std::string_view> found;
    std::size_t bodyStart = 0;
    for (std::size_t pos = 0; pos < text_.size();) {
        const std::size_t lineStart = pos;
        const std::string_view line = Trim(NextLine(text_, pos));
        const auto header = HeaderName(line);
        if (!header) {
            continue;
        }
        if (found) {
            return text_.substr(bodyStart, lineStart - bodyStart);
        }
        if (NamesEqual(*header, name)) {
            found = *header;
            bodyStart = pos;
        }
    }
    if (found) {
        return text_.substr(bodyStart);
    }
    return std::nullopt;
}

void IniText::ForEachSection(
    const std::function<void(std::string_view, std::string_view)>& visit) const {
    std::optional<std::string_view> current;
    std::size_t bodyStart = 0;
    for (std::size_t pos = 0; pos < text_.size();) {
        const std::size_t lineStart = pos;
        const auto header = HeaderName(Trim(NextLine(text_, pos)));
        if (!header) {
            continue;
        }
        if (current) {
            visit(*current, text_.substr(bodyStart, lineStart - bodyStart));
        }
        current = *header;
        bodyStart = pos;
    }
    if (current) {
        visit(*current, text_.substr(bodyStart));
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
        // In a UTF-8 file, step back to the start of the character that was cut.
        while (utf8_ && cut > 0 && (static_cast<unsigned char>(raw[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        raw = raw.substr(0, cut);
    }
    return Decode(raw);
}

}  // namespace peri
