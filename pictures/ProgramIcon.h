// The program's icon: an atom of 32 x 32 pixels in sixteen colours.
#pragma once

#include <vector>

#include "IndexedImage.h"

namespace peri::pictures {

inline constexpr int kIconSize = 32;

struct IconImage {
    IndexedImage colours;           // icon palette entries
    std::vector<bool> transparent;  // row by row from the top: the mask
};

// A nucleus of black and dark red balls crossed by three orbits: a flat green
// ellipse across the full width, a red loop from the upper left to the lower right
// and a blue one from the upper right to the lower left.
IconImage AtomIcon();

}  // namespace peri::pictures
