#include "tools/checker/DataFileChecks.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>

#include "core/DataFile.h"
#include "core/Information.h"
#include "core/IniText.h"
#include "core/Quiz.h"
#include "core/TableGrid.h"
#include "core/Windows1250.h"

namespace peri::checker {
namespace {

constexpr std::string_view kUnknown = "??";  // what the program reads for a missing value
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// ---------------------------------------------------------------------------
// Text helpers

std::size_t CountCharacters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string Quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

// A count with the Czech noun in the form it takes: "1 řádek", "3 řádky", "5 řádků".
std::string Count(std::size_t n, std::string_view one, std::string_view few,
                  std::string_view many) {
    const std::string_view word = n == 1 ? one : (n >= 2 && n <= 4) ? few : many;
    return std::to_string(n) + " " + std::string(word);
}

std::string Characters(std::size_t n) { return Count(n, "znak", "znaky", "znaků"); }
std::string Lines(std::size_t n) { return Count(n, "řádek", "řádky", "řádků"); }

// The character of UTF-8 text at `pos` and the position after it; nothing when the
// bytes there are no valid UTF-8.
std::optional<char32_t> Utf8At(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const auto code = NextUtf8CodePoint(text, pos);
    if (!code) {
        pos = start;
    }
    return code;
}

// The byte order of UTF-16 that was written without a byte-order mark (true for
// big-endian): text in which nearly every second byte is zero, as the ASCII of
// a data file is in UTF-16. The program reads such a file as Windows-1250 and
// every line ends at its first zero byte, so it finds nothing in it.
std::optional<bool> Utf16WithoutMark(std::string_view bytes) {
    if (bytes.size() < 8 || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return std::nullopt;
    }
    std::size_t zeros[2] = {0, 0};
    const std::size_t pairs = bytes.size() / 2;
    for (std::size_t i = 0; i < 2 * pairs; ++i) {
        zeros[i % 2] += bytes[i] == '\0' ? 1 : 0;
    }
    for (const bool bigEndian : {false, true}) {
        const std::size_t high = zeros[bigEndian ? 0 : 1];
        const std::size_t low = zeros[bigEndian ? 1 : 0];
        if (4 * high >= 3 * pairs && 10 * low <= pairs) {
            return bigEndian;
        }
    }
    return std::nullopt;
}

// Text in which each character that is valid UTF-8 stays and every other byte is
// read as Windows-1250: text pasted in one encoding into a file of the other comes
// out as its author wrote it either way. An encoded surrogate becomes U+FFFD, as the
// program shows it.
std::string Mended(std::string_view text) {
    std::string mended;
    mended.reserve(text.size() + text.size() / 4);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (IsEncodedSurrogate(text, pos)) {
            AppendUtf8(mended, 0xFFFD);
            pos += 3;
        } else if (Utf8At(text, pos)) {
            mended.append(text.substr(start, pos - start));
        } else {
            mended += DecodeWindows1250(text.substr(start, 1));
            pos = start + 1;
        }
    }
    return mended;
}

constexpr std::u32string_view kCzechLetters = U"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";

// Where one of the letters written in UTF-8 starts in the line, if one does.
std::optional<std::size_t> FindUtf8CzechLetter(std::string_view line,
                                               std::u32string_view letters = kCzechLetters) {
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        if (static_cast<unsigned char>(line[pos]) < 0xC0) {
            continue;  // no lead byte of a letter beyond ASCII
        }
        std::size_t next = pos;
        if (const auto code = Utf8At(line, next);
            code && next - pos > 1 && letters.find(*code) != std::u32string_view::npos) {
            return pos;
        }
    }
    return std::nullopt;
}

// A character that is no text: a control character of C0 other than the tab, DEL,
// or one of C1.
bool IsControlCharacter(char32_t code) {
    return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
}

// "U+001B".
std::string CodeName(char32_t code) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string name = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        name += kHex[(code >> shift) & 0xF];
    }
    return name;
}

// After the first of `count` such characters on a line: how many there are.
std::string Others(std::size_t count) {
    return count > 1 ? " (takových znaků je na řádku " + std::to_string(count) + ")" : "";
}

// The word of a line around byte `pos`, to show the teacher which text is meant.
std::string_view WordAround(std::string_view line, std::size_t pos) {
    std::size_t start = line.find_last_of(" \t=", pos);
    start = start == std::string_view::npos ? 0 : start + 1;
    const std::size_t end = std::min(line.find_first_of(" \t", pos), line.size());
    return line.substr(start, end - start);
}

// ---------------------------------------------------------------------------
// Sections and keys

