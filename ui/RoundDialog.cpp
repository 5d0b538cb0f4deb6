/*
 * Builds the class-round dialog and reads the round option off the command line. Two radio buttons
 * switch between the teacher's page, where a level and a question count become a code shown large,
 * and the pupil's page, where a typed code is checked and, when it reads as a round, kept before
 * the dialog is accepted. TakeRoundOption takes the option and any code out of argv, and
 * RoundToStart then starts that code directly or opens the dialog with the code and the reason it
 * was refused.
 */
#include "ui/RoundDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "window/RoundDialog.h"
#include "window/RoundMode.h"

namespace peri::ui {
namespace {

// Uses the view's own length, since a string_view need not end in a null.
QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Names the widget for Qt and hands it back, so a widget is made and named in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

RoundDialog::RoundDialog(std::string_view typed, std::string_view problem, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Text(window::kRoundDialogTitle));
    setObjectName(QStringLiteral("RoundDialog"));

    makeChoice_ = Named(new QRadioButton(Text(window::kMakeRoundChoice)), "MakeRoundChoice");
    enterChoice_ = Named(new QRadioButton(Text(window::kEnterRoundChoice)), "EnterRoundChoice");
    auto* choices = new QButtonGroup(this);
    choices->addButton(makeChoice_);
    choices->addButton(enterChoice_);

    // The teacher's page.
    auto* makePage = new QWidget;
    level_ = Named(new QComboBox, "RoundLevel");
    for (int level = 1; level <= kRoundLevels; ++level) {
        level_->addItem(Text(window::RoundLevelChoice(level)), level);
    }
    // Levels 1 to kRoundLevels fill the list in order, so level L sits at index L − 1.
    level_->setCurrentIndex(window::kFirstRoundLevel - 1);
    count_ = Named(new QComboBox, "RoundCount");
    for (const int count : kRoundQuestionCounts) {
        count_->addItem(QString::number(count), count);
    }
    count_->setCurrentIndex(count_->findData(window::kFirstRoundCount));
    makeButton_ = Named(new QPushButton(Text(window::kMakeRoundButton)), "MakeRoundButton");
    madeCode_ = Named(new QLabel, "MadeRoundCode");
    QFont large = madeCode_->font();
    large.setPixelSize(72);  // read from the back of a classroom
    large.setBold(true);
    madeCode_->setFont(large);
    madeCode_->setAlignment(Qt::AlignCenter);
    madeCode_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    madeLine_ = Named(new QLabel, "MadeRoundLine");
    madeLine_->setAlignment(Qt::AlignCenter);
    madeHint_ = Named(new QLabel, "MadeRoundHint");
    madeHint_->setWordWrap(true);
    auto* makeForm = new QFormLayout;
    auto* levelLabel = new QLabel(Text(window::kRoundLevelLabel));
    levelLabel->setBuddy(level_);
    auto* countLabel = new QLabel(Text(window::kRoundCountLabel));
    countLabel->setBuddy(count_);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(count_);
    countRow->addWidget(makeButton_);
    countRow->addStretch();
    makeForm->addRow(levelLabel, level_);
    makeForm->addRow(countLabel, countRow);
    auto* makeLayout = new QVBoxLayout(makePage);
    makeLayout->addLayout(makeForm);
    makeLayout->addWidget(madeCode_);
    makeLayout->addWidget(madeLine_);
    makeLayout->addWidget(madeHint_);
    makeLayout->addStretch();

    // The pupil's page.
    auto* enterPage = new QWidget;
    codeField_ = Named(new QLineEdit(Text(typed)), "RoundCodeField");
    codeField_->setMaxLength(32);
    startButton_ = Named(new QPushButton(Text(window::kStartRoundButton)), "StartRoundButton");
    problem_ = Named(new QLabel(Text(problem)), "RoundProblem");
    problem_->setWordWrap(true);
    auto* codeLabel = new QLabel(Text(window::kRoundCodeLabel));
    codeLabel->setBuddy(codeField_);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(codeField_);
    codeRow->addWidget(startButton_);
    auto* enterLayout = new QVBoxLayout(enterPage);
    enterLayout->addLayout(codeRow);
    enterLayout->addWidget(problem_);
    enterLayout->addStretch();

    pages_ = new QStackedWidget;
    pages_->addWidget(makePage);
    pages_->addWidget(enterPage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeChoice_);
    layout->addWidget(enterChoice_);
    layout->addWidget(pages_);
    setMinimumSize(440, 320);

    // Only the make button's toggles are watched: in this exclusive pair, a switch to either page
    // changes the make button's state too.
    connect(makeChoice_, &QRadioButton::toggled, this, [this](bool on) { Choose(on); });
    connect(makeButton_, &QPushButton::clicked, this, &RoundDialog::MakeRound);
    connect(startButton_, &QPushButton::clicked, this, &RoundDialog::StartRound);
    // makeChoice_ is still unchecked, so checking enterChoice_ toggles nothing, and Choose(false)
    // is called directly to set the page, the default button and the focus.
    enterChoice_->setChecked(true);
    Choose(false);
}

void RoundDialog::Choose(bool make) {
    pages_->setCurrentIndex(make ? 0 : 1);
    // Enter presses the button of the choice that shows.
    makeButton_->setDefault(make);
    startButton_->setDefault(!make);
    if (make) {
        level_->setFocus();
    } else {
        codeField_->setFocus();
        codeField_->selectAll();  // a refused code is typed again whole
    }
}

void RoundDialog::MakeRound() {
    const window::MadeRound made =
        window::MakeRound(level_->currentData().toInt(), count_->currentData().toInt(),
                          static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    madeCode_->setText(Text(made.code));
    madeLine_->setText(Text(made.described));
    madeHint_->setText(Text(window::kMadeRoundHint));
}

void RoundDialog::StartRound() {
    // The reading's problem text is shown whatever the outcome; on a refusal the code stays in the
    // field, selected whole for typing over.
    const RoundCodeReading reading = window::EnterRound(codeField_->text().toStdString());
    problem_->setText(Text(reading.problem));
    if (!reading.round) {
        codeField_->setFocus();
        codeField_->selectAll();
        return;
    }
    started_ = reading.round;
    accept();
}

std::optional<std::string> TakeRoundOption(int& argc, char** argv) {
    char** const end = argv + argc;
    char** const found = std::find_if(
        argv + 1, end, [](const char* argument) { return argument == window::kRoundModeOption; });
    if (found == end) {
        return std::nullopt;
    }
    // The next argument is the code unless there is none or it starts with "--": with the option
    // at argv[1], "prog <option> ABC --x" takes two arguments and "prog <option> --x" takes one,
    // with an empty code.
    const bool withCode = found + 1 != end && !std::string_view(found[1]).starts_with("--");
    const std::string typed = withCode ? found[1] : "";
    const int taken = withCode ? 2 : 1;
    // The rotation moves the taken arguments past the end and keeps the rest in order, and
    // argv[argc] gets the null that closes an argv list; argc 4 with the option and code at 1 and
    // 2 leaves argc 2.
    std::rotate(found, found + taken, end);
    argc -= taken;
    argv[argc] = nullptr;
    return typed;
}

// A code that reads as a round starts it without a dialog; otherwise the result is whatever the
// dialog's Started() holds once exec returns.
std::optional<RoundCode> RoundToStart(const std::string& typed) {
    const RoundCodeReading reading = window::RoundOnTheCommandLine(typed);
    if (reading.round) {
        return reading.round;
    }
    RoundDialog dialog(typed, reading.problem);
    dialog.exec();
    return dialog.Started();
}

}  // namespace peri::ui
