// Fuzz target: arbitrary bytes as the element data file, read through IniText and
// through a DataFileReader on a scratch file, every kind of information message
// assembled from it, with arbitrary section names, keys, defaults and prefixes, and
// the file checked by the data file checker.
//
// Layout of one input (tests/fuzz/corpus holds examples):
//   section\ key\ default\ prefix\   four texts, each ended by a backslash and the byte
//                                    after it (which is dropped); "\\" stands for one
//                                    backslash; any bytes, valid UTF-8 or not
//   E E E E                          the element number, int32 little endian
//   L L L L                          the level, int32 little endian (any value)
//   F                                flags: bit 0 set means detailed information
//   ...                              the rest: the bytes of the data file
// Missing bytes read as zero and missing texts as empty.
//
// A broken rule stops the process with __builtin_trap(), which libFuzzer and CTest
// both report as a crash.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/DataFile.h"
#include "core/Information.h"
#include "core/IniText.h"
#include "core/Windows1250.h"
#include "tools/checker/DataFileChecks.h"

namespace peri::fuzz {
namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// --- Splitting the input ------------------------------------------------------------

class InputSplitter {
public:
    InputSplitter(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    std::string TakeText(std::size_t maxLength) {
        std::string text;
        while (text.size() < maxLength && !rest_.empty()) {
            char next = rest_.front();
            rest_.remove_prefix(1);
            if (next == '\\' && !rest_.empty()) {
                next = rest_.front();
                rest_.remove_prefix(1);
                if (next != '\\') {
                    break;
                }
            }
            text += next;
        }
        return text;
    }

    std::int32_t TakeInt32() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= static_cast<std::uint32_t>(TakeByte()) << shift;
        }
        return static_cast<std::int32_t>(value);
    }

    std::uint8_t TakeByte() {
        if (rest_.empty()) {
            return 0;
        }
        const auto byte = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return byte;
    }

    std::string TakeRest() {
        std::string rest(rest_);
        rest_ = {};
        return rest;
    }

private:
    std::string_view rest_;
};