// A key meant as a run key but numbered as the reader never reads it: "I0", "D07".
bool IsMisnumberedRunKey(const IniText& text, std::string_view key) {
    if (key.size() < 2 ||
        !(text.NamesEqual(key.substr(0, 1), "I") || text.NamesEqual(key.substr(0, 1), "D"))) {
        return false;
    }
    const std::string_view digits = key.substr(1);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The atomic number that a section name stands for, or 0.
int ElementOfSection(std::string_view name) {
    if (name.empty() || name.size() > 3 || name.front() == '0' ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    int number = 0;
    std::from_chars(name.data(), name.data() + name.size(), number);
    return number <= kElementCount ? number : 0;
}

// The first item of each name, among items that may be many: an open-addressing
// table over the names' folded forms, so that each item costs about the same
// however many there are. Names in the file's encoding.
template <typename T>
class FirstOfName {
public:
    explicit FirstOfName(const IniText& text) : text_(text) {}

    // Makes room for `count` names; call before the first Add.
    void Reserve(std::size_t count) {
        items_.reserve(count);
        slots_.assign(std::bit_ceil(2 * count + 2), 0);
    }

    // The item added earlier under the same name; null when there is none, and
    // `item` is then the first of its name.
    T* Add(std::string_view name, T* item) {
        const std::size_t hash = Hash(name);
        std::size_t& slot = slots_[Probe(name, hash)];
        if (slot != 0) {
            return items_[slot - 1].item;
        }
        items_.push_back({hash, name, item});
        slot = items_.size();
        return nullptr;
    }

    // The first item of the name, or null.
    T* Find(std::string_view name) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::size_t slot = slots_[Probe(name, Hash(name))];
        return slot == 0 ? nullptr : items_[slot - 1].item;
    }

private:
    struct Item {
        std::size_t hash;
        std::string_view name;
        T* item;
    };

    std::size_t Hash(std::string_view name) const {
        return std::hash<std::string>{}(text_.FoldedName(name));
    }

    // The slot of the name: its own, or the free one where it would go.
    std::size_t Probe(std::string_view name, std::size_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        for (; slots_[at] != 0; at = (at + 1) & mask) {
            const Item& item = items_[slots_[at] - 1];
            if (item.hash == hash && text_.NamesEqual(item.name, name)) {
                break;
            }
        }
        return at;
    }

    const IniText& text_;
    std::vector<Item> items_;
    std::vector<std::size_t> slots_;  // 1 + index into items_; 0 for a free slot
};

struct Entry {
    std::string_view key;            // as in the file
    std::string_view value;          // trimmed and unquoted, as the reader takes it
    std::size_t line = 0;            // of the file, from 1
    const Entry* earlier = nullptr;  // an earlier key of the section with the same name
};

struct Section {
    std::string_view rawName;          // in the file's encoding
    std::string name;                  // UTF-8
    std::string_view body;             // the lines after the header, up to the next one
    std::size_t line = 0;              // of the header
    const Section* earlier = nullptr;  // an earlier section with the same name
    std::vector<Entry> entries;
    int element = 0;     // an element section "1" to "110"
    bool table = false;  // the table section "T"
    bool group = false;  // named by the "S" of some element

    bool IsRead() const { return earlier == nullptr && (element != 0 || table || group); }
};

// The run keys of one prefix in a section, by number; repeated keys left out, as
// the reader takes the first.
std::map<std::size_t, const Entry*> RunEntries(const IniText& text, const Section& section,
                                               std::string_view prefix) {
    std::map<std::size_t, const Entry*> run;
    for (const Entry& entry : section.entries) {
        if (entry.earlier == nullptr) {
            if (const std::size_t number = RunKeyNumber(text, entry.key, prefix); number != 0) {
                run.emplace(number, &entry);
            }
        }
    }
    return run;
}

// Why a text is no data file at all (NotADataFile), or nothing.
std::optional<std::string> NoDataFileReason(const IniText& text) {
    const std::string_view held = text.Text();
    if (std::all_of(held.begin(), held.end(),
                    [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; })) {
        return "soubor je prázdný";
    }
    // Text has a control character here and there; a program, a picture or an
    // archive has one in about every tenth byte, and hundreds of them.
    const auto controls =
        static_cast<std::size_t>(std::count_if(held.begin(), held.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
        }));
    if (controls >= 64 && 32 * controls > held.size()) {
        return "není to text, ale nejspíš program, obrázek nebo archiv (řídicích bajtů, jaké text "
               "nemá, je v něm " +
               std::to_string(controls) + ")";
    }
    IniLines lines = text.Lines();
    for (IniLine line; lines.Next(line);) {
        if (line.kind == IniLine::Kind::kSection) {
            return std::nullopt;
        }
    }
    return "není v něm žádná sekce [...], z níž by program něco přečetl; místo všech názvů by "
           "ukázal „??“";
}

