// The start for a projector: the window as large as the projector's screen lets it
// be. Classrooms have projectors of 1024 × 768, 1280 × 800, 1366 × 768 and
// 1920 × 1080 pixels, and a window that is cut off there hides the question.
#pragma once

#include <QSize>

namespace peri::ui {

// The option that asks for it, as the menu entry's action passes it.
inline constexpr char kProjectorOption[] = "--projector";

// Room that a window manager's title bar and frame may take, in screen pixels:
// the frame is unknown until the window is shown.
inline constexpr int kFrameAllowance = 48;

// The largest scale at which a window with this client size, and its frame, fits
// into a work area of `workArea` screen pixels: a whole factor where one of 2 or
// more fits, since whole factors draw crisply; else 1.5 where that fits; else 1.
double ProjectorScale(QSize workArea, QSize client);

// When the command line holds kProjectorOption (which it then loses): looks at the
// primary screen's work area and sets QT_SCALE_FACTOR to ProjectorScale for it, so
// that the application made next draws at that scale. Call before the application
// is made; Qt's own options on the command line are seen, and kept.
void ScaleForProjector(int& argc, char** argv);

}  // namespace peri::ui
