#include "core/Quiz.h"

#include <cstdint>
#include <random>

#include "core/Grade.h"
#include "core/Information.h"
#include "core/PracticeSentence.h"
#include "core/TableGrid.h"

namespace peri {

int DrawElement(int millisecondsOfDay) {
    // Seeded afresh for every question: the draw depends only on the millisecond.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(millisecondsOfDay));
    // A uniform draw of 0 to 108 written out, not std::uniform_int_distribution,
    // whose results each standard library chooses for itself: every edition must
    // ask the same element in the same millisecond. The 32-bit value times the
    // range puts the draw in the high half; values whose low half falls below
    // 2^32 mod range are drawn again, which leaves every result equally likely.
    // (The same computation as GCC's library, so the desktop draws are unchanged.)
    constexpr std::uint32_t range = kHighestAskedElement;
    const auto next = [&generator] {
        return std::uint64_t{static_cast<std::uint32_t>(generator())} * range;
    };
    std::uint64_t product = next();
    if (static_cast<std::uint32_t>(product) < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = next();
        }
    }
    return static_cast<int>(product >> 32) + 1;
}

Quiz::Quiz(QuizWindow& window, const DayClock& clock, std::string dataFilePath,
           PracticeDraw* practice, Round* round)
    : window_(window),
      clock_(clock),
      dataFilePath_(std::move(dataFilePath)),
      practice_(practice),
      round_(round) {}

void Quiz::NoveHledani() {
    int drawn = 0;
    if (round_ != nullptr) {
        drawn = round_->NextQuestion();
        if (drawn == 0) {
            targetElement_ = 0;
            window_.SetQuestionText(std::string(kRoundOver));
            return;
        }
    } else if (practice_ != nullptr) {
        drawn = practice_->Next();
    } else {
        drawn = DrawElement(clock_.MillisecondsSinceMidnightUtc());
    }
    const DataFileReader reader(dataFilePath_);
    targetElement_ = drawn;
    const std::string name = reader.ReadValue(std::to_string(targetElement_), "N", "??");
    window_.SetQuestionText(std::string(kQuestionPrefix) + name);
}

void Quiz::KliknutiDoTabulky(int X, int Y, int Level, MouseButton Button) {
    const DataFileReader reader(dataFilePath_);
    const int element = ElementAt(X, Y);
    if (element == 0) {
        return;
    }
    if (Button == MouseButton::Left) {
        EvaluateAnswer(element, Level);
    } else {
        ShowInformation(reader, element, Level);
    }
}

void Quiz::EvaluateAnswer(int element, int Level) {
    // The score and its maximum move together, before the next question is drawn: a
    // draw that fails leaves the answer counted whole, and the grade right after it.
    if (round_ != nullptr && round_->Finished()) {
        return;
    }
    const bool right = element == targetElement_;
    if (right) {
        window_.ShowVerdict(Verdict::Right);
        score_ += Level;
    } else {
        window_.ShowVerdict(Verdict::Wrong);
        score_ -= Level * 0.5;
    }
    scoreMax_ += Level;
    if (practice_ != nullptr) {
        practice_->Answered(right);
    }
    if (round_ != nullptr) {
        round_->CountAnswer(right);
    }
    if (right || practice_ == nullptr) {
        NoveHledani();
    } else {
        ShowWhereItWas(element, Level);
    }
    window_.SetGradeText(std::string(kGradePrefix) + GradeWord(score_ / scoreMax_));
    if (round_ != nullptr && round_->Finished()) {
        ShowRoundResult();
    }
}

void Quiz::ShowRoundResult() {
    window_.ShowMessage(std::string(kRoundOver),
                        {std::string(kGradePrefix) + GradeWord(score_ / scoreMax_),
                         "Správně " + std::to_string(round_->RightCount()) + " z " +
                             std::to_string(round_->QuestionCount()),
                         "Kód výsledku: " + round_->ResultCode()});
}

void Quiz::ShowWhereItWas(int pressed, int Level) {
    const DataFileReader reader(dataFilePath_);
    const std::string asked = reader.ReadValue(std::to_string(targetElement_), "N", "??");
    const std::string name = reader.ReadValue(std::to_string(pressed), "N", "??");
    // The last level's picture shows nothing of a cell but its place.
    constexpr int kBlankCellsLevel = 5;
    const bool byPlaceOnly = Level == kBlankCellsLevel;
    window_.ShowWhereItWas({.asked = targetElement_,
                            .pressed = pressed,
                            .where = WhereItWas(targetElement_, pressed, asked),
                            .pressedSaid = WhatWasPressed(pressed, name, byPlaceOnly)});
}

void Quiz::AskAgain() {
    if (targetElement_ == 0) {
        return;
    }
    const DataFileReader reader(dataFilePath_);
    const std::string name = reader.ReadValue(std::to_string(targetElement_), "N", "??");
    window_.SetQuestionText(std::string(kQuestionPrefix) + name);
}

void Quiz::ResetScore(std::string_view tip) {
    if (practice_ != nullptr) {
        practice_->Forget();
    }
    if (round_ != nullptr) {
        round_->Restart();
    }
    score_ = 0;
    scoreMax_ = 0;
    window_.SetGradeText(std::string(tip));
    NoveHledani();
}

void Quiz::ShowInformation(const DataFileReader& reader, int element, int Level) {
    const InformationMessage message =
        AssembleInformation(reader, element, Level, window_.DetailedInformationChosen());
    window_.ShowMessage(message.title, message.lines);
    if (Level <= 2 && round_ == nullptr) {
        NoveHledani();
    }
}

}  // namespace peri
