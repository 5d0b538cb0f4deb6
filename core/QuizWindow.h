// What the quiz needs of the main window: exactly these operations and no more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace peri {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class Verdict { Right, Wrong };

// A wrong answer in the practice mode, which waits for the next question.
struct PracticeMiss {
    int asked = 0;            // the element asked for
    int pressed = 0;          // the element whose cell was pressed
    std::string where;        // where the asked element was: "Draslík je o periodu níž."
    std::string pressedSaid;  // what was pressed, for a screen reader: "Označili jste sodík."
};

class QuizWindow {
public:
    // An answer was judged; the window shows it in its own colours.
    virtual void ShowVerdict(Verdict verdict) = 0;
    virtual void SetQuestionText(const std::string& text) = 0;
    virtual void SetGradeText(const std::string& text) = 0;
    // In the practice mode, after a wrong answer: the next question is the window's
    // to ask for (Quiz::NoveHledani), and until then the pupil sees where the
    // element was.
    virtual void ShowWhereItWas(const PracticeMiss& miss) = 0;
    // True exactly when detailed information ("Podrobná") is chosen.
    virtual bool DetailedInformationChosen() const = 0;
    // Shows a modal message with one OK button; returns once the user closed it.
    virtual void ShowMessage(const std::string& title, const std::vector<std::string>& lines) = 0;

protected:
    ~QuizWindow() = default;
};

}  // namespace peri
