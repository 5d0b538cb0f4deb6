/*
 * Lists every information message of a data file, each assembled twice by AssembleInformation:
 * brief and detailed. WriteAllMessages walks elements 1 to kElementCount at level 1. It then takes
 * the groups that Groups builds from each element's "S" value at level 3, and last the table once
 * at level 5. Groups collects elements by name in first-seen order and merges names that the
 * reader's IniText holds equal. WriteMessage writes a header, the brief title and both bodies,
 * passing every text through Printable.
 */
#include "tools/checker/MessageList.h"

#include <string>
#include <vector>

#include "core/Information.h"
#include "core/TableGrid.h"
#include "tools/checker/Printable.h"

namespace peri::checker {
namespace {

constexpr int kElementLevel = 1;
constexpr int kGroupLevel = 3;
constexpr int kTableLevel = 5;

void WriteBody(std::ostream& out, const std::string& caption,
               const std::vector<std::string>& lines) {
    // An empty body gets a marked placeholder line, so a missing text never leaves one heading
    // directly under another.
    out << "-- " << caption << " --\n";
    if (lines.empty()) {
        out << "(bez textu)\n";
        return;
    }
    for (const std::string& line : lines) {
        out << Printable(line) << '\n';
    }
}

// One press as the program answers it, with the brief and the detailed message.
void WriteMessage(std::ostream& out, const std::string& header, const DataFileReader& reader,
                  int element, int level) {
    // Both messages come from the same element and level; only the brief one's title is printed.
    const InformationMessage brief = AssembleInformation(reader, element, level, false);
    const InformationMessage detailed = AssembleInformation(reader, element, level, true);
    out << "\n==== " << Printable(header) << " ====\n";
    out << "Titulek: " << Printable(brief.title) << '\n';
    WriteBody(out, "Zevrubná", brief.lines);
    WriteBody(out, "Podrobná", detailed.lines);
}

struct Group {
    std::string name;           // as the elements' "S" gives it
    std::vector<int> elements;  // that name it, ascending
};

// The groups in the order in which the elements first name them; two names that the
// reader takes for the same section are one group.
std::vector<Group> Groups(const DataFileReader& reader) {
    const IniText& text = reader.Text();
    std::vector<Group> groups;
    for (int element = 1; element <= kElementCount; ++element) {
        const std::string name = reader.ReadValue(std::to_string(element), "S", "??");
        const auto inFile = text.ToFileEncoding(name);
        Group* found = nullptr;
        for (Group& group : groups) {
            const auto other = text.ToFileEncoding(group.name);
            // When both names convert to the file's encoding, the reader's own NamesEqual decides;
            // if either conversion fails, only byte-for-byte equal names match.
            if (inFile && other ? text.NamesEqual(*inFile, *other) : name == group.name) {
                found = &group;
                break;
            }
        }
        if (found == nullptr) {
            // The pointer into the vector is used before the next emplace_back can move the
            // groups, since found is reset each round.
            found = &groups.emplace_back(Group{name, {}});
        }
        // Elements arrive in ascending order because the outer loop ascends.
        found->elements.push_back(element);
    }
    return groups;
}

}  // namespace

void WriteAllMessages(const DataFileReader& reader, std::ostream& out) {
    for (int element = 1; element <= kElementCount; ++element) {
        WriteMessage(out, "Prvek " + std::to_string(element) + " (karty Analfabet a Začátečník)",
                     reader, element, kElementLevel);
    }
    for (const Group& group : Groups(reader)) {
        std::string elements;
        for (const int element : group.elements) {
            // Joins the numbers with ", ": elements {3, 11, 19} give "3, 11, 19".
            elements += (elements.empty() ? "" : ", ") + std::to_string(element);
        }
        WriteMessage(out,
                     "Skupina „" + group.name + "“ (karty Pokročilý a Expert; " +
                         (group.elements.size() == 1 ? "prvek " : "prvky ") + elements + ")",
                     reader, group.elements.front(), kGroupLevel);
    }
    WriteMessage(out, "Tabulka (karta Superman)", reader, 1, kTableLevel);
}

}  // namespace peri::checker
