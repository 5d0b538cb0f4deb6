// The main window: the five level pages with their tab strip, the answer panel
// with the question and grade lines, the choice of information and the two
// buttons, built from the window's description (window/MainWindow.h).
//
// The window decides nothing. It hands Qt's presses, clicks and keys, translated
// (InputTranslation.h), to peri::window::Controller, which decides what they mean,
// and it carries out what the controller asks of it through
// peri::window::WindowView.
//
// In the keyboard mode (window/KeyboardMode.h) it also shows the controller's
// cursor on the current picture and gives what the controller says to screen
// readers through Qt's accessibility (peri::window::KeyboardModeView).
//
// In the practice mode (window/PracticeMode.h) its pictures show the marks and the
// asked cell's frame, and a timer asks the next question after a miss
// (PracticeModeWindow.h).
#pragma once

#include <QHash>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "core/DataFile.h"
#include "core/DayClock.h"
#include "core/PracticeDraw.h"
#include "core/RoundCode.h"
#include "ui/CommandLine.h"
#include "ui/RoundCaption.h"
#include "window/Controller.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class Announcer;
class PictureBox;
class PracticeModeWindow;
class TabSet;

class TPeriMainForm : public QWidget,
                      private peri::window::WindowView,
                      private peri::window::KeyboardModeView {
    Q_OBJECT

public:
    // `dataFilePath`, `clock` and `chance` are seams for tests; the program uses
    // the data file beside itself, the system clock and, in the practice mode, the
    // system's randomness (null). With a `round`, the window is that class round's
    // (window/RoundMode.h).
    explicit TPeriMainForm(std::string dataFilePath = peri::DataFilePath(),
                           const peri::DayClock& clock = systemClock_,
                           peri::ui::StartModes modes = {}, peri::Chance* chance = nullptr,
                           const std::optional<peri::RoundCode>& round = std::nullopt);
    ~TPeriMainForm() override;

    static const peri::DayClock& SystemClock() { return systemClock_; }

    // Controls, named as their Qt object names.
    QPushButton* BitBtn1;
    TabSet* TabSet1;
    QStackedWidget* Notebook1;
    PictureBox* Image1;
    PictureBox* Image2;
    PictureBox* Image3;
    PictureBox* Image4;
    PictureBox* Image5;
    QGroupBox* RadioGroup1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QFrame* Panel2;
    QLabel* Label3;
    QLabel* Label4;
    QFrame* Panel3;
    QLabel* Label5;
    QLabel* Label6;
    QFrame* Panel4;
    QLabel* Label7;
    QLabel* Label8;
    QFrame* Panel5;
    QLabel* Label9;
    QLabel* Label10;
    QFrame* Panel6;
    QLabel* Label11;
    QLabel* Label12;
    QPushButton* BitBtn2;

    // The quiz state.
    int TargetElement() const { return controller_.QuizState().TargetElement(); }
    double Score() const { return controller_.QuizState().Score(); }
    double ScoreMax() const { return controller_.QuizState().ScoreMax(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void ConnectEvents();
    QWidget* Widget(std::string_view name) const;

    // What the controller asks of the window.
    void SetText(std::string_view control, const std::string& text) override;
    void SetBackground(std::string_view control, peri::Rgb colour) override;
    void SetTextColour(std::string_view control, peri::Rgb colour) override;
    void SetCurrentTab(int index) override;
    void ShowPage(int index) override;
    void Focus(std::string_view control) override;
    void Check(std::string_view radio) override;
    void ShowMessage(const std::string& title, const std::vector<std::string>& lines) override;
    void ShowError(const std::string& title, const std::string& text) override;
    void Close() override;

    // What the keyboard mode asks of it.
    void SetUpKeyboardMode();
    void ShowCursor(int level, const peri::window::Rect& cell, const std::string& said) override;
    void Announce(const std::string& text) override;

    static const peri::SystemDayClock systemClock_;
    peri::ui::RoundCaption roundCaption_{this};
    std::unique_ptr<PracticeModeWindow> practiceMode_;  // in the practice mode only
    peri::window::Controller controller_;
    QHash<QString, QWidget*> controls_;  // by object name, the window itself included
    Announcer* announcer_ = nullptr;     // in the keyboard mode only
    bool shown_ = false;
};
