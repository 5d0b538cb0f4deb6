#include "window/Controller.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/PracticeSentence.h"
#include "window/CellCursor.h"
#include "window/MainWindow.h"
#include "window/RoundMode.h"

namespace peri::window {
namespace {

MouseButton QuizButton(PointerButton button) {
    switch (button) {
        case PointerButton::Left:
            return MouseButton::Left;
        case PointerButton::Middle:
            return MouseButton::Middle;
        case PointerButton::Right:
        case PointerButton::Other:
            break;
    }
    return MouseButton::Right;
}

// Holds a flag up for as long as it lives.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
};

// A text as a screen reader should say it: "Hodnocení výborně", where the window
// shows "Hodnocení: výborně" and a reader at its default punctuation says the colon.
std::string ForTheEar(std::string text) {
    if (text.starts_with(kGradePrefix)) {
        text.replace(0, kGradePrefix.size(), "Hodnocení ");
    }
    return text;
}

}  // namespace

Controller::Controller(WindowView& view, const DayClock& clock, std::string dataFilePath,
                       KeyboardModeView* keyboardMode, FocusChainEnds chainEnds,
                       PracticeModeView* practiceMode, Chance* chance,
                       const std::optional<RoundCode>& round, CaptionView* roundCaption)
    : view_(view),
      keyboardMode_(keyboardMode),
      chainEnds_(chainEnds),
      cursor_(CellOfElement(1)),
      practiceMode_(round ? nullptr : practiceMode),
      ownChance_(practiceMode_ != nullptr && chance == nullptr ? std::make_unique<RandomChance>()
                                                               : nullptr),
      roundCaption_(roundCaption),
      quiz_(*this, clock, std::move(dataFilePath),
            practiceMode_ != nullptr
                ? &practiceDraw_.emplace(chance != nullptr ? *chance : *ownChance_)
                : nullptr,
            round ? &round_.emplace(*round) : nullptr),
      detailed_(FindControl(kDetailedChoice)->checked) {}

// Counts an event under way for as long as it lives, however the event ends.
class Nested {
public:
    explicit Nested(int& depth) : depth_(depth) { ++depth_; }
    ~Nested() { --depth_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

private:
    int& depth_;
};

template <typename Work>
void Controller::Event(Work&& work) {
    const int levelBefore = Level();
    if (events_ == 0) {
        verdict_.reset();
        question_.reset();
        grade_.reset();
        whereItWas_.reset();
    }
    {
        const Nested nested(events_);
        work();
    }
    if (events_ > 0 || keyboardMode_ == nullptr || closed_) {
        return;
    }
    std::string said;
    // Parts one after another as sentences: a full stop between them where the part
    // before does not end with one of its own ("… ředěnou! Označte prvek …").
    const auto add = [&said](std::string_view part) {
        if (!said.empty()) {
            said +=
                std::string_view(".!?").find(said.back()) == std::string_view::npos ? ". " : " ";
        }
        said += part;
    };
    if (Level() != levelBefore && Level() > 0) {
        add("Úroveň " + std::to_string(Level()) + ": " +
            std::string(kLevelNames[static_cast<std::size_t>(Level() - 1)]));
    }
    if (verdict_) {
        add(*verdict_ == Verdict::Right ? "Správně" : "Špatně");
    }
    if (whereItWas_) {
        add(*whereItWas_);
    }
    if (grade_) {
        add(ForTheEar(*grade_));
    }
    if (question_) {
        add(*question_);
    }
    if (!said.empty()) {
        keyboardMode_->Announce(said);
    }
}

template <typename Work>
bool Controller::Guarded(Work&& work) {
    std::string what;
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        what = kOutOfMemoryError;
    } catch (const std::length_error&) {
        what = kOutOfMemoryError;  // a string or list that could not grow
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
        what = kUnknownError;
    }
    const Raised modal(modal_);
    view_.ShowError(std::string(kApplicationTitle), what);
    return false;
}

