#include "ui/CommandLine.h"

#include <algorithm>

namespace peri::ui {

bool TakeOption(int& argc, char** argv, std::string_view option) {
    char** const end = argv + argc;
    char** const found =
        std::find_if(argv + 1, end, [option](const char* argument) { return argument == option; });
    if (found == end) {
        return false;
    }
    std::rotate(found, found + 1, end);
    --argc;
    argv[argc] = nullptr;
    return true;
}

}  // namespace peri::ui
