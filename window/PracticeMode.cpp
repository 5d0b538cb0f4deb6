#include "window/PracticeMode.h"

#include "window/KeyboardMode.h"

namespace peri::window {

std::string PracticeModeCaption(bool keyboardMode) {
    return std::string(kPracticeModeCaptionStart) +
           std::string(keyboardMode ? kKeyboardModeCaption : kForm.caption);
}

std::optional<Rgb> MarkPixel(Mark mark, int x, int y) {
    if (x < 0 || y < 0 || x >= kMarkWidth || y >= kMarkHeight) {
        return std::nullopt;
    }
    switch (MaskOf(mark)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
        case 'X':
            return kMarkInk;
        case 'o':
            return kMarkOutline;
        default:
            return std::nullopt;
    }
}

Rect MarkPlace(GridCell cell) {
    // The inside of a cell is 27 x 31 pixels from one pixel inside its top-left corner;
    // the atomic number ends on its seventh row.
    constexpr int kInsideWidth = kCellWidth - 1;
    constexpr int kInsideHeight = kCellHeight - 1;
    const int left = kGridLeft + kCellWidth * cell.column + 1 + (kInsideWidth - kMarkWidth) / 2;
    const int top = kGridTop + kCellHeight * cell.row + 1 + (kInsideHeight - kMarkHeight) / 2;
    return {left, top, kMarkWidth, kMarkHeight};
}

}  // namespace peri::window
