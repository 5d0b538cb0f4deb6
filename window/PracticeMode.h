// The practice mode as every edition offers it: how it is asked for, how the window
// says that it is on, and the marks that it draws over the picture. What the mode
// does is the controller's (Controller.h); its draw of questions and its sentences
// are the core's (core/PracticeDraw.h, core/PracticeSentence.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/QuizWindow.h"
#include "core/TableGrid.h"
#include "window/MainWindow.h"

namespace peri::window {

// The program's command-line option, which goes with --keyboard as well.
inline constexpr std::string_view kPracticeModeOption = "--procvicovani";
// The web page's address asks for it by this query: index.html?procvicovani, and
// with the keyboard mode index.html?klavesnice&procvicovani
inline constexpr std::string_view kPracticeModeQuery = "procvicovani";

// The entry that starts the program in the mode: the desktop action, the Start-menu
// shortcut and the page's link.
inline constexpr std::string_view kPracticeModeEntry = "Procvičování";
// What a screen reader or a tooltip says of that entry.
inline constexpr std::string_view kPracticeModeHint =
    "Zkoušení, které učí: kde prvek byl, znaménko u odpovědi a chyby, které se vracejí";

// The title bar (or the page's title) while the mode is on begins with this, before
// the caption that the window has without it.
inline constexpr std::string_view kPracticeModeCaptionStart = "Procvičování – ";

// The title bar in the mode, with or without the keyboard mode.
std::string PracticeModeCaption(bool keyboardMode);

// The sentence after a miss stands in the question line and, where it is longer than
// a line, goes on in the grade line (the grade shows with the next question): each
// line has this many characters at most, which the buttons beside the lines leave
// room for in the window's font.
inline constexpr std::size_t kSentenceLineLength = 30;

// How long the sentence after a miss stands before the next question, unless a press
// comes first.
inline constexpr int kNextQuestionAfterMissMs = 1500;

// ---------------------------------------------------------------------------
// The marks over the pressed cell

enum class Mark { Tick, Cross };

// Each mark is a mask in picture pixels, drawn over the picture where MarkPlace puts
// it and scaled as the picture is, so that each of its pixels covers whole device
// pixels; the picture beneath is unchanged where the mask is blank. 'X' is the ink,
// 'o' the outline: every pixel that touches the ink, side by side or corner to
// corner. The ink stands out on the colours of every level's cells, the outline on
// the black of their lines and letters.
inline constexpr int kMarkWidth = 19;
inline constexpr int kMarkHeight = 17;
inline constexpr Rgb kMarkInk{0, 0, 0};
inline constexpr Rgb kMarkOutline{255, 255, 255};

// clang-format off
inline constexpr std::array<std::string_view, kMarkHeight> kTickMask = {
    "                   ",
    "              ooooo",
    "              oXXXo",
    "             ooXXXo",
    "            ooXXXXo",
    "           ooXXXXoo",
    "          ooXXXXoo ",
    "ooooo    ooXXXXoo  ",
    "oXXXoo   oXXXXoo   ",
    "oXXXXoo ooXXXXo    ",
    "oXXXXXoooXXXXoo    ",
    "ooXXXXXoXXXXoo     ",
    " ooXXXXXXXXoo      ",
    "  ooXXXXXXoo       ",
    "   ooXXXXoo        ",
    "    ooXXXo         ",
    "     ooooo         ",
};
inline constexpr std::array<std::string_view, kMarkHeight> kCrossMask = {
    " ooooo       ooooo ",
    " oXXXoo     ooXXXo ",
    " oXXXXoo   ooXXXXo ",
    " oXXXXXoo ooXXXXXo ",
    " ooXXXXXoooXXXXXoo ",
    "  ooXXXXXoXXXXXoo  ",
    "   ooXXXXXXXXXoo   ",
    "    ooXXXXXXXoo    ",
    "     ooXXXXXoo     ",
    "    ooXXXXXXXoo    ",
    "   ooXXXXXXXXXoo   ",
    "  ooXXXXXoXXXXXoo  ",
    " ooXXXXXoooXXXXXoo ",
    " oXXXXXoo ooXXXXXo ",
    " oXXXXoo   ooXXXXo ",
    " oXXXoo     ooXXXo ",
    " ooooo       ooooo ",
};
// clang-format on

constexpr const std::array<std::string_view, kMarkHeight>& MaskOf(Mark mark) {
    return mark == Mark::Tick ? kTickMask : kCrossMask;
}

// The colour of the mask's pixel (x, y), 0 <= x < kMarkWidth and 0 <= y < kMarkHeight;
// none where the picture shows through, and outside the mask.
std::optional<Rgb> MarkPixel(Mark mark, int x, int y);

// Where the mark of a cell stands, in picture pixels (kMarkWidth x kMarkHeight): in the
// middle of the cell's inside, below the atomic number of levels 1 and 2 and clear of
// the cell's lines, so that its neighbours and its number stay as they are.
Rect MarkPlace(GridCell cell);

}  // namespace peri::window
