// The glyphs of the window's two buttons: 32 x 16, the normal image on the left and
// the disabled one on the right, olive (the bottom-left pixel) where the button's
// face shows through.
#pragma once

#include "IndexedImage.h"

namespace peri::pictures {

inline constexpr int kGlyphImageSize = 16;

// "Další", next pupil: a red circular arrow around an exclamation mark.
IndexedImage NextPupilGlyph();

// "Véén!", close: a dustbin.
IndexedImage CloseGlyph();

}  // namespace peri::pictures
