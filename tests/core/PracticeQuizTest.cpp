// The quiz in the practice mode: its questions from the practice draw, and after a
// miss the sentence of where the element was instead of the next question.
#include <gtest/gtest.h>

#include <random>

#include "core/PracticeDraw.h"
#include "core/Quiz.h"
#include "core/TableGrid.h"
#include "support/HeldChance.h"
#include "support/HeldClock.h"
#include "support/RecordingWindow.h"
#include "support/TempFiles.h"

namespace peri {
namespace {

using test::HeldChance;
using test::RecordingWindow;

// Aims 10 pixels in from the top-left corner of the element's grid cell, so the press falls inside
// the cell. For row 0, column 0 it gives (kGridLeft + 10, kGridTop + 10).
std::pair<int, int> PointOf(int element) {
    const GridCell cell = CellOfElement(element);
    return {kGridLeft + kCellWidth * cell.column + 10, kGridTop + kCellHeight * cell.row + 10};
}

// Always presses with the left button; only the level changes between calls.
void Press(Quiz& quiz, int element, int level) {
    const auto [x, y] = PointOf(element);
    quiz.KliknutiDoTabulky(x, y, level, MouseButton::Left);
}

class PracticeQuizTest : public testing::Test {
protected:
    PracticeQuizTest() {
        test::WriteFile(dataFile_, "[1]\nN=vod\xedk\n[2]\nN=helium\n[3]\nN=lithium\n");
        clock_.fault = test::ClockFault::Broken;  // the practice mode never asks it
    }

