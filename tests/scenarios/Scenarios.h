// The tables of window scenarios (window, keyboard, practice and round.scenarios) and
// the one way every edition's C++ driver runs them: the steps go to a ScenarioDriver,
// which works its own window as a pupil would, and the expectations are checked against
// what that window shows. The web page's driver runs the same steps, written as JSON by
// the build.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/QuizWindow.h"
#include "scenarios/ScenarioTable.h"
#include "support/HeldClock.h"
#include "window/Controller.h"

namespace peri {

// How GoogleTest prints a colour: "r,g,b", as the table writes it.
void PrintTo(const Rgb& rgb, std::ostream* out);

}  // namespace peri

namespace peri::test {

// How GoogleTest names a scenario: by its name.
void PrintTo(const Scenario& scenario, std::ostream* out);

// The scenarios of a table file; a file that cannot be read, or a line outside
// every scenario, fails the calling test; a malformed step fails its scenario.
std::vector<Scenario> ReadScenarios(const std::string& path);

// The table and its data file, which lie side by side in the source tree.
std::string ScenarioTablePath();
std::string KeyboardScenarioTablePath();
std::string PracticeScenarioTablePath();
std::string RoundScenarioTablePath();
std::string ScenarioDataFilePath();

// A chord as the table writes it; a name that is no key fails the calling test.
KeyChord ParseKeys(std::string_view text);

class ScenarioDriver {
public:
    virtual ~ScenarioDriver() = default;

    // The clock of every later draw: held at `millisecond`, or failing with
    // "Hodiny selhaly." (ClockFault::Broken) or for want of memory.
    virtual void SetClock(int millisecond, ClockFault fault) = 0;
    // Makes and shows the window on the data file.
    virtual void Start(const std::string& dataFile) = 0;
    virtual void PressPicture(int level, int x, int y, window::PointerButton button) = 0;
    virtual void PressTab(int level, window::PointerButton button) = 0;
    virtual void Click(std::string_view control) = 0;
    virtual void Key(const KeyChord& keys) = 0;

    virtual int Level() = 0;
    virtual std::string Text(std::string_view control) = 0;
    virtual Rgb Background(std::string_view control) = 0;
    virtual Rgb TextColour(std::string_view control) = 0;
    virtual std::string Focused() = 0;
    virtual bool Checked(std::string_view radio) = 0;
    virtual bool Closed() = 0;
    // The boxes opened since the last call, in order; each has been closed.
    virtual std::vector<Box> TakeBoxes() = 0;

    // The keyboard mode (keyboard.scenarios): on from the start when asked; the
    // element whose cell the cursor frames and what that cell says; what was
    // announced since the last call. An edition without the mode fails here.
    virtual void SetKeyboardMode() { ADD_FAILURE() << "this window has no keyboard mode"; }
    virtual int CursorElement() { return 0; }
    virtual std::string CursorSaid() { return {}; }
    virtual std::vector<std::string> TakeAnnouncements() { return {}; }

    // The practice mode (practice.scenarios): on from the start when asked, with the
    // practice draw's chance held at `choice` from the start on (SetChance may come
    // before Start and after it; see HeldChance); the timer that the window runs
    // made to elapse now (a failure when none runs); what the window shows: its
    // caption, the element whose cell carries a mark and which mark ("tick" or
    // "cross"; 0 and empty for none), the element whose cell is framed as asked for
    // after a miss (0 for none), and the time the running timer was started for (0
    // for none). An edition that does not show the mode yet skips its scenarios.
    virtual void SetPracticeMode() {
        GTEST_SKIP() << "this edition's window does not carry out the practice mode yet";
    }
    virtual void SetChance(int /*choice*/) {}
    virtual void ElapseTimer() {}
    virtual std::string Caption() { return {}; }
    virtual int MarkElement() { return 0; }
    virtual std::string MarkName() { return {}; }
    virtual int TargetElement() { return 0; }
    virtual int TimerMilliseconds() { return 0; }

    // The class round (round.scenarios): the window is started as the round of the
    // code `typed`, as the edition starts one from its command line or its address
    // (--kolo 7KQ385, ?kolo=7KQ385); the reason why that code was refused, empty when
    // it was not. An edition that does not carry out the round yet skips its
    // scenarios.
    virtual void SetRound(const std::string& /*typed*/) {
        GTEST_SKIP() << "this edition's window does not carry out the class round yet";
    }
    virtual std::string RoundRefusal() { return {}; }
};

// Runs a scenario's steps through the driver, checking each expectation with
// GoogleTest. A driver is used for one scenario only.
void RunScenario(const Scenario& scenario, ScenarioDriver& driver);

}  // namespace peri::test