class Checker {
public:
    // `text` is IniText(bytes).
    Checker(std::string_view bytes, IniText text)
        : utf16WithoutMark_(Utf16WithoutMark(bytes).has_value()),
          raw_(text.FileEncoding() == IniText::Encoding::kMixed ? RawLinesOf(bytes) : ""),
          utf8Mark_(bytes.starts_with(kUtf8Bom)),
          text_(std::move(text)) {}

    std::vector<Finding> Run() {
        if (utf16WithoutMark_) {
            Add("", "", 0,
                "soubor je uložený v UTF-16 bez úvodní značky (BOM), takový program nepřečte: "
                "každý druhý bajt je nula a program v souboru nenajde nic");
            repairable_ = true;
            return std::move(findings_);
        }
        CheckLines();
        CollectSections();
        for (const Section& section : sections_) {
            CheckSection(section);
        }
        CheckMissingSections();
        return std::move(findings_);
    }

    // Whether RepairedText makes right what the findings say the program misreads.
    bool Repairable() const { return repairable_; }

private:
    // The bytes of a file of both encodings as they are, for the lines that the
    // reader converts from Windows-1250.
    static std::string RawLinesOf(std::string_view bytes) {
        return std::string(bytes.starts_with(kUtf8Bom) ? bytes.substr(kUtf8Bom.size()) : bytes);
    }

    void Add(std::string section, std::string key, std::size_t line, std::string message) {
        findings_.push_back({std::move(section), std::move(key), line, std::move(message)});
    }

    std::string Decode(std::string_view raw) const { return text_.Decode(raw); }

    // --- The file line by line

    // In a file of both encodings, the lines of the one that fewer lines are in (of
    // Windows-1250 where the file has the mark of UTF-8), with the words for them.
    struct Minority {
        const std::vector<std::size_t>* lines = nullptr;
        bool inUtf8 = false;  // the minority's lines are in UTF-8, the others in Windows-1250
    };
    Minority MinorityLines() const {
        const auto& utf8 = text_.LinesInUtf8();
        const auto& windows1250 = text_.LinesInWindows1250();
        if (text_.FileEncoding() != IniText::Encoding::kMixed) {
            return {};
        }
        if (utf8Mark_ || utf8.size() >= windows1250.size()) {
            return {&windows1250, false};
        }
        return {&utf8, true};
    }

    // Lines the reader skips, keys before the first section, text in the other
    // encoding, and characters that would show wrong.
    void CheckLines() {
        std::string section;
        bool inSection = false;
        IniLines lines = text_.Lines();
        // The lines as they are in the file, where any is in Windows-1250.
        IniLines rawLines(text_.FileEncoding() == IniText::Encoding::kMixed ? std::string_view(raw_)
                                                                            : text_.Text());
        const bool allWindows1250 = text_.FileEncoding() == IniText::Encoding::kWindows1250;
        const auto& windows1250 = text_.LinesInWindows1250();
        auto next1250 = windows1250.begin();
        const Minority minority = MinorityLines();
        auto nextMinority = minority.lines ? minority.lines->begin() : windows1250.end();
        const auto minorityEnd = minority.lines ? minority.lines->end() : windows1250.end();
        for (IniLine line, raw; lines.Next(line);) {
            rawLines.Next(raw);
            // Whether the line is the next one of a list of line numbers.
            const auto listed = [&line](auto& next, auto end) {
                const bool is = next != end && *next == line.number;
                next += is ? 1 : 0;
                return is;
            };
            const bool in1250 = allWindows1250 || listed(next1250, windows1250.end());
            const bool inMinority = listed(nextMinority, minorityEnd);
            std::string key;
            switch (line.kind) {
                case IniLine::Kind::kSection:
                    section = Decode(line.name);
                    inSection = true;
                    break;
                case IniLine::Kind::kEntry:
                    key = Decode(line.name);
                    if (!inSection) {
                        Add("", key, line.number,
                            "klíč stojí před první sekcí [...], program ho nikdy nepřečte");
                    }
                    break;
                case IniLine::Kind::kOpenBracket:
                    Add(section, "", line.number,
                        std::string("řádku chybí „]“, takže sekci neotevře: program ho přeskočí "
                                    "a klíče pod ním ") +
                            (section.empty() ? "nepřečte" : "přičte k předchozí sekci"));
                    break;
                case IniLine::Kind::kNoEquals:
                    Add(section, "", line.number,
                        "řádek není ani „klíč=hodnota“, ani „[sekce]“, ani poznámka (;), program "
                        "ho přeskočí; je-li to pokračování předchozího řádku, připojte ho k "
                        "němu – každá hodnota musí být na jednom řádku");
                    break;
                case IniLine::Kind::kBlank:
                case IniLine::Kind::kComment:
                    break;
            }
            if (line.kind == IniLine::Kind::kComment) {
                continue;  // whatever a comment holds, the program never shows it
            }
            CheckNul(section, key, line);
            if (line.kind == IniLine::Kind::kBlank) {
                continue;
            }
            const bool pastedWord = in1250 && CheckBytes(section, key, line.number, raw.text);
            if (!in1250) {
                CheckUtf8Characters(section, key, line);
            }
            if (inMinority && !pastedWord) {
                ReportOtherEncoding(section, key, line, minority.inUtf8);
            }
        }
    }

