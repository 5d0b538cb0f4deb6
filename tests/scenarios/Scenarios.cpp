/*
 * Runs scenario steps read from the tables through a ScenarioDriver under GoogleTest.
 * ReadScenarios turns a table's file-wide problems into failures of the calling test, and
 * RunScenario walks one scenario's steps in order through a Runner. The Runner sends each step's
 * variant to an overloaded Do: actions go to the driver, and expectations compare the driver's
 * answers with the table. Boxes that the driver hands over are kept in a queue, so that each
 * ExpectBox takes the oldest and ExpectNoBox fails on any left. Every run ends with an implied
 * ExpectNoBox.
 */
#include "Scenarios.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>

namespace peri {

// Each channel is printed as an int, so GoogleTest shows the colour as numbers in the table's
// "r,g,b" form.
void PrintTo(const Rgb& rgb, std::ostream* out) {
    *out << int{rgb.red} << ',' << int{rgb.green} << ',' << int{rgb.blue};
}

namespace test {
namespace {

// Joins kind, title and lines into one string, e.g. error box "T" | a | b, so that one comparison
// checks every field and a failure prints both boxes whole.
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
        // std::visit picks the Do overload by the alternative the step holds, so each alternative
        // of Action needs an overload here.
        std::visit([this](const auto& action) { Do(action); }, step.action);
    }

private:
    void Do(const KeyboardMode&) { driver_.SetKeyboardMode(); }
    void Do(const PracticeMode&) { driver_.SetPracticeMode(); }
    void Do(const StartRound& round) { driver_.SetRound(round.code); }
    void Do(const HoldChance& chance) { driver_.SetChance(chance.element); }
    void Do(const ElapseTimer&) { driver_.ElapseTimer(); }
    void Do(const SetClock& clock) { driver_.SetClock(clock.millisecond, clock.fault); }
    void Do(const Start&) { driver_.Start(ScenarioDataFilePath()); }
    void Do(const PressPicture& press) {
        driver_.PressPicture(press.level, press.x, press.y, PointerButtonOf(press.button));
    }
    void Do(const PressTab& tab) { driver_.PressTab(tab.level, PointerButtonOf(tab.button)); }
    void Do(const Click& click) { driver_.Click(click.control); }
    void Do(const PressKeys& keys) { driver_.Key(keys.keys); }

