#include "core/TableGrid.h"

#include <array>
#include <cstdint>

namespace peri {
namespace {

constexpr std::array<std::string_view, kElementCount> kSymbols = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne",  // 1 to 10
    "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca",  // 11 to 20
    "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",  // 21 to 30
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr",  // 31 to 40
    "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn",  // 41 to 50
    "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",  // 51 to 60
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb",  // 61 to 70
    "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg",  // 71 to 80
    "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",  // 81 to 90
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm",  // 91 to 100
    "Md", "No", "Lr", "Rf", "Ha", "",   "",   "",   "",   "",    // 101 to 110
};

}  // namespace

int ElementInCell(int column, int row) {
    const int c = column;
    if (c < 0 || c >= kGridColumns) {
        return 0;
    }
    switch (row) {
        case 0:
            return c == 0 ? 1 : c == 17 ? 2 : 0;
        case 1:
            return c <= 1 ? c + 3 : c >= 12 ? 5 + (c - 12) : 0;
        case 2:
            return c <= 1 ? c + 11 : c >= 12 ? 13 + (c - 12) : 0;
        case 3:
            return c + 19;
        case 4:
            return c + 37;
        case 5:
            return c <= 2 ? c + 55 : 72 + (c - 3);
        case 6:
            return c <= 2 ? c + 87 : c <= 9 ? 104 + (c - 3) : 0;
        case 8:
            return c >= 2 && c <= 15 ? 58 + (c - 2) : 0;
        case 9:
            return c >= 2 && c <= 15 ? 90 + (c - 2) : 0;
        default:  // row 7 is the empty strip above the lanthanides
            return 0;
    }
}

int ElementAt(int X, int Y) {
    // Column (X - 5) div 28 - 1 and row (Y + 14) div 32 - 1, with divisions that
    // truncate toward zero: every X below the grid gives a negative column, whatever
    // its sign. Computed in 64 bits so that X near INT_MIN and Y near INT_MAX cannot
    // overflow; the quotients always fit back into an int.
    const std::int64_t x = std::int64_t{X} - (kGridLeft - kCellWidth);
    const std::int64_t y = std::int64_t{Y} + (kCellHeight - kGridTop);
    const auto column = static_cast<int>(x / kCellWidth - 1);
    const auto row = static_cast<int>(y / kCellHeight - 1);
    return ElementInCell(column, row);
}

GridCell CellOfElement(int element) {
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            if (ElementInCell(column, row) == element && element != 0) {
                return {column, row};
            }
        }
    }
    return {};
}

std::string_view CellSymbol(int element) {
    return element >= 1 && element <= kElementCount
               ? kSymbols[static_cast<std::size_t>(element - 1)]
               : std::string_view();
}

}  // namespace peri
