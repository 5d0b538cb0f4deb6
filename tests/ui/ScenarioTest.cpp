// The window scenarios (tests/scenarios/window.scenarios) on the real Qt window,
// worked as a pupil works it: mouse presses and keys go to the window at the
// places the description gives, and what is checked is what the window shows.
// The keyboard scenarios (keyboard.scenarios) too: the cursor is the frame drawn
// on the picture, and what a screen reader hears is read from Qt's accessibility.
// The practice scenarios (practice.scenarios): the marks and the target's frame are
// read from the picture's pixels, the timer is the window's own. And the class
// round's (round.scenarios), started as --kolo starts it: a refused code comes back
// in the window "Kolo pro třídu" with its reason.
#include <QAccessible>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "EventuallyTrue.h"
#include "PictureOverlays.h"
#include "WindowFixture.h"
#include "support/HeldChance.h"
#include "support/HeldClock.h"
#include "ui/Announcer.h"
#include "ui/RoundDialog.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"
#include "window/RoundDialog.h"

namespace peri::test {
namespace {

using window::PointerButton;

// Other has no matching Qt button and becomes Qt::BackButton.
Qt::MouseButton QtButton(PointerButton button) {
    switch (button) {
        case PointerButton::Left:
            return Qt::LeftButton;
        case PointerButton::Right:
            return Qt::RightButton;
        case PointerButton::Middle:
            return Qt::MiddleButton;
        case PointerButton::Other:
            break;
    }
    return Qt::BackButton;
}

// Maps the scenario key to the Qt key that QTest sends; modifiers are added by Key, not here.
Qt::Key QtKey(const window::KeyPress& press) {
    using window::Key;
    switch (press.key) {
        case Key::Tab:
            return press.shift ? Qt::Key_Backtab : Qt::Key_Tab;  // as Qt reports Shift+Tab
        case Key::Enter:
            return Qt::Key_Return;
        case Key::Space:
            return Qt::Key_Space;
        case Key::Left:
            return Qt::Key_Left;
        case Key::Right:
            return Qt::Key_Right;
        case Key::Up:
            return Qt::Key_Up;
        case Key::Down:
            return Qt::Key_Down;
        case Key::Home:
            return Qt::Key_Home;
        case Key::End:
            return Qt::Key_End;
        case Key::Menu:
            return Qt::Key_Menu;
        case Key::F10:
            return Qt::Key_F10;
        case Key::Letter:
            // Qt::Key_A to Qt::Key_Z are consecutive, so an upper-case letter maps by offset: 'C'
            // gives Key_A + 2, which is Key_C.
            return static_cast<Qt::Key>(Qt::Key_A + (press.letter - 'A'));
        case Key::Other:
            break;
    }
    // Other, and any key not listed, becomes Qt::Key_unknown.
    return Qt::Key_unknown;
}

// Keeps red, green and blue only; the alpha is dropped.
Rgb RgbOf(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

// What the window has announced to a screen reader: the accessible name of its
// notification, and the labels inside it, each time it reports it shown. (The
// offscreen platform has no accessibility bridge to listen to; the AT-SPI test
// listens to the real one.)
class Announcements {
public:
    // Must run before the window is shown, as Start does, so that announcements made while it
    // appears are recorded too. The connection has the announcer as its context, so it ends when
    // the announcer is destroyed.
    void Watch(QWidget* window) {
        auto* announcer = window->findChild<Announcer*>(QStringLiteral("Announcer"));
        ASSERT_NE(announcer, nullptr) << "the window has nothing that announces";
        QObject::connect(announcer, &Announcer::Announced, announcer,
                         [this, announcer] { Record(announcer); });
    }

    // The names in the order announced; TakeAnnouncements hands them over and empties the list.
    std::vector<std::string> said;

private:
    // Each announcement must be a visible Notification whose visible static-text children read
    // exactly its name: a second label, or a label that differs, fails the check.
    void Record(QWidget* announcer) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(announcer);
        EXPECT_EQ(shown->role(), QAccessible::Notification);
        EXPECT_FALSE(shown->state().invisible);
        const QString name = shown->text(QAccessible::Name);
        QStringList labels;
        for (int i = 0; i < shown->childCount(); ++i) {
            QAccessibleInterface* child = shown->child(i);
            EXPECT_FALSE(child->state().invisible);
            if (child->role() == QAccessible::StaticText) {
                labels << child->text(QAccessible::Name);
            }
        }
        EXPECT_EQ(labels, QStringList{name}) << "the labels read otherwise than the name";
        said.push_back(name.toStdString());
    }
};

// Carries out scenario steps on the real Qt window. The Set methods only store the clock, modes,
// chance and typed round; Start uses them to build the window, and the other methods press, type
// or read that window.
class QtDriver final : public ScenarioDriver {
public:
    void SetClock(int millisecond, ClockFault fault) override {
        clock_.millisecond = millisecond;
        clock_.fault = fault;
    }

