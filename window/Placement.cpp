/*
 * Centres the window on its screen and picks its drawing scale, trying whole factors from 8 down
 * to 2, then 1.5, else 1.
 */
#include "window/Placement.h"

#include <algorithm>

namespace peri::window {

Point CentredPosition(const Rect& screen, int outerWidth, int outerHeight) {
    return {screen.left + std::max(0, (screen.width - outerWidth) / 2),
            screen.top + std::max(0, (screen.height - outerHeight) / 2)};
}

double ProjectorScale(int workWidth, int workHeight) {
    const auto fits = [&](double scale) {
        return kForm.clientWidth * scale <= workWidth &&
               kForm.clientHeight * scale + kFrameAllowance <= workHeight;
    };
    for (double scale = 8; scale >= 2; --scale) {
        if (fits(scale)) {
            return scale;
        }
    }
    // For a 1024 × 768 work area, 2 needs 1122 × 870 pixels and is too large, while 1.5 needs
    // 841.5 × 664.5 and fits.
    return fits(1.5) ? 1.5 : 1;
}

}  // namespace peri::window
