// periodicka-tabulka.exe: the quiz in its Win32 window. It reads the data file
// beside itself and writes nothing. With --keyboard it starts in the keyboard mode.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <exception>

#include "core/DataFile.h"
#include "core/DayClock.h"
#include "win32/Perimain.h"
#include "win32/Text.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"

namespace {

bool KeyboardModeAsked() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    bool asked = false;
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        asked = asked || arguments[i] == peri::win32::Wide(peri::window::kKeyboardModeOption);
    }
    LocalFree(arguments);
    return asked;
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
