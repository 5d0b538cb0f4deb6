// The start for a projector in the Qt window: the window as large as the projector's
// screen lets it be.
#pragma once

namespace peri::ui {

// When the command line holds window::kProjectorOption (which it then loses): looks
// at the primary screen's work area and sets QT_SCALE_FACTOR to the projector's scale
// for it (window/Placement.h), so
// that the application made next draws at that scale. Call before the application
// is made; Qt's own options on the command line are seen, and kept.
void ScaleForProjector(int& argc, char** argv);

}  // namespace peri::ui
