#include "core/DataFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace peri {
namespace {

// The whole file; a file that cannot be read reads as empty.
std::string LoadFile(const std::string& path) {
    std::string bytes;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);  // fails for a directory
    if (!file || error) {
        return bytes;
    }
    // One read of the expected size into the final string, without stdio's buffer,
    // then whatever a writer may have added since.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    bytes.resize(size);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    char more[4096];
    for (std::size_t count; (count = std::fread(more, 1, sizeof more, file.get())) > 0;) {
        bytes.append(more, count);
    }
    if (std::ferror(file.get())) {
        bytes.clear();
    }
    return bytes;
}

// The number of a numbered key's suffix, or 0 when the suffix is not a number as a
// run writes it; numbers too large for any run also give 0.
std::size_t RunNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') {
        return 0;
    }
    std::size_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

std::string ProgramPath() {
#ifdef _WIN32
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
#else
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
#endif
}

}  // namespace

std::string DataFilePathFor(std::string_view programPath) {
    programPath.remove_suffix(std::min<std::size_t>(3, programPath.size()));
    return std::string(programPath) + "INI";
}

std::string DataFilePath() { return DataFilePathFor(ProgramPath()); }

DataFileReader::DataFileReader(std::string path) : path_(std::move(path)) {}

const IniText& DataFileReader::Text() const {
    if (!text_) {
        text_.emplace(LoadFile(path_));
    }
    return *text_;
}

std::string DataFileReader::ReadValue(const std::string& section, const std::string& key,
                                      const std::string& def) const {
    const IniText& text = Text();
    const auto sectionName = text.ToFileEncoding(section);
    const auto keyName = text.ToFileEncoding(key);
    if (!sectionName || !keyName) {
        return def;
    }
    const auto body = text.FindSection(*sectionName);
    if (!body) {
        return def;
    }
    std::optional<std::string_view> value;
    IniText::ForEachEntry(*body, [&](std::string_view k, std::string_view v) {
        if (!value && text.NamesEqual(k, *keyName)) {
            value = v;
        }
    });
    return value ? text.DecodeValue(*value) : def;
}

std::vector<std::string> DataFileReader::ReadLines(const std::string& section,
                                                   const std::string& prefix) const {
    std::vector<std::string> lines;
    const IniText& text = Text();
    const auto sectionName = text.ToFileEncoding(section);
    const auto prefixName = text.ToFileEncoding(prefix);
    if (!sectionName || !prefixName) {
        return lines;
    }
    const auto body = text.FindSection(*sectionName);
    if (!body) {
        return lines;
    }
    // One pass over the section collects every key that is the prefix and a number
    // written as the run writes it (no sign, no leading zeros), so that a long run
    // costs one scan, not one per line.
    std::vector<std::pair<std::size_t, std::string_view>> numbered;
    IniText::ForEachEntry(*body, [&](std::string_view k, std::string_view v) {
        if (k.size() > prefixName->size() &&
            text.NamesEqual(k.substr(0, prefixName->size()), *prefixName)) {
            if (const std::size_t n = RunNumber(k.substr(prefixName->size())); n != 0) {
                numbered.emplace_back(n, v);
            }
        }
    });
    // A run can be no longer than the keys that could make it; the first of two
    // equal keys wins.
    std::vector<std::optional<std::string_view>> run(numbered.size() + 1);
    for (const auto& [n, value] : numbered) {
        if (n < run.size() && !run[n]) {
            run[n] = value;
        }
    }
    for (std::size_t n = 1; n < run.size() && run[n] && !run[n]->starts_with('*'); ++n) {
        lines.push_back(text.DecodeValue(*run[n]));
    }
    return lines;
}

}  // namespace peri
