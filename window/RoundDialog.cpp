/*
 * Builds the round dialog's texts and passes codes through to the core's RoundCode to be made or
 * read.
 */
#include "window/RoundDialog.h"

#include "window/MainWindow.h"

namespace peri::window {

std::string RoundLevelChoice(int level) {
    // Level 3 reads kLevelNames entry 2; a level outside the table makes .at throw
    // std::out_of_range.
    return std::to_string(level) + " – " +
           std::string(kLevelNames.at(static_cast<std::size_t>(level - 1)));
}

MadeRound MakeRound(int level, int questionCount, std::uint64_t seed) {
    const std::optional<RoundCode> round = RoundCode::Make(level, questionCount, seed);
    if (!round) {
        // Where RoundCode::Make gives no round, both strings come back empty.
        return {};
    }
    return {round->Text(),
            "Úroveň " + std::to_string(level) + ", " + std::to_string(questionCount) + " otázek"};
}

RoundCodeReading EnterRound(std::string_view typed) { return ReadRoundCode(typed); }

RoundCodeReading RoundOnTheCommandLine(std::string_view typed) {
    // An empty code gives a default reading, so the window opens with no reason shown.
    return typed.empty() ? RoundCodeReading{} : EnterRound(typed);
}

}  // namespace peri::window