// ---------------------------------------------------------------------------
// Events

void Controller::Create() {
    if (created_ || modal_ || closed_) {
        return;
    }
    created_ = true;
    if (practiceMode_ != nullptr) {
        Guarded(
            [this] { practiceMode_->SetCaption(PracticeModeCaption(keyboardMode_ != nullptr)); });
    }
    Guarded([this] { FormCreate(); });
}

void Controller::Show() {
    if (shown_ || modal_ || closed_) {
        return;
    }
    shown_ = true;
    Event([this] {
        Guarded([this] { FormShow(); });
        if (closed_) {
            return;
        }
        if (keyboardMode_ != nullptr) {
            ShowCursor();
            view_.Focus(PictureName());
            return;
        }
        const std::vector<const Control*> chain = FocusChain();
        if (!chain.empty()) {
            view_.Focus(chain.front()->name);
        }
    });
}

void Controller::PressPicture(int level, int x, int y, PointerButton button) {
    using Handler = void (Controller::*)(MouseButton, int, int);
    static constexpr Handler kHandlers[] = {
        &Controller::Image1MouseDown, &Controller::Image2MouseDown, &Controller::Image3MouseDown,
        &Controller::Image4MouseDown, &Controller::Image5MouseDown};
    static_assert(std::size(kHandlers) == kLevelCount);
    if (Blocked() || button == PointerButton::Other || level < 1 || level > kLevelCount) {
        return;
    }
    Event([&] {
        // A press outside every cell changes nothing here either.
        const int element = ElementAt(x, y);
        if (practiceMode_ != nullptr && element != 0 && PressInPractice(CellOfElement(element))) {
            return;
        }
        Guarded([&] { (this->*kHandlers[level - 1])(QuizButton(button), x, y); });
    });
}

void Controller::PressTab(int tab, PointerButton button) {
    if (!Blocked() && button == PointerButton::Left) {
        Event([&] { SelectTab(tab); });
    }
}

void Controller::Click(std::string_view control) {
    if (Blocked()) {
        return;
    }
    Event([&] {
        if (control == kCloseButton) {
            Guarded([this] { BitBtn1Click(); });
        } else if (control == kNextPupilButton) {
            Guarded([this] { BitBtn2Click(); });
        } else if (control == kBriefChoice || control == kDetailedChoice) {
            Choose(control);
        }
    });
}

KeyOutcome Controller::PressKey(const KeyPress& key, std::string_view focused, FocusPlace place) {
    if (Blocked() || place == FocusPlace::Page) {
        return KeyOutcome::Toolkit;
    }
    if (keyboardMode_ != nullptr) {
        std::optional<KeyOutcome> outcome;
        Event([&] { outcome = PressKeyInKeyboardMode(key, focused); });
        if (outcome) {
            return *outcome;
        }
    }
    return PressKeyOnControl(key, focused);
}

void Controller::AskAgain() {
    if (Blocked() || awaiting_) {
        return;
    }
    Event([this] { Guarded([this] { quiz_.AskAgain(); }); });
}

void Controller::TimerElapsed() {
    if (Blocked() || !awaiting_) {
        return;
    }
    Event([this] { Guarded([this] { quiz_.NoveHledani(); }); });
}

