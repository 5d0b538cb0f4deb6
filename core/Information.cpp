#include "core/Information.h"

namespace peri {

std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t seen = 0; pos < utf8.size(); ++pos) {
        const bool startsCharacter = (static_cast<unsigned char>(utf8[pos]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == count) {
            break;
        }
    }
    return utf8.substr(0, pos);
}

std::string AssembleBody(const DataFileReader& reader, const std::string& section, bool detailed) {
    std::string body;
    bool first = true;
    for (const std::string& line : reader.ReadLines(section, "I")) {
        if (!first) {
            body += kLineSeparator;
        }
        first = false;
        body += FirstCharacters(line, kMaxLineLength);
    }
    if (detailed) {
        for (const std::string& line : reader.ReadLines(section, "D")) {
            body += kLineSeparator;
            body += FirstCharacters(line, kMaxLineLength);
        }
    }
    // A body over the limit is cut; a separator left at the very end goes too, so
    // that the message never ends on an empty line.
    std::string cut(FirstCharacters(body, kMaxBodyLength));
    if (cut.size() < body.size() && cut.ends_with(kLineSeparator)) {
        cut.pop_back();
    }
    return cut;
}

InformationMessage AssembleInformation(const DataFileReader& reader, int element, int level,
                                       bool detailed) {
    const std::string unknown = "??";
    if (level >= 5) {
        return {std::string(kTableTitle),
                AssembleBody(reader, std::string(kTableSection), detailed)};
    }
    const std::string section = std::to_string(element);
    if (level >= 3) {
        const std::string group = reader.ReadValue(section, "S", unknown);
        const std::string name = reader.ReadValue(group, "N", unknown);
        return {std::string(FirstCharacters(name, kMaxTitleLength)),
                AssembleBody(reader, group, detailed)};
    }
    const std::string title =
        reader.ReadValue(section, "Z", unknown) + " - " + reader.ReadValue(section, "N", unknown);
    return {std::string(FirstCharacters(title, kMaxTitleLength)),
            AssembleBody(reader, section, detailed)};
}

}  // namespace peri
