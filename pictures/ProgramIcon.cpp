#include "ProgramIcon.h"

#include <array>
#include <cstdint>
#include <optional>

#include "Palette.h"

namespace peri::pictures {
namespace {

// Coordinates in half pixels from the centre of the icon, so that pixel x has its
// centre at 2x + 1 - kIconSize.
std::int64_t HalfFromCentre(int pixel) { return 2 * pixel + 1 - kIconSize; }

enum class Tilt { kFlat, kDownRight, kUpRight };

// Whether the pixel lies inside the ellipse about the icon's centre with semi-axes
// `major` and `minor` half pixels, the major axis level or on one of the diagonals.
bool InsideEllipse(int x, int y, Tilt tilt, std::int64_t major, std::int64_t minor) {
    if (major <= 0 || minor <= 0) {
        return false;
    }
    const std::int64_t dx = HalfFromCentre(x);
    const std::int64_t dy = HalfFromCentre(y);
    switch (tilt) {
        case Tilt::kFlat:
            return dx * dx * minor * minor + dy * dy * major * major <=
                   major * major * minor * minor;
        case Tilt::kDownRight:
        case Tilt::kUpRight: {
            // Along a diagonal the coordinates are (dx ± dy) / sqrt 2; the factor
            // moves to the right-hand side.
            const std::int64_t along = tilt == Tilt::kDownRight ? dx + dy : dx - dy;
            const std::int64_t across = tilt == Tilt::kDownRight ? dy - dx : dx + dy;
            return along * along * minor * minor + across * across * major * major <=
                   2 * major * major * minor * minor;
        }
    }
    return false;
}

struct Orbit {
    Tilt tilt;
    std::int64_t major;  // semi-axes of the orbit's outer edge, half pixels
    std::int64_t minor;
    std::uint8_t colour;
    std::uint8_t outerEdge;
    std::uint8_t innerEdge;
};

constexpr std::int64_t kOrbitWidth = 3;  // half pixels
constexpr std::int64_t kEdgeWidth = 2;

// The band between the ellipses whose semi-axes are `outer` and `inner` half pixels
// shorter than the orbit's.
bool InBand(const Orbit& orbit, int x, int y, std::int64_t outer, std::int64_t inner) {
    return InsideEllipse(x, y, orbit.tilt, orbit.major - outer, orbit.minor - outer) &&
           !InsideEllipse(x, y, orbit.tilt, orbit.major - inner, orbit.minor - inner);
}

// The orbit's edges, silver or yellow, one pixel either side of it.
void DrawOrbitEdges(const Orbit& orbit, IndexedImage& image, std::vector<bool>& transparent) {
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            std::optional<std::uint8_t> entry;
            if (InBand(orbit, x, y, -kEdgeWidth, 0)) {
                entry = orbit.outerEdge;
            } else if (InBand(orbit, x, y, kOrbitWidth, kOrbitWidth + kEdgeWidth)) {
                entry = orbit.innerEdge;
            }
            if (entry) {
                image.set(x, y, *entry);
                transparent[static_cast<std::size_t>(y * kIconSize + x)] = false;
            }
        }
    }
}

void DrawOrbitLine(const Orbit& orbit, IndexedImage& image, std::vector<bool>& transparent) {
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            if (InBand(orbit, x, y, 0, kOrbitWidth)) {
                image.set(x, y, orbit.colour);
                transparent[static_cast<std::size_t>(y * kIconSize + x)] = false;
            }
        }
    }
}

struct Ball {
    std::int64_t x;  // centre, in half pixels from the icon's centre
    std::int64_t y;
    std::uint8_t colour;
};

constexpr std::int64_t kBallRadius = 5;  // half pixels

void DrawBall(const Ball& ball, IndexedImage& image, std::vector<bool>& transparent) {
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const std::int64_t dx = HalfFromCentre(x) - ball.x;
            const std::int64_t dy = HalfFromCentre(y) - ball.y;
            if (dx * dx + dy * dy <= kBallRadius * kBallRadius) {
                // The light falls from the upper left.
                const bool highlight = dx == -2 && dy == -2;
                image.set(x, y, highlight ? kVgaWhite : ball.colour);
                transparent[static_cast<std::size_t>(y * kIconSize + x)] = false;
            }
        }
    }
}

}  // namespace

IconImage AtomIcon() {
    IconImage icon{IndexedImage(kIconSize, kIconSize, kVgaBlack),
                   std::vector<bool>(static_cast<std::size_t>(kIconSize * kIconSize), true)};
    // All edges first, so that no edge cuts into another orbit's line; of the lines
    // the green one comes last and crosses in front of the two loops.
    const std::array<Orbit, 3> orbits = {{
        {Tilt::kDownRight, 38, 10, kVgaRed, kIconSilver, kIconSilver},
        {Tilt::kUpRight, 38, 10, kVgaBlue, kIconSilver, kVgaYellow},
        {Tilt::kFlat, kIconSize, 12, kVgaGreen, kIconSilver, kIconSilver},
    }};
    for (const Orbit& orbit : orbits) {
        DrawOrbitEdges(orbit, icon.colours, icon.transparent);
    }
    for (const Orbit& orbit : orbits) {
        DrawOrbitLine(orbit, icon.colours, icon.transparent);
    }
    // Ball centres lie on pixel centres, which are odd numbers of half pixels from
    // the icon's centre.
    const std::array<Ball, 4> nucleus = {{
        {-3, -5, kVgaBlack},
        {5, -3, kVgaMaroon},
        {-5, 3, kVgaMaroon},
        {3, 5, kVgaBlack},
    }};
    for (const Ball& ball : nucleus) {
        DrawBall(ball, icon.colours, icon.transparent);
    }
    return icon;
}

}  // namespace peri::pictures
