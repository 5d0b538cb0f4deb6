// periodicka-tabulka.exe: the quiz in its Win32 window. It reads the data file
// beside itself and writes nothing. With --keyboard it starts in the keyboard mode.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "core/DataFile.h"
#include "core/DayClock.h"
#include "win32/Perimain.h"
#include "win32/Text.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"

namespace {

// The arguments as the C runtime split them for wWinMain, which spares the
// program the shell's DLL and what that loads with it.
bool KeyboardModeAsked() {
    const std::wstring option = peri::win32::Wide(peri::window::kKeyboardModeOption);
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
        peri::win32::TPeriMainForm form(instance, peri::DataFilePath(), clock, KeyboardModeAsked());
        form.Show();
        return peri::win32::RunMessageLoop(form);
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, peri::win32::Wide(error.what()).c_str(),
                    peri::win32::Wide(peri::window::kApplicationTitle).c_str(),
                    MB_OK | MB_ICONSTOP);
        return 1;
    }
}
