// A table's lines as the web page's driver gets them: every part taken apart by the
// grammar, nothing left for the browser to read, and a line that the grammar does
// not take marked so that its scenario fails.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioJson.h"
#include "scenarios/ScenarioTable.h"

namespace peri::test {
namespace {

// One parameterised case: its name becomes the test's name, line is a line of a table, and json is
// the exact text StepJson must return for it.
struct LineCase {
    const char* name;
    const char* line;
    const char* json;
};

// Lets googletest print a failing case by its name instead of as the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ScenarioJsonTest : public testing::TestWithParam<LineCase> {};

TEST_P(ScenarioJsonTest, WritesTheStepTakenApart) {
    const LineCase& c = GetParam();
    EXPECT_EQ(StepJson(ReadStep(c.line, "test.scenarios", 7)), c.json);
}

// The cases show how the grammar takes lines apart: leading blanks are ignored, a text keeps its
// inner spaces but loses those around it, its quotes come out escaped, a missing text becomes "",
// a round's code keeps both its words, and an error box gets the fixed title. A press reads its
// point before anything else, so "press 1 left" fails on too few words. Each unreadable line
// becomes a "malformed" step naming its problem.
constexpr LineCase kLines[] = {
    {"Clock", "    clock 1014",
     R"({"step": "clock", "line": 7, "millisecond": 1014, "fault": "none"})"},
    {"BrokenClock", "clock fails",
     R"({"step": "clock", "line": 7, "millisecond": 0, "fault": "broken"})"},
    {"ClockOutOfMemory", "clock runs out of memory",
     R"({"step": "clock", "line": 7, "millisecond": 0, "fault": "outOfMemory"})"},
    {"Mode", "mode keyboard", R"({"step": "keyboardMode", "line": 7})"},
    {"Start", "start", R"({"step": "start", "line": 7})"},
    {"PressAPoint", "press 1 left 242,130",
     R"({"step": "press", "line": 7, "level": 1, "button": "left", "x": 242, "y": 130})"},
    {"PressBack", "press 3 back 46,34",
     R"({"step": "press", "line": 7, "level": 3, "button": "back", "x": 46, "y": 34})"},
    {"Tab", "tab 5 right", R"({"step": "tab", "line": 7, "level": 5, "button": "right"})"},
    {"Click", "click BitBtn2", R"({"step": "click", "line": 7, "control": "BitBtn2"})"},
    {"ShiftTab", "key Shift+Tab",
     R"({"step": "key", "line": 7, "name": "Shift+Tab", "key": "Tab", "shift": true, "control": false, "alt": false})"},
    {"AltLetter", "key Alt+P",
     R"({"step": "key", "line": 7, "name": "Alt+P", "key": "Letter", "letter": "P", "shift": false, "control": false, "alt": true})"},
    {"CtrlEnter", "key Ctrl+Enter",
     R"({"step": "key", "line": 7, "name": "Ctrl+Enter", "key": "Enter", "shift": false, "control": true, "alt": false})"},
    {"Text", "expect text Label1  Označte prvek \"železo\"  ",
     R"({"step": "expectText", "line": 7, "control": "Label1", "text": "Označte prvek \"železo\""})"},
    {"EmptyText", "expect text Label2",
     R"({"step": "expectText", "line": 7, "control": "Label2", "text": ""})"},
    {"Background", "expect background Panel1 0,128,0",
     R"({"step": "expectBackground", "line": 7, "control": "Panel1", "colour": {"red": 0, "green": 128, "blue": 0}})"},
    {"TextColour", "expect textcolour Label1 192,192,192",
     R"({"step": "expectTextColour", "line": 7, "control": "Label1", "colour": {"red": 192, "green": 192, "blue": 192}})"},
    {"Level", "expect level 2", R"({"step": "expectLevel", "line": 7, "level": 2})"},
    {"Focus", "expect focus BitBtn1",
     R"({"step": "expectFocus", "line": 7, "control": "BitBtn1"})"},
    {"Checked", "expect checked RadioButton2",
     R"({"step": "expectChecked", "line": 7, "control": "RadioButton2"})"},
    {"Cursor", "expect cursor 26",
     R"({"step": "expectCursor", "line": 7, "element": 26, "said": null})"},
    {"CursorSays", "expect cursor 26 Fe, železo",
     R"({"step": "expectCursor", "line": 7, "element": 26, "said": "Fe, železo"})"},
    {"Announced", "expect announced Správně. Hodnocení: výborně",
     R"({"step": "expectAnnounced", "line": 7, "text": "Správně. Hodnocení: výborně"})"},
    {"Message", "expect message Železo | První řádek | Druhý řádek",
     R"({"step": "expectBox", "line": 7, "error": false, "title": "Železo", "lines": ["První řádek", "Druhý řádek"]})"},
    {"Error", "expect error Hodiny selhaly.",
     R"({"step": "expectBox", "line": 7, "error": true, "title": "Periodická tabulka", "lines": ["Hodiny selhaly."]})"},
    {"Round", "round 7kq 385", R"({"step": "round", "line": 7, "code": "7kq 385"})"},
    {"Refused", "expect refused Kód kola je neplatný: má šest znaků.",
     R"({"step": "expectRefused", "line": 7, "reason": "Kód kola je neplatný: má šest znaků."})"},
    {"NoBox", "expect no box", R"({"step": "expectNoBox", "line": 7})"},
    {"Closed", "expect closed", R"({"step": "expectClosed", "line": 7})"},
    {"NoSuchKey", "key Shift+Escape",
     R"({"step": "malformed", "line": 7, "problem": "line 7: no such key: Shift+Escape"})"},
    {"NoSuchModifier", "key Win+D",
     R"({"step": "malformed", "line": 7, "problem": "line 7: no such key: Win+D"})"},
    {"NotANumber", "press 1 left 242,13x",
     R"({"step": "malformed", "line": 7, "problem": "line 7: not a number: 13x"})"},
    {"NotAPoint", "press 1 left 242",
     R"({"step": "malformed", "line": 7, "problem": "line 7: not 2 numbers: 242"})"},
    {"NoSuchButton", "tab 1 thumb",
     R"({"step": "malformed", "line": 7, "problem": "line 7: no such button: thumb"})"},
    {"NotAColour", "expect background Panel1 0,256,0",
     R"({"step": "malformed", "line": 7, "problem": "line 7: not a colour channel: 256"})"},
    {"TooFewWords", "press 1 left",
     R"({"step": "malformed", "line": 7, "problem": "line 7: too few words"})"},
    {"NoSuchStep", "wait 5",
     R"({"step": "malformed", "line": 7, "problem": "line 7: no such step: wait"})"},
    {"NothingToExpect", "expect sound",
     R"({"step": "malformed", "line": 7, "problem": "line 7: nothing to expect: sound"})"},
};

// The case names double as test names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lines, ScenarioJsonTest, testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioJsonTest, EscapesWhatJsonCannotHoldAsItIs) {
    const std::string json = StepJson(ReadStep("expect text Label1 a\\b\tc", "t", 1));
    EXPECT_EQ(json,
              R"({"step": "expectText", "line": 1, "control": "Label1", "text": "a\\b\u0009c"})");
}

}  // namespace
}  // namespace peri::test
