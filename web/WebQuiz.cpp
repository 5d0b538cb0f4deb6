// The main window's controller inside the web page. The page (page/view.js) owns the
// controls; this file gives the controller a WindowView whose operations the page
// carries out, and exports the controller's entry points, which the page's event
// handlers call with what the pupil did. What an input means is decided by the
// controller alone (window/Controller.h).
//
// A box (message or error) blocks as a desktop message box does: ShowMessage and
// ShowError await the page's promise that settles when the pupil closes the box,
// and the module is built with Asyncify so that the controller's call stack (with
// the reader of a press) waits in the middle of its work. The new question of
// levels 1 and 2 is therefore drawn only after the message has been closed. While
// a call waits so, the page lets no other call into the module.
//
// In the keyboard mode (the page's address asks for it, window/KeyboardMode.h) the
// page also carries out the cursor and what a screen reader is to say; the window
// is part of the page, so Tab leaves it at the ends of its focus chain. In the
// practice mode (window/PracticeMode.h) it carries out the caption, the marks, the
// frame round the cell asked for and the timer after a miss, whose end the page
// reports with peri_timer_elapsed.
//
// The module is built with C++ exceptions caught in C++: the controller shows an
// error that escapes a handler in the error box and goes on.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataFile.h"
#include "core/DayClock.h"
#include "core/PracticeDraw.h"
#include "core/Quiz.h"
#include "pictures/BitmapFile.h"
#include "pictures/LevelPicture.h"
#include "pictures/Palette.h"
#include "window/Controller.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"
#include "window/PracticeMode.h"

