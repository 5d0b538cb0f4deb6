// The window "Kolo pro třídu" of the Qt edition (window/RoundDialog.h): the teacher
// makes a round and sees its code large, the pupil enters a round's code and starts
// it. It only shows; what each input means is window/RoundDialog.h's. Its widgets
// carry object names for the tests: MakeRoundChoice, EnterRoundChoice, RoundLevel,
// RoundCount, MakeRoundButton, MadeRoundCode, MadeRoundLine, MadeRoundHint,
// RoundCodeField, StartRoundButton, RoundProblem.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <string_view>

#include "core/RoundCode.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace peri::ui {

class RoundDialog final : public QDialog {
    Q_OBJECT

public:
    // On the pupil's choice, with `typed` in the field and `problem` (the reason why
    // it was refused, if it was) below it.
    explicit RoundDialog(std::string_view typed = {}, std::string_view problem = {},
                         QWidget* parent = nullptr);

    // The round that the pupil started; none until then (and when the window was
    // closed without one).
    const std::optional<RoundCode>& Started() const { return started_; }

private:
    void Choose(bool make);
    void MakeRound();
    void StartRound();

    QRadioButton* makeChoice_;
    QRadioButton* enterChoice_;
    QStackedWidget* pages_;
    QComboBox* level_;
    QComboBox* count_;
    QPushButton* makeButton_;
    QLabel* madeCode_;
    QLabel* madeLine_;
    QLabel* madeHint_;
    QLineEdit* codeField_;
    QPushButton* startButton_;
    QLabel* problem_;
    std::optional<RoundCode> started_;
};

// What follows --kolo on the command line, empty when no code does; nullopt without
// --kolo. Both are taken from the command line, so that Qt never sees them.
std::optional<std::string> TakeRoundOption(int& argc, char** argv);

// The round of the code `typed` on the command line, once accepted: at once, or in
// the window "Kolo pro třídu" when the code is empty or refused (with its reason).
// Nullopt when that window was closed without a round.
std::optional<RoundCode> RoundToStart(const std::string& typed);

}  // namespace peri::ui
