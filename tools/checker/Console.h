// The checker's command line and console on every system. Its texts are Czech
// UTF-8; a Windows console would show them as mojibake in its own code page, and
// a Windows command line arrives in that code page, so both go through UTF-16 there.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace peri::checker {

// A UTF-8 path as the file system names it (UTF-16 on Windows).
inline std::filesystem::path PathFromUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// The arguments after the program's name, as UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Call once at start. On Windows, std::cout and std::cerr that go to a console
// write there in UTF-16 from then on; redirected to a file or a pipe, they write
// the UTF-8 bytes as they are. Elsewhere nothing changes.
void WriteUtf8ToConsole();

}  // namespace peri::checker
