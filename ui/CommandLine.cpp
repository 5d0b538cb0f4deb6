#include "ui/CommandLine.h"

#include <algorithm>

#include "window/KeyboardMode.h"
#include "window/PracticeMode.h"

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

StartModes TakeStartModes(int& argc, char** argv) {
    StartModes modes;
    modes.keyboardMode = TakeOption(argc, argv, window::kKeyboardModeOption);
    modes.practiceMode = TakeOption(argc, argv, window::kPracticeModeOption);
    return modes;
}

}  // namespace peri::ui
