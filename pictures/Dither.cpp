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

// The cube entry nearest to `value` among those whose channels lie on the two levels
// round the region's colour, so that each fill is a dither of the few cube colours
// round it even where the error piles up, and never one of the cube's corners: those
// are black, white and the full colours, which the pictures keep for other things.
// When the nearest colour is a corner, the channel that lies farthest from its level
// moves one level inwards.
std::array<int, 3> QuantizeInsideCube(const Channels& value, const Rgb& target, int x, int y) {
    const std::array<int, 3> channels = {target.red, target.green, target.blue};
    std::array<int, 3> level{};
    for (std::size_t ch = 0; ch < 3; ++ch) {
        const int below = channels[ch] / kCubeStep;
        const int above = (channels[ch] + kCubeStep - 1) / kCubeStep;
        level[ch] = std::clamp((value[ch] + Jitter(x, y, ch) + kStep / 2) / kStep, below, above);
    }
    if (CubeEntry(level[0], level[1], level[2]) < 0) {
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
    int dy;
    std::int32_t weight;
};

constexpr std::array<Neighbour, 4> kNeighbours = {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};

}  // namespace

void DiffuseOverCube(const IndexedImage& regions, const std::vector<std::optional<Rgb>>& colours,
                     IndexedImage& out) {
    const int width = regions.width();
    const int height = regions.height();
    if (out.width() != width || out.height() != height) {
        throw std::invalid_argument("dither target and region map differ in size");
    }
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    std::vector<Channels> error(static_cast<std::size_t>(width * height), Channels{});
    std::vector<Channels> carry(colours.size(), Channels{});

    for (int y = 0; y < height; ++y) {
        const int direction = y % 2 == 0 ? 1 : -1;
        for (int step = 0; step < width; ++step) {
            const int x = direction > 0 ? step : width - 1 - step;
            const std::size_t region = regions.at(x, y);
            if (region >= colours.size() || !colours[region]) {
                continue;
            }
            const Rgb target = *colours[region];
            Channels value{target.red * kOne, target.green * kOne, target.blue * kOne};
            for (std::size_t ch = 0; ch < 3; ++ch) {
                value[ch] += error[at(x, y)][ch] + carry[region][ch];
                carry[region][ch] = 0;
            }
            const std::array<int, 3> level = QuantizeInsideCube(value, target, x, y);
            out.set(x, y, static_cast<std::uint8_t>(CubeEntry(level[0], level[1], level[2])));

            std::array<bool, kNeighbours.size()> takes{};
            std::int32_t total = 0;
            for (std::size_t n = 0; n < kNeighbours.size(); ++n) {
                const int nx = x + kNeighbours[n].dx * direction;
                const int ny = y + kNeighbours[n].dy;
                takes[n] = regions.contains(nx, ny) && regions.at(nx, ny) == region;
                total += takes[n] ? kNeighbours[n].weight : 0;
            }
            for (std::size_t ch = 0; ch < 3; ++ch) {
                const std::int32_t residue = value[ch] - level[ch] * kStep;
                if (total == 0) {
                    carry[region][ch] += residue;
                    continue;
                }
                // Shares truncate; what truncation leaves over goes to the first
                // neighbour that takes any, so the residue is passed on whole.
                std::int32_t passed = 0;
                std::size_t first = kNeighbours.size();
                for (std::size_t n = 0; n < kNeighbours.size(); ++n) {
                    if (!takes[n]) {
                        continue;
                    }
                    first = std::min(first, n);
                    const std::int32_t share = residue * kNeighbours[n].weight / total;
                    error[at(x + kNeighbours[n].dx * direction, y + kNeighbours[n].dy)][ch] +=
                        share;
                    passed += share;
                }
                error[at(x + kNeighbours[first].dx * direction, y + kNeighbours[first].dy)][ch] +=
                    residue - passed;
            }
        }
    }
}

}  // namespace peri::pictures