// --- UTF-8, checked without the program's own decoder -------------------------------

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the sequence that a lead byte opens (1 for ASCII, 0 for a byte that
// opens none).
std::size_t SequenceLength(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
        return 1;
    }
    if ((byte & 0xE0) == 0xC0) {
        return 2;
    }
    if ((byte & 0xF0) == 0xE0) {
        return 3;
    }
    if ((byte & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

// Valid UTF-8; with `surrogates`, also where it holds halves of UTF-16 characters
// encoded as characters (CESU-8), which the reader takes for UTF-8 too.
bool IsValidUtf8(std::string_view s, bool surrogates = false) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = SequenceLength(s[i]);
        if (length == 0 || i + length > s.size()) {
            return false;
        }
        std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if (!IsContinuation(s[i + k])) {
                return false;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[length] || cp > 0x10FFFF ||
            (!surrogates && cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::size_t CountCharacters(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

// The first `count` characters of valid UTF-8.
std::string_view Leading(std::string_view utf8, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t seen = 0; pos < utf8.size() && seen < count; ++seen) {
        pos += SequenceLength(utf8[pos]);
    }
    return utf8.substr(0, pos);
}

bool Contains(std::string_view haystack, std::string_view needle) {
    return std::search(haystack.begin(), haystack.end(),
                       std::boyer_moore_horspool_searcher(needle.begin(), needle.end())) !=
           haystack.end();
}

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// --- A second reading of the INI rules, written line by line ------------------------

// The text as the reader holds a file that is not in UTF-16: each line (the bytes
// between two line-end bytes, which no character of more bytes holds) as it is where
// it is UTF-8, decoded from Windows-1250 where it is not; a file without the mark of
// UTF-8 and without a line of UTF-8 beyond ASCII as it is.
std::string ExpectedHeldText(std::string_view bytes) {
    const bool mark = bytes.starts_with("\xEF\xBB\xBF");
    if (mark) {
        bytes.remove_prefix(3);
    }
    std::vector<std::string_view> segments;
    for (std::size_t start = 0;;) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        segments.push_back(bytes.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    const auto beyondAscii = [](std::string_view s) {
        return std::any_of(s.begin(), s.end(), [](char c) { return (c & 0x80) != 0; });
    };
    const bool utf8 =
        mark || std::any_of(segments.begin(), segments.end(), [&](std::string_view s) {
            return beyondAscii(s) && IsValidUtf8(s, true);
        });
    if (!utf8) {
        return std::string(bytes);
    }
    std::string held;
    std::size_t at = 0;
    for (const std::string_view segment : segments) {
        held += IsValidUtf8(segment, true) ? std::string(segment) : DecodeWindows1250(segment);
        at += segment.size();
        if (at < bytes.size()) {
            held += bytes[at++];
        }
    }
    return held;
}

std::string_view TrimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Every line of the text, without its line end and cut at its first NUL.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    for (std::string_view& line : lines) {
        line = line.substr(0, line.find('\0'));
    }
    return lines;
}

// The raw value of a key, names given in the file's encoding; nothing when the
// section or the key is missing.
std::optional<std::string_view> ExpectedRawValue(const IniText& text, std::string_view bytes,
                                                 std::string_view section, std::string_view key) {
    bool inSection = false;
    for (const std::string_view raw : SplitLines(bytes)) {
        const std::string_view line = TrimBlanks(raw);
        const std::size_t close = line.find(']');
        if (line.starts_with('[') && close != std::string_view::npos) {
            if (inSection) {
                return std::nullopt;  // the first section of that name has ended
            }
            inSection = text.NamesEqual(TrimBlanks(line.substr(1, close - 1)), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || line.empty() || line.front() == ';' || line.front() == '#' ||
            line.front() == '[' || equals == std::string_view::npos) {
            continue;
        }
        if (text.NamesEqual(TrimBlanks(line.substr(0, equals)), key)) {
            std::string_view value = TrimBlanks(line.substr(equals + 1));
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return std::nullopt;
}

// --- Rules for single texts ---------------------------------------------------------

// A raw value is decoded after cutting it to 1023 bytes; in a UTF-8 file the cut
// steps back to the lead byte of a character that it would split, and no further.
// A UTF-16 file, held as UTF-8, is cut after 1023 of its units, between characters.
void CheckDecodedValue(const IniText& text, std::string_view raw) {
    const std::string decoded = text.DecodeValue(raw);
    Require(IsValidUtf8(decoded));
    if (text.FileEncoding() == IniText::Encoding::kUtf16) {
        // A lone surrogate of the file is held encoded and decoded as U+FFFD, which
        // has as many bytes.
        Require(IsValidUtf8(raw, true) && decoded.size() <= raw.size() &&
                SanitizeUtf8(raw.substr(0, decoded.size())) == decoded);
        std::size_t units = 0;
        for (const char c : decoded) {
            const auto byte = static_cast<unsigned char>(c);
            units += byte >= 0xF0 ? 2 : (byte & 0xC0) != 0x80 ? 1 : 0;
        }
        Require(units <= kMaxValueLength);
        if (decoded.size() < raw.size()) {
            const auto next = static_cast<unsigned char>(raw[decoded.size()]);
            Require(units + (next >= 0xF0 ? 2 : 1) > kMaxValueLength);
        }
        return;
    }
    const std::size_t limit = std::min(raw.size(), kMaxValueLength);
    if (!text.IsUtf8()) {
        Require(CountCharacters(decoded) == limit);
        Require(EncodeWindows1250(decoded) == std::string(raw.substr(0, limit)));
        return;
    }
    std::size_t cut = limit;
    if (cut < raw.size()) {
        std::size_t lead = cut;
        while (lead > 0 && cut - lead < 3 && IsContinuation(raw[lead])) {
            --lead;
        }
        if (lead < cut && IsContinuation(raw[cut]) && SequenceLength(raw[lead]) > cut - lead) {
            cut = lead;
        }
    }
    const std::string_view kept = raw.substr(0, cut);
    Require(decoded == (IsValidUtf8(kept) ? std::string(kept) : SanitizeUtf8(kept)));
    Require(CountCharacters(decoded) <= kMaxValueLength);
}

void CheckNames(const IniText& text, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const auto encoded = text.ToFileEncoding(name);
        Require(text.NamesEqual(name, name));
        if (text.IsUtf8()) {
            Require(encoded == name);
        } else if (encoded) {
            Require(IsValidUtf8(name));
            Require(text.Decode(*encoded) == name);
        } else {
            // Only text that is not UTF-8, or holds a character outside ASCII that the
            // code page lacks, has no Windows-1250 form.
            Require(!IsValidUtf8(name) ||
                    std::any_of(name.begin(), name.end(), [](char c) { return c & 0x80; }));
        }
        for (const std::string& other : names) {
            Require(text.NamesEqual(name, other) == text.NamesEqual(other, name));
        }
    }
}

// Sections found one by one agree with FindSection, and every entry decodes well.
void CheckSections(const IniText& text, std::string_view bytes, const std::string& section) {
    const auto encoded = text.ToFileEncoding(section);
    std::optional<std::string_view> firstMatch;
    text.ForEachSection([&](const IniLine& header, std::string_view body) {
        const std::string_view name = header.name;
        Require(body.size() <= bytes.size() && Contains(bytes, body));
        Require(IsValidUtf8(text.Decode(name)));
        if (encoded && !firstMatch && text.NamesEqual(name, *encoded)) {
            firstMatch = body;
        }
        IniText::ForEachEntry(body, [&](std::string_view key, std::string_view value) {
            for (const char c : {'\r', '\n', '\0'}) {
                Require(key.find(c) == std::string_view::npos);
                Require(value.find(c) == std::string_view::npos);
            }
            Require(TrimBlanks(key) == key);
            CheckDecodedValue(text, value);
        });
    });
    if (encoded) {
        const auto found = text.FindSection(*encoded);
        Require(found.has_value() == firstMatch.has_value());
        if (found) {
            Require(found->data() == firstMatch->data() && found->size() == firstMatch->size());
        }
    }
    if (!text.IsUtf8()) {
        const std::string decoded = text.Decode(bytes);
        Require(IsValidUtf8(decoded) && EncodeWindows1250(decoded) == std::string(bytes));
    } else {
        Require(IsValidUtf8(text.Decode(bytes)));
    }
}

// --- Rules for the reader and the messages ------------------------------------------

// What ReadValue must give: the value decoded, or the default.
std::string ExpectedValue(const IniText& text, std::string_view bytes, const std::string& section,
                          const std::string& key, const std::string& def) {
    const auto encodedSection = text.ToFileEncoding(section);
    const auto encodedKey = text.ToFileEncoding(key);
    if (!encodedSection || !encodedKey) {
        return def;
    }
    const auto raw = ExpectedRawValue(text, bytes, *encodedSection, *encodedKey);
    return raw ? text.DecodeValue(*raw) : def;
}

void CheckReadValue(const DataFileReader& reader, const IniText& text, std::string_view bytes,
                    const std::string& section, const std::string& key, const std::string& def) {
    const std::string value = reader.ReadValue(section, key, def);
    Require(value == ExpectedValue(text, bytes, section, key, def));
    // Another default changes the result only when the default was given.
    const std::string otherDefault = def + "?";
    const std::string other = reader.ReadValue(section, key, otherDefault);
    Require(other == value || (value == def && other == otherDefault));
    if (other == otherDefault) {
        return;
    }
    // A value found is valid UTF-8, at most 1023 characters, and stands in the file.
    Require(IsValidUtf8(value));
    Require(CountCharacters(value) <= kMaxValueLength);
    if (!text.IsUtf8()) {
        const auto encoded = EncodeWindows1250(value);
        Require(encoded && Contains(bytes, *encoded));
    } else if (!Contains(value, kReplacementCharacter)) {
        Require(Contains(bytes, value));
    }
}

// ReadLines is the run of ReadValue(section, prefix + n, "*") for n = 1, 2, …
std::vector<std::string> CheckReadLines(const DataFileReader& reader, const std::string& section,
                                        const std::string& prefix) {
    const std::vector<std::string> lines = reader.ReadLines(section, prefix);
    for (const std::string& line : lines) {
        Require(!line.starts_with('*'));
        Require(IsValidUtf8(line));
        Require(CountCharacters(line) <= kMaxValueLength);
    }
    // Each ReadValue scans the whole file, so only the start of a long run is compared.
    constexpr std::size_t kCompared = 64;
    const std::size_t compared = std::min(lines.size(), kCompared);
    for (std::size_t n = 1; n <= compared; ++n) {
        Require(reader.ReadValue(section, prefix + std::to_string(n), "*") == lines[n - 1]);
    }
    if (lines.size() < kCompared) {
        const std::string end =
            reader.ReadValue(section, prefix + std::to_string(lines.size() + 1), "*");
        Require(end.starts_with('*'));
    }
    return lines;
}

// The body that the lines give: I-lines joined by CR, then each D-line after a CR,
// every line cut to 255 characters.
std::string JoinedLines(const DataFileReader& reader, const std::string& section, bool detailed) {
    std::string joined;
    const std::vector<std::string> basic = CheckReadLines(reader, section, "I");
    for (std::size_t i = 0; i < basic.size(); ++i) {
        joined += i == 0 ? "" : "\r";
        joined += Leading(basic[i], kMaxLineLength);
    }
    if (detailed) {
        for (const std::string& line : CheckReadLines(reader, section, "D")) {
            joined += '\r';
            joined += Leading(line, kMaxLineLength);
        }
    }
    return joined;
}

// A body is what the lines give, or, when that is over 1023 characters, its first
// 1023 characters less a CR that would end them.
void CheckBody(const std::string& body, const std::string& joined) {
    Require(IsValidUtf8(body));
    Require(body.find('\n') == std::string::npos);
    const std::size_t characters = CountCharacters(body);
    Require(characters <= kMaxBodyLength);
    if (CountCharacters(joined) <= kMaxBodyLength) {
        Require(body == joined);
        return;
    }
    Require(joined.starts_with(body));
    const bool full = characters == kMaxBodyLength && !body.ends_with('\r');
    const bool separatorDropped = characters == kMaxBodyLength - 1 && joined[body.size()] == '\r';
    Require(full || separatorDropped);
}

void CheckTitle(const std::string& title, const std::string& whole) {
    Require(IsValidUtf8(title));
    Require(title.find('\n') == std::string::npos && title.find('\r') == std::string::npos);
    Require(CountCharacters(title) <= kMaxTitleLength);
    Require(title == Leading(whole, kMaxTitleLength));
}

void CheckInformation(const DataFileReader& reader, int element, int level, bool detailed) {
    const InformationMessage message = AssembleInformation(reader, element, level, detailed);
    const std::string section = std::to_string(element);
    std::string bodySection;
    if (level >= 5) {
        Require(message.title == kTableTitle);
        bodySection = kTableSection;
    } else if (level >= 3) {
        bodySection = reader.ReadValue(section, "S", "??");
        CheckTitle(message.title, reader.ReadValue(bodySection, "N", "??"));
    } else {
        CheckTitle(message.title, reader.ReadValue(section, "Z", "??") + " - " +
                                      reader.ReadValue(section, "N", "??"));
        bodySection = section;
    }
    CheckBody(JoinLines(message.lines, "\r"), JoinedLines(reader, bodySection, detailed));
}

// --- Rules for the checker ---------------------------------------------------------

// The checker reads the lines that the reader reads: a finding names a line of the
// file or none, and one that names a key and a line names a line that holds that
// key, or the header of its section (where a key is missing).
// `bytes`: the text as the reader holds it, whose lines the findings number.
// `bytes` is the file as held in memory, `file` as written.
void CheckChecker(const std::string& path, std::string_view bytes, std::string_view file) {
    const checker::CheckResult result = checker::CheckDataFile(path);
    Require(result.readable);
    const std::vector<std::string_view> lines = SplitLines(bytes);
    const auto decodes = [](std::string_view raw, const std::string& shown) {
        return shown == SanitizeUtf8(raw) || shown == DecodeWindows1250(raw);
    };
    for (const checker::Finding& finding : result.findings) {
        Require(IsValidUtf8(checker::FormatFinding(finding)));
        Require(finding.line <= lines.size());
        if (finding.line == 0 || finding.key.empty() || finding.key == "Z, N") {
            continue;
        }
        const std::string_view line = TrimBlanks(lines[finding.line - 1]);
        const std::size_t close = line.find(']');
        if (line.starts_with('[') && close != std::string_view::npos) {
            Require(decodes(TrimBlanks(line.substr(1, close - 1)), finding.section));
        } else {
            const std::size_t equals = line.find('=');
            Require(equals != std::string_view::npos);
            Require(decodes(TrimBlanks(line.substr(0, equals)), finding.key));
        }
    }
    Require(IsValidUtf8(checker::SummaryLine(result.findings.size())));
    // Exactly a file that the checker calls repairable has a repaired text: UTF-8
    // with its mark, which needs no repair again.
    const auto repaired = checker::RepairedText(file);
    Require(repaired.has_value() == result.repairable);
    if (repaired) {
        Require(repaired->starts_with("\xEF\xBB\xBF") && IsValidUtf8(*repaired));
        Require(IniText(*repaired).FileEncoding() == IniText::Encoding::kUtf8);
        Require(!checker::RepairedText(*repaired).has_value());
    }
}

// --- The scratch file ---------------------------------------------------------------

// One scratch file per process, rewritten for every input. Where the system shows
// open files under /proc/self/fd, the file loses its name at once and is read through
// that path, so that nothing is left behind even when a broken rule stops the process
// (libFuzzer also ends without running destructors); elsewhere it is removed at exit.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "peri-fuzz-XXXXXX.INI").string();
        fd_ = ::mkstemps(pattern.data(), 4);
        if (fd_ < 0) {
            std::perror("peri-fuzz: scratch file");
            std::abort();
        }
        const std::string open = "/proc/self/fd/" + std::to_string(fd_);
        std::error_code error;
        if (std::filesystem::exists(open, error) && ::unlink(pattern.c_str()) == 0) {
            path_ = open;
        } else {
            path_ = pattern;
            named_ = true;
        }
    }
    ~ScratchFile() {
        ::close(fd_);
        if (named_) {
            std::remove(path_.c_str());
        }
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path_; }

    // Overwrites the file in place and then sets its length: a file truncated to
    // nothing and written anew is flushed to disk when it is closed (ext4 does so to
    // protect replaced files), which would make every input wait for the disk.
    const std::string& Write(std::string_view bytes) const {
        Require(::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
        Require(::ftruncate(fd_, static_cast<off_t>(bytes.size())) == 0);
        return path_;
    }

private:
    int fd_ = -1;
    bool named_ = false;
    std::string path_;
};

void TestOneInput(const std::uint8_t* data, std::size_t size) {
    InputSplitter input(data, size);
    const std::string section = input.TakeText(40);
    const std::string key = input.TakeText(40);
    const std::string def = input.TakeText(40);
    const std::string prefix = input.TakeText(40);
    const int element = input.TakeInt32();
    const int level = input.TakeInt32();
    const bool detailed = (input.TakeByte() & 1) != 0;
    const std::string bytes = input.TakeRest();

    // The text in memory, read as the file's encoding says: the model below reads
    // the text as the reader holds it, without a byte-order mark and, for UTF-16,
    // in UTF-8.
    const IniText text(bytes);
    const std::string_view held = text.Text();
    Require(text.FileEncoding() == IniText::Encoding::kUtf16 || held == ExpectedHeldText(bytes));
    Require((text.FileEncoding() == IniText::Encoding::kMixed) ==
            (!text.LinesInUtf8().empty() || !text.LinesInWindows1250().empty()));
    CheckNames(text, {section, key, def, prefix});
    CheckSections(text, held, section);

    // The same bytes through a file.
    static const ScratchFile scratch;
    const DataFileReader reader(scratch.Write(bytes));
    Require(reader.Text().FileEncoding() == text.FileEncoding());
    CheckReadValue(reader, text, held, section, key, def);
    CheckReadValue(reader, text, held, std::to_string(element), key, def);
    CheckReadLines(reader, section, prefix);
    CheckInformation(reader, element, level, detailed);
    CheckBody(JoinLines(AssembleLines(reader, section, detailed), "\r"),
              JoinedLines(reader, section, detailed));
    CheckChecker(scratch.Path(), held, bytes);

    // Without a file every read gives its default.
    const DataFileReader missing(scratch.Path() + ".missing");
    Require(missing.ReadValue(section, key, def) == def);
    Require(missing.ReadLines(section, prefix).empty());
    const InformationMessage nothing = AssembleInformation(missing, element, level, detailed);
    Require(nothing.lines.empty());
    Require(nothing.title == (level >= 5 ? kTableTitle : level >= 3 ? "??" : "?? - ??"));
}

}  // namespace
}  // namespace peri::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    peri::fuzz::TestOneInput(data, size);
    return 0;
}
