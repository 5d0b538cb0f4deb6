// The level pictures, drawn by the program itself (they would be most of its size
// as files); the button glyphs and program icon embedded in the program; the drag
// pointer shown over the pictures.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include "window/MainWindow.h"

namespace peri::ui {

using window::kPictureHeight;
using window::kPictureWidth;

// The picture of a level, 1 to 5, drawn now (a few milliseconds).
QPixmap LevelPicture(int level);

// The normal image of a button glyph ("next" or "close"): the left half of the
// glyph, with the colour of its bottom-left pixel transparent; with copies whose
// pixels are repeated 2 to kGlyphCrispFactors times for scaled screens.
inline constexpr int kGlyphCrispFactors = 4;
QIcon ButtonGlyph(const char* name);

QIcon ProgramIcon();

// An arrow with a small sheet below it; the hot spot is the tip of the arrow.
QCursor DragCursor();

}  // namespace peri::ui
