// What a screen reader (NVDA, Narrator, JAWS) finds in the window in the keyboard
// mode, through Microsoft Active Accessibility: each window answers WM_GETOBJECT
// with one of these IAccessible objects.
//
// - A level's picture is a table whose children are its 110 cells, child id = the
//   element's number; the cell under the cursor is the focused and selected one
//   while the picture has the focus, named by what that cell shows at this level.
//   The window raises EVENT_OBJECT_FOCUS for that child on each move, so a reader
//   says the new cell as it says any focused item.
// - The announcement line is a piece of static text, empty to the eye, whose name
//   is the last thing said (question, verdict and grade, level); each
//   announcement raises EVENT_OBJECT_LIVEREGIONCHANGED on it, and the line is a
//   polite live region, which is how Narrator and NVDA read a Win32 status text.
//
// A reader may hold an object after the window is gone: the objects share the
// mode's state with the window and answer nothing once their window has gone.
#pragma once

#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <memory>
#include <string>

#include "window/MainWindow.h"

namespace peri::win32 {

// What the keyboard mode shows now, kept by the window, read by its objects.
struct KeyboardModeState {
    int level = 0;      // the level whose picture the cursor was last put on
    window::Rect cell;  // the cursor's cell, picture pixels
    std::wstring said;  // what that cell says
    std::wstring announced;
    UINT dpi = 96;  // the scale the pictures are drawn at
};

// The object of the picture of `level` (a window that shows it from its top-left
// corner at the state's DPI), with one reference held for the caller.
IAccessible* NewPictureAccessible(HWND picture, int level,
                                  std::shared_ptr<const KeyboardModeState> state);

// The object of the announcement line, with one reference held for the caller.
IAccessible* NewAnnouncementAccessible(HWND line, std::shared_ptr<const KeyboardModeState> state);

// The element whose cell the cursor frames.
int CursorElement(const KeyboardModeState& state);

}  // namespace peri::win32
