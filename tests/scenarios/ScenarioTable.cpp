/*
 * Parses scenario table files into named scenarios of typed steps. ReadScenarioTable reads a file
 * line by line, skips blank and '#' lines, opens a new scenario at each "scenario <name>" line and
 * hands every other line to ReadStep. ReadStep lets LineReader split the line into words and
 * dispatch on its first word; a word the grammar does not take is thrown as Unreadable and caught
 * in ReadStep, which turns it into a Malformed step carrying the line number, so one bad line
 * spoils its scenario without stopping the read. The button and key tables serve both for reading
 * names and for writing them back through NameOf.
 */
#include "ScenarioTable.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

namespace peri::test {
namespace {

// A word of the table that the grammar does not take.
struct Unreadable {
    // Holds the problem without a line number; ReadStep puts "line N: " in front of it.
    std::string problem;
};

std::vector<std::string> Words(std::string_view text) {
    // Stream extraction splits on any whitespace, tabs included, and drops runs of blanks.
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// What follows the first `count` words of a line, blanks around it trimmed.
std::string After(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    // Each pass skips the blanks before a word and then its letters; only ' ' counts as a blank
    // here, unlike in Words. After("round 7kq 385", 1) stops at index 5 and returns "7kq 385".
    for (std::size_t i = 0; i < count; ++i) {
        at = text.find_first_not_of(' ', at);
        at = text.find(' ', at);
        // A line of no more than `count` words leaves nothing after them.
        if (at == std::string_view::npos) {
            return {};
        }
    }
    const std::size_t first = text.find_first_not_of(' ', at);
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, last - first + 1));
}

int Number(std::string_view text) {
    int value = 0;
    // from_chars takes an optional '-' but no '+' or blanks, and reports a value beyond int as an
    // error; the end check rejects trailing letters, as in "13x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw Unreadable{"not a number: " + std::string(text)};
    }
    return value;
}

// "242,130" or "0,128,0": exactly `count` numbers.
std::vector<int> Numbers(std::string_view text, std::size_t count) {
    std::vector<int> numbers;
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        // For the last piece comma is npos and substr takes the rest of the text; an empty piece,
        // as in "1,,2", fails as not a number.
        numbers.push_back(Number(text.substr(from, comma - from)));
        if (comma == std::string_view::npos) {
            break;
        }
        from = comma + 1;
    }
    // "242" read as a point gives one number and fails here with "not 2 numbers: 242".
    if (numbers.size() != count) {
        throw Unreadable{"not " + std::to_string(count) + " numbers: " + std::string(text)};
    }
    return numbers;
}

// Shared by ButtonOf and NameOf, so a button's written name reads back as the same button.
constexpr std::pair<std::string_view, MouseButton> kButtons[] = {
    {"left", MouseButton::Left}, {"right", MouseButton::Right},     {"middle", MouseButton::Middle},
    {"back", MouseButton::Back}, {"forward", MouseButton::Forward},
};

MouseButton ButtonOf(std::string_view name) {
    for (const auto& [known, button] : kButtons) {
        if (name == known) {
            return button;
        }
    }
    throw Unreadable{"no such button: " + std::string(name)};
}

// Letter keys and Other are not listed; ReadKeys and NameOf handle them apart.
constexpr std::pair<std::string_view, window::Key> kKeys[] = {
    {"Tab", window::Key::Tab},   {"Enter", window::Key::Enter}, {"Space", window::Key::Space},
    {"Left", window::Key::Left}, {"Right", window::Key::Right}, {"Up", window::Key::Up},
    {"Down", window::Key::Down}, {"Home", window::Key::Home},   {"End", window::Key::End},
    {"Menu", window::Key::Menu}, {"F10", window::Key::F10},
};

// The lines of an expected message: "title | line | line".
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = text.find(" | ", from);
        // With no bar left, substr(from, npos) takes the rest. "Železo | První řádek | Druhý
        // řádek" gives three parts; text without " | " gives one.
        parts.push_back(text.substr(from, bar == std::string::npos ? bar : bar - from));
        if (bar == std::string::npos) {
            return parts;
        }
        from = bar + 3;
    }
}

class LineReader {
public:
    // text_ is only a view, so the reader must not outlive the text it was given.
    explicit LineReader(std::string_view text) : text_(text), words_(Words(text)) {}

