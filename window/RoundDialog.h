// The small window "Kolo pro třídu" that every desktop edition opens from its
// desktop action or Start-menu entry, and the page shows in its place: two choices,
// a round for the teacher to make, and a round's code for the pupil to enter. Its
// texts and what each of its inputs means are here; a front end only shows them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/RoundCode.h"

namespace peri::window {

inline constexpr std::string_view kRoundDialogTitle = "Kolo pro třídu";

// The two choices, as radio buttons; the pupil's is checked at first, since most
// who open the window are pupils. '&' marks the access key.
inline constexpr std::string_view kMakeRoundChoice = "&Připravit kolo (učitel)";
inline constexpr std::string_view kEnterRoundChoice = "&Zadat kód kola (žák)";

// The teacher's choice: the level, the number of questions, and the button that makes
// the code, which is then shown large, with what to do with it below.
inline constexpr std::string_view kRoundLevelLabel = "Ú&roveň:";
inline constexpr std::string_view kRoundCountLabel = "Počet &otázek:";
inline constexpr std::string_view kMakeRoundButton = "&Vytvořit kód";
inline constexpr std::string_view kMadeRoundHint =
    "Napište kód na tabuli. Žáci ho zadají v tomto okně (Zadat kód kola) a na konci vám "
    "ukážou kód výsledku.";

// The pupil's choice: the field for the code, the button that starts the round, and
// the line below the field that says why a code was refused.
inline constexpr std::string_view kRoundCodeLabel = "&Kód kola:";
inline constexpr std::string_view kStartRoundButton = "Za&čít kolo";

// The level a new round offers first, and its number of questions.
inline constexpr int kFirstRoundLevel = 1;
inline constexpr int kFirstRoundCount = 20;

// The line of the level list for `level` (1 to 5): "3 – Pokročilý".
std::string RoundLevelChoice(int level);

// The teacher made a round of `level` with `questionCount` questions: its code, large,
// and a line that says what it is ("Úroveň 3, 20 otázek"). `seed` is whatever
// changes from one making to the next (the time); every seed gives a round.
struct MadeRound {
    std::string code;
    std::string described;
};
MadeRound MakeRound(int level, int questionCount, std::uint64_t seed);

// The pupil pressed the start button with `typed` in the field: the round to start,
// or the Czech reason to show below the field, the window staying open.
RoundCodeReading EnterRound(std::string_view typed);

// What the round option with `typed` after it (empty: none) starts: the round at
// once where the code is accepted; else the window "Kolo pro třídu" first, with the
// reason the typed code was refused (none where no code was typed).
RoundCodeReading RoundOnTheCommandLine(std::string_view typed);

}  // namespace peri::window
