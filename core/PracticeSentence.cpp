#include "core/PracticeSentence.h"

#include <algorithm>
#include <array>

#include "core/TableGrid.h"

namespace peri {
namespace {

constexpr int kLanthanideRow = 8;
constexpr int kActinideRow = 9;
constexpr int kFirstSeriesColumn = 2;

bool InSeries(GridCell cell) { return cell.row == kLanthanideRow || cell.row == kActinideRow; }

std::string_view SeriesName(GridCell cell) {
    return cell.row == kLanthanideRow ? "lanthanoidů" : "aktinoidů";
}

// A noun in the three forms that follow a number: one, two to four, five and more.
struct Noun {
    std::string_view one;
    std::string_view few;
    std::string_view many;
};
constexpr Noun kPeriods{"periodu", "periody", "period"};
constexpr Noun kGroups{"skupinu", "skupiny", "skupin"};
constexpr Noun kCells{"políčko", "políčka", "políček"};

// "o periodu", "o dvě periody", "o pět period": how far, for 1 to 17 steps. The
// numbers two to four take the form of a feminine or neuter noun, as all three are.
std::string By(int steps, const Noun& noun) {
    static constexpr std::array<std::string_view, 18> kNumbers = {
        "",        "",        "dvě",     "tři",     "čtyři",    "pět",
        "šest",    "sedm",    "osm",     "devět",   "deset",    "jedenáct",
        "dvanáct", "třináct", "čtrnáct", "patnáct", "šestnáct", "sedmnáct"};
    if (steps == 1) {
        return "o " + std::string(noun.one);
    }
    const std::string number(kNumbers.at(static_cast<std::size_t>(steps)));
    return "o " + number + " " + std::string(steps <= 4 ? noun.few : noun.many);
}

// How far and which way along one direction; empty for no step.
std::string Along(int from, int to, const Noun& noun, std::string_view back,
                  std::string_view forward) {
    if (from == to) {
        return {};
    }
    const int steps = to > from ? to - from : from - to;
    return By(steps, noun) + " " + std::string(to > from ? forward : back);
}

std::string Both(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) {
        return first + second;
    }
    return first + " a " + second;
}

// "v 1.", "ve 2.": the preposition as the ordinal is read ("ve druhé", "v páté").
std::string In(int ordinal) {
    const bool ve = (ordinal >= 2 && ordinal <= 4) || (ordinal >= 12 && ordinal <= 14);
    return std::string(ve ? "ve " : "v ") + std::to_string(ordinal) + ".";
}

std::string_view FirstLetter(std::string_view text) {
    if (text.empty()) {
        return text;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80          ? 1
                               : (lead >> 5) == 0x6 ? 2
                               : (lead >> 4) == 0xE ? 3
                                                    : 4;
    return text.substr(0, length);
}

// The capital of a letter of Latin-1 or Latin Extended-A, the blocks of every Czech
// letter; any other character as it is.
char32_t CapitalOf(char32_t letter) {
    if (letter >= U'a' && letter <= U'z') {
        return letter - 0x20;
    }
    if (letter >= 0xE0 && letter <= 0xFE && letter != 0xF7) {
        return letter - 0x20;
    }
    // Extended-A pairs a capital with its small letter: capital first, at an even
    // code from U+0100 to U+0137 and from U+014A to U+0177, at an odd one from
    // U+0139 to U+0148 and from U+0179 to U+017E.
    const bool evenPairs =
        (letter >= 0x100 && letter <= 0x137) || (letter >= 0x14A && letter <= 0x177);
    const bool oddPairs =
        (letter >= 0x139 && letter <= 0x148) || (letter >= 0x179 && letter <= 0x17E);
    if ((evenPairs && letter % 2 == 1) || (oddPairs && letter % 2 == 0)) {
        return letter - 1;
    }
    return letter;
}

}  // namespace

std::string Capitalised(std::string_view text) {
    const std::string_view first = FirstLetter(text);
    char32_t letter = 0;
    if (first.size() == 1) {
        letter = static_cast<unsigned char>(first[0]);
    } else if (first.size() == 2) {
        letter = (char32_t{static_cast<unsigned char>(first[0])} & 0x1F) << 6 |
                 (char32_t{static_cast<unsigned char>(first[1])} & 0x3F);
    } else {
        return std::string(text);  // no Czech letter lies beyond two bytes
    }
    const char32_t capital = CapitalOf(letter);
    std::string result;
    if (capital < 0x80) {
        result += static_cast<char>(capital);
    } else {
        result += static_cast<char>(0xC0 | (capital >> 6));
        result += static_cast<char>(0x80 | (capital & 0x3F));
    }
    result += text.substr(first.size());
    return result;
}

namespace {

std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

SentenceLines OnTwoLines(std::string_view sentence, std::size_t lineLength) {
    if (CodePoints(sentence) <= lineLength) {
        return {std::string(sentence), {}};
    }
    const auto fits = [&](std::size_t end) {
        return CodePoints(sentence.substr(0, end)) <= lineLength;
    };
    // Where the first line may end: after the clause's comma, before its "a", or at
    // a blank, in that order of choice.
    for (const std::string_view mark : {std::string_view(", "), std::string_view(" a ")}) {
        const std::size_t at = sentence.rfind(mark);
        if (at != std::string_view::npos && fits(mark == ", " ? at + 1 : at)) {
            const std::size_t end = mark == ", " ? at + 1 : at;
            return {std::string(sentence.substr(0, end)),
                    std::string(sentence.substr(at + (mark == ", " ? 2 : 1)))};
        }
    }
    std::size_t end = sentence.find(' ');
    for (std::size_t blank = end; blank != std::string_view::npos && fits(blank);
         blank = sentence.find(' ', blank + 1)) {
        end = blank;
    }
    if (end == std::string_view::npos) {
        return {std::string(sentence), {}};
    }
    return {std::string(sentence.substr(0, end)), std::string(sentence.substr(end + 1))};
}

std::string WhereItWas(int asked, int pressed, std::string_view askedName) {
    const GridCell to = CellOfElement(asked);
    const GridCell from = CellOfElement(pressed);
    std::string where;
    if (InSeries(to) && to.row == from.row) {
        where = Along(from.column, to.column, kCells, "vlevo", "vpravo");
    } else if (InSeries(to)) {
        where = "v řadě " + std::string(SeriesName(to));
        if (InSeries(from)) {
            const std::string along = Along(from.column, to.column, kCells, "vlevo", "vpravo");
            where += along.empty() ? std::string() : ", " + along;
        }
    } else if (InSeries(from)) {
        where =
            "nahoře v tabulce, " + In(to.row + 1) + " periodě a " + In(to.column + 1) + " skupině";
    } else {
        where = Both(Along(from.row, to.row, kPeriods, "výš", "níž"),
                     Along(from.column, to.column, kGroups, "vlevo", "vpravo"));
    }
    return Capitalised(askedName) + " je " + (where.empty() ? std::string("tady") : where) + ".";
}

std::string WhatWasPressed(int pressed, std::string_view pressedName, bool byPlaceOnly) {
    if (!byPlaceOnly) {
        return "Označili jste " + std::string(pressedName) + ".";
    }
    const GridCell cell = CellOfElement(pressed);
    if (InSeries(cell)) {
        return "Označili jste " + std::to_string(cell.column - kFirstSeriesColumn + 1) +
               ". políčko řady " + std::string(SeriesName(cell)) + ".";
    }
    return "Označili jste políčko " + std::to_string(cell.row + 1) + ". periody a " +
           std::to_string(cell.column + 1) + ". skupiny.";
}

}  // namespace peri