    Action Read() const {
        const std::string& verb = Word(0);
        if (verb == "mode") {
            if (Word(1) == "practice") {
                return PracticeMode{};
            }
            if (Word(1) != "keyboard") {
                throw Unreadable{"no such mode: " + Word(1)};
            }
            return KeyboardMode{};
        }
        if (verb == "round") {
            // Read only so that a bare "round" fails with too few words; the code itself is not
            // checked.
            Word(1);  // a code, however mistyped
            return StartRound{After(text_, 1)};
        }
        if (verb == "chance") {
            return HoldChance{Number(Word(1))};
        }
        if (verb == "timer") {
            return ElapseTimer{};
        }
        if (verb == "clock") {
            return Clock();
        }
        if (verb == "start") {
            return Start{};
        }
        if (verb == "press") {
            // The point is read before level and button, so a line missing its fourth word fails
            // on that before anything else is checked.
            const std::vector<int> point = Numbers(Word(3), 2);
            return PressPicture{Number(Word(1)), ButtonOf(Word(2)), point[0], point[1]};
        }
        if (verb == "tab") {
            return PressTab{Number(Word(1)), ButtonOf(Word(2))};
        }
        if (verb == "click") {
            return Click{Word(1)};
        }
        if (verb == "key") {
            std::optional<KeyChord> keys = ReadKeys(Word(1));
            if (!keys) {
                throw Unreadable{"no such key: " + Word(1)};
            }
            return PressKeys{std::move(*keys)};
        }
        if (verb == "expect") {
            return Expectation();
        }
        throw Unreadable{"no such step: " + verb};
    }

private:
    const std::string& Word(std::size_t index) const {
        if (index >= words_.size()) {
            throw Unreadable{"too few words"};
        }
        return words_[index];
    }

    Action Clock() const {
        // "clock fails" and "clock runs out of memory" set a fault with millisecond 0; any other
        // second word must be a number.
        if (Word(1) == "fails") {
            return SetClock{0, ClockFault::Broken};
        }
        if (Word(1) == "runs") {
            if (After(text_, 2) != "out of memory") {
                throw Unreadable{"the clock runs out of memory, or of nothing"};
            }
            return SetClock{0, ClockFault::OutOfMemory};
        }
        return SetClock{Number(Word(1)), ClockFault::None};
    }

    Action Expectation() const {
        const std::string& what = Word(1);
        // rest serves the steps whose text is everything after their second word: announced,
        // caption, refused, error and message.
        const std::string rest = After(text_, 2);  // what follows "expect <what>"
        if (what == "level") {
            return ExpectLevel{Number(Word(2))};
        }
        if (what == "text") {
            return ExpectText{Word(2), After(text_, 3)};
        }
        if (what == "background" || what == "textcolour") {
            const std::vector<int> c = Numbers(Word(3), 3);
            // Number accepts negatives and values above 255, so each channel is range-checked
            // here: "0,256,0" fails on 256.
            const auto channel = [](int value) {
                if (value < 0 || value > 255) {
                    throw Unreadable{"not a colour channel: " + std::to_string(value)};
                }
                return static_cast<std::uint8_t>(value);
            };
            return ExpectColour{what == "background", Word(2),
                                Rgb{channel(c[0]), channel(c[1]), channel(c[2])}};
        }
        if (what == "focus") {
            return ExpectFocus{Word(2)};
        }
        if (what == "checked") {
            return ExpectChecked{Word(2)};
        }
        if (what == "cursor") {
            ExpectCursor cursor{Number(Word(2)), std::nullopt};
            // A fourth word means spoken text is expected; "expect cursor 26" leaves said empty,
            // "expect cursor 26 Fe, železo" expects "Fe, železo".
            if (words_.size() > 3) {
                cursor.said = After(text_, 3);
            }
            return cursor;
        }
        if (what == "announced") {
            return ExpectAnnounced{rest};
        }
        if (what == "closed") {
            return ExpectClosed{};
        }
        if (what == "caption") {
            return ExpectCaption{rest};
        }
        if (what == "mark") {
            if (Word(3) != "tick" && Word(3) != "cross") {
                throw Unreadable{"no such mark: " + Word(3)};
            }
            return ExpectMark{Number(Word(2)), Word(3)};
        }
        if (what == "target") {
            return ExpectTarget{Number(Word(2))};
        }
        if (what == "timer") {
            return ExpectTimer{Number(Word(2))};
        }
        // "expect no mark" must be exactly three words; with more it falls through to "nothing to
        // expect: no", as do the target, timer and box forms.
        if (what == "no" && words_.size() == 3 && Word(2) == "mark") {
            return ExpectMark{};
        }
        if (what == "no" && words_.size() == 3 && Word(2) == "target") {
            return ExpectTarget{};
        }
        if (what == "no" && words_.size() == 3 && Word(2) == "timer") {
            return ExpectTimer{};
        }
        if (what == "refused") {
            return ExpectRefused{rest};
        }
        if (what == "error") {
            // An error box always carries this fixed title and the whole rest as its single line;
            // " | " is not split here.
            return ExpectBox{Box{true, "Periodická tabulka", {rest}}};
        }
        if (what == "message") {
            // Split returns at least one part, so front() exists even for "expect message" with
            // nothing after, which gives an empty title and no lines.
            std::vector<std::string> parts = Split(rest);
            Box box{false, parts.front(), {}};
            box.lines.assign(parts.begin() + 1, parts.end());
            return ExpectBox{std::move(box)};
        }
        if (what == "no" && words_.size() == 3 && Word(2) == "box") {
            return ExpectNoBox{};
        }
        throw Unreadable{"nothing to expect: " + what};
    }

