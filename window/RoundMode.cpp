/*
 * Builds the round's caption from its code, with the current question out of the count, or the
 * round's end once finished.
 */
#include "window/RoundMode.h"

namespace peri::window {

std::string RoundCaption(const Round& round) {
    const std::string start = "Kolo " + round.Code().Text() + " – ";
    if (round.Finished()) {
        return start + "konec kola";
    }
    return start + "otázka " + std::to_string(round.QuestionNumber()) + " z " +
           std::to_string(round.QuestionCount());
}

}  // namespace peri::window
