// The generator writes the same files on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "PictureFiles.h"

namespace peri::picture_test {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kFiles = {
    "level1.bmp", "level2.bmp",     "level3.bmp",      "level4.bmp",
    "level5.bmp", "glyph-next.bmp", "glyph-close.bmp", "mainicon.ico",
};

class GeneratorRunTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // A random suffix from std::random_device gives each fixture its own directory under the
        // system temp path. TearDown removes it and everything the generator wrote there.
        base = fs::temp_directory_path() / ("peri-pictures-" + std::to_string(seed()));
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }

    int runInto(const fs::path& directory) const {
        // Both paths are quoted so that spaces survive the shell. Only base is created in SetUp,
        // so the generator must create the named output directory itself. std::system returns the
        // shell's status, which is 0 when the generator succeeds.
        const std::string command =
            "\"" + GeneratorProgram().string() + "\" \"" + directory.string() + "\"";
        return std::system(command.c_str());
    }

    fs::path base;
};

TEST_F(GeneratorRunTest, TwoRunsWriteTheSameEightFilesByteForByte) {
    const fs::path first = base / "first";
    const fs::path second = base / "second";
    ASSERT_EQ(runInto(first), 0);
    ASSERT_EQ(runInto(second), 0);
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(first)) {
        written.insert(entry.path().filename().string());
    }
    EXPECT_EQ(written, kFiles);
    for (const std::string& name : kFiles) {
        const Bytes bytes = ReadBytes(first / name);
        EXPECT_EQ(bytes, ReadBytes(second / name)) << name;
        // Besides agreeing with each other, both runs must match the pictures already in
        // PictureDirectory().
        EXPECT_EQ(bytes, ReadBytes(PictureDirectory() / name)) << name << " as built";
    }
}

TEST_F(GeneratorRunTest, RefusesToRunWithoutADirectory) {
    // With no output directory the generator must exit with a nonzero status. Its messages go to
    // /dev/null, which relies on a POSIX shell.
    const std::string command = "\"" + GeneratorProgram().string() + "\" > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace peri::picture_test
