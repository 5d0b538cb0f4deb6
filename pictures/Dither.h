// Error diffusion over the colour cube of the level palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "IndexedImage.h"
#include "Palette.h"

namespace peri::pictures {

// `regions` holds a region number for every pixel; `colours[n]` is the colour that
// region n stands for, or nothing for a region that is not dithered (its pixels of
// `out` are left alone). Every dithered pixel of `out` gets a cube entry.
//
// The pixels are visited row by row, in alternate directions, and each passes its
// rounding error on with the Floyd-Steinberg weights, but only to neighbours of its
// own region; what no such neighbour can take goes to the next pixel of the region.
// No error is lost on the way, so over a whole region the pixels average its colour
// to within a few hundredths. Each channel of a pixel takes one of the two cube
// levels round the region's colour. Integer arithmetic only: the result is the same
// on every machine.
void DiffuseOverCube(const IndexedImage& regions, const std::vector<std::optional<Rgb>>& colours,
                     IndexedImage& out);

// The jitter of the rounding threshold of `channel` (0 red, 1 green, 2 blue) at
// pixel (x, y), in channel values with eight bits of fraction: from an eighth of a
// cube step below to an eighth above, deterministic, different for each channel,
// so that the channels of a grey or of a colour with two equal channels do not all
// round alike and the background shows the pale tints among its greys. It moves no
// error, so the averages stay.
std::int32_t RoundingJitter(int x, int y, std::size_t channel);

}  // namespace peri::pictures
