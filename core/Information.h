// The information message of a press with a button other than the left one: on the
// element at levels 1 and 2, on its group at levels 3 and 4, on the whole table at
// level 5, brief or detailed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataFile.h"

namespace peri {

inline constexpr std::size_t kMaxTitleLength = 255;  // characters
inline constexpr std::size_t kMaxLineLength = 255;   // characters
// Characters of the whole body, counting one between each two lines.
inline constexpr std::size_t kMaxBodyLength = 1023;

inline constexpr std::string_view kTableTitle = "Periodická tabulka prvků";
inline constexpr std::string_view kTableSection = "T";

struct InformationMessage {
    std::string title;
    std::vector<std::string> lines;  // shown one under another; a line may be empty
    friend bool operator==(const InformationMessage&, const InformationMessage&) = default;
};

// Title and lines of the message for a press on `element` at `level`, read through
// `reader`. The element section is not read at level 5.
InformationMessage AssembleInformation(const DataFileReader& reader, int element, int level,
                                       bool detailed);

// The lines of a section: its I-lines and, when detailed, its D-lines after them
// (after an empty first line where the section has no I-lines), each cut at
// kMaxLineLength, the whole cut at kMaxBodyLength.
std::vector<std::string> AssembleLines(const DataFileReader& reader, const std::string& section,
                                       bool detailed);

// The lines as one text, `separator` between each two.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator);

// The first `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace peri