    void Do(const ExpectLevel& expect) { EXPECT_EQ(driver_.Level(), expect.level); }
    void Do(const ExpectText& expect) { EXPECT_EQ(driver_.Text(expect.control), expect.text); }
    void Do(const ExpectColour& expect) {
        const Rgb shown = expect.background ? driver_.Background(expect.control)
                                            : driver_.TextColour(expect.control);
        EXPECT_EQ(shown, expect.colour)
            << (expect.background ? "background" : "textcolour") << " of " << expect.control;
    }
    void Do(const ExpectFocus& expect) { EXPECT_EQ(driver_.Focused(), expect.control); }
    void Do(const ExpectChecked& expect) {
        EXPECT_TRUE(driver_.Checked(expect.radio)) << expect.radio << " is not checked";
    }
    void Do(const ExpectCursor& expect) {
        EXPECT_EQ(driver_.CursorElement(), expect.element);
        if (expect.said) {
            EXPECT_EQ(driver_.CursorSaid(), *expect.said);
        }
    }
    // The announcements are taken and cleared, and only the last one is compared; when there are
    // none, the ASSERT ends this step with a fatal failure.
    void Do(const ExpectAnnounced& expect) {
        const std::vector<std::string> said = driver_.TakeAnnouncements();
        ASSERT_FALSE(said.empty()) << "nothing was announced; expected: " << expect.text;
        EXPECT_EQ(said.back(), expect.text);
    }
    void Do(const ExpectClosed&) { EXPECT_TRUE(driver_.Closed()) << "the program goes on"; }
    void Do(const ExpectCaption& expect) { EXPECT_EQ(driver_.Caption(), expect.text); }
    void Do(const ExpectMark& expect) {
        EXPECT_EQ(driver_.MarkElement(), expect.element)
            << "the mark's cell (a " << driver_.MarkName() << " is shown)";
        // Element 0 means no mark, so the mark's name is compared only for a marked cell.
        if (expect.element != 0) {
            EXPECT_EQ(driver_.MarkName(), expect.mark);
        }
    }
    void Do(const ExpectTarget& expect) {
        EXPECT_EQ(driver_.TargetElement(), expect.element) << "the framed cell";
    }
    void Do(const ExpectTimer& expect) {
        EXPECT_EQ(driver_.TimerMilliseconds(), expect.milliseconds) << "the wait after a miss";
    }
    void Do(const ExpectRefused& expect) { EXPECT_EQ(driver_.RoundRefusal(), expect.reason); }
    void Do(const ExpectBox& expect) {
        // Boxes opened since the last check are queued first; the oldest is compared and removed,
        // and the later ones wait for the next ExpectBox.
        Collect();
        if (boxes_.empty()) {
            ADD_FAILURE() << "no box opened; expected " << Describe(expect.box);
            return;
        }
        const Box box = boxes_.front();
        boxes_.pop_front();
        EXPECT_EQ(Describe(box), Describe(expect.box));
    }
    void Do(const ExpectNoBox&) {
        Collect();
        // Every box still queued fails, and the queue is emptied so that each box is reported
        // once.
        for (const Box& box : boxes_) {
            ADD_FAILURE() << "unexpected " << Describe(box);
        }
        boxes_.clear();
    }
    void Do(const Malformed& malformed) { ADD_FAILURE() << malformed.problem; }

    // TakeBoxes hands over only the boxes opened since its last call, so those not yet expected
    // must be kept here between steps.
    void Collect() {
        for (Box& box : driver_.TakeBoxes()) {
            boxes_.push_back(std::move(box));
        }
    }

    ScenarioDriver& driver_;
    std::deque<Box> boxes_;
};

}  // namespace

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

std::vector<Scenario> ReadScenarios(const std::string& path) {
    ScenarioTable table = ReadScenarioTable(path);
    // File-wide problems fail the calling test, yet the scenarios that were read are still
    // returned.
    for (const std::string& problem : table.problems) {
        ADD_FAILURE() << table.name << ": " << problem;
    }
    return std::move(table.scenarios);
}

std::string ScenarioTablePath() { return PERI_SCENARIO_DIR "/window.scenarios"; }
std::string KeyboardScenarioTablePath() { return PERI_SCENARIO_DIR "/keyboard.scenarios"; }
std::string PracticeScenarioTablePath() { return PERI_SCENARIO_DIR "/practice.scenarios"; }
std::string RoundScenarioTablePath() { return PERI_SCENARIO_DIR "/round.scenarios"; }
std::string ScenarioDataFilePath() { return PERI_SCENARIO_DIR "/window.INI"; }

KeyChord ParseKeys(std::string_view text) {
    std::optional<KeyChord> keys = ReadKeys(text);
    if (!keys) {
        ADD_FAILURE() << "no such key: " << text;
        // A name that is no key fails the test but still yields a chord, with a default press and
        // the text as its name, so the caller can go on.
        return KeyChord{{}, std::string(text)};
    }
    return std::move(*keys);
}

void RunScenario(const Scenario& scenario, ScenarioDriver& driver) {
    Runner runner(driver);
    for (const Step& step : scenario.steps) {
        runner.Run(step);
        // After a fatal failure, such as the ASSERT in ExpectAnnounced, the remaining steps are
        // not run.
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // A box that opened and was never expected is a failure too.
    runner.Run(Step{ExpectNoBox{}, 0, "the end of the scenario"});
}

}  // namespace test
}  // namespace peri
