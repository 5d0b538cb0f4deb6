/*
 * Tests Quiz by building it on a RecordingWindow, a FixedClock and a small data file, driving it
 * through NoveHledani, AskAgain, ResetScore and KliknutiDoTabulky, and then checking the recorded
 * window calls, texts, verdict and score. The clock's millisecond alone decides which element
 * DrawElement picks. Tests therefore set or search for milliseconds to choose the target, or
 * advance the clock so that an unwanted new question would show. Presses are given as pixels
 * through PointOf, so they pass through the same grid geometry the quiz uses. Free DrawElement
 * tests check that a draw depends only on its millisecond, matches GCC's uniform distribution, and
 * covers 1 to 109 but never 110.
 */
#include "core/Quiz.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "core/TableGrid.h"
#include "support/RecordingWindow.h"
#include "support/TempFiles.h"

namespace peri {
namespace {

using test::FixedClock;
using test::RecordingWindow;
using test::TempDir;

// A point well inside the cell of `element`.
std::pair<int, int> PointOf(int element) {
    const GridCell cell = CellOfElement(element);
    // The cell origin is kGridLeft and kGridTop plus column and row times the cell size. For
    // example, column 2 and row 1 give (kGridLeft + 2 * kCellWidth + 10, kGridTop + kCellHeight +
    // 10).
    return {kGridLeft + kCellWidth * cell.column + 10, kGridTop + kCellHeight * cell.row + 10};
}

class QuizTest : public testing::Test {
protected:
    QuizTest() {
        // The file has sections for elements 1 and 26 and a [T] section. Tests that rewrite it
        // later rely on the quiz reading the file when it asks or shows information.
        test::WriteFile(dataFile_,
                        "[1]\nN=vod\xedk\nZ=H\nI1=prvn\xed\n[26]\nN=\x9e"
                        "elezo\n[T]\nI1=tabulka\n");
        // With a fixed clock, every draw asks for the same element.
        clock_.now = 1000;
    }

    // A right answer presses the target's cell. A wrong one presses element 1, or element 2 when
    // the target is 1, so the pressed cell always differs from the target.
    void Answer(int level, bool right) {
        int element = quiz_.TargetElement();
        if (!right) {
            element = element == 1 ? 2 : 1;
        }
        const auto [x, y] = PointOf(element);
        quiz_.KliknutiDoTabulky(x, y, level, MouseButton::Left);
    }

