// The grammar of the scenario tables (window, keyboard and practice.scenarios): a
// table's lines read into steps whose keys, points, colours and texts are already
// taken apart, so that every driver, in C++ or in a browser, runs the same steps.
// Plain C++ with no test framework: the build turns the tables into JSON with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/QuizWindow.h"
#include "support/HeldClock.h"
#include "window/Controller.h"

namespace peri::test {

// The buttons of a mouse as the table names them. The window takes back and
// forward as any further button; a browser tells them apart, so they are kept.
enum class MouseButton { Left, Right, Middle, Back, Forward };
window::PointerButton PointerButtonOf(MouseButton button);
std::string_view NameOf(MouseButton button);

struct KeyChord {
    window::KeyPress press;
    std::string name;  // as the table writes it, e.g. "Shift+Tab"
};
// "Shift+Tab", "Alt+P", "D" …; nothing for a name that is no key.
std::optional<KeyChord> ReadKeys(std::string_view text);
// The table's name of a key ("Tab", "Left" …); "Letter" for a letter key.
std::string_view NameOf(window::Key key);

// A box that the window opened and the driver closed with its OK button.
struct Box {
    bool error = false;
    std::string title;
    std::vector<std::string> lines;  // an error box: its text as one line
};

// What a pupil does, and what the test holds for the window.
struct KeyboardMode {};
struct PracticeMode {};
// The practice mode's chance, which then draws `element` until a miss comes back.
struct HoldChance {
    int element = 0;
};
// The class round that the window starts with: its code as typed, maybe mistyped.
struct StartRound {
    std::string code;
};
// The practice mode's wait after a miss has run out.
struct ElapseTimer {};
struct SetClock {
    int millisecond = 0;
    ClockFault fault = ClockFault::None;
};
struct Start {};
struct PressPicture {
    int level = 0;
    MouseButton button = MouseButton::Left;
    int x = 0;
    int y = 0;
};
struct PressTab {
    int level = 0;
    MouseButton button = MouseButton::Left;
};
struct Click {
    std::string control;
};
struct PressKeys {
    KeyChord keys;
};

// What the window then shows.
struct ExpectLevel {
    int level = 0;
};
struct ExpectText {
    std::string control;
    std::string text;
};
struct ExpectColour {
    bool background = true;  // or the colour of the text
    std::string control;
    Rgb colour;
};
struct ExpectFocus {
    std::string control;
};
struct ExpectChecked {
    std::string radio;
};
struct ExpectCursor {
    int element = 0;
    std::optional<std::string> said;  // what the cell says, where the table asks
};
struct ExpectAnnounced {
    std::string text;
};
struct ExpectClosed {};
struct ExpectCaption {
    std::string text;
};
// The practice mode's mark over a cell ("tick" or "cross"); element 0: no mark.
struct ExpectMark {
    int element = 0;
    std::string mark;
};
// The practice mode's frame round the asked cell after a miss; element 0: none.
struct ExpectTarget {
    int element = 0;
};
// The practice mode's wait after a miss, in milliseconds; 0: no wait.
struct ExpectTimer {
    int milliseconds = 0;
};
// The round's code was refused for this reason.
struct ExpectRefused {
    std::string reason;
};
struct ExpectBox {
    Box box;
};
struct ExpectNoBox {};

// A line that the grammar does not take: it fails the scenario that holds it.
struct Malformed {
    std::string problem;
};

using Action = std::variant<KeyboardMode, PracticeMode, StartRound, HoldChance, ElapseTimer,
                            SetClock, Start, PressPicture, PressTab, Click, PressKeys, ExpectLevel,
                            ExpectText, ExpectColour, ExpectFocus, ExpectChecked, ExpectCursor,
                            ExpectAnnounced, ExpectClosed, ExpectCaption, ExpectMark, ExpectTarget,
                            ExpectTimer, ExpectRefused, ExpectBox, ExpectNoBox, Malformed>;

struct Step {
    Action action;
    int line = 0;       // in the table, for failure messages
    std::string table;  // the table's file name, likewise
};

struct Scenario {
    std::string name;
    std::vector<Step> steps;
};

struct ScenarioTable {
    std::string name;  // the file's name, e.g. "window.scenarios"
    std::vector<Scenario> scenarios;
    std::vector<std::string>
        problems;  // of the file as a whole: unreadable, a step before any scenario
};

// One line of a table (without its end), as a step; `table` and `line` say where.
Step ReadStep(std::string_view text, const std::string& table, int line);
ScenarioTable ReadScenarioTable(const std::string& path);

}  // namespace peri::test