// The keys of the window's own controls: what each does on the control that has the
// focus, and where the toolkit would do something else with it, nothing.
KeyOutcome Controller::PressKeyOnControl(const KeyPress& key, std::string_view focused) {
    const Control* at = FindControl(focused);
    const bool onButton = at != nullptr && at->kind == ControlKind::GlyphButton;
    const bool onRadio = at != nullptr && at->kind == ControlKind::RadioButton;
    switch (key.key) {
        case Key::Letter:
            // Access keys: the letter alone or with Alt (Shift makes no difference),
            // since no control of the window takes typed text.
            return !key.control && ActivateAccessKey(key.letter) ? KeyOutcome::Used
                                                                 : KeyOutcome::Toolkit;
        case Key::Tab:
            if (key.control || key.alt) {
                return KeyOutcome::Toolkit;
            }
            return MoveFocusAlongChain(focused, key.shift) ? KeyOutcome::Used : KeyOutcome::Toolkit;
        case Key::Enter:
        case Key::Space:
            if (key.alt && key.key == Key::Space) {
                return KeyOutcome::SystemMenu;
            }
            if (!onButton && !onRadio) {
                return KeyOutcome::Toolkit;
            }
            if (key.control || key.alt || key.shift) {
                return KeyOutcome::Suppressed;
            }
            if (onButton) {
                Click(focused);
                return KeyOutcome::Used;
            }
            if (key.key == Key::Space) {
                Choose(focused);
                return KeyOutcome::Used;
            }
            return KeyOutcome::Suppressed;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            // The arrow keys go round the radio buttons, checking the one they reach.
            if (onRadio && !key.control && !key.alt) {
                const std::string_view other =
                    focused == kBriefChoice ? kDetailedChoice : kBriefChoice;
                view_.Focus(other);
                Choose(other);
                return KeyOutcome::Used;
            }
            return onButton || onRadio ? KeyOutcome::Suppressed : KeyOutcome::Toolkit;
        case Key::Home:
        case Key::End:
        case Key::Menu:
        case Key::F10:
        case Key::Other:
            break;
    }
    return KeyOutcome::Toolkit;
}

// ---------------------------------------------------------------------------
// The handlers

// The tab strip gets the page captions, which selects its first tab (a round's, its
// level's): a first question and the page.
void Controller::FormCreate() { SelectTab(round_ ? round_->Code().Level() - 1 : 0); }

void Controller::FormShow() { quiz_.ResetScore(kTipOfTheDay); }

void Controller::TabSet1Change(int, bool&) { quiz_.NoveHledani(); }

void Controller::TabClick() { view_.ShowPage(currentTab_); }

void Controller::Image1MouseDown(MouseButton Button, int X, int Y) {
    quiz_.KliknutiDoTabulky(X, Y, 1, Button);
}
void Controller::Image2MouseDown(MouseButton Button, int X, int Y) {
    quiz_.KliknutiDoTabulky(X, Y, 2, Button);
}
void Controller::Image3MouseDown(MouseButton Button, int X, int Y) {
    quiz_.KliknutiDoTabulky(X, Y, 3, Button);
}
void Controller::Image4MouseDown(MouseButton Button, int X, int Y) {
    quiz_.KliknutiDoTabulky(X, Y, 4, Button);
}
void Controller::Image5MouseDown(MouseButton Button, int X, int Y) {
    quiz_.KliknutiDoTabulky(X, Y, 5, Button);
}

void Controller::BitBtn1Click() {
    closed_ = true;
    view_.Close();
}

void Controller::BitBtn2Click() { quiz_.ResetScore(kNextPupilTip); }

// ---------------------------------------------------------------------------

// A tab becomes current: the change event first, which may fail and so abandon the
// change; then the strip, then the page.
bool Controller::SelectTab(int NewTab) {
    if (NewTab == currentTab_ || NewTab < 0 || NewTab >= kLevelCount) {
        return false;
    }
    if (round_ && currentTab_ >= 0) {
        return false;  // the round's level stays
    }
    bool AllowChange = true;
    if (!Guarded([&] { TabSet1Change(NewTab, AllowChange); }) || !AllowChange) {
        return false;
    }
    HideMark();
    currentTab_ = NewTab;
    view_.SetCurrentTab(NewTab);
    Guarded([this] { TabClick(); });
    if (keyboardMode_ != nullptr) {
        ShowCursor();
    }
    return true;
}

void Controller::Choose(std::string_view radio) {
    detailed_ = radio == kDetailedChoice;
    view_.Check(radio);
}