    // A NUL byte: the reader ends the line there.
    void CheckNul(const std::string& section, const std::string& key, const IniLine& line) {
        if (line.whole.size() == line.text.size()) {
            return;
        }
        const std::string kept = Decode(line.text);
        Add(section, key, line.number,
            "na řádku je nulový bajt (znak NUL) na " + std::to_string(CountCharacters(kept) + 1) +
                ". místě; program řádek u něj utne a přečte z něj jen " + Quoted(kept) +
                (line.kind == IniLine::Kind::kBlank ? " (tedy nic)" : ""));
    }

    // Characters that are no text, in a line read as UTF-8: control characters and
    // halves of UTF-16 characters. The first of each is named, with the count.
    void CheckUtf8Characters(const std::string& section, const std::string& key,
                             const IniLine& line) {
        std::size_t position = 0;
        std::size_t controls = 0;
        std::size_t surrogates = 0;
        std::string firstControl;
        std::size_t firstControlAt = 0;
        std::size_t firstSurrogateAt = 0;
        char32_t firstSurrogate = 0;
        const std::string_view text = line.text;
        for (std::size_t pos = 0; pos < text.size();) {
            ++position;
            if (const auto byte = static_cast<unsigned char>(text[pos]);
                byte >= 0x20 && byte < 0x7F) {
                ++pos;
                continue;
            }
            if (IsEncodedSurrogate(text, pos)) {
                if (surrogates++ == 0) {
                    firstSurrogate = (static_cast<char32_t>(text[pos] & 0x0F) << 12) |
                                     (static_cast<char32_t>(text[pos + 1] & 0x3F) << 6) |
                                     static_cast<char32_t>(text[pos + 2] & 0x3F);
                    firstSurrogateAt = position;
                }
                pos += 3;
                continue;
            }
            const auto code = Utf8At(text, pos);
            if (!code) {
                ++pos;  // cannot be: the line is valid UTF-8
                continue;
            }
            if (IsControlCharacter(*code) && controls++ == 0) {
                firstControl = CodeName(*code);
                firstControlAt = position;
            }
        }
        if (controls > 0) {
            Add(section, key, line.number,
                "na řádku je řídicí znak " + firstControl + " na " +
                    std::to_string(firstControlAt) + ". místě" + Others(controls) +
                    "; program ho neukáže jako písmeno, ale jako prázdné místo nebo čtvereček");
        }
        if (surrogates > 0) {
            Add(section, key, line.number,
                "na řádku je polovina znaku z kódování UTF-16 (" + CodeName(firstSurrogate) +
                    ") na " + std::to_string(firstSurrogateAt) + ". místě" + Others(surrogates) +
                    ", zapsaná jako samostatný znak; v UTF-8 to žádný znak není a program místo "
                    "ní ukáže „\xEF\xBF\xBD“");
        }
    }

