// periodicka-tabulka.exe: the quiz in its Win32 window. It reads the data file
// beside itself and writes nothing. With --keyboard it starts in the keyboard mode;
// with --projector the window is as large as the screen of its monitor lets it be;
// with --procvicovani it starts in the practice mode (with --keyboard too).
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "core/DataFile.h"
#include "core/DayClock.h"
#include "win32/Perimain.h"
#include "win32/Text.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"
#include "window/Placement.h"
#include "window/PracticeMode.h"

namespace {

// The arguments as the C runtime split them for wWinMain, which spares the
// program the shell's DLL and what that loads with it.
bool Asked(std::string_view utf8Option) {
    const std::wstring option = peri::win32::Wide(utf8Option);
    for (int i = 1; __wargv != nullptr && i < __argc; ++i) {
        if (__wargv[i] == option) {
            return true;
        }
    }
    return false;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        const peri::SystemDayClock clock;
        const peri::win32::FormOptions options{Asked(peri::window::kKeyboardModeOption),
                                               Asked(peri::window::kProjectorOption),
                                               Asked(peri::window::kPracticeModeOption)};
        peri::win32::TPeriMainForm form(instance, peri::DataFilePath(), clock, options);
        form.Show();
        return peri::win32::RunMessageLoop(form);
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, peri::win32::Wide(error.what()).c_str(),
                    peri::win32::Wide(peri::window::kApplicationTitle).c_str(),
                    MB_OK | MB_ICONSTOP);
        return 1;
    }
}
