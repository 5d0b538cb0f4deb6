// The picture of the periodic table for one of the five levels, drawn on the grid
// of the hit test.
#pragma once

#include "IndexedImage.h"
#include "window/MainWindow.h"

namespace peri::pictures {

using window::kLevelCount;
using window::kPictureHeight;
using window::kPictureWidth;

// Level 1 shows every atomic number and symbol, level 2 the numbers only, level 3
// neither, level 4 also no group labels and period numbers, level 5 no fill colours:
// blank white cells. Entries of the level palette.
IndexedImage DrawLevelPicture(int level);

}  // namespace peri::pictures