    TempDir dir_;
    std::string dataFile_ = dir_.File("data.INI");
    RecordingWindow window_;
    FixedClock clock_;
    // Declared last, because members are built in declaration order and the quiz needs window_,
    // clock_ and dataFile_ to exist first.
    Quiz quiz_{window_, clock_, dataFile_};
};

// Before any question the target is 0. NoveHledani draws from the clock's 1000 ms and records
// exactly one "question" call without setting a verdict.
TEST_F(QuizTest, StartsAtZeroAndTheFirstQuestionSetsTheTarget) {
    EXPECT_EQ(quiz_.TargetElement(), 0);
    EXPECT_EQ(quiz_.Score(), 0);
    EXPECT_EQ(quiz_.ScoreMax(), 0);
    quiz_.NoveHledani();
    EXPECT_EQ(quiz_.TargetElement(), DrawElement(1000));
    EXPECT_EQ(window_.calls, std::vector<std::string>{"question"});
    EXPECT_FALSE(window_.verdict);
}

TEST_F(QuizTest, QuestionNamesTheElementFromTheDataFile) {
    // Find a millisecond that draws iron, then one that draws hydrogen.
    for (const auto& [element, name] : {std::pair{26, "železo"}, std::pair{1, "vodík"}}) {
        // Linear search from 0 for the first millisecond drawing the wanted element. The search
        // ends because every element from 1 to 109 is reachable, as
        // TwoQuestionsInOneMillisecondAskTheSameElement shows.
        int ms = 0;
        while (DrawElement(ms) != element) {
            ++ms;
        }
        clock_.now = ms;
        quiz_.NoveHledani();
        EXPECT_EQ(quiz_.TargetElement(), element);
        // The question text is a fixed prefix followed by the N= value from the element's section.
        EXPECT_EQ(window_.questionText, std::string("Označte prvek ") + name);
    }
}

// A new file under the question: the same element, as the new file names it.
TEST_F(QuizTest, AskingAgainNamesTheSameElementFromTheNewFile) {
    quiz_.AskAgain();
    EXPECT_TRUE(window_.calls.empty()) << "asked again before any question";
    quiz_.NoveHledani();
    const int asked = quiz_.TargetElement();
    // The new file holds only the asked element's section, with a different N= value. AskAgain
    // must reread it, keep the target and count a second question.
    test::WriteFile(dataFile_, "[" + std::to_string(asked) + "]\nN=nov\xfd n\xe1zev\n");
    quiz_.AskAgain();
    EXPECT_EQ(quiz_.TargetElement(), asked);
    EXPECT_EQ(window_.questionText, "Označte prvek nový název");
    EXPECT_EQ(window_.questionsAsked, 2);
}

TEST_F(QuizTest, WithoutADataFileTheNameIsQuestionMarksAndScoringWorks) {
    std::filesystem::remove(dataFile_);
    // ResetScore also asks the first question, so a target exists before Answer presses it.
    quiz_.ResetScore(kTipOfTheDay);
    EXPECT_EQ(window_.questionText, "Označte prvek ??");
    // Right at level 2 adds 2 to both score and maximum, and 2/2 earns the top grade.
    Answer(2, true);
    EXPECT_EQ(quiz_.Score(), 2);
    EXPECT_EQ(window_.gradeText, "Hodnocení: výborně");
}

// One scoring scenario: answers given in order after a fresh reset, with the expected totals and
// the grade word that follows the grade prefix.
struct ScoreCase {
    const char* name;
    std::vector<std::pair<int, bool>> answers;  // level, right
    // A right answer adds its level to score and to scoreMax. A wrong one subtracts half its level
    // from score but still adds the level to scoreMax, so wrong at level 3 gives -1.5 out of 3.
    double score;
    double scoreMax;
    const char* grade;
};

class ScoringTest : public QuizTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoringTest, WeighsEachAnswerByItsLevel) {
    const ScoreCase& c = GetParam();
    quiz_.ResetScore(kTipOfTheDay);
    for (const auto& [level, right] : c.answers) {
        Answer(level, right);
    }
    // EXPECT_EQ compares doubles exactly. Every expected total is a multiple of 0.5, which a
    // double holds exactly.
    EXPECT_EQ(quiz_.Score(), c.score);
    EXPECT_EQ(quiz_.ScoreMax(), c.scoreMax);
    EXPECT_EQ(window_.gradeText, std::string("Hodnocení: ") + c.grade);
    // Every case has at least one answer, so back() is valid. The shown verdict belongs to the
    // last answer only.
    const bool lastRight = c.answers.back().second;
    EXPECT_EQ(window_.verdict, lastRight ? Verdict::Right : Verdict::Wrong);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ScoringTest,
    testing::Values(
        ScoreCase{"FirstRightAtLevel1", {{1, true}}, 1, 1, "výborně"},
        ScoreCase{"FirstWrongAtLevel3", {{3, false}}, -1.5, 3, "nedostatečně"},
        ScoreCase{"ExactlyThreeQuartersIsNotTheBest",
                  {{1, true}, {1, false}, {1, true}, {1, true}, {1, true}, {1, true}},
                  4.5,
                  6,
                  "chvalitebně"},
        ScoreCase{"RightAtLevel5ThenWrongAtLevel1", {{5, true}, {1, false}}, 4.5, 6, "chvalitebně"},
        ScoreCase{"ExactlyAHalf", {{2, true}, {2, true}, {2, false}}, 3, 6, "dobře"},
        ScoreCase{"ExactlyAQuarter", {{4, true}, {4, false}}, 2, 8, "dostatečně"},
        ScoreCase{"ExactlyZero", {{1, true}, {1, false}, {1, false}}, 0, 3, "nedostatečně"},
        ScoreCase{"AllLevels",
                  {{1, true}, {2, false}, {3, true}, {4, true}, {5, false}},
                  4.5,
                  15,
                  "dobře"}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(QuizTest, AnAnswerColoursThenAsksThenGrades) {
    quiz_.ResetScore(kTipOfTheDay);
    // Cleared so that only the calls caused by the answer are compared, not those of ResetScore.
    window_.calls.clear();
    Answer(1, true);
    EXPECT_EQ(window_.calls, (std::vector<std::string>{"verdict", "question", "grade"}));
}

TEST_F(QuizTest, Element110IsAlwaysWrong) {
    // Each millisecond may give a different target, but DrawElement only yields 1 to 109, so
    // pressing 110 is wrong every time. The reset before each press makes the score exactly -0.5,
    // half of level 1.
    for (int ms = 0; ms < 300; ++ms) {
        clock_.now = ms;
        quiz_.ResetScore(kTipOfTheDay);
        const auto [x, y] = PointOf(110);
        quiz_.KliknutiDoTabulky(x, y, 1, MouseButton::Left);
        ASSERT_EQ(quiz_.Score(), -0.5);
    }
}

TEST_F(QuizTest, PressOutsideEveryCellChangesNothing) {
    quiz_.ResetScore(kTipOfTheDay);
    const int target = quiz_.TargetElement();
    window_.calls.clear();
    for (const auto button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        // Each point lies outside every grid cell. With all three buttons, no press may answer,
        // show information or ask.
        for (const auto& [x, y] : {std::pair{100, 250}, std::pair{200, 30}, std::pair{550, 100},
                                   std::pair{10, 10}, std::pair{40, 340}}) {
            clock_.now += 7;  // a new question would ask something else
            quiz_.KliknutiDoTabulky(x, y, 3, button);
        }
    }
    EXPECT_TRUE(window_.calls.empty());
    EXPECT_EQ(quiz_.TargetElement(), target);
    EXPECT_EQ(quiz_.ScoreMax(), 0);
}

TEST_F(QuizTest, ResetZeroesTheScoreButKeepsTheColours) {
    quiz_.ResetScore(kTipOfTheDay);
    // kTipOfTheDay puts its tip text on the grade line while nothing has been answered yet.
    EXPECT_EQ(window_.gradeText, "Typ dne: Vodu pijte ředěnou!");
    Answer(2, false);
    window_.calls.clear();
    quiz_.ResetScore(kNextPupilTip);
    // A reset records the grade before the question, the reverse of an answer's order.
    EXPECT_EQ(window_.calls, (std::vector<std::string>{"grade", "question"}));
    EXPECT_EQ(window_.gradeText, "Nápověda: Hliník je v Humpolci!");
    EXPECT_EQ(quiz_.Score(), 0);
    EXPECT_EQ(quiz_.ScoreMax(), 0);
    // The wrong answer's verdict survives the reset; only the totals are zeroed.
    EXPECT_EQ(window_.verdict, Verdict::Wrong);
    Answer(1, true);
    EXPECT_EQ(window_.gradeText, "Hodnocení: výborně");  // graded on the new totals alone
}

// A right or middle press on a cell at a given level, and whether a new question should follow
// once the message closes.
struct InformationCase {
    int level;
    MouseButton button;
    bool newQuestion;
};

// Used only to build test names. Every button other than Left and Right is named Middle.
std::string ButtonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return "Left";
        case MouseButton::Right:
            return "Right";
        default:
            return "Middle";
    }
}

class InformationPressTest : public QuizTest,
                             public testing::WithParamInterface<InformationCase> {};

TEST_P(InformationPressTest, ShowsAMessageAndLeavesTheScore) {
    const InformationCase& c = GetParam();
    quiz_.ResetScore(kTipOfTheDay);
    // One right answer at level 1 sets score and maximum to 1, and the information press must
    // leave both unchanged.
    Answer(1, true);
    clock_.now = 5000;  // a new question would ask something else
    const int target = quiz_.TargetElement();
    // A copy of the window's state before the press, used to compare question count, grade and
    // verdict afterwards.
    const RecordingWindow before = window_;
    window_.calls.clear();
    int questionsWhileOpen = -1;
    // onMessage runs while the message is shown. Recording questionsAsked there proves that any
    // new question comes only after the message closes.
    window_.onMessage = [&] { questionsWhileOpen = window_.questionsAsked; };

    // Element 1's cell is pressed whatever the target is. With a non-left button the press counts
    // as neither right nor wrong.
    const auto [x, y] = PointOf(1);
    quiz_.KliknutiDoTabulky(x, y, c.level, c.button);

    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_EQ(questionsWhileOpen, before.questionsAsked);  // the question comes after closing
    EXPECT_EQ(window_.questionsAsked, before.questionsAsked + (c.newQuestion ? 1 : 0));
    EXPECT_EQ(quiz_.TargetElement(), c.newQuestion ? DrawElement(5000) : target);
    EXPECT_EQ(quiz_.Score(), 1);
    EXPECT_EQ(quiz_.ScoreMax(), 1);
    EXPECT_EQ(window_.gradeText, before.gradeText);
    EXPECT_EQ(window_.verdict, before.verdict);
}

// Levels 1 and 2 draw a new question after the information and levels 3 to 5 keep the current one;
// right and middle buttons behave alike.
INSTANTIATE_TEST_SUITE_P(Buttons, InformationPressTest,
                         testing::Values(InformationCase{1, MouseButton::Right, true},
                                         InformationCase{1, MouseButton::Middle, true},
                                         InformationCase{2, MouseButton::Right, true},
                                         InformationCase{3, MouseButton::Right, false},
                                         InformationCase{4, MouseButton::Middle, false},
                                         InformationCase{5, MouseButton::Right, false}),
                         [](const testing::TestParamInfo<InformationCase>& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    ButtonName(info.param.button);
                         });

TEST_F(QuizTest, InformationFollowsTheRadioButtonsAtEachPress) {
    const auto [x, y] = PointOf(1);
    // The window's short-or-detailed choice is read at each press, not stored by the quiz.
    window_.detailed = false;
    quiz_.KliknutiDoTabulky(x, y, 1, MouseButton::Right);
    window_.detailed = true;
    // The rewrite between presses adds a D1= line, so the second message also shows that the file
    // is read at press time.
    test::WriteFile(dataFile_, "[1]\nN=vod\xedk\nZ=H\nI1=prvn\xed\nD1=podrobn\xe1\n");
    quiz_.KliknutiDoTabulky(x, y, 1, MouseButton::Right);
    ASSERT_EQ(window_.messages.size(), 2u);
    EXPECT_EQ(window_.messages[0].title, "H - vodík");
    EXPECT_EQ(window_.messages[0].lines, std::vector<std::string>{"první"});
    EXPECT_EQ(window_.messages[1].lines, (std::vector<std::string>{"první", "podrobná"}));
}

// The draw depends on the millisecond alone: drawn again in the opposite order, each
// after a draw for another millisecond, every millisecond gives its element again.
// A generator kept from one draw to the next, or seeded from anything but the
// millisecond, would give other elements.
TEST(DrawElementTest, SameMillisecondSameElement) {
    std::vector<int> milliseconds;
    for (int ms = 0; ms < 1000; ++ms) {
        milliseconds.push_back(ms * 86'399);  // 0 to 86,313,201: across the whole day
    }
    milliseconds.push_back(86'399'999);
    std::vector<int> first;
    for (const int ms : milliseconds) {
        first.push_back(DrawElement(ms));
    }
    std::set<int> elements(first.begin(), first.end());
    ASSERT_GT(elements.size(), 50u) << "the draws themselves must differ for the test to tell";
    // Counts down from the last index. The i-- > 0 form stops after index 0 without wrapping the
    // unsigned counter.
    for (std::size_t i = milliseconds.size(); i-- > 0;) {
        // A draw in between, for the millisecond with its lowest bit flipped, would change the
        // next result if any state were kept between draws.
        DrawElement(milliseconds[i] ^ 1);
        EXPECT_EQ(DrawElement(milliseconds[i]), first[i]) << milliseconds[i];
    }
}

#ifdef __GLIBCXX__
// The draw is written out so that every standard library gives the same one; with
// GCC's, which the Linux and Windows programs use, it is the library's own.
TEST(DrawElementTest, SameAsTheStandardDistributionOfGccsLibrary) {
    // A step of 9973 visits 8,664 milliseconds spread over the day.
    for (int ms = 0; ms < 86'400'000; ms += 9973) {
        std::mt19937 generator(static_cast<std::mt19937::result_type>(ms));
        // Drawn as 0 to kHighestAskedElement - 1 and then shifted by one, so element 0 never comes
        // out.
        std::uniform_int_distribution<int> draw(0, kHighestAskedElement - 1);
        ASSERT_EQ(DrawElement(ms), draw(generator) + 1) << ms;
    }
}
#endif

TEST(DrawElementTest, ReachesEveryAskedElementAndNever110) {
    std::vector<int> counts(kElementCount + 2, 0);
    // That is 200 draws per element on average, and the bounds of 120 and 280 leave wide room
    // around it.
    const int draws = 109 * 200;
    for (int ms = 0; ms < draws; ++ms) {
        const int element = DrawElement(ms * 3967);  // spread over the day
        ASSERT_GE(element, 1);
        ASSERT_LE(element, 109);
        ++counts[element];
    }
    for (int element = 1; element <= 109; ++element) {
        // Uniform draws give about 200 each; far fewer or far more means bias.
        EXPECT_GT(counts[element], 120) << element;
        EXPECT_LT(counts[element], 280) << element;
    }
}

TEST_F(QuizTest, TwoQuestionsInOneMillisecondAskTheSameElement) {
    clock_.now = 12345;
    // Two questions at the same millisecond draw the same element, so the target does not change
    // between them.
    quiz_.NoveHledani();
    const int first = quiz_.TargetElement();
    quiz_.NoveHledani();
    EXPECT_EQ(quiz_.TargetElement(), first);
    std::set<int> asked;
    // Over 2000 milliseconds each of the 109 asked elements comes up at least once; the largest is
    // 109, never 110.
    for (int ms = 0; ms < 2000; ++ms) {
        clock_.now = ms;
        quiz_.NoveHledani();
        asked.insert(quiz_.TargetElement());
    }
    EXPECT_EQ(asked.size(), 109u);
    EXPECT_EQ(*asked.rbegin(), 109);
}

}  // namespace
}  // namespace peri
