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

class QuizWindow {
public:
    // An answer was judged; the window shows it in its own colours.
    virtual void ShowVerdict(Verdict verdict) = 0;
    virtual void SetQuestionText(const std::string& text) = 0;
    virtual void SetGradeText(const std::string& text) = 0;
    // True exactly when detailed information ("Podrobná") is chosen.
    virtual bool DetailedInformationChosen() const = 0;
    // Shows a modal message with one OK button; returns once the user closed it.
    virtual void ShowMessage(const std::string& title, const std::vector<std::string>& lines) = 0;

protected:
    ~QuizWindow() = default;
};

}  // namespace peri
