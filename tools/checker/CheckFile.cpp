// The checker's reading of a data file from its path: what it says of a file that
// cannot be read, and the checks of the bytes of one that can. The checks
// themselves (DataFileChecks.cpp) touch no file.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "tools/checker/Console.h"
#include "tools/checker/DataFileChecks.h"

namespace peri::checker {

std::optional<std::string> ReadProblem(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(PathFromUtf8(path), error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return "soubor neexistuje";
    }
    if (std::filesystem::is_directory(status)) {
        return "je to složka, ne soubor";
    }
    // A FIFO or a device would keep the open waiting; the program reads it as missing.
    if (!error && !std::filesystem::is_regular_file(status)) {
        return "není obyčejný soubor (je to roura, zařízení nebo soket): program ho čte jako "
               "chybějící";
    }
    if (error || !std::ifstream(PathFromUtf8(path), std::ios::binary)) {
        return "soubor nejde otevřít (chybí oprávnění ke čtení?)";
    }
    return std::nullopt;
}

CheckResult CheckDataFile(const std::string& path) {
    auto problem = ReadProblem(path);
    std::string bytes;
    if (!problem) {
        std::ifstream in(PathFromUtf8(path), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            problem = "čtení souboru selhalo";
        }
    }
    if (problem) {
        return {false, std::nullopt, {{"", "", 0, "nelze ho přečíst – " + *problem}}, false};
    }
    return CheckDataFileBytes(std::move(bytes));
}

}  // namespace peri::checker
