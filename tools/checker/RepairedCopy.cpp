/*
 * Reads a data file whole, asks RepairedText for a repaired version and writes it under a fresh
 * "-opraveny" name in the chosen folder. Each failure returns an empty path with a Czech problem,
 * and only a failed write sets folderRefused. The written copy is read back and compared before
 * its path is reported; otherwise it is removed.
 */
#include "tools/checker/RepairedCopy.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/checker/Console.h"
#include "tools/checker/DataFileChecks.h"

namespace peri::checker {
namespace {

std::string Utf8(const std::filesystem::path& path) {
    // u8string gives UTF-8 on every platform, so names with Czech letters keep them in the
    // reported path.
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::filesystem::path RepairedCopyPath(const std::filesystem::path& file,
                                       const std::filesystem::path& folder) {
    const std::string stem = Utf8(file.stem());
    const std::string extension = Utf8(file.extension());
    // With n = 1 there is no suffix, so "data.ini" gives "data-opraveny.ini", then
    // "data-opraveny-2.ini"; extension() keeps its dot.
    for (int n = 1;; ++n) {
        const std::string number = n == 1 ? "" : "-" + std::to_string(n);
        const std::filesystem::path candidate =
            folder / PathFromUtf8(stem + "-opraveny" + number + extension);
        std::error_code error;  // an unreadable folder: the write will say so
        // symlink_status makes even a dangling link count as taken; an error returns the candidate
        // and ends the loop, leaving the write to fail.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error)) || error) {
            return candidate;
        }
    }
}

RepairedCopy WriteRepairedCopy(const std::string& path,
                               const std::optional<std::filesystem::path>& folder) {
    const std::filesystem::path file = PathFromUtf8(path);
    if (const auto problem = ReadProblem(path)) {
        return {"", "soubor nelze přečíst – " + *problem};
    }
    const auto bytes = ReadAll(file);
    if (!bytes) {
        return {"", "čtení souboru selhalo"};
    }
    const auto repaired = RepairedText(*bytes);
    if (!repaired) {
        // No repaired text means the program already reads the file correctly.
        return {"", "program soubor čte správně, opravu nepotřebuje"};
    }
    const std::filesystem::path target =
        RepairedCopyPath(file, folder.value_or(std::filesystem::absolute(file).parent_path()));
    {
        std::ofstream out(target, std::ios::binary);
        out.write(repaired->data(), static_cast<std::streamsize>(repaired->size()));
        out.close();
        // The stream is checked after close so a failed flush counts, and the read-back comparison
        // catches a short or altered write.
        if (out && ReadAll(target) == repaired) {
            return {Utf8(target), ""};
        }
    }
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
#ifdef _WIN32
    const std::string why = " (v Program Files smí zapisovat jen správce)";
#else
    const std::string why;
#endif
    return {"", "do složky " + Utf8(target.parent_path()) + " nejde zapisovat" + why, true};
}

}  // namespace peri::checker
