// The look shared by the window and its messages: the faces that stand in for
// "MS Sans Serif", the classic grey of button faces, and the widget style.
#pragma once

#include <QColor>
#include <QFont>

#include "window/MainWindow.h"

class QApplication;

namespace peri::ui {

// The sans-serif face of the window at a character height in pixels.
QFont WindowFont(int pixelHeight, bool bold);

// A font of the window's description, in the face that stands in for its own.
QFont WindowFont(const window::Font& font);

// The button face of the window and of every control that keeps it.
inline constexpr Rgb kButtonFaceRgb = window::RgbOf(window::Colour::ButtonFace);
inline const QColor kButtonFace{kButtonFaceRgb.red, kButtonFaceRgb.green, kButtonFaceRgb.blue};

// Applies the style, palette and default face to the whole application.
void ApplyAppearance(QApplication& app);

}  // namespace peri::ui
