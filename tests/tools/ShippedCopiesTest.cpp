// The data file as each edition ships it, made from the one in data/ (Windows-1250,
// CR LF) by tools/shipped-data-file.sh: in UTF-8, for Linux with LF line ends, for
// Windows with a byte-order mark and CR LF. Each reads exactly as the source, with
// no finding, and its header says what it is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/DataFile.h"
#include "core/Windows1250.h"
#include "support/TempFiles.h"
#include "tools/checker/DataFileChecks.h"
#include "tools/checker/MessageList.h"

namespace peri::checker {
namespace {

struct Copy {
    const char* name;
    const char* path;
    const char* start;         // the bytes it starts with
    const char* lineEnd;       // every line's end
    const char* encodingLine;  // the header's line on the encoding
};

void PrintTo(const Copy& c, std::ostream* out) { *out << c.name; }

std::string MessagesOf(const std::string& path) {
    std::ostringstream out;
    WriteAllMessages(DataFileReader(path), out);
    return out.str();
}

class ShippedCopyTest : public testing::TestWithParam<Copy> {};

TEST_P(ShippedCopyTest, ReadsAsTheSourceAndSaysItsEncoding) {
    const Copy& c = GetParam();
    const std::string bytes = test::ReadFile(c.path);
    ASSERT_TRUE(bytes.starts_with(c.start)) << bytes.substr(0, 80);
    EXPECT_EQ(DataFileReader(c.path).Text().FileEncoding(), IniText::Encoding::kUtf8);
    EXPECT_EQ(SanitizeUtf8(bytes), bytes);
    // Every line ends alike, the last one too.
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = bytes.find('\n', at)) != std::string::npos; ++at, ++lines) {
        ASSERT_EQ(
            bytes.substr(at + 1 - std::string(c.lineEnd).size(), std::string(c.lineEnd).size()),
            c.lineEnd)
            << "line " << lines + 1;
    }
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'),
              std::string(c.lineEnd) == "\r\n" ? lines : 0);
    EXPECT_TRUE(bytes.ends_with(c.lineEnd));
    EXPECT_NE(bytes.substr(0, bytes.find("\n[")).find(std::string("\n") + c.encodingLine),
              std::string::npos);
    EXPECT_EQ(bytes.substr(0, bytes.find("\n[")).find("Windows-1250"), std::string::npos);

    EXPECT_EQ(MessagesOf(c.path), MessagesOf(PERI_SHIPPED_DATA_FILE));
    const CheckResult result = CheckDataFile(c.path);
    EXPECT_TRUE(result.readable);
    EXPECT_FALSE(result.notDataFile.has_value());
    EXPECT_TRUE(result.findings.empty()) << FormatFinding(result.findings.front());
}

INSTANTIATE_TEST_SUITE_P(
    Editions, ShippedCopyTest,
    testing::Values(Copy{"Linux", PERI_LINUX_DATA_FILE, "; Periodick", "\n",
                         "; Kódování UTF-8, konce řádků LF."},
                    Copy{"Windows", PERI_WINDOWS_DATA_FILE, "\xEF\xBB\xBF; Periodick", "\r\n",
                         "; Kódování UTF-8 se značkou BOM, konce řádků CR LF."}),
    [](const testing::TestParamInfo<Copy>& info) { return info.param.name; });

}  // namespace
}  // namespace peri::checker
