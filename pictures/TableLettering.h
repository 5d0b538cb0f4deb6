// The lettering around the table, outside its cells: the title, the group labels
// with the two rules of "VIII", the period numbers and the labels of the two series
// with their marks. Each item is placed by the box of its ink.
#pragma once

#include <string_view>
#include <vector>

#include "Mask.h"

namespace peri::pictures {

enum class LetteringKind {
    kTitleLarge,    // first line of the title, bold serif
    kTitleSmall,    // second line of the title
    kGroupLabel,    // small pixel face, six rows
    kRule,          // a solid bar beside "VIII"
    kPeriodNumber,  // small pixel face, six rows
    kSeriesLabel,   // series face, capitals eight rows
    kSeriesDot,     // the mark of the lanthanides
    kSeriesPlus,    // the mark of the actinides
};

struct Lettering {
    LetteringKind kind;
    std::string_view text;
    Box ink;        // the pixels from the first to the last inked column and row
    int lastLevel;  // shown at levels 1 to lastLevel
};

// Every item, in no particular order.
const std::vector<Lettering>& LetteringOutsideCells();

}  // namespace peri::pictures
