// Times the checker's window (periodicka-tabulka-kontrola-okno.exe) on a data file
// with a given number of findings, under wine or on Windows: from its start to its
// window on the screen, and to its whole report; and the longest that the window
// took meanwhile to answer a message, as it would answer a click. Writes the file
// itself (sections that no element names, each one finding) into FOLDER.
//   CheckerWindowFill.exe CHECKER-WINDOW.exe FOLDER [FINDINGS]
// Prints: "<findings> findings: window <ms> ms, report <ms> ms, longest answer <ms> ms".
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Search {
    DWORD process;
    HWND found = nullptr;
};

// The process's top-level window, shown or not yet.
HWND WindowOf(DWORD process) {
    Search search{process};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (owner == s.process && std::wstring(name) == L"PeriodickaTabulkaKontrola") {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: CheckerWindowFill CHECKER-WINDOW.exe FOLDER [FINDINGS]\n");
        return 2;
    }
    const long findings = argc > 3 ? std::wcstol(argv[3], nullptr, 10) : 1'000'000;
    const std::filesystem::path file = std::filesystem::path(argv[2]) / L"periodicka-tabulka.INI";
    {
        std::ofstream out(file, std::ios::binary);
        for (long n = 0; n < findings; ++n) {
            out << "[s" << n << "]\r\nN=v\r\n";
        }
    }
    // 111 more: the 110 elements and the table are missing.
    const long expected = findings + 111;

    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" \"" + file.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const Clock::time_point start = Clock::now();
    if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start the checker's window\n");
        return 1;
    }
    HWND window = nullptr;
    double shown = -1;
    double complete = -1;
    double longestAnswer = 0;
    while (complete < 0 && Milliseconds(start, Clock::now()) < 30 * 60 * 1000.0) {
        if (window == nullptr) {
            window = WindowOf(process.dwProcessId);
            if (window == nullptr) {
                Sleep(5);
                continue;
            }
        }
        const Clock::time_point asked = Clock::now();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 30 * 60 * 1000, &result);
        const Clock::time_point answered = Clock::now();
        longestAnswer = std::max(longestAnswer, Milliseconds(asked, answered));
        if (shown < 0 && IsWindowVisible(window)) {
            shown = Milliseconds(start, answered);
        }
        // The report is whole once the window shows it and lets it be checked again.
        const HWND again = FindWindowExW(window, nullptr, L"Button", L"&Zkontrolovat znovu");
        if (shown >= 0 && again != nullptr && IsWindowEnabled(again)) {
            complete = Milliseconds(start, answered);
        }
        Sleep(5);
    }
    std::printf("%ld findings: window %.0f ms, report %.0f ms, longest answer %.0f ms\n", expected,
                shown, complete, longestAnswer);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 60'000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return complete < 0 ? 1 : 0;
}
