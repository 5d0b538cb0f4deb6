// The pointer over the level pictures: an arrow with a small sheet below it, the
// hot spot at the tip of the arrow. Drawn for a scale of 1 on 32 x 32 pixels; at
// `dpi` it is 32 * DPI / 96 pixels a side, device pixel D showing pixel
// floor(D * 96 / DPI) of the drawing, as the pictures do.
#pragma once

#include <windows.h>

namespace peri::win32 {

HCURSOR MakeDragCursor(HINSTANCE instance, unsigned dpi);

}  // namespace peri::win32
