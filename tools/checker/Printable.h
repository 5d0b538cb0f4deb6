// Text from a data file (or a file name) made safe to show on a terminal or in a
// window: a terminal takes an escape character and what follows it as a command
// (to move the cursor, retitle the window, clear the screen), and characters that
// turn the direction of text can make a line read otherwise than it is.
#pragma once

#include <string>
#include <string_view>

namespace peri::checker {

// The text with every control character (C0 but the tab, DEL, C1), line and
// paragraph separator and direction control written out as "\x1B" or "\u202E",
// and every byte that is no UTF-8 as "\xFF"; all other text unchanged.
std::string Printable(std::string_view text);

}  // namespace peri::checker
