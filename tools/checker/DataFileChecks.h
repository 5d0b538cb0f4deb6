// The checks of periodicka-tabulka-kontrola: what in an element data file the
// program would read differently from what its author most likely meant.
//
// Lines, sections, keys, values and numbered runs are read with the program's own
// reader (core/IniText.h, core/DataFile.h): the lines come numbered from the one
// tokenizer that the program reads through, and message lengths follow the
// program's own limits (core/Information.h), so every finding says what the
// program would do, on the line where it would do it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace peri::checker {

struct Finding {
    std::string section;   // UTF-8 name of the section; empty for the file as a whole
    std::string key;       // UTF-8 name of the key; empty for a whole section or line
    std::size_t line = 0;  // line of the file, from 1; 0 when there is no such line
    std::string message;   // Czech, UTF-8, without a final full stop
};

struct CheckResult {
    bool readable = false;  // false: the file could not be read, the one finding says why
    std::vector<Finding> findings;
};

// Why the file cannot be read ("soubor neexistuje", …), or nothing when it can.
std::optional<std::string> ReadProblem(const std::string& path);

// Reads and checks the data file at `path`. The path appears, as given, in the
// commands that a finding suggests.
CheckResult CheckDataFile(const std::string& path);

// One line of output: "[26] I4, řádek 571: message".
std::string FormatFinding(const Finding& finding);

// The closing line: "Soubor je v pořádku." or "Nalezeno 5 problémů." in correct Czech.
std::string SummaryLine(std::size_t findingCount);

}  // namespace peri::checker
