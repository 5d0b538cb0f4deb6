// Where the window opens on its monitor, and at what scale for a projector: the
// rules of window/Placement.h on the monitor's rectangles. The program is aware of
// each monitor's DPI, so Windows gives it those rectangles in the monitor's own
// pixels.
#pragma once

#include <windows.h>

namespace peri::win32 {

// The outer top-left corner of a window whose outer size is `outer`, centred on
// the whole screen of `monitor`.
POINT CentredOn(HMONITOR monitor, SIZE outer);

// The DPI at which the window's client area and its frame fit the work area of
// `monitor` as large as they can: 96 times the projector's scale for it, whatever
// the monitor's own DPI.
UINT ProjectorDpi(HMONITOR monitor);

}  // namespace peri::win32