bool Controller::ActivateAccessKey(char letter) {
    for (const Control& control : kControls) {
        if (AccessKey(control.caption) != letter || letter == 0) {
            continue;
        }
        view_.Focus(control.name);
        if (control.kind == ControlKind::RadioButton) {
            Choose(control.name);
        } else {
            Click(control.name);
        }
        return true;
    }
    return false;
}

// Tab and Shift+Tab go along the focus chain, round or out of the window at its
// ends; of the radio buttons only the checked one takes part. In the keyboard mode
// the picture and the tab strip come first, and "Véén!" last: a pupil who has just
// answered reaches "Další" before the end of the program.
bool Controller::MoveFocusAlongChain(std::string_view focused, bool backwards) {
    std::vector<std::string_view> chain;
    const std::string picture = PictureName();
    if (keyboardMode_ != nullptr) {
        chain = {picture, kTabStrip};
    }
    for (const Control* control : FocusChain()) {
        const bool unchecked = control->kind == ControlKind::RadioButton &&
                               detailed_ != (control->name == kDetailedChoice);
        if (!unchecked) {
            chain.push_back(control->name);
        }
    }
    if (keyboardMode_ != nullptr) {
        const auto close = std::find(chain.begin(), chain.end(), kCloseButton);
        if (close != chain.end()) {
            std::rotate(close, close + 1, chain.end());
        }
    }
    const auto at = std::find(chain.begin(), chain.end(), focused);
    if (chainEnds_ == FocusChainEnds::LeaveToPage &&
        (at == chain.end() || *at == (backwards ? chain.front() : chain.back()))) {
        return false;
    }
    if (chain.empty()) {
        return true;
    }
    const std::size_t count = chain.size();
    std::size_t next = backwards ? count - 1 : 0;
    if (at != chain.end()) {
        const auto index = static_cast<std::size_t>(at - chain.begin());
        next = backwards ? (index + count - 1) % count : (index + 1) % count;
    }
    view_.Focus(chain[next]);
    return true;
}

// ---------------------------------------------------------------------------
// The keyboard mode

std::string Controller::PictureName() const {
    for (const Control& control : kControls) {
        if (control.kind == ControlKind::Picture && control.level == Level()) {
            return std::string(control.name);
        }
    }
    return {};
}

void Controller::ShowCursor() {
    keyboardMode_->ShowCursor(Level(), FramedCell(cursor_), DescribeCell(cursor_, Level()));
}

// Ctrl+Tab and Ctrl+Shift+Tab: the next or the previous level, round, as a left
// press on its tab; the focus on a picture goes along to the new level's picture.
void Controller::ChangeLevelBy(int step, std::string_view focused) {
    const bool onPicture = focused == PictureName();
    if (SelectTab((currentTab_ + step + kLevelCount) % kLevelCount) && onPicture) {
        view_.Focus(PictureName());
    }
}

