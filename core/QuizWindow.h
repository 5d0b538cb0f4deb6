// What the quiz needs of the main window: exactly these operations and no more.
#pragma once

#include <cstdint>
#include <string>

namespace peri {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kRightAnswerColor{0, 128, 0};
inline constexpr Rgb kWrongAnswerColor{255, 0, 0};
inline constexpr Rgb kRightAnswerTextColor{0, 0, 0};
inline constexpr Rgb kWrongAnswerTextColor{192, 192, 192};

class QuizWindow {
public:
    virtual void SetAnswerPanelColor(Rgb color) = 0;
    virtual void SetQuestionText(const std::string& text) = 0;
    virtual void SetGradeText(const std::string& text) = 0;
    // The text colour of both the question line and the grade line.
    virtual void SetLineTextColor(Rgb color) = 0;
    // True exactly when detailed information ("Podrobná") is chosen.
    virtual bool DetailedInformationChosen() const = 0;
    // Shows a modal message with one OK button; returns once the user closed it.
    // The body's lines are separated by CR characters.
    virtual void ShowMessage(const std::string& title, const std::string& body) = 0;

protected:
    ~QuizWindow() = default;
};

}  // namespace peri
