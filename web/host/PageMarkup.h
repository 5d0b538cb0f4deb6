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

// The web app manifest.
std::string Manifest();

// `text` with the characters that HTML gives a meaning escaped.
std::string Escaped(std::string_view text);

}  // namespace peri::web
