// periodicka-tabulka.exe: the quiz in its Win32 window. It reads the data file
// beside itself and writes nothing.
#include <windows.h>

#include <exception>

#include "core/DataFile.h"
#include "win32/Perimain.h"
#include "win32/Text.h"
#include "window/MainWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        peri::win32::TPeriMainForm form(instance, peri::DataFilePath());
        form.Show();
        return peri::win32::RunMessageLoop(form);
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, peri::win32::Wide(error.what()).c_str(),
                    peri::win32::Wide(peri::window::kApplicationTitle).c_str(),
                    MB_OK | MB_ICONSTOP);
        return 1;
    }
}
