// The element data file: where it lies and how values are read from it.
//
// The file is an INI text beside the program (rules in core/IniText.h). It is only
// ever read: nothing here writes, creates or checks it, and every read that finds
// nothing yields the caller's default.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IniText.h"

namespace peri {

// The data file that belongs to a program file: the path without its last three
// characters, whatever they are, followed by "INI".
std::string DataFilePathFor(std::string_view programPath);

// The full path of the running program's own file, as UTF-8; empty when the
// system cannot tell it.
std::string ProgramPath();

// The data file of the running program.
std::string DataFilePath();

// The number n of a run key: `prefix` followed by n, written as a run writes it (in
// decimal, without sign or leading zeros); 0 for any other key, and for numbers of
// ten digits or more, which no run can reach. Names in the file's encoding.
std::size_t RunKeyNumber(const IniText& text, std::string_view key, std::string_view prefix);

// The numbered run prefix+"1", prefix+"2", … of a section body, raw (in the file's
// encoding, trimmed and unquoted): the values up to the first key that is missing
// or whose value starts with '*'; of two equal keys, the first.
std::vector<std::string_view> RunOf(const IniText& text, std::string_view body,
                                    std::string_view prefix);

// Reads the data file for the length of one event. Making a reader touches no
// file; the first read loads the whole file once, and the reader keeps it until it
// is destroyed, so each event sees the file as it is at that moment. A missing or
// unreadable file (or a directory in its place) reads as an empty one.
class DataFileReader {
public:
    // How the reader finds a section: an event reads a few, each found by a search
    // through the text; a reader of every section that the program reads (the
    // checker's list of all messages) indexes them once when it loads the file.
    enum class Sections { kSearched, kIndexed };

    explicit DataFileReader(std::string path, Sections sections = Sections::kSearched);

    // The value of `key` in `section`, cut to 1023 characters of the file, or `def`
    // when the file, the section or the key is missing. All texts are UTF-8.
    std::string ReadValue(const std::string& section, const std::string& key,
                          const std::string& def) const;

    // The numbered run prefix+"1", prefix+"2", … of a section, ending before the
    // first key that is missing or whose value starts with '*'. An empty value is
    // an empty line of the run.
    std::vector<std::string> ReadLines(const std::string& section, const std::string& prefix) const;

    // The file's text, loaded at the first call.
    const IniText& Text() const;

private:
    std::string path_;
    Sections sections_;
    mutable std::optional<IniText> text_;
};

}  // namespace peri
