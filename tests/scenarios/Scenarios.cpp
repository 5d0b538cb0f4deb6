#include "Scenarios.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

namespace peri {

void PrintTo(const Rgb& rgb, std::ostream* out) {
    *out << int{rgb.red} << ',' << int{rgb.green} << ',' << int{rgb.blue};
}

namespace test {
namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// What follows the first `count` words of a line, blanks around it trimmed.
std::string After(const std::string& text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        at = text.find_first_not_of(' ', at);
        at = text.find(' ', at);
        if (at == std::string::npos) {
            return {};
        }
    }
    const std::size_t first = text.find_first_not_of(' ', at);
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

int Number(const std::string& text, const Step& step) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
    }
    if (used == 0 || used != text.size()) {
        ADD_FAILURE() << "line " << step.line << ": not a number: " << text;
    }
    return value;
}

std::vector<int> Numbers(const std::string& text, const Step& step) {
    std::vector<int> numbers;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        numbers.push_back(Number(part, step));
    }
    return numbers;
}

window::PointerButton ButtonOf(const std::string& name, const Step& step) {
    using window::PointerButton;
    if (name == "left") {
        return PointerButton::Left;
    }
    if (name == "right") {
        return PointerButton::Right;
    }
    if (name == "middle") {
        return PointerButton::Middle;
    }
    if (name != "back" && name != "forward") {
        ADD_FAILURE() << "line " << step.line << ": no such button: " << name;
    }
    return PointerButton::Other;
}

// The lines of an expected message: "title | line | line".
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = text.find(" | ", from);
        parts.push_back(text.substr(from, bar == std::string::npos ? bar : bar - from));
        if (bar == std::string::npos) {
            return parts;
        }
        from = bar + 3;
    }
}

std::string Describe(const Box& box) {
    std::string text = (box.error ? "error box \"" : "message \"") + box.title + "\"";
    for (const std::string& line : box.lines) {
        text += " | " + line;
    }
    return text;
}

class Runner {
public:
    explicit Runner(ScenarioDriver& driver) : driver_(driver) {}

    void Run(const Step& step) {
        SCOPED_TRACE(step.line > 0 ? step.table + " line " + std::to_string(step.line)
                                   : step.table);
        const std::vector<std::string>& w = step.words;
        const auto need = [&](std::size_t count) {
            if (w.size() < count) {
                ADD_FAILURE() << "line " << step.line << ": too few words";
                return false;
            }
            return true;
        };
        if (step.verb == "mode" && need(1)) {
            if (w[0] == "practice") {
                driver_.SetPracticeMode();
            } else {
                EXPECT_EQ(w[0], "keyboard") << "line " << step.line;
                driver_.SetKeyboardMode();
            }
        } else if (step.verb == "round" && need(1)) {
            driver_.SetRound(step.rest.empty() ? w[0] : w[0] + " " + step.rest);
        } else if (step.verb == "chance" && need(1)) {
            driver_.SetChance(Number(w[0], step));
        } else if (step.verb == "timer") {
            driver_.ElapseTimer();
        } else if (step.verb == "clock" && need(1)) {
            if (w[0] == "fails") {
                driver_.SetClock(0, ClockFault::Broken);
            } else if (w[0] == "runs") {
                EXPECT_EQ(step.rest, "out of memory") << "line " << step.line;
                driver_.SetClock(0, ClockFault::OutOfMemory);
            } else {
                driver_.SetClock(Number(w[0], step), ClockFault::None);
            }
        } else if (step.verb == "start") {
            driver_.Start(ScenarioDataFilePath());
        } else if (step.verb == "press" && need(3)) {
            const std::vector<int> point = Numbers(w[2], step);
            ASSERT_EQ(point.size(), 2u) << "line " << step.line;
            driver_.PressPicture(Number(w[0], step), point[0], point[1], ButtonOf(w[1], step));
        } else if (step.verb == "tab" && need(2)) {
            driver_.PressTab(Number(w[0], step), ButtonOf(w[1], step));
        } else if (step.verb == "click" && need(1)) {
            driver_.Click(w[0]);
        } else if (step.verb == "key" && need(1)) {
            driver_.Key(ParseKeys(w[0]));
        } else if (step.verb == "expect" && need(1)) {
            Expect(step);
        } else if (!HasFailure()) {
            ADD_FAILURE() << "line " << step.line << ": no such step: " << step.verb;
        }
    }

private:
    static bool HasFailure() { return testing::Test::HasFailure(); }

