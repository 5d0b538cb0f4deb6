#include "LevelPicture.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dither.h"
#include "ElementTables.h"
#include "Mask.h"
#include "Palette.h"
#include "PixelFaces.h"
#include "TableLettering.h"
#include "TitleFace.h"
#include "core/TableGrid.h"

namespace peri::pictures {
namespace {

// What each pixel of a picture is, before the dither picks its colour. Background
// and the fills are dithered; the rest are solid.
enum Paint : std::uint8_t {
    kPaintBackground = 0,
    kPaintFirstFill = 1,  // the fills follow in the order of Fill
    kPaintInk = kPaintFirstFill + kFillCount,
    kPaintWhite,
    kPaintSilver,
};

constexpr Rgb kBackground{192, 192, 192};

// What the levels leave out: numbers above level 2, symbols above level 1, colour at
// level 5.
constexpr int kLastLevelWithNumbers = 2;
constexpr int kLastLevelWithSymbols = 1;
constexpr int kWhiteLevel = 5;

// Where things stand in a cell, from its top-left corner (x0, y0) on its outline.
constexpr int kNumberLeft = 2;  // the number's first glyph box
constexpr int kNumberTop = 2;
constexpr int kSymbolTop = 13;               // top row of the symbol's capitals
constexpr int kCellCentre = kCellWidth / 2;  // the symbol is centred on x0 + 14
constexpr int kDotLeft = 5;                  // the dot before "La" in cell 57
constexpr int kDotTop = 12;
constexpr int kPlusLeft = 3;  // the plus before "Ac" in cell 89
constexpr int kPlusTop = 14;
constexpr Box kLanthanumInk{13, 12, 23, 19};
constexpr Box kActiniumInk{12, 12, 23, 19};

constexpr int kLanthanum = 57;
constexpr int kActinium = 89;
constexpr int kFirstUnnamed = 106;  // from here on the cell shows its number twice

Paint PaintOfFill(Fill fill) {
    return static_cast<Paint>(kPaintFirstFill + static_cast<int>(fill));
}

class Plan {
public:
    Plan() : paint_(kPictureWidth, kPictureHeight, kPaintBackground) {}

    IndexedImage& paint() { return paint_; }

    void fill(const Box& box, Paint paint) {
        if (!paint_.contains(box.left, box.top) || !paint_.contains(box.right, box.bottom)) {
            throw std::logic_error("a fill runs off the picture");
        }
        for (int y = box.top; y <= box.bottom; ++y) {
            std::uint8_t* row = paint_.row(y);
            std::fill(row + box.left, row + box.right + 1, paint);
        }
    }

    // Sets the mask as ink with its top-left corner at (x, y). Lettering never
    // lands on a line or on the silver edge.
    void ink(const Mask& mask, int x, int y) {
        for (int my = 0; my < mask.height(); ++my) {
            for (int mx = 0; mx < mask.width(); ++mx) {
                if (!mask.at(mx, my)) {
                    continue;
                }
                const std::uint8_t under = paint_.at(x + mx, y + my);
                if (under == kPaintInk || under == kPaintSilver) {
                    throw std::logic_error("lettering runs into a line or the edge");
                }
                paint_.set(x + mx, y + my, kPaintInk);
            }
        }
    }

    // Sets the mask so that its ink covers exactly `box`.
    void inkInto(const Mask& mask, const Box& box, std::string_view what) {
        const Box drawn = mask.inkBox();
        if (drawn.width() != box.width() || drawn.height() != box.height()) {
            throw std::logic_error(
                "the ink of \"" + std::string(what) + "\" is " + std::to_string(drawn.width()) +
                " x " + std::to_string(drawn.height()) + ", its place " +
                std::to_string(box.width()) + " x " + std::to_string(box.height()));
        }
        ink(mask, box.left - drawn.left, box.top - drawn.top);
    }

private:
    IndexedImage paint_;
};

Box CellOutline(int column, int row) {
    const int x0 = kGridLeft + kCellWidth * column;
    const int y0 = kGridTop + kCellHeight * row;
    return {x0, y0, x0 + kCellWidth, y0 + kCellHeight};
}

void DrawCells(Plan& plan, int level) {
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const int element = ElementInCell(column, row);
            if (element == 0) {
                continue;
            }
            const Box outline = CellOutline(column, row);
            const Box interior{outline.left + 1, outline.top + 1, outline.right - 1,
                               outline.bottom - 1};
            plan.fill(interior,
                      level == kWhiteLevel ? kPaintWhite : PaintOfFill(FillOfElement(element)));
            plan.fill({outline.left, outline.top, outline.right, outline.top}, kPaintInk);
            plan.fill({outline.left, outline.bottom, outline.right, outline.bottom}, kPaintInk);
            plan.fill({outline.left, outline.top, outline.left, outline.bottom}, kPaintInk);
            plan.fill({outline.right, outline.top, outline.right, outline.bottom}, kPaintInk);
        }
    }
}

