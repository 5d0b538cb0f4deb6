// A round in the controller asks the questions of the shared table of codes
// (tests/core/round-codes.txt), in its order and on its level, and ends with the
// table's result code: the same list and code as every other edition computes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/RoundCode.h"
#include "core/TableGrid.h"
#include "scenarios/Scenarios.h"
#include "support/HeldClock.h"
#include "window/CellCursor.h"
#include "window/Controller.h"

namespace peri::test {
namespace {

// Remembers the messages and the caption; the rest is of no interest here.
class MessageWindow final : public window::WindowView, public window::CaptionView {
public:
    void SetText(std::string_view, const std::string&) override {}
    void SetBackground(std::string_view, Rgb) override {}
    void SetTextColour(std::string_view, Rgb) override {}
    void SetCurrentTab(int) override {}
    void ShowPage(int) override {}
    void Focus(std::string_view) override {}
    void Check(std::string_view) override {}
    // Joins the title and each line with " | " into one entry, so the test below can match the
    // end-of-round box by prefix, substring and suffix.
    void ShowMessage(const std::string& title, const std::vector<std::string>& lines) override {
        messages.push_back(title);
        for (const std::string& line : lines) {
            messages.back() += " | " + line;
        }
    }
    // Any error box during a round fails the test outright.
    void ShowError(const std::string&, const std::string& text) override {
        ADD_FAILURE() << "error box: " << text;
    }
    void Close() override {}
    // Only the latest caption is kept, and the test reads it after each answer.
    void SetCaption(const std::string& text) override { caption = text; }

    std::vector<std::string> messages;
    std::string caption;
};

// One parsed table line: line keeps the raw text for messages, questions is filled only for round
// rows, and right and resultCode only for the other rows.
struct Row {
    std::string line;
    std::string kind;  // "round": the questions; "result": the code for `right` right
    std::string code;
    int level = 0;
    std::vector<int> questions;
    int right = 0;
    std::string resultCode;
};

// Skips blank lines and lines starting with '#'. A round row reads "round CODE level count seed
// element...", where count and seed are read but discarded because the code itself gives the
// count. Any other row reads "KIND CODE right resultCode". A file that cannot be opened records a
// failure and yields no rows.
std::vector<Row> TableRows() {
    std::ifstream file(PERI_ROUND_CODES_TABLE);
    EXPECT_TRUE(file) << PERI_ROUND_CODES_TABLE;
    std::vector<Row> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        Row row;
        row.line = line;
        std::istringstream words(line);
        words >> row.kind >> row.code;
        if (row.kind == "round") {
            int count = 0;
            std::string seed;
            words >> row.level >> count >> seed;
            // Elements are read until extraction fails, which happens at the end of the line.
            for (int element; words >> element;) {
                row.questions.push_back(element);
            }
        } else {
            words >> row.right >> row.resultCode;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A left press in the middle of an element's cell on the round's picture.
void Answer(window::Controller& controller, int element) {
    const GridCell cell = CellOfElement(element);
    controller.PressPicture(controller.Level(), window::CellMiddleX(cell),
                            window::CellMiddleY(cell), window::PointerButton::Left);
}

class RoundListTest : public testing::TestWithParam<Row> {};

TEST_P(RoundListTest, AsksTheTablesQuestionsAndEndsWithItsCode) {
    const Row& row = GetParam();
    const RoundCodeReading reading = ReadRoundCode(row.code);
    ASSERT_TRUE(reading.round) << reading.problem;
    const int count = reading.round->QuestionCount();
    HeldClock clock;
    MessageWindow view;
    // The same view serves as both the window and the caption view, so captions and messages are
    // collected in one object.
    window::Controller controller(view, clock, ScenarioDataFilePath(), nullptr,
                                  window::FocusChainEnds::GoRound, nullptr, nullptr, reading.round,
                                  &view);
    controller.Create();
    controller.Show();
    EXPECT_EQ(controller.Level(), reading.round->Level());

    std::vector<int> asked;
    for (int question = 1; question <= count; ++question) {
        // Questions are counted from 1, so the third of count questions must show "… – otázka 3 z
        // <count>".
        EXPECT_EQ(view.caption, "Kolo " + row.code + " – otázka " + std::to_string(question) +
                                    " z " + std::to_string(count));
        const int target = controller.QuizState().TargetElement();
        asked.push_back(target);
        // A result row's first `right` answers are right, the others wrong.
        const bool right = row.kind == "round" || question <= row.right;
        // A wrong answer presses element 1, or element 2 when the target is 1, so it never matches
        // the target.
        Answer(controller, right ? target : (target == 1 ? 2 : 1));
        // The end-of-round box may appear only after the last answer.
        if (question < count) {
            EXPECT_TRUE(view.messages.empty()) << "the round ended at question " << question;
        }
    }
    if (row.kind == "round") {
        EXPECT_EQ(asked, row.questions);
    }
    // A round row answers every question right, so its right count equals the question count.
    const int rightCount = row.kind == "round" ? count : row.right;
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_TRUE(view.messages[0].starts_with("Konec kola | Hodnocení: ")) << view.messages[0];
    const std::string tail = " | Správně " + std::to_string(rightCount) + " z " +
                             std::to_string(count) + " | Kód výsledku: ";
    EXPECT_NE(view.messages[0].find(tail), std::string::npos) << view.messages[0];
    if (row.kind == "result") {
        EXPECT_TRUE(view.messages[0].ends_with(tail + row.resultCode)) << view.messages[0];
    }
    EXPECT_EQ(view.caption, "Kolo " + row.code + " – konec kola");
}

// Test names join the kind and the code, and result rows add their right count, so several result
// rows for the same code keep distinct names.
INSTANTIATE_TEST_SUITE_P(Table, RoundListTest, testing::ValuesIn(TableRows()),
                         [](const testing::TestParamInfo<Row>& info) {
                             return info.param.kind + "_" + info.param.code +
                                    (info.param.kind == "result"
                                         ? "_" + std::to_string(info.param.right)
                                         : "");
                         });

}  // namespace
}  // namespace peri::test
