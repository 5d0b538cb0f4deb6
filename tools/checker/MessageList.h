// The second mode of periodicka-tabulka-kontrola: every information message of a
// data file, assembled by the program's own code (core/Information.h), so that a
// teacher can read through all of them.
#pragma once

#include <ostream>

#include "core/DataFile.h"

namespace peri::checker {

// Writes, each under a header, the message of every element (levels 1 and 2),
// of every group that an element names (levels 3 and 4) and of the table (level
// 5), each brief and detailed, with every CR of a message as a line break and
// every text from the file made printable (Printable.h).
void WriteAllMessages(const DataFileReader& reader, std::ostream& out);

}  // namespace peri::checker
