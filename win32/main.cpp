// periodicka-tabulka.exe: the quiz in its Win32 window. It reads the data file
// beside itself and writes nothing. With --keyboard it starts in the keyboard mode;
// with --projector the window is as large as the screen of its monitor lets it be;
// with --procvicovani it starts in the practice mode (with --keyboard too).
// With --kolo KÓD it is the class round of that code; --kolo alone, or a code that is
// refused, opens the window "Kolo pro třídu" first (win32/RoundDialog.h).
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/DataFile.h"
#include "core/DayClock.h"
#include "win32/Perimain.h"
#include "win32/RoundDialog.h"
#include "win32/Text.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"
#include "window/Placement.h"
#include "window/PracticeMode.h"
#include "window/RoundDialog.h"
#include "window/RoundMode.h"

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

// What follows `utf8Option` on the command line: the argument after it, empty when
// none follows or the next is an option; nothing when the option is not there.
std::optional<std::wstring> Following(std::string_view utf8Option) {
    const std::wstring option = peri::win32::Wide(utf8Option);
    for (int i = 1; __wargv != nullptr && i < __argc; ++i) {
        if (__wargv[i] == option) {
            const bool next =
                i + 1 < __argc && std::wstring_view(__wargv[i + 1]).substr(0, 2) != L"--";
            return next ? std::wstring(__wargv[i + 1]) : std::wstring();
        }
    }
    return std::nullopt;
}

// The round asked for on the command line, once its code is accepted (in the window
// "Kolo pro třídu" if need be); false when the window was closed without a round.
bool AskedRound(HINSTANCE instance, std::optional<peri::RoundCode>& round) {
    const std::optional<std::wstring> typed = Following(peri::window::kRoundModeOption);
    if (!typed) {
        return true;
    }
    const std::string code = peri::win32::Utf8(*typed);
    peri::RoundCodeReading reading = peri::window::RoundOnTheCommandLine(code);
    if (!reading.round) {
        peri::win32::RoundDialog dialog(instance, code, reading.problem);
        reading.round = dialog.Run();
    }
    round = reading.round;
    return round.has_value();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    try {
        const peri::SystemDayClock clock;
        peri::win32::FormOptions options{Asked(peri::window::kKeyboardModeOption),
                                         Asked(peri::window::kProjectorOption),
                                         Asked(peri::window::kPracticeModeOption)};
        if (!AskedRound(instance, options.round)) {
            return 0;
        }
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
