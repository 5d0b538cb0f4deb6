// The keyboard mode as every edition offers it: how it is asked for, how the window
// says that it is on, and the cursor's frame. What the mode's keys mean is the
// controller's (Controller.h); the texts a screen reader hears are the cursor's and
// the controller's.
#pragma once

#include <array>
#include <string_view>

#include "core/QuizWindow.h"

namespace peri::window {

// The program's command-line option.
inline constexpr std::string_view kKeyboardModeOption = "--keyboard";
// The web page's address asks for it by this query: index.html?klavesnice
inline constexpr std::string_view kKeyboardModeQuery = "klavesnice";

// The entry that starts the program in the mode: the desktop action, the Start-menu
// shortcut and the page's link.
inline constexpr std::string_view kKeyboardModeEntry = "Ovládání klávesnicí";
// What a screen reader or a tooltip says of that entry.
inline constexpr std::string_view kKeyboardModeHint =
    "Celá tabulka ovládaná klávesnicí, i se čtečkou obrazovky";

// The title bar (or the page's title) while the mode is on: the mode first, where a
// narrow title bar still shows it.
inline constexpr std::string_view kKeyboardModeCaption =
    "Ovládání klávesnicí – Periodická tabulka prvků © 2026 tým Periodické tabulky";

// The cursor's frame, drawn over the picture around the cursor's cell in picture
// pixels (scaled as the picture is), the picture beneath unchanged: a dark ring
// just outside the cell and a light one on its border and just inside, so that one
// of the two stands out against every colour of every level.
struct CursorRing {
    Rgb colour;
    int outset = 0;  // how far the ring's outer edge lies outside the cell's rectangle
    int width = 0;   // inwards from there
};
inline constexpr std::array<CursorRing, 2> kCursorRings = {
    CursorRing{{0, 0, 0}, 2, 2},
    CursorRing{{255, 255, 0}, 0, 2},
};

}  // namespace peri::window
