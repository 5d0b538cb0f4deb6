// What Qt's accessibility makes of the keyboard mode's widgets, for screen readers:
// the main window a window, the announcer a notification, a picture a graphic whose
// name is what the cursor's cell shows. Other widgets keep Qt's own interfaces.
#pragma once

void InstallKeyboardModeAccessibility();
