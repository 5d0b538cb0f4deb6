// The error diffusion against its rule written out plainly, pixel by pixel, on small
// region maps that reach every case: regions that end at the picture's edges and at
// each other, single pixels with no neighbour of their region, a colour on a cube
// level, one near a corner of the cube, and pixels left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Dither.h"
#include "IndexedImage.h"
#include "Palette.h"

namespace peri::pictures {
namespace {

using Channels = std::array<std::int32_t, 3>;
constexpr std::int32_t kOne = 256;
constexpr std::int32_t kStep = kCubeStep * kOne;

// The rule of Dither.h: rows in alternate directions; each pixel rounds its colour
// plus what it was given (with the jitter, RoundingJitter) to a cube level, kept within the two
// levels round its region's colour and off the cube's corners, and passes what is
// left with the Floyd-Steinberg weights to those neighbours that are in its region,
// the first of them taking what the truncation left, or else to the region's next
// pixel.
IndexedImage Plainly(const IndexedImage& regions, const std::vector<std::optional<Rgb>>& colours) {
    const int width = regions.width();
    const int height = regions.height();
    IndexedImage out(width, height);
    std::vector<Channels> error(static_cast<std::size_t>(width * height), Channels{});
    std::vector<Channels> carry(colours.size(), Channels{});
    const auto errorAt = [&](int x, int y) -> Channels& {
        return error[static_cast<std::size_t>(y * width + x)];
    };
    for (int y = 0; y < height; ++y) {
        const int direction = y % 2 == 0 ? 1 : -1;
        for (int step = 0; step < width; ++step) {
            const int x = direction > 0 ? step : width - 1 - step;
            const std::uint8_t region = regions.at(x, y);
            if (region >= colours.size() || !colours[region]) {
                continue;
            }
            const Rgb& colour = *colours[region];
            const std::array<int, 3> channels = {colour.red, colour.green, colour.blue};
            Channels value{};
            std::array<int, 3> level{};
            for (std::size_t ch = 0; ch < 3; ++ch) {
                value[ch] = channels[ch] * kOne + errorAt(x, y)[ch] + carry[region][ch];
                carry[region][ch] = 0;
                const int below = channels[ch] / kCubeStep;
                const int above = (channels[ch] + kCubeStep - 1) / kCubeStep;
                level[ch] = std::clamp((value[ch] + RoundingJitter(x, y, ch) + kStep / 2) / kStep,
                                       below, above);
            }
            if (CubeEntry(level[0], level[1], level[2]) < 0) {
                std::size_t farthest = 0;
                for (std::size_t ch = 1; ch < 3; ++ch) {
                    if (std::abs(value[ch] - level[ch] * kStep) >
                        std::abs(value[farthest] - level[farthest] * kStep)) {
                        farthest = ch;
                    }
                }
                level[farthest] = level[farthest] == 0 ? 1 : kCubeLevels - 2;
            }
            out.set(x, y, static_cast<std::uint8_t>(CubeEntry(level[0], level[1], level[2])));

            struct Taker {
                int x, y, weight;
            };
            std::vector<Taker> takers;
            for (const Taker& n : {Taker{x + direction, y, 7}, Taker{x - direction, y + 1, 3},
                                   Taker{x, y + 1, 5}, Taker{x + direction, y + 1, 1}}) {
                if (regions.contains(n.x, n.y) && regions.at(n.x, n.y) == region) {
                    takers.push_back(n);
                }
            }
            std::int32_t total = 0;
            for (const Taker& taker : takers) {
                total += taker.weight;
            }
            for (std::size_t ch = 0; ch < 3; ++ch) {
                const std::int32_t residue = value[ch] - level[ch] * kStep;
                if (takers.empty()) {
                    carry[region][ch] += residue;
                    continue;
                }
                std::int32_t passed = 0;
                for (const Taker& taker : takers) {
                    const std::int32_t share = residue * taker.weight / total;
                    errorAt(taker.x, taker.y)[ch] += share;
                    passed += share;
                }
                errorAt(takers.front().x, takers.front().y)[ch] += residue - passed;
            }
        }
    }
    return out;
}

struct Case {
    std::string name;
    int width;
    int height;
    // The region of pixel (x, y).
    std::uint8_t (*region)(int x, int y);
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Region 0: the silver grey; 1: a colour with a channel on a cube level; 2: a colour
// next to the yellow corner of the cube; 3: not dithered.
const std::vector<std::optional<Rgb>> kColours = {Rgb{192, 192, 192}, Rgb{249, 204, 160},
                                                  Rgb{250, 253, 4}, std::nullopt};

class DitherTest : public testing::TestWithParam<Case> {};

TEST_P(DitherTest, GivesWhatTheRuleGives) {
    const Case& c = GetParam();
    IndexedImage regions(c.width, c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            regions.set(x, y, c.region(x, y));
        }
    }
    const std::uint8_t untouched = 77;
    IndexedImage out(c.width, c.height, untouched);
    DiffuseOverCube(regions, kColours, out);

    IndexedImage expected = Plainly(regions, kColours);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (regions.at(x, y) == 3) {
                expected.set(x, y, untouched);
            }
        }
    }
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            ASSERT_EQ(out.at(x, y), expected.at(x, y)) << "at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    RegionMaps, DitherTest,
    testing::Values(
        Case{"OneRegion", 120, 90, [](int, int) -> std::uint8_t { return 0; }},
        Case{"OneColumn", 1, 9, [](int, int) -> std::uint8_t { return 0; }},
        Case{"OneRow", 11, 1, [](int, int) -> std::uint8_t { return 2; }},
        // Cells with outlines, as in the pictures, on a background.
        Case{"Cells", 40, 30,
             [](int x, int y) -> std::uint8_t {
                 if (x % 8 == 0 || y % 7 == 0) {
                     return 3;
                 }
                 return x < 4 || y < 3 ? 0 : static_cast<std::uint8_t>(1 + (x / 8 + y / 7) % 2);
             }},
        // Single pixels and thin lines of a region among others.
        Case{"Speckles", 29, 17,
             [](int x, int y) -> std::uint8_t {
                 return static_cast<std::uint8_t>((x * 7 + y * 3 + x * y) % 5 % 4);
             }},
        Case{"Checks", 16, 16,
             [](int x, int y) -> std::uint8_t { return static_cast<std::uint8_t>((x + y) % 2); }}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace peri::pictures
