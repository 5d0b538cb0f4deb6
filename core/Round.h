// One pupil's way through a round: which question comes next, how many have been
// asked and answered right, and the result code at the end. The scoring and the
// grade are the quiz's own, as outside a round.
#pragma once

#include <string>
#include <vector>

#include "core/RoundCode.h"

namespace peri {

class Round {
public:
    explicit Round(const RoundCode& code);

    const RoundCode& Code() const { return code_; }
    int QuestionCount() const { return code_.QuestionCount(); }

    // Moves on to the next question of the list and returns its element; 0 once
    // every question has been asked.
    int NextQuestion();

    // The element of the question asked last, 0 before the first.
    int CurrentQuestion() const;

    // The number (1 to the count) of the question asked last: "otázka 3 z 20".
    int QuestionNumber() const { return asked_; }

    // Counts the answer to the question asked last; a second answer to the same
    // question, or one before the first question, counts for nothing.
    void CountAnswer(bool right);

    // Every question asked and answered.
    bool Finished() const { return answered_ == QuestionCount(); }

    int RightCount() const { return right_; }

    // The code of the right answers so far; the pupil's result once Finished().
    std::string ResultCode() const;

    // The same round from its first question, for the next pupil.
    void Restart();

private:
    RoundCode code_;
    std::vector<int> questions_;
    int asked_ = 0;
    int answered_ = 0;
    int right_ = 0;
};

}  // namespace peri
