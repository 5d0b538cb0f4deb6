/*
 * On Windows, the command-line arguments are re-read as UTF-16 and converted to UTF-8, and
 * std::cout and std::cerr get a stream buffer that turns their UTF-8 into UTF-16 for
 * WriteConsoleW, but only when they are attached to a console. On other systems the arguments come
 * straight from argv and the streams are left alone. The buffer holds back any trailing bytes of a
 * character that is not yet complete until more output arrives.
 */
#include "tools/checker/Console.h"

#include <filesystem>
#include <iostream>
#include <streambuf>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h
#include <shellapi.h>
#endif

namespace peri::checker {
namespace {

#ifdef _WIN32
// std::filesystem::path does the UTF-16 to UTF-8 conversion, and its char8_t result is copied byte
// by byte into a plain string.
std::string Utf8(const std::wstring& wide) {
    const std::u8string utf8 = std::filesystem::path(wide).u8string();
    return std::string(utf8.begin(), utf8.end());
}

// Collects UTF-8 and writes it to a console as UTF-16, whole characters only: a
// character cut by the end of the buffer waits for its remaining bytes.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(buffer_, buffer_ + kSize); }
    ~ConsoleBuffer() override { sync(); }

protected:
    // Called when the buffer is full, so it flushes first to make room. The held-back bytes of a
    // split character stay at the front, and c is stored after them.
    int_type overflow(int_type c) override {
        Flush(false);
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        Flush(true);
        return 0;
    }

private:
    static constexpr int kSize = 4096;

    void Flush(bool all) {
        const int used = static_cast<int>(pptr() - pbase());
        int whole = used;
        if (!all) {  // leave an unfinished character for the next time
            int start = used;
            // Example: if the buffer ends in E2 82, the loop steps back over 82 and stops at E2,
            // which is at least 0xC0. Both bytes are held back, and whole excludes them.
            while (start > 0 && (static_cast<unsigned char>(buffer_[start - 1]) & 0xC0) == 0x80) {
                --start;
            }
            if (start > 0 && static_cast<unsigned char>(buffer_[start - 1]) >= 0xC0) {
                whole = start - 1;
            }
        }
        if (whole > 0) {
            // The first call only measures the UTF-16 length, and the second call fills the
            // string.
            const int length = MultiByteToWideChar(CP_UTF8, 0, buffer_, whole, nullptr, 0);
            std::wstring wide(static_cast<std::size_t>(length), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, buffer_, whole, wide.data(), length);
            DWORD written = 0;
            WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written,
                          nullptr);
        }
        // Moves the held-back bytes to the start of the buffer; setp then resets the buffer, and
        // pbump puts the write position just after those bytes.
        std::copy(buffer_ + whole, buffer_ + used, buffer_);
        setp(buffer_, buffer_ + kSize);
        pbump(used - whole);
    }

    HANDLE console_;
    char buffer_[kSize];
};

void UseConsole(DWORD handle, std::ostream& stream) {
    const HANDLE console = GetStdHandle(handle);
    DWORD mode = 0;
    // GetConsoleMode fails for files and pipes, so redirected output keeps its old buffer and
    // receives the raw UTF-8 bytes.
    if (console != nullptr && console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
        stream.flush();
        // Holds one buffer per stream. The buffers are never deleted, so the streams still have a
        // buffer during static destruction.
        static ConsoleBuffer* buffers[2] = {};
        ConsoleBuffer*& buffer = buffers[handle == STD_OUTPUT_HANDLE ? 0 : 1];
        buffer = new ConsoleBuffer(console);  // lives as long as the program
        stream.rdbuf(buffer);
    }
}
#endif

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    std::vector<std::string> arguments;
    int count = 0;
    // argc and argv are ignored here and the full UTF-16 command line is parsed instead. Entry 0
    // is the program name, so it is skipped. If parsing fails, the result is an empty vector.
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) {
            arguments.push_back(Utf8(wide[i]));
        }
        LocalFree(wide);
    }
    return arguments;
#else
    // Skips argv[0] when it exists; with argc 0 the range is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
}

void WriteUtf8ToConsole() {
#ifdef _WIN32
    UseConsole(STD_OUTPUT_HANDLE, std::cout);
    UseConsole(STD_ERROR_HANDLE, std::cerr);
#endif
}

}  // namespace peri::checker
