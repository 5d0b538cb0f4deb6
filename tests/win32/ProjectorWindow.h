// What the program's window started with --projector must be, read from outside:
// laid out at the projector's scale (window/Placement.h) for the work area of its
// monitor in the monitor's own pixels, and wholly within that work area.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "window/Placement.h"

namespace peri::test {

// Checks `window` and gives the scale it is laid out at, as its client area shows.
inline double ExpectAtTheProjectorsScale(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int dpi = static_cast<int>(
        96 * window::ProjectorScale(work.right - work.left, work.bottom - work.top));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, MulDiv(window::kForm.clientWidth, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(window::kForm.clientHeight, dpi, 96));
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT within{};
    EXPECT_TRUE(IntersectRect(&within, &outer, &work) && EqualRect(&within, &outer))
        << "the window (" << outer.left << ", " << outer.top << ") - (" << outer.right << ", "
        << outer.bottom << ") leaves the work area (" << work.right << " x " << work.bottom << ")";
    return static_cast<double>(client.right) / window::kForm.clientWidth;
}

}  // namespace peri::test
