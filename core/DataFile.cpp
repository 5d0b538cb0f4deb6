#include "core/DataFile.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace peri {
namespace {

#ifdef _WIN32
// Between the program's UTF-8 and the UTF-16 of Windows' file names, through
// Windows itself: std::filesystem's conversion would bind the whole of the C++
// locale library into the program. Text that is not valid in its encoding is an
// error, as it is for std::filesystem.
std::wstring WideName(const std::string& utf8) {
    const int size = static_cast<int>(utf8.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length == 0 && size != 0) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "a file name that is not UTF-8");
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8Name(const std::wstring& wide) {
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size,
                                           nullptr, 0, nullptr, nullptr);
    if (length == 0 && size != 0) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "a file name that is not UTF-16");
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}
#endif

// The whole of a regular file, read through `read(buffer, size)`, which returns the
// number of bytes read, 0 at the end and a negative number on an error; a read error
// gives an empty text. `size` is the expected size: the buffer has one byte more, so
// that the read that finds the end needs no larger one, and the file is read once,
// into its place, never copied. Only a file that grew meanwhile costs more.
template <typename Read>
std::string ReadWhole(std::uint64_t size, Read read) {
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1u << 30)) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            bytes.resize(bytes.size() + bytes.size() / 2);  // a writer has added something
        }
        const auto count = read(bytes.data() + used, bytes.size() - used);
        if (count < 0) {
            return {};
        }
        if (count == 0) {
            bytes.resize(used);
            return bytes;
        }
        used += static_cast<std::size_t>(count);
    }
}

// The whole file at `path` (UTF-8). Anything but a regular file reads as empty,
// at once: a directory, a device, a socket, and also a FIFO, which is never
// waited on.
std::string LoadFile(const std::string& path) {
#ifdef _WIN32
    const HANDLE file = CreateFileW(WideName(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::string bytes;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
        bytes = ReadWhole(size, [file](char* buffer, std::size_t want) -> long long {
            DWORD count = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(want, 1u << 30));
            return ReadFile(file, buffer, chunk, &count, nullptr) ? count : -1;
        });
    }
    CloseHandle(file);
    return bytes;
#else
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return {};
    }
    std::string bytes;
    struct stat info {};
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes = ReadWhole(static_cast<std::uint64_t>(info.st_size),
                          [file](char* buffer, std::size_t want) -> long long {
                              ssize_t count;
                              do {
                                  count = ::read(file, buffer, want);
                              } while (count < 0 && errno == EINTR);
                              return count;
                          });
    }
    ::close(file);
    return bytes;
#endif
}

}  // namespace

std::string ProgramPath() {
#ifdef _WIN32
    // Wide all the way: a folder such as "C:\Učebna" has no name in every ANSI
    // code page. The path is kept as UTF-8, like every text of the program.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8Name(path);
#else
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
#endif
}

std::string DataFilePathFor(std::string_view programPath) {
    programPath.remove_suffix(std::min<std::size_t>(3, programPath.size()));
    return std::string(programPath) + "INI";
}

std::string DataFilePath() { return DataFilePathFor(ProgramPath()); }

DataFileReader::DataFileReader(std::string path, Sections sections)
    : path_(std::move(path)), sections_(sections) {}

const IniText& DataFileReader::Text() const {
    if (!text_) {
        text_.emplace(LoadFile(path_));
        if (sections_ == Sections::kIndexed) {
            text_->IndexSections();
        }
    }
    return *text_;
}

namespace {

// A section's body and a key (or a run's prefix) in the file's encoding; nothing
// when the file cannot hold either name or has no such section.
struct InSection {
    std::string_view body;
    std::string name;
};

std::optional<InSection> FindInSection(const IniText& text, const std::string& section,
                                       const std::string& name) {
    const auto sectionName = text.ToFileEncoding(section);
    auto inFile = text.ToFileEncoding(name);
    if (!sectionName || !inFile) {
        return std::nullopt;
    }
    const auto body = text.FindSection(*sectionName);
    if (!body) {
        return std::nullopt;
    }
    return InSection{*body, std::move(*inFile)};
}

}  // namespace

std::string DataFileReader::ReadValue(const std::string& section, const std::string& key,
                                      const std::string& def) const {
    const IniText& text = Text();
    const auto found = FindInSection(text, section, key);
    const auto value = found ? text.FindValue(found->body, found->name) : std::nullopt;
    return value ? text.DecodeValue(*value) : def;
}

std::vector<std::string> DataFileReader::ReadLines(const std::string& section,
                                                   const std::string& prefix) const {
    std::vector<std::string> lines;
    const IniText& text = Text();
    if (const auto found = FindInSection(text, section, prefix)) {
        for (const std::string_view value : RunOf(text, found->body, found->name)) {
            lines.push_back(text.DecodeValue(value));
        }
    }
    return lines;
}

std::size_t RunKeyNumber(const IniText& text, std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() || !text.NamesEqual(key.substr(0, prefix.size()), prefix)) {
        return 0;
    }
    const std::string_view digits = key.substr(prefix.size());
    if (digits.size() > 9 || digits.front() == '0') {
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

std::vector<std::string_view> RunOf(const IniText& text, std::string_view body,
                                    std::string_view prefix) {
    // One pass over the section collects every key of the run, so that a long run
    // costs one scan, not one per line.
    std::vector<std::pair<std::size_t, std::string_view>> numbered;
    IniText::ForEachEntry(body, [&](std::string_view key, std::string_view value) {
        if (const std::size_t n = RunKeyNumber(text, key, prefix); n != 0) {
            numbered.emplace_back(n, value);
        }
    });
    // A run can be no longer than the keys that could make it; the first of two
    // equal keys wins.
    std::vector<std::optional<std::string_view>> slots(numbered.size() + 1);
    for (const auto& [n, value] : numbered) {
        if (n < slots.size() && !slots[n]) {
            slots[n] = value;
        }
    }
    std::vector<std::string_view> run;
    for (std::size_t n = 1; n < slots.size() && slots[n] && !slots[n]->starts_with('*'); ++n) {
        run.push_back(*slots[n]);
    }
    return run;
}

}  // namespace peri