std::optional<KeyOutcome> Controller::PressKeyInKeyboardMode(const KeyPress& key,
                                                             std::string_view focused) {
    // In a round the keys that change the level change nothing, and the toolkit's
    // tab strip may not take them either.
    const KeyOutcome levelKey = round_ ? KeyOutcome::Suppressed : KeyOutcome::Used;
    if (key.key == Key::Tab && key.control && !key.alt) {
        ChangeLevelBy(key.shift ? -1 : 1, focused);
        return levelKey;
    }
    if (key.control || key.alt) {
        return std::nullopt;
    }
    if (focused == kTabStrip && (key.key == Key::Left || key.key == Key::Right)) {
        SelectTab(currentTab_ + (key.key == Key::Left ? -1 : 1));
        return levelKey;
    }
    if (focused != PictureName()) {
        return std::nullopt;
    }
    static constexpr std::pair<Key, CursorMove> kMoves[] = {
        {Key::Left, CursorMove::Left},     {Key::Right, CursorMove::Right},
        {Key::Up, CursorMove::Up},         {Key::Down, CursorMove::Down},
        {Key::Home, CursorMove::RowStart}, {Key::End, CursorMove::RowEnd},
    };
    for (const auto& [pressed, move] : kMoves) {
        if (key.key == pressed) {
            cursor_ = MoveCursor(cursor_, move);
            ShowCursor();
            return KeyOutcome::Used;
        }
    }
    const bool answer = key.key == Key::Enter || key.key == Key::Space;
    const bool information = key.key == Key::Menu || (key.key == Key::F10 && key.shift);
    if (answer || information) {
        if (practiceMode_ != nullptr && PressInPractice(cursor_)) {
            return KeyOutcome::Used;
        }
        const int level = Level();
        const int x = CellMiddleX(cursor_);
        const int y = CellMiddleY(cursor_);
        Guarded([&] {
            quiz_.KliknutiDoTabulky(x, y, level, answer ? MouseButton::Left : MouseButton::Right);
        });
        return KeyOutcome::Used;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The practice mode

bool Controller::PressInPractice(GridCell cell) {
    HideMark();
    if (awaiting_) {
        Guarded([this] { quiz_.NoveHledani(); });
        return true;
    }
    pressed_ = cell;
    return false;
}

void Controller::HideMark() {
    if (markShown_) {
        markShown_ = false;
        practiceMode_->HideMark();
    }
}

// After a miss: the sentence in the question line, the asked cell framed, and the
// timer for the next question, which a press may ask for sooner.
void Controller::ShowWhereItWas(const PracticeMiss& miss) {
    awaiting_ = true;
    whereItWas_ = miss.pressedSaid + " " + miss.where;
    const SentenceLines lines = OnTwoLines(miss.where, kSentenceLineLength);
    view_.SetText(kQuestionLine, lines.first);
    gradeLineLent_ = !lines.second.empty();
    if (gradeLineLent_) {
        view_.SetText(kGradeLine, lines.second);
    }
    practiceMode_->ShowTarget(Level(), FramedCell(CellOfElement(miss.asked)));
    practiceMode_->StartTimer(kNextQuestionAfterMissMs);
}

// ---------------------------------------------------------------------------
// What the quiz does to the window

void Controller::ShowVerdict(Verdict verdict) {
    verdict_ = verdict;
    const VerdictColours& colours =
        verdict == Verdict::Right ? kRightAnswerColours : kWrongAnswerColours;
    view_.SetBackground(kAnswerPanel, colours.panel);
    view_.SetTextColour(kQuestionLine, colours.lines);
    view_.SetTextColour(kGradeLine, colours.lines);
    if (practiceMode_ != nullptr && pressed_.column >= 0) {
        practiceMode_->ShowMark(Level(), MarkPlace(pressed_),
                                verdict == Verdict::Right ? Mark::Tick : Mark::Cross);
        markShown_ = true;
    }
}

void Controller::SetQuestionText(const std::string& text) {
    // A new question ends the wait after a miss, however it came.
    if (awaiting_) {
        awaiting_ = false;
        practiceMode_->HideTarget();
        practiceMode_->StopTimer();
        if (gradeLineLent_) {
            gradeLineLent_ = false;
            view_.SetText(kGradeLine, gradeLine_);
        }
    }
    question_ = text;
    view_.SetText(kQuestionLine, text);
    if (round_ && roundCaption_ != nullptr) {
        roundCaption_->SetCaption(RoundCaption(*round_));
    }
}

void Controller::SetGradeText(const std::string& text) {
    grade_ = text;
    gradeLine_ = text;
    if (!gradeLineLent_) {
        view_.SetText(kGradeLine, text);
    }
}

bool Controller::DetailedInformationChosen() const { return detailed_; }

void Controller::ShowMessage(const std::string& title, const std::vector<std::string>& lines) {
    const Raised modal(modal_);
    view_.ShowMessage(title, lines);
}

}  // namespace peri::window
