// Where the window opens and how large it is drawn: the same rules for every
// edition. Sizes and places are in the screen's own pixels.
#pragma once

#include <string_view>

#include "window/MainWindow.h"

namespace peri::window {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// Where the outer rectangle (frame included) of a window `outerWidth` ×
// `outerHeight` stands centred on `screen` (the whole screen of its monitor, origin
// included, whatever its place among several): half of the room left over from the
// screen's left and top, halves dropped, and never left of or above the screen.
Point CentredPosition(const Rect& screen, int outerWidth, int outerHeight);

// The option that asks for the projector's scale, as the menu entries pass it.
inline constexpr std::string_view kProjectorOption = "--projector";

// Room that a title bar and frame may take, in screen pixels: the frame is unknown
// until the window is shown.
inline constexpr int kFrameAllowance = 48;

// Classrooms have projectors of 1024 × 768, 1280 × 800, 1366 × 768 and 1920 × 1080
// pixels, and a window that is cut off there hides the question. The projector's
// scale is the largest at which the window's client area and its frame fit into a
// work area `workWidth` × `workHeight`: a whole factor where one of 2 or more fits,
// since whole factors draw crisply; else 1.5 where that fits; else 1.
double ProjectorScale(int workWidth, int workHeight);

}  // namespace peri::window