    // In a file of both encodings, a line of the encoding that fewer lines are in.
    void ReportOtherEncoding(const std::string& section, const std::string& key,
                             const IniLine& line, bool inUtf8) {
        const std::size_t letter = static_cast<std::size_t>(
            std::find_if(line.text.begin(), line.text.end(),
                         [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
            line.text.begin());
        const std::string example = letter < line.text.size()
                                        ? " (" + Quoted(Decode(WordAround(line.text, letter))) + ")"
                                        : "";
        Add(section, key, line.number,
            std::string(inUtf8 ? "řádek je v UTF-8, ostatní řádky souboru ve Windows-1250"
                               : "řádek je ve Windows-1250, ostatní řádky souboru v UTF-8") +
                " (nejspíš vložený z jiného souboru): program ho přečte správně" + example +
                ", ale editor, který otevře soubor v jednom kódování, ukáže zkomoleně buď tento "
                "řádek, nebo ostatní");
        repairable_ = true;
    }

    // In a line read as Windows-1250: text pasted in UTF-8 amid it, and bytes the code
    // page leaves undefined. True when the line holds a letter in UTF-8.
    bool CheckBytes(const std::string& section, const std::string& key, std::size_t number,
                    std::string_view line) {
        if (const auto pos = FindUtf8CzechLetter(line)) {
            const std::string_view word = WordAround(line, *pos);
            Add(section, key, number,
                "na řádku je text v UTF-8 mezi textem ve Windows-1250 (nejspíš vložený z jiného "
                "souboru): program čte řádek jako Windows-1250 a ukáže " +
                    Quoted(SanitizeUtf8(word)) + " jako " + Quoted(DecodeWindows1250(word)));
            repairable_ = true;
            return true;
        }
        std::vector<std::string> undefined;
        std::size_t controls = 0;
        std::string firstControl;
        std::size_t firstControlAt = 0;
        for (std::size_t pos = 0; pos < line.size(); ++pos) {
            const auto byte = static_cast<unsigned char>(line[pos]);
            if (byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98) {
                constexpr std::string_view kHex = "0123456789ABCDEF";
                undefined.push_back(std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xF] + " (" +
                                    std::to_string(pos + 1) + ". znak řádku)");
            } else if (byte < 0x80 && IsControlCharacter(byte) && controls++ == 0) {
                firstControl = CodeName(byte);
                firstControlAt = pos + 1;
            }
        }
        if (controls > 0) {
            Add(section, key, number,
                "na řádku je řídicí znak " + firstControl + " na " +
                    std::to_string(firstControlAt) + ". místě" + Others(controls) +
                    "; program ho neukáže jako písmeno, ale jako prázdné místo nebo čtvereček");
        }
        if (undefined.empty()) {
            return false;
        }
        std::string list;
        for (const std::string& item : undefined) {
            list += (list.empty() ? "" : ", ") + item;
        }
        Add(section, key, number,
            undefined.size() == 1
                ? "bajt " + list +
                      " není ve Windows-1250 žádný znak; program místo něj ukáže neviditelný "
                      "řídicí znak"
                : "bajty " + list +
                      " nejsou ve Windows-1250 žádné znaky; program místo nich ukáže neviditelné "
                      "řídicí znaky");
        return false;
    }

    // --- Sections as the reader sees them

    void CollectSections() {
        text_.ForEachSection([this](const IniLine& header, std::string_view body) {
            Section& section = sections_.emplace_back();
            section.rawName = header.name;
            section.name = Decode(header.name);
            section.body = body;
            section.line = header.number;
            IniLines lines(body, header.number + 1);
            for (IniLine line; lines.Next(line);) {
                if (line.kind == IniLine::Kind::kEntry) {
                    section.entries.push_back({line.name, line.value, line.number});
                }
            }
        });
        // Pointers into the vectors are taken only now that they no longer grow.
        firstSections_.Reserve(sections_.size());
        for (Section& s : sections_) {
            s.earlier = firstSections_.Add(s.rawName, &s);
            s.element = ElementOfSection(s.rawName);
            s.table = text_.NamesEqual(s.rawName, kTableSection);
            if (s.entries.size() > 1) {
                FirstOfName<Entry> firstKeys(text_);
                firstKeys.Reserve(s.entries.size());
                for (Entry& e : s.entries) {
                    e.earlier = firstKeys.Add(e.key, &e);
                }
            }
        }
        // A group section is any that the program would open for an element's "S".
        for (int element = 1; element <= kElementCount; ++element) {
            if (Section* group =
                    SectionNamed(ValueIn(SectionNamed(std::to_string(element)), "S"))) {
                group->group = true;
            }
        }
    }

    // The section that the reader opens for a name given in UTF-8, if any.
    Section* SectionNamed(const std::string& name) const {
        const auto inFile = text_.ToFileEncoding(name);
        if (!inFile) {
            return nullptr;
        }
        return firstSections_.Find(*inFile);
    }

    // What the program reads for an ASCII key of a section that it opens, "??" when
    // the key or the section (null) is missing.
    std::string ValueIn(const Section* section, std::string_view key) const {
        const auto value = section != nullptr ? text_.FindValue(section->body, key) : std::nullopt;
        return value ? text_.DecodeValue(*value) : std::string(kUnknown);
    }

    const Entry* Find(const Section& section, std::string_view key) const {
        for (const Entry& entry : section.entries) {
            if (entry.earlier == nullptr && text_.NamesEqual(entry.key, key)) {
                return &entry;
            }
        }
        return nullptr;
    }

    void CheckSection(const Section& section) {
        if (section.earlier != nullptr) {
            Add(section.name, "", section.line,
                "sekce je v souboru podruhé (poprvé na řádku " +
                    std::to_string(section.earlier->line) + "); program čte jen první, tuto nikdy");
            return;
        }
        if (!section.IsRead()) {
            const bool digits = !section.rawName.empty() &&
                                std::all_of(section.rawName.begin(), section.rawName.end(),
                                            [](char c) { return c >= '0' && c <= '9'; });
            Add(section.name, "", section.line,
                digits ? "takovou sekci program nečte: prvky jsou jen 1 až 110, psané bez nul na "
                         "začátku"
                       : "sekci nejmenuje žádný prvek v klíči S, program ji nikdy nečte");
            return;
        }
        CheckKeys(section);
        if (section.element != 0) {
            CheckElement(section);
        }
        if (section.group) {
            CheckGroup(section);
        }
        const bool hasLines = CheckRun(section, "I");
        CheckRun(section, "D");
        if (!hasLines) {
            Add(section.name, "", section.line,
                "sekce nemá žádný řádek I1, I2, …: zpráva bude bez základních údajů");
        }
        CheckMessageLength(section);
    }

    void CheckKeys(const Section& section) {
        for (const Entry& entry : section.entries) {
            const std::string key = Decode(entry.key);
            if (entry.earlier != nullptr) {
                Add(section.name, key, entry.line,
                    "klíč je v sekci podruhé (poprvé na řádku " +
                        std::to_string(entry.earlier->line) + "); program čte jen první výskyt");
                continue;
            }
            const bool named =
                (section.element != 0 &&
                 (text_.NamesEqual(entry.key, "Z") || text_.NamesEqual(entry.key, "S"))) ||
                ((section.element != 0 || section.group) && text_.NamesEqual(entry.key, "N"));
            if (named || RunKeyNumber(text_, entry.key, "I") != 0 ||
                RunKeyNumber(text_, entry.key, "D") != 0) {
                continue;
            }
            std::string message;
            if (IsMisnumberedRunKey(text_, entry.key)) {
                message = "řádky se číslují od 1 a bez nul na začátku, tento klíč program nečte";
            } else if (section.element != 0) {
                message =
                    "tento klíč program v sekci prvku nečte (čte jen N, Z, S, I1, I2, … a "
                    "D1, D2, …)";
            } else if (section.group) {
                message =
                    "tento klíč program v sekci skupiny nečte (čte jen N, I1, I2, … a "
                    "D1, D2, …)";
            } else {
                message = "tento klíč program v sekci T nečte (čte jen I1, I2, … a D1, D2, …)";
                if (text_.NamesEqual(entry.key, "N")) {
                    message += "; titulek zprávy o tabulce je vždy " + Quoted(kTableTitle);
                }
            }
            Add(section.name, key, entry.line, message);
        }
    }

    // Reports a value longer than the reader returns.
    // The reader counts bytes of Windows-1250 and UTF-8 and units of UTF-16.
    void CheckValueLength(const Section& section, const Entry& entry) {
        std::size_t length = entry.value.size();
        std::string unit = " bajtů";
        if (text_.FileEncoding() == IniText::Encoding::kUtf16) {
            length = 0;
            for (std::size_t pos = 0; pos < entry.value.size();) {
                const auto code = NextUtf8CodePoint(entry.value, pos);
                length += code && *code >= 0x10000 ? 2 : 1;
            }
            unit = " znaků";
        } else if (text_.FileEncoding() == IniText::Encoding::kUtf8) {
            unit = " bajtů (v UTF-8 zabírá písmeno s diakritikou 2 bajty)";
        }
        if (length > kMaxValueLength) {
            Add(section.name, Decode(entry.key), entry.line,
                "hodnota má " + std::to_string(length) + unit +
                    ", program z ní přečte jen prvních " + std::to_string(kMaxValueLength) + " (" +
                    std::to_string(length - kMaxValueLength) + " se ztratí)");
        }
    }

    // Reports N, Z or S missing or empty; true when it has a value.
    bool CheckNamed(const Section& section, std::string_view key, const std::string& missing,
                    const std::string& empty) {
        const Entry* entry = Find(section, key);
        if (entry == nullptr) {
            Add(section.name, std::string(key), section.line, missing);
            return false;
        }
        CheckValueLength(section, *entry);
        if (entry->value.empty()) {
            Add(section.name, Decode(entry->key), entry->line, empty);
            return false;
        }
        return true;
    }

    void CheckElement(const Section& section) {
        const std::string shown = section.element <= kHighestAskedElement
                                      ? "otázka i titulek zprávy ukážou"
                                      : "titulek zprávy ukáže";
        const bool hasName =
            CheckNamed(section, "N", "chybí název prvku (N): " + shown + " místo něj „??“",
                       "název prvku (N) je prázdný");
        const bool hasSymbol =
            CheckNamed(section, "Z", "chybí značka prvku (Z): titulek zprávy začne „??“",
                       "značka prvku (Z) je prázdná");
        const std::string noGroup =
            ": zpráva na kartách Pokročilý a Expert bude mít titulek „??“ a žádný text";
        if (CheckNamed(section, "S", "chybí skupina prvku (S)" + noGroup,
                       "skupina prvku (S) je prázdná" + noGroup)) {
            const std::string group = ValueIn(&section, "S");
            if (SectionNamed(group) == nullptr) {
                const Entry* entry = Find(section, "S");
                Add(section.name, Decode(entry->key), entry->line,
                    "sekce [" + group + "] v souboru není" + noGroup);
            }
        }
        if (hasName || hasSymbol) {
            const std::string title = ValueIn(&section, "Z") + " - " + ValueIn(&section, "N");
            const std::size_t length = CountCharacters(title);
            if (length > kMaxTitleLength) {
                const Entry* entry = Find(section, hasName ? "N" : "Z");
                Add(section.name, "Z, N", entry->line,
                    "titulek zprávy „Z - N“ má " + Characters(length) + ", ukáže se jen prvních " +
                        std::to_string(kMaxTitleLength) + " (" +
                        std::to_string(length - kMaxTitleLength) + " se ztratí)");
            }
        }
    }

    void CheckGroup(const Section& section) {
        // In a section that is an element's as well, "N" has been looked at already.
        if (section.element == 0 &&
            !CheckNamed(section, "N",
                        "chybí název skupiny (N): zpráva na kartách Pokročilý a Expert bude mít "
                        "titulek „??“",
                        "název skupiny (N) je prázdný: zpráva na kartách Pokročilý a Expert "
                        "bude bez titulku")) {
            return;
        }
        const Entry* entry = Find(section, "N");
        if (entry == nullptr) {
            return;
        }
        const std::size_t length = CountCharacters(ValueIn(&section, "N"));
        if (length > kMaxTitleLength) {
            Add(section.name, Decode(entry->key), entry->line,
                "název skupiny má " + Characters(length) +
                    ", v titulku zprávy se ukáže jen prvních " + std::to_string(kMaxTitleLength) +
                    " (" + std::to_string(length - kMaxTitleLength) + " se ztratí)");
        }
    }

    // The run of one prefix: where it ends too early and which of its lines are too
    // long. True when the section has any key of the run at all.
    bool CheckRun(const Section& section, const std::string& prefix) {
        const std::map<std::size_t, const Entry*> run = RunEntries(text_, section, prefix);
        const std::size_t read = RunOf(text_, section.body, prefix).size();
        for (std::size_t n = 1; n <= read; ++n) {
            const auto found = run.find(n);
            if (found == run.end()) {
                continue;  // cannot be: the reader found it
            }
            const Entry& entry = *found->second;
            const std::size_t length = CountCharacters(Decode(entry.value));
            if (length > kMaxLineLength) {
                Add(section.name, Decode(entry.key), entry.line,
                    "řádek má " + Characters(length) + ", ve zprávě se ukáže jen prvních " +
                        std::to_string(kMaxLineLength) + " (" +
                        std::to_string(length - kMaxLineLength) + " se ztratí)");
            }
        }
        const auto stop = run.find(read + 1);
        const auto after = run.upper_bound(read + 1);
        const std::size_t lost = static_cast<std::size_t>(std::distance(after, run.end()));
        std::string lostKeys;
        if (lost > 0) {
            lostKeys = Decode(after->second->key) +
                       (lost > 1 ? " a " + Lines(lost - 1) + " za ním" : std::string());
        }
        const std::string never = lost > 1 ? " se nikdy neukážou" : " se nikdy neukáže";
        if (stop != run.end()) {
            // The reader ended the run here, so this value starts with '*'.
            const Entry& entry = *stop->second;
            const std::string key = Decode(entry.key);
            if (entry.value == "*" && lost > 0) {
                Add(section.name, key, entry.line,
                    "hodnota „*“ ukončí řadu " + prefix + ", takže " + lostKeys + never);
            } else if (lost > 0) {
                Add(section.name, key, entry.line,
                    "řádek začíná „*“, a tím řadu " + prefix + " ukončí: nikdy se neukáže on ani " +
                        lostKeys);
            } else if (entry.value != "*") {
                Add(section.name, key, entry.line,
                    "řádek začíná „*“, a tím řadu " + prefix +
                        " ukončí: sám se ve zprávě nikdy neukáže");
            }
        } else if (lost > 0) {
            const Entry& entry = *after->second;
            Add(section.name, Decode(entry.key), entry.line,
                "chybí " + prefix + std::to_string(read + 1) + ", a tím řada " + prefix + " končí" +
                    (read == 0 ? std::string(" hned na začátku")
                               : " u " + prefix + std::to_string(read)) +
                    ": tento řádek se nikdy neukáže" +
                    (lost > 1 ? " (ani " + Lines(lost - 1) + " za ním)" : std::string()));
        }
        return !run.empty();
    }

    // The message as the program assembles it, before it is cut to its limit: each
    // line up to its own limit, one CR between every two lines.
    void CheckMessageLength(const Section& section) {
        struct Part {
            std::string prefix;
            std::size_t number;
            std::size_t length;  // with the CR before it
        };
        std::vector<Part> parts;
        std::size_t basic = 0;
        for (const std::string& prefix : {std::string("I"), std::string("D")}) {
            const std::vector<std::string_view> lines = RunOf(text_, section.body, prefix);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::size_t separator = parts.empty() && prefix == "I" ? 0 : 1;
                const std::size_t length = CountCharacters(text_.DecodeValue(lines[i]));
                parts.push_back({prefix, i + 1, separator + std::min(length, kMaxLineLength)});
            }
            if (prefix == "I") {
                for (const Part& part : parts) {
                    basic += part.length;
                }
            }
        }
        std::size_t detailed = 0;
        for (const Part& part : parts) {
            detailed += part.length;
        }
        if (detailed <= kMaxBodyLength) {
            return;
        }
        // The first line that does not fit whole.
        std::size_t length = 0;
        auto cut = parts.begin();
        for (; cut != parts.end() && length + cut->length <= kMaxBodyLength; ++cut) {
            length += cut->length;
        }
        const Entry* entry = RunEntries(text_, section, cut->prefix).at(cut->number);
        const std::string limit = std::to_string(kMaxBodyLength);
        Add(section.name, Decode(entry->key), entry->line,
            basic > kMaxBodyLength
                ? "už základní zpráva (řádky I) má " + Characters(basic) +
                      ", ukáže se jen prvních " + limit + " (" +
                      std::to_string(basic - kMaxBodyLength) + " se ztratí, v podrobné zprávě " +
                      std::to_string(detailed - kMaxBodyLength) + "): konec chybí od tohoto řádku"
                : "podrobná zpráva (řádky I a D) má " + Characters(detailed) +
                      ", ukáže se jen prvních " + limit + " (" +
                      std::to_string(detailed - kMaxBodyLength) +
                      " se ztratí): konec chybí od tohoto řádku");
    }

