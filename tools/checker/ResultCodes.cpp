/*
 * Checks result codes for the classroom round. The option is recognised in any of three spellings
 * anywhere among the arguments, and every other argument counts as a code. Each code gets one line
 * from VerifyResultCode and DescribeResult. Nullopt, when the option is absent, lets the caller go
 * on to its other modes.
 */
#include "tools/checker/ResultCodes.h"

#include <algorithm>
#include <string_view>

#include "core/ResultCode.h"
#include "core/RoundCodeAlphabet.h"

namespace peri::checker {

namespace {

constexpr std::string_view kHelpHint = "Nápovědu vypíše: periodicka-tabulka-kontrola --help\n";

bool IsResultOption(std::string_view argument) {
    return argument == "--vysledek" || argument == "--výsledek" || argument == "--result";
}

}  // namespace

std::optional<int> CheckResultCodes(const std::vector<std::string>& arguments, std::ostream& out,
                                    std::ostream& errors) {
    if (std::ranges::none_of(arguments, IsResultOption)) {
        return std::nullopt;
    }
    std::vector<std::string> codes;
    for (const std::string& argument : arguments) {
        // A repeated option is simply skipped.
        if (IsResultOption(argument)) {
            continue;
        }
        // Any other option is refused with status 2 before a single code is printed.
        if (argument.starts_with('-')) {
            errors << "Volbu --vysledek nelze spojit s volbou " << argument << ".\n" << kHelpHint;
            return kResultCommandWrong;
        }
        codes.push_back(argument);
    }
    if (codes.empty()) {
        errors << "Za --vysledek zadejte kód výsledku (nebo víc kódů oddělených mezerou).\n"
               << kHelpHint;
        return kResultCommandWrong;
    }
    int status = kResultsMatch;
    for (const std::string& code : codes) {
        // The code is printed in front only when there are several, so each line still says which
        // code it answers.
        if (codes.size() > 1) {
            out << NormalizedCode(code) << ": ";
        }
        if (const std::optional<RoundResult> result = VerifyResultCode(code)) {
            out << DescribeResult(*result) << '\n';
        } else {
            out << kResultCodeMismatch << '\n';
            // One mismatch sets status 1, but the remaining codes are still checked and printed.
            status = kResultMismatch;
        }
    }
    return status;
}

}  // namespace peri::checker
