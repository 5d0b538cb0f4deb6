// What the main window's input means, for every front end. A front end builds its
// controls from the description (MainWindow.h), turns its toolkit's events into the
// calls below and carries out what the controller asks of it through WindowView;
// it decides nothing itself. So a key, a press, a tab change, a button and an error
// mean the same in the Qt window, the Win32 window and the web page.
//
// The controller holds the quiz, the current level and the choice of information,
// and it runs the window's handlers under their own names (FormCreate, TabSet1Change,
// Image1MouseDown, BitBtn1Click …). An error that escapes a handler ends that
// event's work and is shown in the error box; the program goes on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DayClock.h"
#include "core/PracticeDraw.h"
#include "core/Quiz.h"
#include "core/QuizWindow.h"
#include "core/Round.h"
#include "core/RoundCode.h"
#include "core/TableGrid.h"
#include "window/MainWindow.h"
#include "window/PracticeMode.h"

namespace peri::window {

// ---------------------------------------------------------------------------
// The events, in the window's own words

enum class PointerButton {
    Left,
    Right,
    Middle,
    Other,  // back, forward and any further button: they press nothing
};

enum class Key { Tab, Enter, Space, Left, Right, Up, Down, Home, End, Menu, F10, Letter, Other };

struct KeyPress {
    Key key = Key::Other;
    // For Key::Letter: the letter of the key, 'A' to 'Z', whatever character the
    // keyboard layout makes of it with Shift or Alt.
    char letter = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// What becomes of a key, as the controller decides it. A front end hands every key
// to the controller first and lets its toolkit see only a key marked Toolkit.
enum class KeyOutcome {
    Used,        // the window acted on it
    Suppressed,  // it does nothing, and the toolkit may not do its own with it either
                 // (a click of a button on Ctrl+Enter, the focus moved by an arrow)
    Toolkit,     // not the window's: the toolkit's own (Alt+F4, typing in a page's
                 // own controls, a message box's keys)
    SystemMenu,  // Alt+Space: the window's system menu, wherever the focus is; where
                 // the window manager or the browser keeps it, nothing for the toolkit
};

// Where the keyboard focus is when a key goes down.
enum class FocusPlace {
    Window,  // on one of the window's controls, or on the window itself
    Page,    // outside the window, on a control of the page around it (the web page)
};

// ---------------------------------------------------------------------------
// What the controller asks of the window. Controls are named as in the description.

class WindowView {
public:
    // The text of a label, which then fits itself to it.
    virtual void SetText(std::string_view control, const std::string& text) = 0;
    virtual void SetBackground(std::string_view control, Rgb colour) = 0;
    virtual void SetTextColour(std::string_view control, Rgb colour) = 0;
    // The tab strip's current tab, drawn as current; it raises no event.
    virtual void SetCurrentTab(int index) = 0;
    // The page container shows this page and hides the one that was showing.
    virtual void ShowPage(int index) = 0;
    virtual void Focus(std::string_view control) = 0;
    // Checks this radio button and unchecks the other.
    virtual void Check(std::string_view radio) = 0;
    // A modal message with one OK button, no icon; returns once it is closed.
    virtual void ShowMessage(const std::string& title, const std::vector<std::string>& lines) = 0;
    // The error box: modal, a stop icon, one OK button; returns once it is closed.
    virtual void ShowError(const std::string& title, const std::string& text) = 0;
    // Closes the window, which ends the program.
    virtual void Close() = 0;

protected:
    ~WindowView() = default;
};

// What the keyboard mode adds to the window, for pupils who answer without a mouse
// or without seeing the picture: a cursor on the current level's picture, and what
// a screen reader says. A window that offers the mode implements this too.
class KeyboardModeView {
public:
    // The cursor stands on `cell` (picture pixels of the picture of `level`); a
    // screen reader says `said` when the picture has the focus.
    virtual void ShowCursor(int level, const Rect& cell, const std::string& said) = 0;
    // Something a screen reader says now: the question when it changes, the grade
    // after an answer, the level after a change.
    virtual void Announce(const std::string& text) = 0;

protected:
    ~KeyboardModeView() = default;
};

// The title bar (the page's title) of a window whose modes say what they are: the
// practice mode from Create on, a round at every question. A window in such a mode
// sets no caption of its own after Create.
class CaptionView {
public:
    virtual void SetCaption(const std::string& caption) = 0;

protected:
    ~CaptionView() = default;
};

// What the practice mode adds to the window: a mark over the pressed cell, a frame
// round the cell that was asked for after a miss, the caption, and a timer. Marks and
// frames stand on the picture of `level` in picture pixels; each stays until the
// controller hides it or shows another in its place. A window that offers the mode
// implements this too, and passes it as its CaptionView for a round.
class PracticeModeView : public CaptionView {
public:
    // The mark's mask (MaskOf) drawn at `place` (MarkPlace, kMarkWidth x kMarkHeight).
    virtual void ShowMark(int level, const Rect& place, Mark mark) = 0;
    virtual void HideMark() = 0;
    // The cell asked for, framed as the keyboard mode's cursor is (kCursorRings round
    // `cell`, which is FramedCell of the cell).
    virtual void ShowTarget(int level, const Rect& cell) = 0;
    virtual void HideTarget() = 0;
    // Controller::TimerElapsed once, `milliseconds` from now, in place of any timer
    // started before and not yet elapsed; StopTimer cancels it.
    virtual void StartTimer(int milliseconds) = 0;
    virtual void StopTimer() = 0;

protected:
    ~PracticeModeView() = default;
};

// ---------------------------------------------------------------------------

inline constexpr std::string_view kUnknownError = "Neznámá chyba.";
inline constexpr std::string_view kOutOfMemoryError = "Nedostatek paměti.";

// What Tab and Shift+Tab do at the ends of the focus chain.
enum class FocusChainEnds {
    // They go round to its other end: the window is all there is.
    GoRound,
    // They leave the window (PressKey returns false), which is part of a page whose
    // own controls come before and after it; so does Tab when the focus is outside
    // the chain.
    LeaveToPage,
};

class Controller final : private QuizWindow {
public:
    // Every read of the data file looks at `dataFilePath`; `clock` seeds the draws.
    // With `keyboardMode`, the window is also answered from the keyboard: the
    // current level's picture and the tab strip join the focus chain, first; on the
    // picture the arrow keys, Home and End move a cursor from cell to cell, Enter
    // and Space answer its cell as a left press would, the Menu key and Shift+F10
    // ask for information as a right press would; on the tab strip the arrow keys
    // change the level, and Ctrl+Tab and Ctrl+Shift+Tab change it from anywhere.
    //
    // With `practiceMode`, the window is the practice mode's (and the caption says so):
    // the questions come from the practice draw, which asks a missed element again
    // within the next three to five questions, with `chance` (null: the system's
    // randomness) in place of the clock; every answer shows a tick or a cross over
    // the pressed cell until the next press on a cell or change of level; after a
    // miss the question line says where the asked element was, its cell is framed,
    // and the next question comes when the timer elapses (kNextQuestionAfterMissMs)
    // or at the next press on a cell, which is not judged. In the keyboard mode the
    // screen reader hears it all. "Další" forgets the misses with the score; the
    // score and the grade are those of the examination.
    //
    // With a `round`, the window is that round's for one pupil after another, and
    // `roundCaption` (when not null) shows RoundCaption at every question: the level
    // is the round's and no tab, key or arrow changes it; the questions are the
    // round's list; an information press asks no new question; the score and the
    // grade are those of the examination. After the last answer the question line
    // says kRoundOver and a message gives the grade, "Správně 17 z 20" and the result
    // code; answers then count for nothing until "Další" starts the round again. A
    // round is an examination: the practice mode does not go with it and is ignored.
    Controller(WindowView& view, const DayClock& clock, std::string dataFilePath,
               KeyboardModeView* keyboardMode = nullptr,
               FocusChainEnds chainEnds = FocusChainEnds::GoRound,
               PracticeModeView* practiceMode = nullptr, Chance* chance = nullptr,
               const std::optional<RoundCode>& round = std::nullopt,
               CaptionView* roundCaption = nullptr);