// The symbol, or for 106 to 110 the number, centred on the cell in the bold face.
void DrawSymbol(Plan& plan, int element, int x0, int y0) {
    const std::string_view symbol = SymbolOfElement(element);
    const std::string number = std::to_string(element);
    const Mask text = RenderText(SymbolFace(), element >= kFirstUnnamed ? number : symbol);
    const Box ink = text.inkBox();
    const int inkLeft = x0 + kCellCentre - (ink.width() - 1) / 2;
    plan.ink(text, inkLeft - ink.left, y0 + kSymbolTop);
}

void DrawCellLettering(Plan& plan, int level) {
    if (level > kLastLevelWithNumbers) {
        return;
    }
    for (int element = 1; element <= kElementCount; ++element) {
        const GridCell cell = CellOfElement(element);
        const int x0 = kGridLeft + kCellWidth * cell.column;
        const int y0 = kGridTop + kCellHeight * cell.row;
        const PixelFace& numberFace = element >= kFirstUnnamed ? LabelFace() : NumberFace();
        plan.ink(RenderText(numberFace, std::to_string(element)), x0 + kNumberLeft,
                 y0 + kNumberTop);
        if (level > kLastLevelWithSymbols) {
            continue;
        }
        if (element == kLanthanum) {
            plan.ink(SeriesDot(), x0 + kDotLeft, y0 + kDotTop);
            plan.inkInto(RenderText(LargeSymbolFace(), "La"), kLanthanumInk.moved(x0, y0), "La");
        } else if (element == kActinium) {
            plan.ink(SeriesPlus(), x0 + kPlusLeft, y0 + kPlusTop);
            plan.inkInto(RenderText(LargeSymbolFace(), "Ac"), kActiniumInk.moved(x0, y0), "Ac");
        } else {
            DrawSymbol(plan, element, x0, y0);
        }
    }
}

Mask LetteringMask(const Lettering& item) {
    switch (item.kind) {
        case LetteringKind::kTitleLarge:
            return RenderSerifLine(TitleLargeSize(), item.text, item.ink.width());
        case LetteringKind::kTitleSmall:
            return RenderSerifLine(TitleSmallSize(), item.text, item.ink.width());
        case LetteringKind::kGroupLabel:
        case LetteringKind::kPeriodNumber:
            return RenderText(LabelFace(), item.text);
        case LetteringKind::kRule: {
            Mask rule(item.ink.width(), item.ink.height());
            rule.fill({0, 0, item.ink.width() - 1, item.ink.height() - 1});
            return rule;
        }
        case LetteringKind::kSeriesLabel:
            return RenderText(SeriesFace(), item.text);
        case LetteringKind::kSeriesDot:
            return SeriesDot();
        case LetteringKind::kSeriesPlus:
            return SeriesPlus();
    }
    throw std::logic_error("unknown kind of lettering");
}

void DrawOutsideLettering(Plan& plan, int level) {
    for (const Lettering& item : LetteringOutsideCells()) {
        if (level <= item.lastLevel) {
            plan.inkInto(LetteringMask(item), item.ink, item.text);
        }
    }
}

IndexedImage Colour(Plan& plan) {
    std::vector<std::optional<Rgb>> colours(kPaintSilver + 1);
    colours[kPaintBackground] = kBackground;
    for (int fill = 0; fill < kFillCount; ++fill) {
        colours[static_cast<std::size_t>(kPaintFirstFill + fill)] =
            FillColour(static_cast<Fill>(fill));
    }
    IndexedImage picture(kPictureWidth, kPictureHeight);
    DiffuseOverCube(plan.paint(), colours, picture);
    // The solid paints, by their order after the fills.
    static_assert(kPaintWhite == kPaintInk + 1 && kPaintSilver == kPaintInk + 2);
    constexpr std::uint8_t kSolidEntries[] = {kBlackEntry, kWhiteEntry, kSilverEntry};
    for (int y = 0; y < kPictureHeight; ++y) {
        const std::uint8_t* paint = plan.paint().row(y);
        std::uint8_t* pixels = picture.row(y);
        for (int x = 0; x < kPictureWidth; ++x) {
            if (paint[x] >= kPaintInk) {
                pixels[x] = kSolidEntries[paint[x] - kPaintInk];
            }
        }
    }
    return picture;
}

}  // namespace

IndexedImage DrawLevelPicture(int level) {
    if (level < 1 || level > kLevelCount) {
        throw std::out_of_range("no such level");
    }
    Plan plan;
    // The top row and the left column are plain silver, the rest of the background
    // a dither of the same grey.
    plan.fill({0, 0, kPictureWidth - 1, 0}, kPaintSilver);
    plan.fill({0, 0, 0, kPictureHeight - 1}, kPaintSilver);
    DrawCells(plan, level);
    DrawCellLettering(plan, level);
    DrawOutsideLettering(plan, level);
    return Colour(plan);
}

}  // namespace peri::pictures
