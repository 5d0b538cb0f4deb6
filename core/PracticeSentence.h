// What the practice mode tells a pupil after a miss, in words that a pupil knows and
// with nothing that the level's picture hides: where the asked element's cell lies,
// seen from the pressed one, and for a screen reader what was pressed.
#pragma once

#include <string>
#include <string_view>

namespace peri {

// Where the cell of `asked` lies from the cell of `pressed` (two different cells of
// the table), named by `askedName`, the element's Czech name as the data file gives it
// (its first letter is made a capital):
// - in the same part of the table, by periods and groups: "Draslík je o periodu níž.",
//   "Hořčík je o dvě periody výš a o skupinu vpravo.", "Helium je o sedmnáct skupin
//   vpravo."; within one of the two rows under the table, by cells along the row:
//   "Cer je o tři políčka vlevo.";
// - in a row under the table, pressed elsewhere: "Cer je v řadě lanthanoidů.", and
//   from the other row with the cells along it too: "Thorium je v řadě aktinoidů, o políčko
//   vpravo.";
// - in the table above, pressed in a row under it: "Draslík je nahoře v tabulce, ve 4.
//   periodě a v 1. skupině."
std::string WhereItWas(int asked, int pressed, std::string_view askedName);

// What a pupil pressed, as a screen reader says it after a miss: by the element's name,
// "Označili jste sodík.", or where the level shows no more than the cell's place, by
// the place: "Označili jste políčko 3. periody a 1. skupiny.", "Označili jste 8.
// políčko řady lanthanoidů."
std::string WhatWasPressed(int pressed, std::string_view pressedName, bool byPlaceOnly);

// A sentence in at most two lines of at most `lineLength` characters each (UTF-8
// code points), for the window's question and grade lines, which the buttons beside
// them cut off: whole where it fits, else broken after its comma or before its "a"
// where that fits, else at its last blank that does; a word longer than a line
// stands alone on its line.
struct SentenceLines {
    std::string first;
    std::string second;  // empty where the sentence fits in one line
};
SentenceLines OnTwoLines(std::string_view sentence, std::size_t lineLength);

// The text with its first letter a capital, Czech letters included.
std::string Capitalised(std::string_view text);

}  // namespace peri