    void CheckMissingSections() {
        const auto has = [this](const std::string& name) { return SectionNamed(name) != nullptr; };
        for (int element = 1; element <= kElementCount; ++element) {
            const std::string name = std::to_string(element);
            if (!has(name)) {
                Add(name, "", 0,
                    "chybí sekce prvku: místo názvu i značky ukáže program „??“ a zprávy o "
                    "prvku a jeho skupině budou prázdné");
            }
        }
        if (!has(std::string(kTableSection))) {
            Add(std::string(kTableSection), "", 0,
                "chybí sekce tabulky: zpráva na kartě Superman bude prázdná");
        }
    }

    const bool utf16WithoutMark_;
    const std::string raw_;
    const bool utf8Mark_ = false;
    const IniText text_;
    bool repairable_ = false;
    std::vector<Section> sections_;
    FirstOfName<Section> firstSections_{text_};
    std::vector<Finding> findings_;
};

}  // namespace

std::optional<std::string> NotADataFile(std::string_view bytes) {
    if (Utf16WithoutMark(bytes)) {
        return std::nullopt;  // text, which the checks report as such
    }
    return NoDataFileReason(IniText(std::string(bytes)));
}

CheckResult CheckDataFileBytes(std::string bytes) {
    IniText text(bytes);
    if (!Utf16WithoutMark(bytes)) {
        if (auto reason = NoDataFileReason(text)) {
            return {true, std::move(reason), {}, false};
        }
    }
    Checker checker(bytes, std::move(text));
    CheckResult result{true, std::nullopt, checker.Run(), false};
    result.repairable = checker.Repairable();
    return result;
}