    // Members are initialised in declaration order. dataFile_ needs dir_, draw_ needs chance_, and
    // quiz_ needs all of them, so this order must stay.
    test::TempDir dir_;
    std::string dataFile_ = dir_.File("data.INI");
    RecordingWindow window_;
    test::HeldClock clock_;
    HeldChance chance_;
    PracticeDraw draw_{chance_};
    // Passing the draw puts the quiz into practice mode; the examination quiz below is built
    // without it.
    Quiz quiz_{window_, clock_, dataFile_, &draw_};
};

TEST_F(PracticeQuizTest, QuestionsComeFromThePracticeDraw) {
    // ResetScore asks the first question, and with the held chance the draw picks hydrogen.
    quiz_.ResetScore(kTipOfTheDay);
    EXPECT_EQ(quiz_.TargetElement(), 1);
    EXPECT_EQ(window_.questionText, "Označte prvek vodík");
    Press(quiz_, 1, 1);
    // The draw leaves out the element just asked, so the held chance now lands on helium.
    EXPECT_EQ(quiz_.TargetElement(), 2);  // not hydrogen twice in a row
    EXPECT_EQ(window_.questionText, "Označte prvek helium");
}

TEST_F(PracticeQuizTest, ARightAnswerAsksTheNextQuestionAtOnce) {
    quiz_.ResetScore(kTipOfTheDay);
    window_.calls.clear();
    Press(quiz_, 1, 2);
    // A right answer goes straight on to the next question between the verdict and the grade.
    EXPECT_EQ(window_.calls, (std::vector<std::string>{"verdict", "question", "grade"}));
    EXPECT_TRUE(window_.misses.empty());
}

TEST_F(PracticeQuizTest, AMissTellsWhereTheElementWasAndWaits) {
    quiz_.ResetScore(kTipOfTheDay);
    window_.calls.clear();
    // Lithium is pressed while hydrogen is asked. "where" takes the place of "question" and
    // records the miss.
    Press(quiz_, 3, 1);
    EXPECT_EQ(window_.calls, (std::vector<std::string>{"verdict", "where", "grade"}));
    ASSERT_EQ(window_.misses.size(), 1u);
    const PracticeMiss& miss = window_.misses.front();
    EXPECT_EQ(miss.asked, 1);
    EXPECT_EQ(miss.pressed, 3);
    EXPECT_EQ(miss.where, "Vodík je o periodu výš.");
    EXPECT_EQ(miss.pressedSaid, "Označili jste lithium.");
    EXPECT_EQ(window_.verdict, Verdict::Wrong);
    EXPECT_EQ(window_.gradeText, "Hodnocení: nedostatečně");
    // One wrong answer out of one scores -0.5 against a maximum of 1.
    EXPECT_EQ(quiz_.Score(), -0.5);
    EXPECT_EQ(quiz_.ScoreMax(), 1);
    EXPECT_EQ(quiz_.TargetElement(), 1);  // until the window asks the next question
    EXPECT_EQ(window_.questionText, "Označte prvek vodík");
    EXPECT_EQ(draw_.Misses().size(), 1u);
    // NoveHledani asks the next question. Hydrogen was just asked, so the draw gives helium.
    quiz_.NoveHledani();
    EXPECT_EQ(quiz_.TargetElement(), 2);
}

TEST_F(PracticeQuizTest, AtTheLastLevelThePressIsSaidByItsPlace) {
    quiz_.ResetScore(kTipOfTheDay);
    // At level 5 the press is told by its place: lithium's cell is in period 2, group 1.
    Press(quiz_, 3, 5);
    ASSERT_EQ(window_.misses.size(), 1u);
    EXPECT_EQ(window_.misses.front().pressedSaid, "Označili jste políčko 2. periody a 1. skupiny.");
    // Pressing helium for hydrogen moves 17 groups, from group 18 to group 1.
    Press(quiz_, 2, 4);  // still hydrogen asked: the window asked nothing new
    ASSERT_EQ(window_.misses.size(), 2u);
    EXPECT_EQ(window_.misses.back().pressedSaid, "Označili jste helium.");
    EXPECT_EQ(window_.misses.back().where, "Vodík je o sedmnáct skupin vlevo.");
}

TEST_F(PracticeQuizTest, WithoutNamesTheSentencesSayQuestionMarks) {
    std::filesystem::remove(dataFile_);
    quiz_.ResetScore(kTipOfTheDay);
    Press(quiz_, 3, 1);
    ASSERT_EQ(window_.misses.size(), 1u);
    EXPECT_EQ(window_.misses.front().where, "?? je o periodu výš.");
    EXPECT_EQ(window_.misses.front().pressedSaid, "Označili jste ??.");
}

TEST_F(PracticeQuizTest, ANewPupilStartsWithoutTheMisses) {
    quiz_.ResetScore(kTipOfTheDay);
    Press(quiz_, 3, 1);
    // Without a call to NoveHledani, the next-pupil reset still clears the misses and the score,
    // and asks hydrogen again.
    quiz_.ResetScore(kNextPupilTip);
    EXPECT_TRUE(draw_.Misses().empty());
    EXPECT_EQ(quiz_.TargetElement(), 1);
    EXPECT_EQ(quiz_.Score(), 0);
    EXPECT_EQ(quiz_.ScoreMax(), 0);
}

// The same answers, right and wrong at every level, score and grade the same in the
// practice mode as in the examination.
TEST(PracticeScoringTest, ScoresAndGradesAsTheExamination) {
    // For each seed, one generator plays the same pupil against both quizzes. Both share the clock
    // and a data file that does not exist.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 pupil(seed);
        test::TempDir dir;
        const std::string dataFile = dir.File("missing.INI");
        RecordingWindow examWindow;
        RecordingWindow practiceWindow;
        test::FixedClock clock;
        HeldChance chance;
        chance.held = static_cast<int>(seed);
        PracticeDraw draw(chance);
        Quiz exam(examWindow, clock, dataFile);
        Quiz practice(practiceWindow, clock, dataFile, &draw);
        exam.ResetScore(kTipOfTheDay);
        practice.ResetScore(kTipOfTheDay);
        for (int answer = 0; answer < 40; ++answer) {
            const int level = std::uniform_int_distribution<int>(1, 5)(pupil);
            const bool right = std::bernoulli_distribution(0.6)(pupil);
            for (Quiz* quiz : {&exam, &practice}) {
                const int target = quiz->TargetElement();
                // A wrong press takes the next element and wraps from the highest asked element to
                // 1, so it is never the target. Target 5 gives 6.
                Press(*quiz, right ? target : target % kHighestAskedElement + 1, level);
            }
            ASSERT_EQ(practice.Score(), exam.Score());
            ASSERT_EQ(practice.ScoreMax(), exam.ScoreMax());
            ASSERT_EQ(practiceWindow.gradeText, examWindow.gradeText);
            ASSERT_EQ(practiceWindow.verdict, examWindow.verdict);
            if (!right) {
                // After a miss the practice quiz keeps its target until NoveHledani, as the
                // earlier test shows. Without this call the two quizzes would drift apart.
                practice.NoveHledani();  // as the window does after the pause
            }
        }
    }
}

}  // namespace
}  // namespace peri
