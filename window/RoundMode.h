// The class round as every edition offers it: how it is asked for, and how the
// window says which round and which question it is. What a round does is the
// controller's (Controller.h); its codes, its list of questions and its result code
// are the core's (core/Round.h).
#pragma once

#include <string>
#include <string_view>

#include "core/Round.h"

namespace peri::window {

// The program's command-line option, followed by the round's code: --kolo 7KQ385
inline constexpr std::string_view kRoundModeOption = "--kolo";
// The web page's address: index.html?kolo for the choices, index.html?kolo=7KQ385
// for the round at once.
inline constexpr std::string_view kRoundModeQuery = "kolo";

// The entry that opens the choices of a round: the desktop action, the Start-menu
// shortcut and the page's link.
inline constexpr std::string_view kRoundModeEntry = "Kolo pro třídu";
// What a screen reader or a tooltip says of that entry.
inline constexpr std::string_view kRoundModeHint =
    "Stejné otázky pro celou třídu: kód kola na tabuli, na konci kód výsledku";

// The title bar (or the page's title) during a round: "Kolo 7KQ385 – otázka 3 z 20",
// and "Kolo 7KQ385 – konec kola" once every question has been answered.
std::string RoundCaption(const Round& round);

}  // namespace peri::window