    std::string_view text_;
    std::vector<std::string> words_;
};

}  // namespace

window::PointerButton PointerButtonOf(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return window::PointerButton::Left;
        case MouseButton::Right:
            return window::PointerButton::Right;
        case MouseButton::Middle:
            return window::PointerButton::Middle;
        case MouseButton::Back:
        // Back and Forward have no pointer button of their own and map to Other, as does any value
        // outside the enumerators.
        case MouseButton::Forward:
            break;
    }
    return window::PointerButton::Other;
}

std::string_view NameOf(MouseButton button) {
    for (const auto& [name, known] : kButtons) {
        if (button == known) {
            return name;
        }
    }
    // A button missing from kButtons gets an empty name.
    return {};
}

std::string_view NameOf(window::Key key) {
    for (const auto& [name, known] : kKeys) {
        if (key == known) {
            return name;
        }
    }
    // Key names come from kKeys; Letter and any other unlisted key get fixed names.
    return key == window::Key::Letter ? "Letter" : "Other";
}

std::optional<KeyChord> ReadKeys(std::string_view text) {
    KeyChord chord{{}, std::string(text)};
    window::KeyPress& press = chord.press;
    std::string_view rest = text;
    // Each text before a '+' must be a modifier; they may come in any order or repeat. The plus >
    // 0 test stops at a leading '+', so "+" alone is left to the key lookup and fails.
    for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos && plus > 0;) {
        const std::string_view modifier = rest.substr(0, plus);
        if (modifier == "Shift") {
            press.shift = true;
        } else if (modifier == "Ctrl") {
            press.control = true;
        } else if (modifier == "Alt") {
            press.alt = true;
        } else {
            return std::nullopt;
        }
        rest.remove_prefix(plus + 1);
    }
    // "Shift+Tab" leaves "Tab" here, found in kKeys; "Shift+Escape" leaves "Escape", which is
    // neither listed nor a letter, so the chord is refused.
    for (const auto& [name, key] : kKeys) {
        if (rest == name) {
            press.key = key;
            return chord;
        }
    }
    // Only a single capital A–Z is a letter key; "a" is refused.
    if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') {
        press.key = window::Key::Letter;
        press.letter = rest[0];
        return chord;
    }
    return std::nullopt;
}

Step ReadStep(std::string_view text, const std::string& table, int line) {
    // Starts Malformed so the step is complete even if Read throws.
    Step step{Malformed{}, line, table};
    try {
        step.action = LineReader(text).Read();
    } catch (const Unreadable& unreadable) {
        step.action = Malformed{"line " + std::to_string(line) + ": " + unreadable.problem};
    }
    return step;
}

ScenarioTable ReadScenarioTable(const std::string& path) {
    // The table's name is what follows the last '/'; with none, npos + 1 wraps to 0 and the whole
    // path is kept.
    ScenarioTable table{path.substr(path.find_last_of('/') + 1), {}, {}};
    std::ifstream in(path);
    // An unreadable file is only noted; the loop below then reads nothing and an empty table comes
    // back.
    if (!in) {
        table.problems.push_back("cannot read " + path);
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before any skip, so the numbers match the file's lines, blank and comment lines
        // included.
        ++number;
        // Drops the carriage return of a CRLF line so it does not stick to the last word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> words = Words(line);
        // A '#' comment must begin the line's first word.
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        if (words[0] == "scenario") {
            // A malformed scenario line opens no scenario, so the steps after it go to the
            // previous scenario, or are reported if there is none.
            if (words.size() != 2) {
                table.problems.push_back("line " + std::to_string(number) +
                                         ": a scenario's name is one word");
                continue;
            }
            table.scenarios.push_back({words[1], {}});
            continue;
        }
        if (table.scenarios.empty()) {
            table.problems.push_back("line " + std::to_string(number) +
                                     ": a step before the first scenario");
            continue;
        }
        // Each step keeps its line number and the table's name.
        table.scenarios.back().steps.push_back(ReadStep(line, table.name, number));
    }
    return table;
}

}  // namespace peri::test
