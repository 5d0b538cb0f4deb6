// Scratch files for tests: a fresh directory per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace peri::test {

// Owns one scratch directory for the object's lifetime; copies are deleted, so only one destructor
// ever removes that directory.
class TempDir {
public:
    TempDir() {
        // A directory that did not exist before, made by us (as mkdtemp would, on
        // every system).
        std::random_device random;
        // Up to 100 random names are tried: create_directory returns false when the name already
        // exists, so a directory that is already there is never reused. The constructor throws
        // only if every attempt finds its name taken.
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() /
                    ("peri-test-" + std::to_string(random()) + std::to_string(random()));
            if (std::filesystem::create_directory(path_)) {
                std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary directory");
    }
    ~TempDir() {
        std::error_code ignored;
        // Owner permissions are added back first, so that remove_all can also empty a directory
        // that a test made unreadable. Errors go to `ignored`, because a throwing destructor would
        // end the program.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Only joins the name to the directory; the file itself is not created here.
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, std::string_view bytes) {
    // trunc makes a second write to the same path replace the old bytes instead of overlaying
    // them.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace peri::test
