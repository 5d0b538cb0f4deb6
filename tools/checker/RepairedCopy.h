// The repaired copy of a data file whose encoding the program misreads, written
// by the checker itself beside the file: the teacher gets a whole file or none,
// and the file itself is never touched.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace peri::checker {

struct RepairedCopy {
    std::string path;            // UTF-8; empty when nothing was written
    std::string problem;         // Czech, why nothing was written; empty when the copy was
    bool folderRefused = false;  // the file was read and repairable, the folder took no copy
};

// The name of the copy of `file` in `folder`: "<name>-opraveny<extension>", or
// "<name>-opraveny-2<extension>" and so on when that one is taken.
std::filesystem::path RepairedCopyPath(const std::filesystem::path& file,
                                       const std::filesystem::path& folder);

// Writes the repaired text of the data file at `path` (UTF-8) into `folder`, by
// default the file's own folder, under a name that no file has yet. The copy is
// read back before it is reported; a copy that could not be written whole is
// removed.
RepairedCopy WriteRepairedCopy(const std::string& path,
                               const std::optional<std::filesystem::path>& folder = std::nullopt);

}  // namespace peri::checker
