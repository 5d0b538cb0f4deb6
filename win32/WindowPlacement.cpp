/*
 * Turns Win32 monitor rectangles into window::Rect for the placement rules: CentredOn uses the
 * whole monitor, ProjectorDpi the work area, which leaves out the taskbar.
 */
#include "win32/WindowPlacement.h"

#include <cmath>

#include "window/Placement.h"

namespace peri::win32 {
namespace {

MONITORINFO InfoOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info;
}

window::Rect RectOf(const RECT& r) {
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
            static_cast<int>(r.bottom - r.top)};
}

}  // namespace

POINT CentredOn(HMONITOR monitor, SIZE outer) {
    const window::Point at = window::CentredPosition(
        RectOf(InfoOf(monitor).rcMonitor), static_cast<int>(outer.cx), static_cast<int>(outer.cy));
    return {at.x, at.y};
}

UINT ProjectorDpi(HMONITOR monitor) {
    const window::Rect work = RectOf(InfoOf(monitor).rcWork);
    // Rounded to the nearest whole DPI: a scale of 1.5 gives 144.
    return static_cast<UINT>(std::lround(96 * window::ProjectorScale(work.width, work.height)));
}

}  // namespace peri::win32