    // The window and its controls have been made, hidden, the page container on
    // kInitialPage and no tab current: selects the first level.
    void Create();
    // The window is about to be shown for the first time: the score starts afresh
    // and the focus goes to the first control of the focus chain.
    void Show();

    // A mouse press (or a tap) on the picture of `level` at picture point (x, y).
    void PressPicture(int level, int x, int y, PointerButton button);
    // A mouse press on the tab of index `tab`.
    void PressTab(int tab, PointerButton button);
    // The toolkit clicked a button (BitBtn1, BitBtn2) or a radio button.
    void Click(std::string_view control);
    // A key went down while `focused` (a control's name, or empty for the window
    // itself) had the focus. Enter and Space click the focused button, Space checks
    // the focused radio button, the arrow keys go round the radio buttons and do
    // nothing on a button; the letters are the access keys. Outside the window, and
    // while a box is open, every key is the toolkit's.
    KeyOutcome PressKey(const KeyPress& key, std::string_view focused,
                        FocusPlace place = FocusPlace::Window);
    // The timer that the practice mode started has elapsed: after a miss, the next
    // question. Nothing at any other time, nor while a box is open.
    void TimerElapsed();
    // The data file was replaced: the question asks again for its element, as the
    // new file names it (the keyboard mode says it); not while a miss waits.
    void AskAgain();