    // A typed code that EnterRound refuses shows the round dialog with the code and its reason,
    // keeps the reason shown for RoundRefusal and returns without building the main window; an
    // accepted code starts the window on that round.
    void Start(const std::string& dataFile) override {
        std::optional<RoundCode> round;
        if (typedRound_) {
            const RoundCodeReading reading = window::EnterRound(*typedRound_);
            if (!reading.round) {
                ui::RoundDialog dialog(*typedRound_, reading.problem);
                dialog.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                auto* problem = dialog.findChild<QLabel*>(QStringLiteral("RoundProblem"));
                auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("RoundCodeField"));
                ASSERT_TRUE(problem != nullptr && field != nullptr);
                EXPECT_TRUE(problem->isVisible());
                EXPECT_EQ(field->text().toStdString(), *typedRound_);
                refusal_ = problem->text().toStdString();
                return;
            }
            round = reading.round;
        }
        form_ = std::make_unique<TPeriMainForm>(
            dataFile, clock_, ui::StartModes{keyboardMode_, practiceMode_}, &chance_, round);
        // Watched before show, so nothing announced at start is missed.
        if (keyboardMode_) {
            announcements_.Watch(form_.get());
        }
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        // The window is made active and awaited, so the keys sent by Key reach it.
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    // x and y are within the level's picture; WindowRect gives the picture's place in the window,
    // so a picture at left 10 pressed at x 5 is pressed at window x 15.
    void PressPicture(int level, int x, int y, PointerButton button) override {
        const auto* picture = window::FindControl("Image" + std::to_string(level));
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(Widget(picture->name)->isVisible())
            << "the picture of level " << level << " is hidden";
        const window::Rect rect = window::WindowRect(*picture);
        Press({rect.left + x, rect.top + y}, QtButton(button));
    }

    void PressTab(int level, PointerButton button) override {
        QTabBar* strip = form_->TabSet1;
        // Tabs count from 0 and levels from 1; the middle of the tab's rectangle is mapped into
        // window coordinates.
        Press(strip->mapTo(form_.get(), strip->tabRect(level - 1).center()), QtButton(button));
    }

    // The press goes to the middle of the control's rectangle from the control table, not from the
    // widget's own geometry.
    void Click(std::string_view control) override {
        const window::Control* row = window::FindControl(control);
        ASSERT_NE(row, nullptr) << control;
        const window::Rect rect = window::WindowRect(*row);
        Press({rect.left + rect.width / 2, rect.top + rect.height / 2}, Qt::LeftButton);
    }

    void Key(const KeyChord& keys) override {
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ShiftModifier, keys.press.shift);
        modifiers.setFlag(Qt::ControlModifier, keys.press.control);
        modifiers.setFlag(Qt::AltModifier, keys.press.alt);
        // Sent to the window handle, so the key goes where the window's focus is.
        QTest::keyClick(form_->windowHandle(), QtKey(keys.press), modifiers);
    }

    // The level is the tab's index plus 1, and the tab, the page and that level's picture must
    // agree.
    int Level() override {
        const int tab = form_->TabSet1->currentIndex();
        EXPECT_EQ(form_->Notebook1->currentIndex(), tab) << "the tab and the page differ";
        EXPECT_TRUE(Widget("Image" + std::to_string(tab + 1))->isVisible());
        return tab + 1;
    }

    std::string Text(std::string_view control) override {
        return qobject_cast<QLabel*>(Widget(control))->text().toStdString();
    }

    Rgb Background(std::string_view control) override {
        // The colour found most often in the control's image, so the text drawn on it does not
        // count.
        return RgbOf(MostCommonColour(Widget(control)->grab().toImage()));
    }

    Rgb TextColour(std::string_view control) override {
        QWidget* widget = Widget(control);
        // Read from the palette for the widget's foreground role, not from its pixels.
        return RgbOf(widget->palette().color(widget->foregroundRole()));
    }

