/*
 * Builds an information message's title and body lines from data-file sections, measuring every
 * limit in UTF-8 characters. AssembleInformation picks the section by level, and AssembleLines
 * gathers its runs and trims them. FirstCharacters and CharacterCount both count non-continuation
 * bytes, so a cut and its count agree.
 */
#include "core/Information.h"

namespace peri {

std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t pos = 0;
    // Stops at the lead byte of character count+1: for count 2, "aéb" stops at 'b' and returns
    // "aé"; count 0 returns empty.
    for (std::size_t seen = 0; pos < utf8.size(); ++pos) {
        const bool startsCharacter = (static_cast<unsigned char>(utf8[pos]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == count) {
            break;
        }
    }
    return utf8.substr(0, pos);
}

namespace {

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

}  // namespace

std::vector<std::string> AssembleLines(const DataFileReader& reader, const std::string& section,
                                       bool detailed) {
    std::vector<std::string> all = reader.ReadLines(section, "I");
    if (detailed) {
        std::vector<std::string> more = reader.ReadLines(section, "D");
        if (all.empty() && !more.empty()) {
            all.emplace_back();  // the detail starts on the second line, as after I-lines
        }
        all.insert(all.end(), more.begin(), more.end());
    }
    // The body is cut after kMaxBodyLength characters, a line break counting one; a
    // break left at the very end of a cut body goes too, so that the message never
    // ends on an empty line it did not have.
    std::vector<std::string> lines;
    std::size_t left = kMaxBodyLength;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string_view line = FirstCharacters(all[i], kMaxLineLength);
        if (i > 0) {
            if (left == 0) {
                break;
            }
            --left;
            // An empty last line that exactly uses up the final break is kept: a 1022-character
            // line then "" yields both, totalling 1023, while a following "x" is dropped instead.
            const bool nothingFollows = line.empty() && i + 1 == all.size();
            if (left == 0 && !nothingFollows) {
                break;
            }
        }
        const std::string_view cut = FirstCharacters(line, left);
        left -= CharacterCount(cut);
        lines.emplace_back(cut);
    }
    return lines;
}

// An empty list gives an empty text; a single line gets no separator.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += lines[i];
    }
    return text;
}

InformationMessage AssembleInformation(const DataFileReader& reader, int element, int level,
                                       bool detailed) {
    const std::string unknown = "??";
    if (level >= 5) {
        return {std::string(kTableTitle),
                AssembleLines(reader, std::string(kTableSection), detailed)};
    }
    const std::string section = std::to_string(element);
    if (level >= 3) {
        const std::string group = reader.ReadValue(section, "S", unknown);
        const std::string name = reader.ReadValue(group, "N", unknown);
        return {std::string(FirstCharacters(name, kMaxTitleLength)),
                AssembleLines(reader, group, detailed)};
    }
    // Any level below 3, zero and negatives included, titles the element as its Z and N joined by
    // " - ", cut to kMaxTitleLength characters.
    const std::string title =
        reader.ReadValue(section, "Z", unknown) + " - " + reader.ReadValue(section, "N", unknown);
    return {std::string(FirstCharacters(title, kMaxTitleLength)),
            AssembleLines(reader, section, detailed)};
}

}  // namespace peri
