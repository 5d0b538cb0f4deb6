// A stand-in for the main window that records what the quiz does to it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DayClock.h"
#include "core/QuizWindow.h"

namespace peri::test {

class RecordingWindow final : public QuizWindow {
public:
    struct Message {
        std::string title;
        std::vector<std::string> lines;
    };

    void ShowVerdict(Verdict shown) override {
        verdict = shown;
        calls.push_back("verdict");
    }
    void SetQuestionText(const std::string& text) override {
        questionText = text;
        ++questionsAsked;
        calls.push_back("question");
    }
    void SetGradeText(const std::string& text) override {
        gradeText = text;
        calls.push_back("grade");
    }
    void ShowWhereItWas(const PracticeMiss& miss) override {
        misses.push_back(miss);
        calls.push_back("where");
    }
    bool DetailedInformationChosen() const override { return detailed; }
    void ShowMessage(const std::string& title, const std::vector<std::string>& lines) override {
        messages.push_back({title, lines});
        calls.push_back("message");
        if (onMessage) {
            onMessage();
        }
    }

    std::optional<Verdict> verdict;
    std::string questionText;
    std::string gradeText;
    int questionsAsked = 0;
    bool detailed = false;
    std::vector<Message> messages;
    std::vector<PracticeMiss> misses;
    std::vector<std::string> calls;  // the operations in the order they came
    std::function<void()> onMessage;
};

// A clock that stands still until a test moves it.
class FixedClock final : public DayClock {
public:
    int MillisecondsSinceMidnightUtc() const override { return now; }
    int now = 0;
};

}  // namespace peri::test