    void Expect(const Step& step) {
        const std::vector<std::string>& w = step.words;
        const std::string& what = w[0];
        if (what == "level") {
            EXPECT_EQ(driver_.Level(), Number(w.at(1), step));
        } else if (what == "text") {
            EXPECT_EQ(driver_.Text(w.at(1)), After(step.rest, 1));
        } else if (what == "background" || what == "textcolour") {
            const std::vector<int> c = Numbers(w.at(2), step);
            ASSERT_EQ(c.size(), 3u);
            const Rgb want{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                           static_cast<std::uint8_t>(c[2])};
            const Rgb shown =
                what == "background" ? driver_.Background(w.at(1)) : driver_.TextColour(w.at(1));
            EXPECT_EQ(shown, want) << what << " of " << w.at(1);
        } else if (what == "focus") {
            EXPECT_EQ(driver_.Focused(), w.at(1));
        } else if (what == "checked") {
            EXPECT_TRUE(driver_.Checked(w.at(1))) << w.at(1) << " is not checked";
        } else if (what == "cursor") {
            EXPECT_EQ(driver_.CursorElement(), Number(w.at(1), step));
            if (w.size() > 2) {
                EXPECT_EQ(driver_.CursorSaid(), After(step.rest, 1));
            }
        } else if (what == "announced") {
            const std::vector<std::string> said = driver_.TakeAnnouncements();
            ASSERT_FALSE(said.empty()) << "nothing was announced; expected: " << step.rest;
            EXPECT_EQ(said.back(), step.rest);
        } else if (what == "caption") {
            EXPECT_EQ(driver_.Caption(), step.rest);
        } else if (what == "mark") {
            EXPECT_EQ(driver_.MarkElement(), Number(w.at(1), step)) << "the mark's cell";
            EXPECT_EQ(driver_.MarkName(), w.at(2));
        } else if (what == "target") {
            EXPECT_EQ(driver_.TargetElement(), Number(w.at(1), step)) << "the framed cell";
        } else if (what == "timer") {
            EXPECT_EQ(driver_.TimerMilliseconds(), Number(w.at(1), step));
        } else if (what == "no" && w.size() == 2 && w[1] == "mark") {
            EXPECT_EQ(driver_.MarkElement(), 0) << "a " << driver_.MarkName() << " is shown";
        } else if (what == "no" && w.size() == 2 && w[1] == "target") {
            EXPECT_EQ(driver_.TargetElement(), 0) << "a cell is framed";
        } else if (what == "no" && w.size() == 2 && w[1] == "timer") {
            EXPECT_EQ(driver_.TimerMilliseconds(), 0) << "a timer runs";
        } else if (what == "refused") {
            EXPECT_EQ(driver_.RoundRefusal(), step.rest);
        } else if (what == "closed") {
            EXPECT_TRUE(driver_.Closed()) << "the program goes on";
        } else if (what == "message" || what == "error") {
            ExpectBox(what == "error", step.rest);
        } else if (what == "no" && w.size() == 2 && w[1] == "box") {
            Collect();
            for (const Box& box : boxes_) {
                ADD_FAILURE() << "unexpected " << Describe(box);
            }
            boxes_.clear();
        } else {
            ADD_FAILURE() << "line " << step.line << ": nothing to expect: " << what;
        }
    }

    void ExpectBox(bool error, const std::string& text) {
        Collect();
        if (boxes_.empty()) {
            ADD_FAILURE() << "no box opened; expected " << (error ? "error " : "message ") << text;
            return;
        }
        const Box box = boxes_.front();
        boxes_.pop_front();
        std::vector<std::string> parts = Split(text);
        Box want{.error = error, .title = {}, .lines = {}};
        if (error) {
            want.lines = {text};
            want.title = "Periodická tabulka";
        } else {
            want.title = parts.front();
            want.lines.assign(parts.begin() + 1, parts.end());
        }
        EXPECT_EQ(Describe(box), Describe(want));
    }

    void Collect() {
        for (Box& box : driver_.TakeBoxes()) {
            boxes_.push_back(std::move(box));
        }
    }

    ScenarioDriver& driver_;
    std::deque<Box> boxes_;
};

}  // namespace

std::vector<Scenario> ReadScenarios(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<Scenario> scenarios;
    const std::string table = path.substr(path.find_last_of('/') + 1);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        if (words[0] == "scenario") {
            EXPECT_EQ(words.size(), 2u) << "line " << number << ": a scenario's name is one word";
            scenarios.push_back({words.at(1), {}});
            continue;
        }
        if (scenarios.empty()) {
            ADD_FAILURE() << "line " << number << ": a step before the first scenario";
            continue;
        }
        Step step{words[0], {words.begin() + 1, words.end()}, After(line, 2), number, table};
        scenarios.back().steps.push_back(std::move(step));
    }
    return scenarios;
}

std::string ScenarioTablePath() { return PERI_SCENARIO_DIR "/window.scenarios"; }
std::string KeyboardScenarioTablePath() { return PERI_SCENARIO_DIR "/keyboard.scenarios"; }
std::string PracticeScenarioTablePath() { return PERI_SCENARIO_DIR "/practice.scenarios"; }
std::string RoundScenarioTablePath() { return PERI_SCENARIO_DIR "/round.scenarios"; }
std::string ScenarioDataFilePath() { return PERI_SCENARIO_DIR "/window.INI"; }

KeyChord ParseKeys(std::string_view text) {
    using window::Key;
    KeyChord chord{{}, std::string(text)};
    window::KeyPress& press = chord.press;
    std::string_view rest = text;
    for (std::size_t plus; (plus = rest.find('+')) != std::string_view::npos && plus > 0;) {
        const std::string_view modifier = rest.substr(0, plus);
        press.shift |= modifier == "Shift";
        press.control |= modifier == "Ctrl";
        press.alt |= modifier == "Alt";
        rest.remove_prefix(plus + 1);
    }
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"Tab", Key::Tab},     {"Enter", Key::Enter}, {"Space", Key::Space}, {"Left", Key::Left},
        {"Right", Key::Right}, {"Up", Key::Up},       {"Down", Key::Down},   {"Home", Key::Home},
        {"End", Key::End},     {"Menu", Key::Menu},   {"F10", Key::F10},
    };
    for (const auto& [name, key] : kNames) {
        if (rest == name) {
            press.key = key;
            return chord;
        }
    }
    if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') {
        press.key = Key::Letter;
        press.letter = rest[0];
        return chord;
    }
    ADD_FAILURE() << "no such key: " << text;
    return chord;
}

void RunScenario(const Scenario& scenario, ScenarioDriver& driver) {
    Runner runner(driver);
    for (const Step& step : scenario.steps) {
        runner.Run(step);
        if (testing::Test::HasFatalFailure() || testing::Test::IsSkipped()) {
            return;
        }
    }
    // A box that opened and was never expected is a failure too.
    Step end{"expect", {"no", "box"}, "box", 0, "the end of the scenario"};
    runner.Run(end);
}

}  // namespace test
}  // namespace peri