namespace peri::web {
namespace {

using peri::window::Key;
using peri::window::KeyPress;
using peri::window::PointerButton;

// Module.peri is the object that the page hands to the module factory.
// clang-format off
EM_JS(void, PageSetText, (const char* control, const char* text), {
    Module.peri.setText(UTF8ToString(control), UTF8ToString(text));
});
EM_JS(void, PageSetBackground, (const char* control, int red, int green, int blue), {
    Module.peri.setBackground(UTF8ToString(control), red, green, blue);
});
EM_JS(void, PageSetTextColour, (const char* control, int red, int green, int blue), {
    Module.peri.setTextColour(UTF8ToString(control), red, green, blue);
});
EM_JS(void, PageSetCurrentTab, (int index), {
    Module.peri.setCurrentTab(index);
});
EM_JS(void, PageShowPage, (int index), {
    Module.peri.showPage(index);
});
EM_JS(void, PageFocus, (const char* control), {
    Module.peri.focus(UTF8ToString(control));
});
EM_JS(void, PageCheck, (const char* radio), {
    Module.peri.check(UTF8ToString(radio));
});
// `lines` points at `count` pointers to the lines' texts.
EM_ASYNC_JS(void, PageShowMessage, (const char* title, const char* const* lines, int count), {
    const texts = [];
    for (let i = 0; i < count; ++i) {
        texts.push(UTF8ToString(HEAPU32[(lines >> 2) + i]));
    }
    await Module.peri.showMessage(UTF8ToString(title), texts);
});
EM_ASYNC_JS(void, PageShowError, (const char* title, const char* text), {
    await Module.peri.showError(UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, PageClose, (), {
    Module.peri.close();
});
EM_JS(void, PageShowCursor, (int level, int left, int top, int width, int height, const char* said), {
    Module.peri.showCursor(level, left, top, width, height, UTF8ToString(said));
});
EM_JS(void, PageAnnounce, (const char* text), {
    Module.peri.announce(UTF8ToString(text));
});
EM_JS(void, PageSetCaption, (const char* caption), {
    Module.peri.setCaption(UTF8ToString(caption));
});
// `mark` is "tick" or "cross".
EM_JS(void, PageShowMark, (int level, int left, int top, const char* mark), {
    Module.peri.showMark(level, left, top, UTF8ToString(mark));
});
EM_JS(void, PageHideMark, (), {
    Module.peri.hideMark();
});
EM_JS(void, PageShowTarget, (int level, int left, int top, int width, int height), {
    Module.peri.showTarget(level, left, top, width, height);
});
EM_JS(void, PageHideTarget, (), {
    Module.peri.hideTarget();
});
EM_JS(void, PageStartTimer, (int milliseconds), {
    Module.peri.startTimer(milliseconds);
});
EM_JS(void, PageStopTimer, (), {
    Module.peri.stopTimer();
});
// Whether the page's address has `name` among its query's parameters.
EM_JS(int, PageAddressAsks, (const char* name), {
    return new URLSearchParams(self.location.search).has(UTF8ToString(name)) ? 1 : 0;
});
// clang-format on

std::string Text(std::string_view text) { return std::string(text); }

class PageView final : public peri::window::WindowView {
public:
    void SetText(std::string_view control, const std::string& text) override {
        PageSetText(Text(control).c_str(), text.c_str());
    }
    void SetBackground(std::string_view control, peri::Rgb colour) override {
        PageSetBackground(Text(control).c_str(), colour.red, colour.green, colour.blue);
    }
    void SetTextColour(std::string_view control, peri::Rgb colour) override {
        PageSetTextColour(Text(control).c_str(), colour.red, colour.green, colour.blue);
    }
    void SetCurrentTab(int index) override { PageSetCurrentTab(index); }
    void ShowPage(int index) override { PageShowPage(index); }
    void Focus(std::string_view control) override { PageFocus(Text(control).c_str()); }
    void Check(std::string_view radio) override { PageCheck(Text(radio).c_str()); }
    void ShowMessage(const std::string& title, const std::vector<std::string>& lines) override {
        std::vector<const char*> texts;
        texts.reserve(lines.size());
        for (const std::string& line : lines) {
            texts.push_back(line.c_str());
        }
        PageShowMessage(title.c_str(), texts.data(), static_cast<int>(texts.size()));
    }
    void ShowError(const std::string& title, const std::string& text) override {
        PageShowError(title.c_str(), text.c_str());
    }
    void Close() override { PageClose(); }
};

class PageKeyboardMode final : public peri::window::KeyboardModeView {
public:
    void ShowCursor(int level, const peri::window::Rect& cell, const std::string& said) override {
        PageShowCursor(level, cell.left, cell.top, cell.width, cell.height, said.c_str());
    }
    void Announce(const std::string& text) override { PageAnnounce(text.c_str()); }
};

// What the practice mode shows, carried out by the page (page/practice-mode.js). The
// timer after a miss runs in the page, unless a test holds it (peri_test_hold_timer):
// then it waits here until the test lets it elapse.
class PagePracticeMode final : public peri::window::PracticeModeView {
public:
    void SetCaption(const std::string& caption) override { PageSetCaption(caption.c_str()); }
    void ShowMark(int level, const peri::window::Rect& place, peri::window::Mark mark) override {
        PageShowMark(level, place.left, place.top,
                     mark == peri::window::Mark::Tick ? "tick" : "cross");
    }
    void HideMark() override { PageHideMark(); }
    void ShowTarget(int level, const peri::window::Rect& cell) override {
        PageShowTarget(level, cell.left, cell.top, cell.width, cell.height);
    }
    void HideTarget() override { PageHideTarget(); }
    void StartTimer(int milliseconds) override {
        heldTimer = timerHeld ? milliseconds : 0;
        if (timerHeld) {
            PageStopTimer();
        } else {
            PageStartTimer(milliseconds);
        }
    }
    void StopTimer() override {
        heldTimer = 0;
        PageStopTimer();
    }
    bool timerHeld = false;
    int heldTimer = 0;  // the length of the held timer that runs, or 0
};

// The chance of the practice draw: the system's, unless a test holds it
// (peri_test_hold_chance).
class PageChance final : public peri::Chance {
public:
    int Below(int count) override {
        if (held >= 0) {
            return std::min(held, count - 1);
        }
        if (!system_) {
            system_.emplace();
        }
        return system_->Below(count);
    }
    int held = -1;  // the choice that every draw takes, or -1 for the system's chance

private:
    std::optional<peri::RandomChance> system_;
};

// The clock of the draws: the system's, unless a test holds it (peri_test_hold_clock).
class PageClock final : public peri::DayClock {
public:
    int MillisecondsSinceMidnightUtc() const override {
        if (fault == 1) {
            throw std::runtime_error("Hodiny selhaly.");
        }
        if (fault == 2) {
            throw std::bad_alloc();
        }
        return held >= 0 ? held : system_.MillisecondsSinceMidnightUtc();
    }
    int held = -1;  // a millisecond of the day, or -1 for the system's time
    int fault = 0;  // 1: the clock is broken; 2: a draw finds no memory left

private:
    peri::SystemDayClock system_;
};

// The data file lies in the module's in-memory file system, where the page writes
// the bytes it fetched (or the teacher's own file) before the window is made; it
// is found beside the program's file as on the desktop.
const std::string& DataFile() {
    static const std::string path = peri::DataFilePathFor("/" PERI_PROGRAM_FILE);
    return path;
}

PageClock& Clock() {
    static PageClock clock;
    return clock;
}

PageChance& TheChance() {
    static PageChance chance;
    return chance;
}

PagePracticeMode& PracticeMode() {
    static PagePracticeMode practiceMode;
    return practiceMode;
}

bool KeyboardModeAsked() {
    static const bool asked =
        PageAddressAsks(std::string(peri::window::kKeyboardModeQuery).c_str()) != 0;
    return asked;
}

bool PracticeModeAsked() {
    static const bool asked =
        PageAddressAsks(std::string(peri::window::kPracticeModeQuery).c_str()) != 0;
    return asked;
}

peri::window::Controller& TheController() {
    static PageView view;
    static PageKeyboardMode keyboardMode;
    static peri::window::Controller controller(
        view, Clock(), DataFile(), KeyboardModeAsked() ? &keyboardMode : nullptr,
        peri::window::FocusChainEnds::LeaveToPage, PracticeModeAsked() ? &PracticeMode() : nullptr,
        &TheChance());
    return controller;
}

// A pointer button by the name the page gives it; every other name presses nothing.
PointerButton ButtonNamed(std::string_view name) {
    if (name == "left") {
        return PointerButton::Left;
    }
    if (name == "right") {
        return PointerButton::Right;
    }
    if (name == "middle") {
        return PointerButton::Middle;
    }
    return PointerButton::Other;
}

Key KeyNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> kNames[] = {
        {"Tab", Key::Tab},   {"Enter", Key::Enter}, {"Space", Key::Space},
        {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up},
        {"Down", Key::Down}, {"Home", Key::Home},   {"End", Key::End},
        {"Menu", Key::Menu}, {"F10", Key::F10},     {"Letter", Key::Letter},
    };
    for (const auto& [known, key] : kNames) {
        if (name == known) {
            return key;
        }
    }
    return Key::Other;
}

// The last picture drawn for the page.
peri::pictures::Bytes& Picture() {
    static peri::pictures::Bytes bytes;
    return bytes;
}

}  // namespace
}  // namespace peri::web

using peri::web::ButtonNamed;
using peri::web::Clock;
using peri::web::DataFile;
using peri::web::KeyboardModeAsked;
using peri::web::KeyNamed;
using peri::web::Picture;
using peri::web::PracticeMode;
using peri::web::PracticeModeAsked;
using peri::web::TheChance;
using peri::web::TheController;

extern "C" {

// Where the page writes the data file's bytes.
EMSCRIPTEN_KEEPALIVE const char* peri_data_file_path() { return DataFile().c_str(); }

// 1 when the page's address asks for the keyboard mode (?klavesnice), else 0.
EMSCRIPTEN_KEEPALIVE int peri_keyboard_mode() { return KeyboardModeAsked() ? 1 : 0; }

// 1 when the page's address asks for the practice mode (?procvicovani), else 0.
EMSCRIPTEN_KEEPALIVE int peri_practice_mode() { return PracticeModeAsked() ? 1 : 0; }

// The picture of `level` as a bitmap file, drawn here as the generator draws it for
// the desktop programs; its size is peri_picture_size(). Valid until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* peri_level_picture(int level) {
    Picture() = peri::pictures::EncodeBitmap8(peri::pictures::DrawLevelPicture(level),
                                              peri::pictures::LevelPalette());
    return Picture().data();
}
EMSCRIPTEN_KEEPALIVE int peri_picture_size() { return static_cast<int>(Picture().size()); }

// The window has been made, hidden: the first level is selected.
EMSCRIPTEN_KEEPALIVE void peri_create() { TheController().Create(); }

// The window is about to be shown.
EMSCRIPTEN_KEEPALIVE void peri_show() { TheController().Show(); }

// A press on the picture of `level` at picture point (x, y); `button` is "left",
// "right" or "middle", or any other name for a button that presses nothing.
// Returns once any box has closed.
EMSCRIPTEN_KEEPALIVE void peri_press_picture(int level, int x, int y, const char* button) {
    TheController().PressPicture(level, x, y, ButtonNamed(button));
}

// A press on the tab of index `tab`, with a button named as for the pictures.
EMSCRIPTEN_KEEPALIVE void peri_press_tab(int tab, const char* button) {
    TheController().PressTab(tab, ButtonNamed(button));
}

// A button or radio button was clicked; `control` is its name (its element's id).
EMSCRIPTEN_KEEPALIVE void peri_click(const char* control) { TheController().Click(control); }

// A key went down while `focused` (a control's name, or "") had the focus, which
// is in the window unless `outside`: on one of the page's own controls. `key` is
// Tab, Enter, Space, Left, Right, Up, Down, Home, End, Menu, F10, Letter (with
// `letter` 'A' to 'Z') or anything else; `shift`, `control` and `alt` are the
// modifiers held. Returns 0 when the browser may do with the key what it does, 1
// when it may not.
EMSCRIPTEN_KEEPALIVE int peri_key(const char* key, int letter, int shift, int control, int alt,
                                  const char* focused, int outside) {
    const peri::window::KeyPress press{.key = KeyNamed(key),
                                       .letter = static_cast<char>(letter),
                                       .shift = shift != 0,
                                       .control = control != 0,
                                       .alt = alt != 0};
    const auto place =
        outside != 0 ? peri::window::FocusPlace::Page : peri::window::FocusPlace::Window;
    using peri::window::KeyOutcome;
    const KeyOutcome outcome = TheController().PressKey(press, focused, place);
    return outcome == KeyOutcome::Toolkit || outcome == KeyOutcome::SystemMenu ? 0 : 1;
}

// The data file has changed under the question: the question line asks for the
// same element again, named as the new file names it, as the quiz names it.
EMSCRIPTEN_KEEPALIVE void peri_ask_again() { TheController().AskAgain(); }

// The timer that the practice mode started in the page has elapsed.
EMSCRIPTEN_KEEPALIVE void peri_timer_elapsed() { TheController().TimerElapsed(); }

// The test seam: holds the clock of the draws at `millisecond` of the day, or, with
// a `fault`, makes every draw fail: 1 with "Hodiny selhaly.", 2 for want of memory.
// A negative millisecond gives the draws the system's time again, which they have
// by default.
EMSCRIPTEN_KEEPALIVE void peri_test_hold_clock(int millisecond, int fault) {
    Clock().held = millisecond;
    Clock().fault = fault;
}

// The test seam of the practice mode: every later choice of its draw takes the
// `choice`-th possibility (0 the first), or the last where there are fewer; a
// negative choice gives the draws the system's chance again, which they have by
// default.
EMSCRIPTEN_KEEPALIVE void peri_test_hold_chance(int choice) { TheChance().held = choice; }

// With `held` 1, a timer that the practice mode starts from now on does not run in
// the page: it waits until peri_test_elapse_timer; 0 lets the page run them again.
EMSCRIPTEN_KEEPALIVE void peri_test_hold_timer(int held) { PracticeMode().timerHeld = held != 0; }

// The length in milliseconds of the held timer that runs, 0 when none runs.
EMSCRIPTEN_KEEPALIVE int peri_test_timer() { return PracticeMode().heldTimer; }

// The held timer that runs elapses now: 1, or 0 when none runs. Like every call,
// only while no call waits for a box (page/calls.js).
EMSCRIPTEN_KEEPALIVE int peri_test_elapse_timer() {
    if (PracticeMode().heldTimer == 0) {
        return 0;
    }
    PracticeMode().heldTimer = 0;
    TheController().TimerElapsed();
    return 1;
}
}
