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

// A region's colour in the dither's terms: its channels with their fraction, the two
// cube levels round each, and where a channel rounds up.
struct Shade {
    Channels value{};
    std::array<int, 3> below{};
    std::array<int, 3> above{};
    // A channel whose levels differ takes the upper one from this value (jitter
    // included) on; one that lies on a level takes that level always.
    Channels roundsUpFrom{};
    std::array<bool, 3> varies{};
};

Shade ShadeOf(const Rgb& colour) {
    Shade shade;
    const std::array<int, 3> channels = {colour.red, colour.green, colour.blue};
    for (std::size_t ch = 0; ch < 3; ++ch) {
        shade.value[ch] = channels[ch] * kOne;
        shade.below[ch] = channels[ch] / kCubeStep;
        shade.above[ch] = (channels[ch] + kCubeStep - 1) / kCubeStep;
        shade.varies[ch] = shade.below[ch] != shade.above[ch];
        shade.roundsUpFrom[ch] = shade.above[ch] * kStep - kStep / 2;
    }
    return shade;
}

// The cube entry nearest to `value` among those whose channels lie on the two levels
// round the region's colour, so that each fill is a dither of the few cube colours
// round it even where the error piles up, and never one of the cube's corners: those
// are black, white and the full colours, which the pictures keep for other things.
// When the nearest colour is a corner, the channel that lies farthest from its level
// moves one level inwards.
//
// Rounding (value + jitter) to the nearest level and clamping it to the two round
// the colour comes down to one comparison with the midpoint between them, which
// is what is done here: the dither visits every pixel.
[[gnu::always_inline]] inline std::array<int, 3> QuantizeInsideCube(const Channels& value,
                                                                    const Shade& shade, int x,
                                                                    int y) {
    std::array<int, 3> level = shade.below;
    for (std::size_t ch = 0; ch < 3; ++ch) {
        if (shade.varies[ch] && value[ch] + RoundingJitter(x, y, ch) >= shade.roundsUpFrom[ch]) {
            level[ch] = shade.above[ch];
        }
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
[[gnu::always_inline]] inline void PassToAll(const Channels& residue, const Takers& takers) {
    static_assert(kNeighbours[0].weight == 7 && kNeighbours[1].weight == 3 &&
                  kNeighbours[2].weight == 5 && kNeighbours[3].weight == 1);
    for (std::size_t ch = 0; ch < 3; ++ch) {
        const std::int32_t below = residue[ch] * 3 / kAllWeights;
        const std::int32_t under = residue[ch] * 5 / kAllWeights;
        const std::int32_t beyond = residue[ch] / kAllWeights;
        (*takers[0])[ch] += residue[ch] - below - under - beyond;
        (*takers[1])[ch] += below;
        (*takers[2])[ch] += under;
        (*takers[3])[ch] += beyond;
    }
}

// The error diffusion, row by row. A pixel passes its error only along its own
// row and to the next: two rows of errors are all there is, the next becoming this
// one as the rows go by.
class Diffusion {
public:
    Diffusion(int width, const std::vector<std::optional<Rgb>>& colours)
        : width_(width),
          shades_(colours.size()),
          carry_(colours.size(), Channels{}),
          carried_(colours.size(), false),
          errorHere_(static_cast<std::size_t>(width), Channels{}),
          errorBelow_(static_cast<std::size_t>(width), Channels{}) {
        for (std::size_t region = 0; region < colours.size(); ++region) {
            if (colours[region]) {
                shades_[region] = ShadeOf(*colours[region]);
            }
        }
    }

    // Row y of `picture` from its regions `here` and those of the next row, `next`
    // (null below the last row), visited in `direction` (1: left to right, -1: right
    // to left). Not inlined: an engine that compiles code in tiers, as a browser does
    // WebAssembly, then runs the rows that follow in its faster code, where a single
    // long call would stay in the slow code to its end.
    [[gnu::noinline]] void Row(const std::uint8_t* here, const std::uint8_t* next,
                               std::uint8_t* picture, int y, int direction);

private:
    int width_;
    std::vector<std::optional<Shade>> shades_;
    // What a region's pixels could not pass on, for its next pixel; rare, so marked.
    std::vector<Channels> carry_;
    std::vector<bool> carried_;
    std::vector<Channels> errorHere_;
    std::vector<Channels> errorBelow_;
};

void Diffusion::Row(const std::uint8_t* here, const std::uint8_t* next, std::uint8_t* picture,
                    int y, int direction) {
    const std::uint8_t* regionRows[2] = {here, next};
    Channels* errorRows[2] = {errorHere_.data(), errorBelow_.data()};
    for (int step = 0; step < width_; ++step) {
        const int x = direction > 0 ? step : width_ - 1 - step;
        const std::size_t region = here[x];
        if (region >= shades_.size() || !shades_[region]) {
            continue;
        }
        const Shade& shade = *shades_[region];
        Channels value = shade.value;
        for (std::size_t ch = 0; ch < 3; ++ch) {
            value[ch] += errorRows[0][x][ch];
        }
        if (carried_[region]) {
            for (std::size_t ch = 0; ch < 3; ++ch) {
                value[ch] += carry_[region][ch];
            }
            carry_[region] = Channels{};
            carried_[region] = false;
        }
        const std::array<int, 3> level = QuantizeInsideCube(value, shade, x, y);
        picture[x] = static_cast<std::uint8_t>(Entry(level));
        Channels residue{};
        for (std::size_t ch = 0; ch < 3; ++ch) {
            residue[ch] = value[ch] - level[ch] * kStep;
        }

        // Inside its region, as most pixels are, a pixel has all four neighbours.
        const int ahead = x + direction;
        const int behind = x - direction;
        if (next != nullptr && x > 0 && x + 1 < width_ && here[ahead] == region &&
            next[behind] == region && next[x] == region && next[ahead] == region) {
            PassToAll(residue, {&errorRows[0][ahead], &errorRows[1][behind], &errorRows[1][x],
                                &errorRows[1][ahead]});
            continue;
        }
        Takers takers{};
        std::int32_t total = 0;
        for (std::size_t n = 0; n < kNeighbours.size(); ++n) {
            const int nx = x + kNeighbours[n].dx * direction;
            const std::uint8_t* row = regionRows[kNeighbours[n].dy];
            if (row != nullptr && nx >= 0 && nx < width_ && row[nx] == region) {
                takers[n] = &errorRows[kNeighbours[n].dy][nx];
                total += kNeighbours[n].weight;
            }
        }
        for (std::size_t ch = 0; ch < 3; ++ch) {
            if (total == 0) {
                carry_[region][ch] += residue[ch];
                carried_[region] = true;
            } else {
                PassToSome(residue[ch], total, takers, ch);
            }
        }
    }
    errorHere_.swap(errorBelow_);
    std::fill(errorBelow_.begin(), errorBelow_.end(), Channels{});
}

}  // namespace

std::int32_t RoundingJitter(int x, int y, std::size_t channel) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(channel + 1) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    constexpr std::uint32_t kSpan = kStep / 4;  // from an eighth of a step below to one above
    return static_cast<std::int32_t>(h % (kSpan + 1)) - static_cast<std::int32_t>(kSpan / 2);
}

void DiffuseOverCube(const IndexedImage& regions, const std::vector<std::optional<Rgb>>& colours,
                     IndexedImage& out) {
    const int width = regions.width();
    const int height = regions.height();
    if (out.width() != width || out.height() != height) {
        throw std::invalid_argument("dither target and region map differ in size");
    }
    Diffusion diffusion(width, colours);
    const auto next = [&](int y) { return y + 1 < height ? regions.row(y + 1) : nullptr; };
    // The rows go in pairs: left to right, then back. (Two calls of the row also
    // because the WebAssembly optimiser inlines a function that has a single caller,
    // whatever it is marked.)
    for (int y = 0; y < height; y += 2) {
        diffusion.Row(regions.row(y), next(y), out.row(y), y, 1);
        if (y + 1 < height) {
            diffusion.Row(regions.row(y + 1), next(y + 1), out.row(y + 1), y + 1, -1);
        }
    }
}

}  // namespace peri::pictures