    int Level() const { return currentTab_ + 1; }
    bool Closed() const { return closed_; }
    const Quiz& QuizState() const { return quiz_; }

private:
    // The window's handlers.
    void FormCreate();
    void FormShow();
    void TabSet1Change(int NewTab, bool& AllowChange);
    void TabClick();
    void Image1MouseDown(MouseButton Button, int X, int Y);
    void Image2MouseDown(MouseButton Button, int X, int Y);
    void Image3MouseDown(MouseButton Button, int X, int Y);
    void Image4MouseDown(MouseButton Button, int X, int Y);
    void Image5MouseDown(MouseButton Button, int X, int Y);
    void BitBtn1Click();
    void BitBtn2Click();

    bool SelectTab(int NewTab);
    void Choose(std::string_view radio);
    bool ActivateAccessKey(char letter);
    // False when the focus leaves the window instead (FocusChainEnds::LeaveToPage).
    bool MoveFocusAlongChain(std::string_view focused, bool backwards);

    KeyOutcome PressKeyOnControl(const KeyPress& key, std::string_view focused);

    // The keyboard mode: what became of a key of the mode's own, nothing for any other.
    std::optional<KeyOutcome> PressKeyInKeyboardMode(const KeyPress& key, std::string_view focused);
    void ChangeLevelBy(int step, std::string_view focused);
    void ShowCursor();
    std::string PictureName() const;
    // The practice mode: a press on a cell (or the keyboard's answer or request for
    // information) first takes the mark away; after a miss it only asks the next
    // question, and true says that it is not to be judged.
    bool PressInPractice(GridCell cell);
    void HideMark();

    // Runs an event; in the keyboard mode, says afterwards what it changed: the
    // level, the verdict, the grade, the question.
    template <typename Work>
    void Event(Work&& work);
    // True while no event may run: the window is not shown yet, a message is open
    // or the window is closed.
    bool Blocked() const { return !shown_ || modal_ || closed_; }
    // Runs an event's work; an error ends it and shows the error box. False then.
    template <typename Work>
    bool Guarded(Work&& work);

    // QuizWindow
    void ShowVerdict(Verdict verdict) override;
    void SetQuestionText(const std::string& text) override;
    void SetGradeText(const std::string& text) override;
    bool DetailedInformationChosen() const override;
    void ShowMessage(const std::string& title, const std::vector<std::string>& lines) override;
    void ShowWhereItWas(const PracticeMiss& miss) override;

    WindowView& view_;
    KeyboardModeView* keyboardMode_;
    FocusChainEnds chainEnds_;
    GridCell cursor_;
    // What the event now handled has shown, for the keyboard mode to say.
    int events_ = 0;  // events under way: one calls another, the outermost says
    std::optional<Verdict> verdict_;
    std::optional<std::string> question_;
    std::optional<std::string> grade_;
    std::optional<std::string> whereItWas_;
    // The practice mode.
    PracticeModeView* practiceMode_;
    std::unique_ptr<RandomChance> ownChance_;  // when no chance was given
    std::optional<PracticeDraw> practiceDraw_;
    GridCell pressed_;  // the cell of the press under way
    bool markShown_ = false;
    bool awaiting_ = false;  // a miss waits for the next question
    // The round.
    std::optional<Round> round_;
    CaptionView* roundCaption_;
    // The sentence after the miss goes on in the grade line, whose own text comes back
    // with the next question.
    bool gradeLineLent_ = false;
    std::string gradeLine_;
    Quiz quiz_;
    int currentTab_ = -1;
    bool detailed_;
    bool created_ = false;
    bool shown_ = false;
    bool modal_ = false;
    bool closed_ = false;
};

}  // namespace peri::window
