// What Qt's accessibility makes of the keyboard mode's widgets, for screen readers:
// the main window a window, the announcer a notification, a picture a table whose
// cells are its accessible children, the tab strip a list of tabs of which only the
// current one, and only while the strip has the focus, is focused. Other widgets
// keep Qt's own interfaces.
//
// A move of the cursor is a focus event on the cell it reaches, as a reader expects
// of a move between cells: Qt 6.4 reports a changed name of the focused picture in a
// form that Orca cannot read, so renaming the picture would be heard by no one.
// While the picture has the focus, its cursor's cell holds the focused state in its
// place, so that one object at a time is focused.
#pragma once

class QString;
class QWidget;

void InstallKeyboardModeAccessibility();

// The cursor of `picture` (the picture of `level`) stands on the cell of
// `element` (1 to 110), which the picture shows as `name`. Where the picture has
// the focus, the cell takes it; a cell already focused under the same name is left
// as it is, since a reader would say it again.
void ShowCellToReaders(QWidget* picture, int level, int element, const QString& name);
