// The quiz: questions, answers, the running score and its grade, and information
// presses. It holds the quiz state of the main window and reaches the window only
// through QuizWindow.
#pragma once

#include <string>
#include <string_view>

#include "core/DataFile.h"
#include "core/DayClock.h"
#include "core/PracticeDraw.h"
#include "core/QuizWindow.h"
#include "core/Round.h"

namespace peri {

enum class MouseButton { Left, Right, Middle };

inline constexpr int kHighestAskedElement = 109;  // 110 has a cell but is never asked
inline constexpr std::string_view kQuestionPrefix = "Označte prvek ";
inline constexpr std::string_view kGradePrefix = "Hodnocení: ";
inline constexpr std::string_view kTipOfTheDay = "Typ dne: Vodu pijte ředěnou!";
inline constexpr std::string_view kNextPupilTip = "Nápověda: Hliník je v Humpolci!";
// A round's end: the question line, and the title of the message with the result.
inline constexpr std::string_view kRoundOver = "Konec kola";

// The element asked when the draw is seeded with this millisecond of the day:
// uniform over 1 to 109, and the same for the same millisecond.
int DrawElement(int millisecondsOfDay);

class Quiz {
public:
    // `dataFilePath` is where every event's reader looks for the data file. With a
    // `practice` draw the quiz is the practice mode's: its questions come from that
    // draw rather than from the clock, a new pupil makes it forget its misses, and a
    // wrong answer is followed by the window's ShowWhereItWas instead of the next
    // question. With a `round` the questions are the round's list and an
    // information press asks none; after the last answer the question line says
    // kRoundOver and a message gives the grade, the number right and the result
    // code; a new pupil starts the round again. The score and the grade are the same
    // in all three.
    Quiz(QuizWindow& window, const DayClock& clock, std::string dataFilePath,
         PracticeDraw* practice = nullptr, Round* round = nullptr);

    // Draws a new element to find and asks for it in the question line.
    void NoveHledani();

    // One press on the picture of `Level` at picture point (X, Y): an answer for
    // the left button, information for any other; nothing outside every cell.
    void KliknutiDoTabulky(int X, int Y, int Level, MouseButton Button);

    // Judges a left press on the cell of `element` as an answer at `Level`; nothing
    // once a round is over.
    void EvaluateAnswer(int element, int Level);

    // The data file has changed under the question: the same element is asked for
    // again, as the file now names it. Nothing before the first question.
    void AskAgain();

    // Starts afresh for a new pupil: the score goes to zero, the grade line shows
    // `tip`, and a new question is drawn. Colours stay as they are.
    void ResetScore(std::string_view tip);

    // Shows the information message for `element` at `Level`, read through the
    // reader of the press; at levels 1 and 2 a new question follows, but in a round.
    void ShowInformation(const DataFileReader& reader, int element, int Level);

    int TargetElement() const { return targetElement_; }
    double Score() const { return score_; }
    double ScoreMax() const { return scoreMax_; }

private:
    // After a miss in the practice mode: where the asked element was.
    void ShowWhereItWas(int pressed, int Level);
    // After a round's last answer: the grade, the number right, the result code.
    void ShowRoundResult();

    QuizWindow& window_;
    const DayClock& clock_;
    std::string dataFilePath_;
    PracticeDraw* practice_;
    Round* round_;
    int targetElement_ = 0;
    double score_ = 0;     // multiples of 0.5, held exactly
    double scoreMax_ = 0;  // whole numbers, never negative
};

}  // namespace peri
