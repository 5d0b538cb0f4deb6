// Runs the built periodicka-tabulka-kontrola --vysledek as a teacher checking the
// result codes of a round would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RunChecker.h"
#include "core/ResultCode.h"

namespace peri {
namespace {

using Outcome = test::CheckerRun;

Outcome RunChecker(const std::string& arguments) { return test::RunChecker(arguments, true); }

// Lowercases ASCII letters only, and leaves every other byte unchanged, so a code typed in lower
// case can be tested.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return text;
}

TEST(CheckerResultCodeTest, PrintsTheRoundAndTheRightAnswersOfEachCode) {
    // A level 3 round of 20 questions; line17 below shows that level, count and score all come
    // back out of the code.
    const RoundCode round = *RoundCode::Make(3, 20, 4'711);
    const std::string seventeen = MakeResultCode(round, 17);
    const std::string none = MakeResultCode(*RoundCode::Make(1, 10, 0), 0);
    std::string mistyped = seventeen;
    // Setting the character to 'A', or to 'B' if it already is 'A', always changes the code, and
    // the changed code must not verify.
    mistyped[3] = mistyped[3] == 'A' ? 'B' : 'A';
    const std::string line17 = "Kolo " + round.Text() + ": úroveň 3, 20 otázek, správně 17.\n";
    struct Case {
        std::string arguments;
        int status;
        std::string output;
    };
    // Spaces around a code and lower case are accepted, and a round text alone is no result code.
    // With several codes, each output line is prefixed by the code in the form MakeResultCode
    // gives, even when it was typed in lower case, and one bad code makes the whole run exit 1. A
    // missing code, or a clash with --zpravy, exits 2 and points to --help.
    const std::vector<Case> cases = {
        {"--vysledek " + seventeen, 0, line17},
        {"--result " + seventeen, 0, line17},
        {"--výsledek '  " + Lower(seventeen) + " '", 0, line17},
        {"--vysledek " + none, 0, "Kolo 222222: úroveň 1, 10 otázek, správně 0.\n"},
        {"--vysledek " + mistyped, 1, "Kód výsledku nesouhlasí.\n"},
        {"--vysledek " + round.Text(), 1, "Kód výsledku nesouhlasí.\n"},
        {"--vysledek " + seventeen + " " + Lower(mistyped) + " " + none, 1,
         seventeen + ": " + line17 + mistyped + ": Kód výsledku nesouhlasí.\n" + none +
             ": Kolo 222222: úroveň 1, 10 otázek, správně 0.\n"},
        {"--vysledek", 2,
         "Za --vysledek zadejte kód výsledku (nebo víc kódů oddělených mezerou).\n"
         "Nápovědu vypíše: periodicka-tabulka-kontrola --help\n"},
        {"--zpravy --vysledek " + seventeen, 2,
         "Volbu --vysledek nelze spojit s volbou --zpravy.\n"
         "Nápovědu vypíše: periodicka-tabulka-kontrola --help\n"},
    };
    // Status and full output are compared for each case, and the arguments are printed on failure
    // to show which case broke.
    for (const Case& run : cases) {
        const Outcome outcome = RunChecker(run.arguments);
        EXPECT_EQ(outcome.status, run.status) << run.arguments << "\n" << outcome.output;
        EXPECT_EQ(outcome.output, run.output) << run.arguments;
    }
}

TEST(CheckerResultCodeTest, TheHelpNamesTheOption) {
    const Outcome help = RunChecker("--help");
    EXPECT_EQ(help.status, 0);
    // The help line lists both spellings of the option.
    EXPECT_NE(help.output.find("\n  --vysledek, --result  ověří kódy výsledku"), std::string::npos)
        << help.output;
}

}  // namespace
}  // namespace peri
