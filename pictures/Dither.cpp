#include "Dither.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace peri::pictures {
namespace {

// Channel values carry eight bits of fraction.
constexpr std::int32_t kOne = 256;
constexpr std::int32_t kStep = kCubeStep * kOne;

using Channels = std::array<std::int32_t, 3>;

// The cube entries by their channel levels, red slowest; -1 at the corners.
using CubeTable = std::array<int, kCubeLevels * kCubeLevels * kCubeLevels>;
CubeTable MakeCubeTable() {
    CubeTable table{};
    std::size_t i = 0;
    for (int r = 0; r < kCubeLevels; ++r) {
        for (int g = 0; g < kCubeLevels; ++g) {
            for (int b = 0; b < kCubeLevels; ++b) {
                table[i++] = CubeEntry(r, g, b);
            }
        }
    }
    return table;
}
const CubeTable kCubeTable = MakeCubeTable();

int Entry(const std::array<int, 3>& level) {
    return kCubeTable[static_cast<std::size_t>((level[0] * kCubeLevels + level[1]) * kCubeLevels +
                                               level[2])];
}

// A small deterministic jitter of the rounding threshold, different for each channel,
// so that the channels of a grey or of a colour with two equal channels do not all
// round alike: the background then shows the pale tints among its greys. It moves
// no error, so the averages stay.
std::int32_t Jitter(int x, int y, std::size_t channel) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(channel + 1) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    constexpr std::uint32_t kSpan = kStep / 4;  // from an eighth of a step below to one above
    return static_cast<std::int32_t>(h % (kSpan + 1)) - static_cast<std::int32_t>(kSpan / 2);
}

// A region's colour in the dither's terms: its channels with their fraction, and the
// two cube levels round each.
struct Shade {
    Channels value{};
    std::array<int, 3> below{};
    std::array<int, 3> above{};
};

Shade ShadeOf(const Rgb& colour) {
    Shade shade;
    const std::array<int, 3> channels = {colour.red, colour.green, colour.blue};
    for (std::size_t ch = 0; ch < 3; ++ch) {
        shade.value[ch] = channels[ch] * kOne;
        shade.below[ch] = channels[ch] / kCubeStep;
        shade.above[ch] = (channels[ch] + kCubeStep - 1) / kCubeStep;
    }
    return shade;
}

// The cube entry nearest to `value` among those whose channels lie on the two levels
// round the region's colour, so that each fill is a dither of the few cube colours
// round it even where the error piles up, and never one of the cube's corners: those
// are black, white and the full colours, which the pictures keep for other things.
// When the nearest colour is a corner, the channel that lies farthest from its level
// moves one level inwards.
std::array<int, 3> QuantizeInsideCube(const Channels& value, const Shade& shade, int x, int y) {
    std::array<int, 3> level{};
    for (std::size_t ch = 0; ch < 3; ++ch) {
        level[ch] = std::clamp((value[ch] + Jitter(x, y, ch) + kStep / 2) / kStep, shade.below[ch],
                               shade.above[ch]);
    }
    if (Entry(level) < 0) {
        std::size_t farthest = 0;
        std::int32_t distance = -1;
        for (std::size_t ch = 0; ch < 3; ++ch) {
            const std::int32_t d = std::abs(value[ch] - level[ch] * kStep);
            if (d > distance) {
                distance = d;
                farthest = ch;
            }
        }
        level[farthest] = level[farthest] == 0 ? 1 : kCubeLevels - 2;
    }
    return level;
}

struct Neighbour {
    int dx;  // along the direction of travel
    int dy;  // 0: this row, 1: the next
    std::int32_t weight;
};

