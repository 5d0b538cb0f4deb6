// The pointer over the level pictures: an arrow with a small sheet below it, the
// hot spot at the tip of the arrow.
#pragma once

#include <windows.h>

namespace peri::win32 {

HCURSOR MakeDragCursor(HINSTANCE instance);

}  // namespace peri::win32
