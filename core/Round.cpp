/*
 * Walks a round's drawn question list with three counters. NextQuestion moves asked_ ahead,
 * CountAnswer moves answered_ after it, and right_ feeds MakeResultCode. Restart zeroes the
 * counters and keeps the list.
 */
#include "core/Round.h"

#include "core/ResultCode.h"
#include "core/RoundDraw.h"

namespace peri {

Round::Round(const RoundCode& code) : code_(code), questions_(RoundQuestions(code)) {}

int Round::NextQuestion() {
    if (asked_ == QuestionCount()) {
        return 0;
    }
    ++asked_;
    return CurrentQuestion();
}

int Round::CurrentQuestion() const {
    return asked_ == 0 ? 0 : questions_[static_cast<std::size_t>(asked_ - 1)];
}

void Round::CountAnswer(bool right) {
    // answered_ never passes asked_, so only one answer per asked question can count.
    if (answered_ == asked_) {
        return;
    }
    ++answered_;
    right_ += right ? 1 : 0;
}

std::string Round::ResultCode() const { return MakeResultCode(code_, right_); }

void Round::Restart() {
    asked_ = 0;
    answered_ = 0;
    right_ = 0;
}

}  // namespace peri
