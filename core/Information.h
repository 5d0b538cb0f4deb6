// The information message of a press with a button other than the left one: on the
// element at levels 1 and 2, on its group at levels 3 and 4, on the whole table at
// level 5, brief or detailed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/DataFile.h"

namespace peri {

inline constexpr std::size_t kMaxTitleLength = 255;  // characters
inline constexpr std::size_t kMaxLineLength = 255;   // characters
inline constexpr std::size_t kMaxBodyLength = 1023;  // characters
inline constexpr char kLineSeparator = '\r';

inline constexpr std::string_view kTableTitle = "Periodická tabulka prvků";
inline constexpr std::string_view kTableSection = "T";

struct InformationMessage {
    std::string title;
    std::string body;  // lines separated by a single CR, none at the end
    friend bool operator==(const InformationMessage&, const InformationMessage&) = default;
};

// Title and body of the message for a press on `element` at `level`, read through
// `reader`. The element section is not read at level 5.
InformationMessage AssembleInformation(const DataFileReader& reader, int element, int level,
                                       bool detailed);

// The body assembled from a section: its I-lines and, when detailed, its D-lines,
// each D-line after a CR (so a body without I-lines starts with one).
std::string AssembleBody(const DataFileReader& reader, const std::string& section, bool detailed);

// The first `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace peri