    std::string Focused() override {
        const QWidget* focused = QApplication::focusWidget();
        // Empty when no widget has the focus.
        return focused != nullptr ? focused->objectName().toStdString() : std::string();
    }

    bool Checked(std::string_view radio) override {
        // Exactly one of the two radio buttons must be checked whichever is asked about.
        EXPECT_NE(form_->RadioButton1->isChecked(), form_->RadioButton2->isChecked())
            << "not exactly one radio button is checked";
        return qobject_cast<QRadioButton*>(Widget(radio))->isChecked();
    }

    // A hidden window counts as closed.
    bool Closed() override { return !form_->isVisible(); }

    // Takes, and so empties, the message boxes seen. Each must be an ErrorBox with the critical
    // icon or an InformationBox with none, plain text and one button. An error keeps its text as
    // one line; an information box's text is split at line breaks, and an empty text gives no
    // lines.
    std::vector<Box> TakeBoxes() override {
        std::vector<Box> boxes;
        for (const ModalBoxes::Seen& seen : std::exchange(boxes_.seen, {})) {
            const bool error = seen.name == "ErrorBox";
            EXPECT_TRUE(error || seen.name == "InformationBox") << seen.name.toStdString();
            EXPECT_EQ(seen.icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
            EXPECT_EQ(seen.format, Qt::PlainText);
            EXPECT_EQ(seen.buttons, 1);
            Box& box = boxes.emplace_back(Box{error, seen.title.toStdString(), {}});
            if (error) {
                box.lines.push_back(seen.text.toStdString());
            } else if (!seen.text.isEmpty()) {
                for (const QString& line : seen.text.split(QChar('\n'))) {
                    box.lines.push_back(line.toStdString());
                }
            }
        }
        return boxes;
    }

    void SetKeyboardMode() override { keyboardMode_ = true; }

    // The cell that the cursor frames on the current picture. The frames are read
    // from its pixels; which of them is the cursor's and which the target's is what
    // the picture was asked to frame, and those must be exactly the frames drawn.
    int CursorElement() override { return Framed(&PictureBox::CursorCell); }

    // The name of the current picture's selected cell, the one that takes the focus.
    std::string CursorSaid() override {
        // The picture must be exposed as a table whose one selected cell gives the name read; with
        // none selected the result is empty.
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(CurrentPicture());
        EXPECT_EQ(picture->role(), QAccessible::Table);
        std::string said;
        for (int i = 0; i < picture->childCount(); ++i) {
            QAccessibleInterface* cell = picture->child(i);
            if (cell->state().selected) {
                EXPECT_TRUE(said.empty()) << "two cells selected";
                EXPECT_EQ(cell->role(), QAccessible::Cell);
                said = cell->text(QAccessible::Name).toStdString();
            }
        }
        return said;
    }

    std::vector<std::string> TakeAnnouncements() override {
        return std::exchange(announcements_.said, {});
    }

    // Only stored; Start reads it when it builds the window.
    void SetRound(const std::string& typed) override { typedRound_ = typed; }
    std::string RoundRefusal() override { return refusal_; }
    void SetPracticeMode() override { practiceMode_ = true; }
    void SetChance(int choice) override { chance_.held = choice; }

    // The window's own timer elapses at once, from the event loop, as it would.
    void ElapseTimer() override {
        // The running practice timer is restarted with no interval, so it fires from the event
        // loop, and the wait passes only when the timer stops after firing.
        QTimer* timer = PracticeTimer();
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isActive()) << "no timer runs";
        timer->start(0);
        ASSERT_TRUE(EventuallyTrue([timer] { return !timer->isActive(); }, "the timer elapses"));
    }

    std::string Caption() override { return form_->windowTitle().toStdString(); }

    // The mark that the current picture's pixels show, if any.
    int MarkElement() override {
        const std::optional<MarkedCell> marked = Marked();
        // 0 when the picture shows no mark.
        return marked ? marked->element : 0;
    }
    std::string MarkName() override {
        const std::optional<MarkedCell> marked = Marked();
        if (!marked) {
            return {};
        }
        // Any mark other than a tick is named "cross".
        return marked->mark == window::Mark::Tick ? "tick" : "cross";
    }

    int TargetElement() override { return Framed(&PictureBox::TargetCell); }

    int TimerMilliseconds() override {
        const QTimer* timer = PracticeTimer();
        // 0 when there is no practice timer or it is not running.
        return timer != nullptr && timer->isActive() ? timer->interval() : 0;
    }

private:
    // The frame is read one pixel inside its top-left corner, so a frame at 47,34 gives the
    // element at 48,35.
    static int ElementOf(const QRect& framed) {
        return ElementAt(framed.left() + 1, framed.top() + 1);
    }

