// periodicka-tabulka-kontrola --vysledek KÓD…: tells a teacher which round, level
// and number of right answers each result code of a round for the class names.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace peri::checker {

inline constexpr int kResultsMatch = 0;
inline constexpr int kResultMismatch = 1;
inline constexpr int kResultCommandWrong = 2;

// Nullopt when `arguments` do not ask for result codes. Otherwise prints a line
// for each code ("Kolo 7KQ385: úroveň 3, 20 otázek, správně 17." or "Kód výsledku
// nesouhlasí.", after the code itself when there are several) and returns the
// exit status: 0 when every code names a result, 1 when one does not, 2 for a
// wrong command line.
std::optional<int> CheckResultCodes(const std::vector<std::string>& arguments, std::ostream& out,
                                    std::ostream& errors);

}  // namespace peri::checker