constexpr std::array<Neighbour, 4> kNeighbours = {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
constexpr std::int32_t kAllWeights = 16;
using Takers = std::array<Channels*, kNeighbours.size()>;  // null where the region ends

// Passes a channel's rounding error on: each neighbour that takes any gets its
// weight's share, truncated, and the first of them also what truncation left over,
// so that the error is passed on whole.
void PassToSome(std::int32_t residue, std::int32_t total, const Takers& takers, std::size_t ch) {
    std::int32_t passed = 0;
    Channels* first = nullptr;
    for (std::size_t n = 0; n < kNeighbours.size(); ++n) {
        if (takers[n] == nullptr) {
            continue;
        }
        if (first == nullptr) {
            first = takers[n];
        }
        const std::int32_t share = residue * kNeighbours[n].weight / total;
        (*takers[n])[ch] += share;
        passed += share;
    }
    (*first)[ch] += residue - passed;
}

// The same inside a region, where all four neighbours take, as most pixels do.
void PassToAll(std::int32_t residue, const Takers& takers, std::size_t ch) {
    static_assert(kNeighbours[0].weight == 7 && kNeighbours[1].weight == 3 &&
                  kNeighbours[2].weight == 5 && kNeighbours[3].weight == 1);
    const std::int32_t below = residue * 3 / kAllWeights;
    const std::int32_t under = residue * 5 / kAllWeights;
    const std::int32_t beyond = residue / kAllWeights;
    (*takers[0])[ch] += residue - below - under - beyond;
    (*takers[1])[ch] += below;
    (*takers[2])[ch] += under;
    (*takers[3])[ch] += beyond;
}

}  // namespace

void DiffuseOverCube(const IndexedImage& regions, const std::vector<std::optional<Rgb>>& colours,
                     IndexedImage& out) {
    const int width = regions.width();
    const int height = regions.height();
    if (out.width() != width || out.height() != height) {
        throw std::invalid_argument("dither target and region map differ in size");
    }
    // A pixel passes its error only along its own row and to the next: two rows of
    // errors are all there is, the next becoming this one as the rows go by.
    std::vector<Channels> errorHere(static_cast<std::size_t>(width), Channels{});
    std::vector<Channels> errorBelow(static_cast<std::size_t>(width), Channels{});
    std::vector<Channels> carry(colours.size(), Channels{});
    std::vector<std::optional<Shade>> shades(colours.size());
    for (std::size_t region = 0; region < colours.size(); ++region) {
        if (colours[region]) {
            shades[region] = ShadeOf(*colours[region]);
        }
    }

    for (int y = 0; y < height; ++y) {
        const std::uint8_t* regionRows[2] = {regions.row(y),
                                             y + 1 < height ? regions.row(y + 1) : nullptr};
        Channels* errorRows[2] = {errorHere.data(), errorBelow.data()};
        std::uint8_t* picture = out.row(y);
        const int direction = y % 2 == 0 ? 1 : -1;
        for (int step = 0; step < width; ++step) {
            const int x = direction > 0 ? step : width - 1 - step;
            const std::size_t region = regionRows[0][x];
            if (region >= shades.size() || !shades[region]) {
                continue;
            }
            const Shade& shade = *shades[region];
            Channels value = shade.value;
            for (std::size_t ch = 0; ch < 3; ++ch) {
                value[ch] += errorRows[0][x][ch] + carry[region][ch];
                carry[region][ch] = 0;
            }
            const std::array<int, 3> level = QuantizeInsideCube(value, shade, x, y);
            picture[x] = static_cast<std::uint8_t>(Entry(level));

            Takers takers{};
            std::int32_t total = 0;
            for (std::size_t n = 0; n < kNeighbours.size(); ++n) {
                const int nx = x + kNeighbours[n].dx * direction;
                const std::uint8_t* row = regionRows[kNeighbours[n].dy];
                if (row != nullptr && nx >= 0 && nx < width && row[nx] == region) {
                    takers[n] = &errorRows[kNeighbours[n].dy][nx];
                    total += kNeighbours[n].weight;
                }
            }
            for (std::size_t ch = 0; ch < 3; ++ch) {
                const std::int32_t residue = value[ch] - level[ch] * kStep;
                if (total == kAllWeights) {
                    PassToAll(residue, takers, ch);
                } else if (total == 0) {
                    carry[region][ch] += residue;
                } else {
                    PassToSome(residue, total, takers, ch);
                }
            }
        }
        errorHere.swap(errorBelow);
        std::fill(errorBelow.begin(), errorBelow.end(), Channels{});
    }
}

}  // namespace peri::pictures
