// The main window: the five level pages with their tab strip, the answer panel
// with the question and grade lines, the choice of information and the two
// buttons. The quiz itself lives in the core; the handlers here only wire events
// to it, and the window offers the core the few operations of peri::QuizWindow.
#pragma once

#include <QWidget>
#include <string>

#include "core/DataFile.h"
#include "core/DayClock.h"
#include "core/Quiz.h"
#include "core/QuizWindow.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class PictureBox;
class TabSet;

class TPeriMainForm : public QWidget, public peri::QuizWindow {
    Q_OBJECT

public:
    // `dataFilePath` and `clock` are seams for tests; the program uses the data
    // file beside itself and the system clock.
    explicit TPeriMainForm(std::string dataFilePath = peri::DataFilePath(),
                           const peri::DayClock& clock = systemClock_);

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

    void NoveHledani();
    void KliknutiDoTabulky(int X, int Y, int Level, Qt::MouseButton Button);

    void FormCreate();
    void TabClick();
    void Image5MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image4MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image3MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image2MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void TabSet1Change(int NewTab, bool& AllowChange);
    void FormShow();
    void BitBtn2Click();
    void BitBtn1Click();

    // The quiz state.
    int TargetElement() const { return quiz_.TargetElement(); }
    double Score() const { return quiz_.Score(); }
    double ScoreMax() const { return quiz_.ScoreMax(); }

    // What the quiz does to the window.
    void SetAnswerPanelColor(peri::Rgb color) override;
    void SetQuestionText(const std::string& text) override;
    void SetGradeText(const std::string& text) override;
    void SetLineTextColor(peri::Rgb color) override;
    bool DetailedInformationChosen() const override;
    void ShowMessage(const std::string& title, const std::string& body) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ConnectEvents();

    static const peri::SystemDayClock systemClock_;
    peri::Quiz quiz_;
    bool shown_ = false;
};
