// The markup of the main window for the web page, made from the shared description
// of the window (window/MainWindow.h), and the page's other generated texts.
#pragma once

#include <string>

namespace peri::web {

// The window as HTML: one element per control, placed at its rectangle, with its
// caption, tooltip, colours, font, tab order and access key.
std::string WindowMarkup();

// The title of the page: the window's caption.
std::string PageTitle();

// The keyboard mode (window/KeyboardMode.h): the link to the page in the mode, the
// line that says the mode is on, and the cursor's frame.
std::string KeyboardModeLink();
std::string KeyboardModeCaption();
std::string CursorMarkup();

// The practice mode (window/PracticeMode.h): the link to the page in the mode, and
// what it draws over the pictures: the frame round the cell asked for and the marks.
std::string PracticeModeLink();
std::string PracticeMarkup();

// The web app manifest.
std::string Manifest();

// `text` with the characters that HTML gives a meaning escaped.
std::string Escaped(std::string_view text);

}  // namespace peri::web
