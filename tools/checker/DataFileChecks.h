// The checks of periodicka-tabulka-kontrola: what in an element data file the
// program would read differently from what its author most likely meant. The
// checks of bytes touch no file and print nothing, so that every edition can
// call them on a file it holds.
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
#include <string_view>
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
    // Why the file is no data file at all (NotADataFile); it then has no findings.
    std::optional<std::string> notDataFile;
    std::vector<Finding> findings;
    // The file's encoding is spoilt in a way that RepairedText mends: lines in
    // UTF-8 and lines in Windows-1250, text pasted in UTF-8 amid a line in
    // Windows-1250, UTF-16 without its byte-order mark.
    bool repairable = false;
};

// The words that introduce NotADataFile's reason.
inline constexpr std::string_view kNotADataFile = "Soubor není datový soubor prvků";

// Why bytes are no element data file at all, in Czech ("soubor je prázdný", …), or
// nothing when they may be one: a file with nothing in it, one that is no text (a
// program, a picture, an archive) or a text without a single section.
std::optional<std::string> NotADataFile(std::string_view bytes);

// Checks the bytes of a data file.
CheckResult CheckDataFileBytes(std::string bytes);

// Why the file cannot be read ("soubor neexistuje", …), or nothing when it can.
// (This and CheckDataFile read files: CheckFile.cpp.)
std::optional<std::string> ReadProblem(const std::string& path);

// Reads and checks the data file at `path`.
CheckResult CheckDataFile(const std::string& path);

// The bytes of a file that CheckDataFile finds repairable, made into what its
// author meant: UTF-8 with a byte-order mark, the same lines with the same line
// ends, every valid UTF-8 character kept and every other byte read as
// Windows-1250 (UTF-16 without a mark is transcoded). Nothing for any other file.
std::optional<std::string> RepairedText(std::string_view bytes);

// One line of output: "[26] I4, řádek 571: message".
std::string FormatFinding(const Finding& finding);

// The closing line: "Soubor je v pořádku." or "Nalezeno 5 problémů." in correct Czech.
std::string SummaryLine(std::size_t findingCount);

}  // namespace peri::checker
