/*
 * Builds the reference data that the picture tests compare against: a 256-entry level palette, two
 * 16-colour palettes, the fill colour of each group of elements, each element's symbol text, the
 * boxes of lettering outside the grid, and the pixel geometry of the element cells taken from the
 * table grid. Fills and OutsideLettering are built once into function-local statics and handed out
 * by reference, so FillOf can call Fills repeatedly at no extra cost. The cell functions build on
 * each other: CellInterior shrinks CellOutline by one pixel, and InCellInterior excludes the
 * pixels that OnCellOutline accepts.
 */
#include "ExpectedTables.h"

#include <algorithm>
#include <stdexcept>

#include "core/TableGrid.h"

namespace peri::picture_test {

// The count works out to exactly 256: 37 head colours, then the 6 × 6 × 6 cube at steps of 51 less
// its 8 corners (208 colours), then 11 tail colours.
std::array<Rgb, 256> ExpectedLevelPalette() {
    const std::vector<Rgb> head = {
        {0, 0, 0},       {128, 128, 128}, {128, 0, 0},     {128, 128, 0},   {0, 128, 0},
        {0, 128, 128},   {0, 0, 128},     {128, 0, 128},   {128, 128, 64},  {0, 64, 64},
        {0, 128, 255},   {0, 64, 128},    {64, 0, 255},    {128, 64, 0},    {255, 255, 255},
        {192, 192, 192}, {255, 0, 0},     {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
        {0, 0, 255},     {255, 0, 255},   {255, 255, 128}, {0, 255, 128},   {128, 255, 255},
        {128, 128, 255}, {255, 0, 128},   {255, 128, 64},  {192, 220, 192}, {166, 202, 240},
        {200, 172, 179}, {186, 160, 167}, {179, 136, 140}, {66, 154, 167},  {47, 126, 136},
        {26, 95, 103},   {0, 55, 60}};
    const std::vector<Rgb> tail = {{95, 223, 191},  {127, 223, 191}, {159, 223, 191},
                                   {191, 223, 191}, {223, 223, 191}, {223, 191, 191},
                                   {255, 191, 191}, {63, 223, 191},  {255, 251, 240},
                                   {160, 160, 164}, {18, 16, 90}};
    std::vector<Rgb> all = head;
    // Blue varies fastest, so the first cube entry after the head is (0, 0, 51). The corners are
    // skipped because all eight already appear in the head.
    for (int r = 0; r <= 255; r += 51) {
        for (int g = 0; g <= 255; g += 51) {
            for (int b = 0; b <= 255; b += 51) {
                const auto corner = [](int v) { return v == 0 || v == 255; };
                if (!(corner(r) && corner(g) && corner(b))) {
                    all.push_back({r, g, b});
                }
            }
        }
    }
    all.insert(all.end(), tail.begin(), tail.end());
    // Throws if an edit to the head or the tail changes the total.
    if (all.size() != 256) {
        throw std::logic_error("the expected palette is not 256 entries");
    }
    std::array<Rgb, 256> palette{};
    std::copy(all.begin(), all.end(), palette.begin());
    return palette;
}

namespace {

// The two 16-colour palettes differ only at indexes 7 and 8. The glyph palette has greys 127 and
// 191 there, and the icon palette has silver and then 128 grey.
std::array<Rgb, 16> Sixteen(Rgb seven, Rgb eight) {
    return {{{0, 0, 0},
             {128, 0, 0},
             {0, 128, 0},
             {128, 128, 0},
             {0, 0, 128},
             {128, 0, 128},
             {0, 128, 128},
             seven,
             eight,
             {255, 0, 0},
             {0, 255, 0},
             {255, 255, 0},
             {0, 0, 255},
             {255, 0, 255},
             {0, 255, 255},
             {255, 255, 255}}};
}

}  // namespace

std::array<Rgb, 16> ExpectedGlyphPalette() { return Sixteen({127, 127, 127}, {191, 191, 191}); }

std::array<Rgb, 16> ExpectedIconPalette() { return Sixteen({192, 192, 192}, {128, 128, 128}); }

// Each case is a name, a fill colour and the element numbers drawn in that colour. Together the
// lists cover elements 1 to 110.
const std::vector<FillCase>& Fills() {
    static const std::vector<FillCase> fills = {
        {"orange", {249, 180, 0}, {1, 3, 11, 19, 37, 55, 87}},
        {"lavender",
         {184, 184, 249},
         {4, 12, 20, 38, 56, 88, 30, 48, 80, 13, 31, 49, 81, 32, 50, 82, 51, 83, 84}},
        {"pale green", {184, 253, 184}, {5, 6, 14, 7, 15, 33, 8, 16, 34, 52}},
        {"peach", {249, 204, 160}, {9, 17, 35, 53, 85}},
        {"salmon", {249, 172, 160}, {2, 10, 18, 36, 54, 86}},
        {"light blue", {176, 220, 249}, {21, 22, 23, 24, 25,  26,  27,  28,  29,  39,  40, 41,
                                         42, 43, 44, 45, 46,  47,  57,  72,  73,  74,  75, 76,
                                         77, 78, 79, 89, 104, 105, 106, 107, 108, 109, 110}},
        {"pale cyan", {201, 253, 249}, {58, 59, 60, 61, 62,  63,  64,  65, 66, 67,
                                        68, 69, 70, 71, 90,  91,  92,  93, 94, 95,
                                        96, 97, 98, 99, 100, 101, 102, 103}},
    };
    return fills;
}

// Scans the fills in order and returns the index of the first one that lists the element, so
// "lavender" gives 1. An element in no list, such as 0 or 111, throws std::logic_error.
int FillOf(int element) {
    for (std::size_t i = 0; i < Fills().size(); ++i) {
        for (const int e : Fills()[i].elements) {
            if (e == element) {
                return static_cast<int>(i);
            }
        }
    }
    throw std::logic_error("element without a fill: " + std::to_string(element));
}

// Element 1 maps to index 0 ("H"). Element 0 wraps to a huge index, which makes at() throw
// std::out_of_range. Elements 106 to 110 are written as their numbers.
std::string SymbolText(int element) {
    static const std::array<const char*, kElements> symbols = {
        "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",   "F",   "Ne",  "Na",  "Mg", "Al", "Si",
        "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti",  "V",   "Cr",  "Mn",  "Fe", "Co", "Ni",
        "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr",  "Rb",  "Sr",  "Y",   "Zr", "Nb", "Mo",
        "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn",  "Sb",  "Te",  "I",   "Xe", "Cs", "Ba",
        "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",  "Tb",  "Dy",  "Ho",  "Er", "Tm", "Yb",
        "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt",  "Au",  "Hg",  "Tl",  "Pb", "Bi", "Po",
        "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",   "Np",  "Pu",  "Am",  "Cm", "Bk", "Cf",
        "Es", "Fm", "Md", "No", "Lr", "Rf", "Ha", "106", "107", "108", "109", "110"};
    return symbols.at(static_cast<std::size_t>(element - 1));
}

// Each box is given as left, top, right, bottom.
const std::vector<LetteringCase>& OutsideLettering() {
    static const std::vector<LetteringCase> items = [] {
        std::vector<LetteringCase> list = {
            {"title first line", {110, 9, 352, 35}, 5},
            {"title second line", {126, 46, 335, 66}, 5},
            {"IA", {43, 8, 51, 13}, 3},
            {"IIA", {70, 40, 80, 45}, 3},
            {"IIIB", {98, 104, 109, 109}, 3},
            {"IVB", {125, 104, 137, 109}, 3},
            {"VB", {155, 104, 165, 109}, 3},
            {"VIB", {181, 104, 193, 109}, 3},
            {"VIIB", {209, 104, 223, 109}, 3},
            {"VIII", {267, 104, 276, 109}, 3},
            {"rule left of VIII", {231, 106, 263, 107}, 3},
            {"rule right of VIII", {280, 106, 312, 107}, 3},
            {"IB", {324, 104, 331, 109}, 3},
            {"IIB", {351, 104, 360, 109}, 3},
            {"IIIA", {377, 40, 389, 45}, 3},
            {"IVA", {405, 40, 418, 45}, 3},
            {"VA", {433, 40, 444, 45}, 3},
            {"VIA", {460, 40, 473, 45}, 3},
            {"VIIA", {487, 40, 502, 45}, 3},
            {"0", {521, 8, 524, 13}, 3},
            {"lanthanide dot", {23, 281, 26, 284}, 5},
            {"Lanthanide", {31, 281, 81, 288}, 5},
            {"Series under Lanthanide", {43, 293, 69, 300}, 5},
            {"actinide plus", {29, 311, 34, 315}, 5},
            {"Actinide", {38, 311, 73, 318}, 5},
            {"Series under Actinide", {43, 323, 69, 330}, 5},
        };
        // The period labels step 32 pixels down per row: period 1 spans rows 29 to 34, and period
        // 7 spans rows 221 to 226.
        for (int row = 0; row < 7; ++row) {
            const int inset = row == 0 ? 1 : 0;  // the digit 1 is the narrow one
            list.push_back({"period " + std::to_string(row + 1),
                            {16 + inset, 29 + 32 * row, 19 - inset, 34 + 32 * row},
                            3});
        }
        return list;
    }();
    return items;
}

// The right and bottom edges equal the next cell's left and top, so neighbouring cells share their
// outline lines.
Box CellOutline(int element) {
    const GridCell cell = CellOfElement(element);
    const int x0 = kGridLeft + kCellWidth * cell.column;
    const int y0 = kGridTop + kCellHeight * cell.row;
    return {x0, y0, x0 + kCellWidth, y0 + kCellHeight};
}

Box CellInterior(int element) {
    const Box outline = CellOutline(element);
    return {outline.left + 1, outline.top + 1, outline.right - 1, outline.bottom - 1};
}

// A pixel on a grid line counts only if a cell it touches holds an element. Lines that cross empty
// parts of the table therefore do not count, and neither does anything left of kGridLeft or above
// kGridTop.
bool OnCellOutline(int x, int y) {
    const bool onColumnLine = x >= kGridLeft && (x - kGridLeft) % kCellWidth == 0;
    const bool onRowLine = y >= kGridTop && (y - kGridTop) % kCellHeight == 0;
    if (!onColumnLine && !onRowLine) {
        return false;
    }
    // The cells that touch the pixel: left and right of a vertical line, above and
    // below a horizontal one, all four round a crossing.
    const int xs[2] = {onColumnLine ? x - 1 : x, x};
    // Off a line, both entries are the same coordinate, so only the real neighbours are tested:
    // two pixels beside a single line, four round a crossing.
    const int ys[2] = {onRowLine ? y - 1 : y, y};
    for (const int px : xs) {
        for (const int py : ys) {
            if (ElementAt(px, py) != 0) {
                return true;
            }
        }
    }
    return false;
}

// A pixel belongs to an interior when it lies inside an element's cell but not on any outline that
// an element touches.
bool InCellInterior(int x, int y) { return ElementAt(x, y) != 0 && !OnCellOutline(x, y); }

}  // namespace peri::picture_test
