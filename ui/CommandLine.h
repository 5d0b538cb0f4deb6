// The program's own options on its command line.
#pragma once

#include <string_view>

namespace peri::ui {

// True when the command line holds `option`, which it then loses, so that Qt
// never sees it; the rest keeps its order.
bool TakeOption(int& argc, char** argv, std::string_view option);

}  // namespace peri::ui
