// The program's own options on its command line.
#pragma once

#include <string_view>

namespace peri::ui {

// True when the command line holds `option`, which it then loses, so that Qt
// never sees it; the rest keeps its order.
bool TakeOption(int& argc, char** argv, std::string_view option);

// The modes that the window starts in: --keyboard and --procvicovani, each alone,
// both in either order, or neither.
struct StartModes {
    bool keyboardMode = false;
    bool practiceMode = false;
};

// The modes that the command line asks for, whose options it then loses.
StartModes TakeStartModes(int& argc, char** argv);

// The options that ask for the help text instead of the program.
inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kShortHelpOption = "-h";

// True when the command line asks for the help text.
bool AsksForHelp(int argc, char** argv);

// The help text: how the program is started and its options, in the words of its
// manual page (packaging/man/cs/periodicka-tabulka.1.in, which a test compares).
extern const std::string_view kHelpText;

}  // namespace peri::ui
