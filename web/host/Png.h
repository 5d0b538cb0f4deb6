// PNG files of our pictures: indexed colour when a picture has at most 256 opaque
// colours (the level pictures), true colour with alpha otherwise.
#pragma once

#include "Bitmaps.h"

namespace peri::web {

Bytes EncodePng(const Image& image);

}  // namespace peri::web