std::optional<std::string> RepairedText(std::string_view bytes) {
    if (const auto bigEndian = Utf16WithoutMark(bytes)) {
        const IniText text((*bigEndian ? "\xFE\xFF" : "\xFF\xFE") + std::string(bytes));
        return std::string(kUtf8Bom) + std::string(text.Text());
    }
    if (!CheckDataFileBytes(std::string(bytes)).repairable) {
        return std::nullopt;
    }
    // Mended from the bytes as they are: a line that the reader takes whole as
    // Windows-1250 may hold a word in UTF-8, which stays.
    return std::string(kUtf8Bom) +
           Mended(bytes.starts_with(kUtf8Bom) ? bytes.substr(kUtf8Bom.size()) : bytes);
}

std::string FormatFinding(const Finding& finding) {
    std::string where;
    if (!finding.section.empty()) {
        where = "[" + finding.section + "]";
    }
    if (!finding.key.empty()) {
        where += (where.empty() ? "" : " ") + finding.key;
    }
    if (finding.line != 0) {
        where += where.empty() ? "Řádek " + std::to_string(finding.line)
                               : " (řádek " + std::to_string(finding.line) + ")";
    }
    return (where.empty() ? "Soubor" : where) + ": " + finding.message;
}

std::string SummaryLine(std::size_t findingCount) {
    if (findingCount == 0) {
        return "Soubor je v pořádku.";
    }
    const std::string count = std::to_string(findingCount);
    if (findingCount == 1) {
        return "Nalezen 1 problém.";
    }
    if (findingCount <= 4) {
        return "Nalezeny " + count + " problémy.";
    }
    return "Nalezeno " + count + " problémů.";
}

}  // namespace peri::checker
