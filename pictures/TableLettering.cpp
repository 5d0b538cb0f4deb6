#include "TableLettering.h"

#include <array>
#include <stdexcept>

#include "core/TableGrid.h"

namespace peri::pictures {
namespace {

constexpr int kLabelsThroughLevel = 3;  // level 4 drops group labels and period numbers
constexpr int kAllLevels = 5;

// A group label stands over its columns with its ink beginning this many rows above
// the top line of the column's topmost cell.
constexpr int kLabelRise = 10;
constexpr int kLabelHeight = 6;

// The label face's digits are four columns wide; the 1 leaves the outer two empty.
constexpr int kPeriodDigitLeft = 16;
constexpr int kPeriodDigitRight = 19;
// Rows of a period number below the top line of its row.
constexpr int kPeriodNumberTop = 11;

struct GroupLabel {
    std::string_view text;
    int column;  // the column whose topmost cell the label stands over
    int inkLeft;
    int inkRight;
};

// "VIII" stands over columns 7 to 9; its rules fill the rest of their width.
constexpr std::array<GroupLabel, 16> kGroupLabels = {{
    {"IA", 0, 43, 51},
    {"IIA", 1, 70, 80},
    {"IIIB", 2, 98, 109},
    {"IVB", 3, 125, 137},
    {"VB", 4, 155, 165},
    {"VIB", 5, 181, 193},
    {"VIIB", 6, 209, 223},
    {"VIII", 7, 267, 276},
    {"IB", 10, 324, 331},
    {"IIB", 11, 351, 360},
    {"IIIA", 12, 377, 389},
    {"IVA", 13, 405, 418},
    {"VA", 14, 433, 444},
    {"VIA", 15, 460, 473},
    {"VIIA", 16, 487, 502},
    {"0", 17, 521, 524},
}};

int TopLineOfColumn(int column) {
    for (int row = 0; row < kGridRows; ++row) {
        if (ElementInCell(column, row) != 0) {
            return kGridTop + kCellHeight * row;
        }
    }
    throw std::logic_error("a column without cells");
}

std::vector<Lettering> MakeLettering() {
    std::vector<Lettering> items = {
        {LetteringKind::kTitleLarge, "Periodic Table", {110, 9, 352, 35}, kAllLevels},
        {LetteringKind::kTitleSmall, "of the Elements", {126, 46, 335, 66}, kAllLevels},
        {LetteringKind::kRule, "", {231, 106, 263, 107}, kLabelsThroughLevel},
        {LetteringKind::kRule, "", {280, 106, 312, 107}, kLabelsThroughLevel},
        {LetteringKind::kSeriesDot, "", {23, 281, 26, 284}, kAllLevels},
        {LetteringKind::kSeriesLabel, "Lanthanide", {31, 281, 81, 288}, kAllLevels},
        {LetteringKind::kSeriesLabel, "Series", {43, 293, 69, 300}, kAllLevels},
        {LetteringKind::kSeriesPlus, "", {29, 311, 34, 315}, kAllLevels},
        {LetteringKind::kSeriesLabel, "Actinide", {38, 311, 73, 318}, kAllLevels},
        {LetteringKind::kSeriesLabel, "Series", {43, 323, 69, 330}, kAllLevels},
    };
    for (const GroupLabel& label : kGroupLabels) {
        const int top = TopLineOfColumn(label.column) - kLabelRise;
        items.push_back({LetteringKind::kGroupLabel,
                         label.text,
                         {label.inkLeft, top, label.inkRight, top + kLabelHeight - 1},
                         kLabelsThroughLevel});
    }
    static constexpr std::array<std::string_view, 7> kPeriods = {"1", "2", "3", "4", "5", "6", "7"};
    for (int row = 0; row < static_cast<int>(kPeriods.size()); ++row) {
        const std::string_view digit = kPeriods[static_cast<std::size_t>(row)];
        const int inset = digit == "1" ? 1 : 0;
        const int top = kGridTop + kCellHeight * row + kPeriodNumberTop;
        items.push_back(
            {LetteringKind::kPeriodNumber,
             digit,
             {kPeriodDigitLeft + inset, top, kPeriodDigitRight - inset, top + kLabelHeight - 1},
             kLabelsThroughLevel});
    }
    return items;
}

}  // namespace

const std::vector<Lettering>& LetteringOutsideCells() {
    static const std::vector<Lettering> items = MakeLettering();
    return items;
}

}  // namespace peri::pictures
