// What the checker writes of a file's text: every character that a terminal would
// take as a command, or that turns the direction of text, is written out.
#include "tools/checker/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace peri::checker {
namespace {

// One case: name labels the test instance and is all that PrintTo shows, text is the input to
// Printable, and printed is the exact string it must return.
struct Shown {
    const char* name;
    std::string text;
    std::string printed;
};

// Only the name is printed, so a failing case never writes its own control or direction characters
// into the test log.
void PrintTo(const Shown& c, std::ostream* out) { *out << c.name; }

class PrintableTest : public testing::TestWithParam<Shown> {};

TEST_P(PrintableTest, WritesOutWhatIsNoText) {
    EXPECT_EQ(Printable(GetParam().text), GetParam().printed);
}

// LineEndsAndNul passes an explicit length of 7, since a plain literal would end the string at its
// \0 and drop the "d".
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTest,
    testing::Values(Shown{"CzechTextStays", "Fe - železo, <b>%s %n</b> \\ C:\\Učebna\ttab",
                          "Fe - železo, <b>%s %n</b> \\ C:\\Učebna\ttab"},
                    Shown{"EscapeSequence", "\x1B]0;titulek\x07\x1B[2J",
                          "\\x1B]0;titulek\\x07\\x1B[2J"},
                    Shown{"LineEndsAndNul", std::string("a\rb\nc\0d", 7), "a\\x0Db\\x0Ac\\x00d"},
                    Shown{"Delete", "a\x7F", "a\\x7F"},
                    Shown{"C1ControlIntroducer",
                          "\xC2\x9B"
                          "31m",
                          "\\u009B31m"},
                    Shown{"DirectionOverride",
                          "abc\xE2\x80\xAE"
                          "fed",
                          "abc\\u202Efed"},
                    Shown{"DirectionIsolate", "\xE2\x81\xA6x\xE2\x81\xA9", "\\u2066x\\u2069"},
                    Shown{"LineSeparator",
                          "a\xE2\x80\xA8"
                          "b",
                          "a\\u2028b"},
                    Shown{"BytesThatAreNoUtf8",
                          "\x9E"
                          "el\xED\xA0\xBD",
                          "\\x9Eel\\xED\\xA0\\xBD"}),
    [](const testing::TestParamInfo<Shown>& info) { return info.param.name; });

}  // namespace
}  // namespace peri::checker