    // Collects the elements that the cursor and the target were asked to frame, sorted and with
    // one entry when both are on the same cell, and requires exactly those frames to be found by
    // comparing the shown picture with the plain one. Then returns the element of the frame asked
    // for, or 0 when it has none.
    int Framed(std::optional<QRect> (PictureBox::*asked)() const) {
        PictureBox* picture = CurrentPicture();
        std::vector<int> askedFor;
        for (const std::optional<QRect>& cell : {picture->CursorCell(), picture->TargetCell()}) {
            if (cell) {
                askedFor.push_back(ElementOf(*cell));
            }
        }
        std::sort(askedFor.begin(), askedFor.end());
        askedFor.erase(std::unique(askedFor.begin(), askedFor.end()), askedFor.end());
        EXPECT_EQ(FramedElements(Shown(picture), Plain(picture)), askedFor)
            << "the frames drawn are not those asked for";
        const std::optional<QRect> cell = (picture->*asked)();
        return cell ? ElementOf(*cell) : 0;
    }

    std::optional<MarkedCell> Marked() {
        PictureBox* picture = CurrentPicture();
        const std::vector<MarkedCell> marked = MarkedCells(Shown(picture), Plain(picture));
        // At most one mark is expected; with more, the first found is returned.
        EXPECT_LE(marked.size(), 1U) << "more than one mark";
        return marked.empty() ? std::nullopt : std::optional(marked.front());
    }

    // What the picture shows on screen, with its frames and marks, against the picture alone; both
    // in RGB32 so their pixels compare directly.
    static QImage Shown(PictureBox* picture) {
        return picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QImage Plain(PictureBox* picture) {
        return picture->Picture().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QTimer* PracticeTimer() const {
        return form_->findChild<QTimer*>(QStringLiteral("PracticeTimer"));
    }

    // The picture of the notebook's current page, Image1 for page 0.
    PictureBox* CurrentPicture() {
        auto* picture = qobject_cast<PictureBox*>(
            Widget("Image" + std::to_string(form_->Notebook1->currentIndex() + 1)));
        EXPECT_TRUE(picture != nullptr && picture->isVisible());
        return picture;
    }

    void Press(QPoint at, Qt::MouseButton button) {
        // The point is in window coordinates and goes to the window handle, as a press from the
        // window system would.
        QTest::mouseClick(form_->windowHandle(), button, Qt::NoModifier, at);
    }

    // Finds a window child by object name, recording a failure when there is none and returning
    // null.
    QWidget* Widget(std::string_view name) const {
        auto* widget = form_->findChild<QWidget*>(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Each field is set by the Set methods before Start, which reads it; form_ is created only
    // when Start opens the main window.
    HeldClock clock_;
    HeldChance chance_;
    bool keyboardMode_ = false;
    bool practiceMode_ = false;
    std::optional<std::string> typedRound_;
    std::string refusal_;
    Announcements announcements_;
    ModalBoxes boxes_;
    std::unique_ptr<TPeriMainForm> form_;
};

class QtScenarioTest : public testing::TestWithParam<Scenario> {};

// Each scenario runs on its own new driver and window.
TEST_P(QtScenarioTest, Runs) {
    QtDriver driver;
    RunScenario(GetParam(), driver);
}

// Each test is named after its scenario, so a scenario's name must be a valid gtest name, distinct
// within its table.
const auto kName = [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; };
// The window, keyboard and practice tables each form their own group of the same test.
INSTANTIATE_TEST_SUITE_P(Window, QtScenarioTest,
                         testing::ValuesIn(ReadScenarios(ScenarioTablePath())), kName);
INSTANTIATE_TEST_SUITE_P(Keyboard, QtScenarioTest,
                         testing::ValuesIn(ReadScenarios(KeyboardScenarioTablePath())), kName);
INSTANTIATE_TEST_SUITE_P(Practice, QtScenarioTest,
                         testing::ValuesIn(ReadScenarios(PracticeScenarioTablePath())), kName);
// The class round, started as --kolo starts it.
INSTANTIATE_TEST_SUITE_P(Round, QtScenarioTest,
                         testing::ValuesIn(ReadScenarios(RoundScenarioTablePath())), kName);

}  // namespace
}  // namespace peri::test
