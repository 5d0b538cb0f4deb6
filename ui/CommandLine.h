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

}  // namespace peri::ui
