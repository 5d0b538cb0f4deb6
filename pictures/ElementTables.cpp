/*
 * Gives each chemical element a background fill and a colour, and checks the atomic number before
 * returning its symbol. FillGroups lists seven fills, each with its colour and member elements,
 * and is built on first use. FillByElement inverts those groups into an array indexed by atomic
 * number minus one, checking the groups as it does so. FillOfElement and SymbolOfElement reject
 * numbers outside 1 to kElementCount before indexing.
 */
#include "ElementTables.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "core/TableGrid.h"

namespace peri::pictures {
namespace {

struct FillGroup {
    Fill fill;
    Rgb colour;
    std::vector<int> elements;
};

const std::vector<FillGroup>& FillGroups() {
    static const std::vector<FillGroup> groups = {
        // Column 0.
        {Fill::kOrange, {249, 180, 0}, {1, 3, 11, 19, 37, 55, 87}},
        // Column 1, column 11, and below the staircase of columns 12 to 15.
        {Fill::kLavender,
         {184, 184, 249},
         {4, 12, 20, 38, 56, 88, 30, 48, 80, 13, 31, 49, 81, 32, 50, 82, 51, 83, 84}},
        // Above the staircase that runs under B, Si, As and Te.
        {Fill::kPaleGreen, {184, 253, 184}, {5, 6, 14, 7, 15, 33, 8, 16, 34, 52}},
        // Column 16.
        {Fill::kPeach, {249, 204, 160}, {9, 17, 35, 53, 85}},
        // Column 17.
        {Fill::kSalmon, {249, 172, 160}, {2, 10, 18, 36, 54, 86}},
        // Columns 2 to 10 of rows 3 to 6.
        {Fill::kLightBlue, {176, 220, 249}, {21, 22, 23, 24, 25,  26,  27,  28,  29,  39,  40, 41,
                                             42, 43, 44, 45, 46,  47,  57,  72,  73,  74,  75, 76,
                                             77, 78, 79, 89, 104, 105, 106, 107, 108, 109, 110}},
        // Rows 8 and 9.
        {Fill::kPaleCyan, {201, 253, 249}, {58, 59, 60, 61, 62,  63,  64,  65, 66, 67,
                                            68, 69, 70, 71, 90,  91,  92,  93, 94, 95,
                                            96, 97, 98, 99, 100, 101, 102, 103}},
    };
    return groups;
}

// Every element in exactly one group; checked once, on first use.
const std::array<Fill, kElementCount>& FillByElement() {
    // If any group is wrong the lambda throws, which leaves the static uninitialised, so each
    // later call repeats the check and throws again.
    static const std::array<Fill, kElementCount> table = [] {
        std::array<Fill, kElementCount> fills{};
        std::array<int, kElementCount> seen{};
        for (const FillGroup& group : FillGroups()) {
            for (const int element : group.elements) {
                // An element number outside 1 to kElementCount in a group makes .at throw
                // std::out_of_range here, before the count check below is reached.
                fills.at(static_cast<std::size_t>(element - 1)) = group.fill;
                ++seen.at(static_cast<std::size_t>(element - 1));
            }
        }
        for (const int count : seen) {
            // A count of 0 means an element is missing and 2 means it is listed twice; either one
            // stops the build of the table.
            if (count != 1) {
                throw std::logic_error("the fill table must name every element once");
            }
        }
        return fills;
    }();
    return table;
}

void CheckElement(int element) {
    if (element < 1 || element > kElementCount) {
        throw std::out_of_range("no cell for this atomic number");
    }
}

}  // namespace

Rgb FillColour(Fill fill) {
    // A linear search over the groups that returns the first match; a fill named by no group
    // reaches the throw.
    for (const FillGroup& group : FillGroups()) {
        if (group.fill == fill) {
            return group.colour;
        }
    }
    throw std::logic_error("unknown fill");
}

Fill FillOfElement(int element) {
    CheckElement(element);
    return FillByElement()[static_cast<std::size_t>(element - 1)];
}

std::string_view SymbolOfElement(int element) {
    CheckElement(element);
    // The range is checked here first, so CellSymbol only ever receives numbers from 1 to
    // kElementCount.
    return CellSymbol(element);
}

}  // namespace peri::pictures
