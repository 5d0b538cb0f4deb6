// A program of the Windows edition started as a teacher starts it, as a process of
// its own, and its window read from outside: for the tests of the installed
// packages, the checker's window and the data file's encodings. Every wait has a
// timeout that fails the test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace peri::test {

// The text of a window of any process: asked for with WM_GETTEXT, which the
// system carries across processes (GetWindowText reads another process's edit
// control as empty).
inline std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
        return L"";
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

// The children of a window, in the order the system keeps them.
inline std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

inline std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

// The first child whose class is `className` (any, when empty) and whose text
// starts with `prefix`; null when there is none.
inline HWND FindChild(HWND window, const std::wstring& className, const std::wstring& prefix) {
    for (const HWND child : Children(window)) {
        if ((className.empty() || _wcsicmp(ClassOf(child).c_str(), className.c_str()) == 0) &&
            WindowText(child).starts_with(prefix)) {
            return child;
        }
    }
    return nullptr;
}

// Waits until `ready` holds, for at most `seconds`.
template <typename Ready>
bool WaitFor(Ready ready, int seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A program started with a command line, closed and waited for at the end.
class Process {
public:
    Process(const std::filesystem::path& program, const std::wstring& arguments,
            const std::filesystem::path& folder) {
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        if (!arguments.empty()) {
            commandLine += L" " + arguments;
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ =
            CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder.empty() ? nullptr : folder.c_str(), &startup, &process_) != 0;
    }
    ~Process() {
        if (!started_) {
            return;
        }
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, 30000);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return started_; }

    // The process's visible top-level window, once it shows; null after a minute.
    HWND Window() const {
        HWND found = nullptr;
        WaitFor([&] {
            for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(w, &owner);
                if (owner == process_.dwProcessId && IsWindowVisible(w) &&
                    GetWindow(w, GW_OWNER) == nullptr) {
                    found = w;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    // Whether the process is still there after `milliseconds`: a program that is
    // meant to stay must not end by itself.
    bool StillRunningAfter(DWORD milliseconds) const {
        return WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_TIMEOUT;
    }

    // Asks the window to close, as its close box does, and waits for the process.
    bool Close(HWND window) const {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return WaitForSingleObject(process_.hProcess, 30000) == WAIT_OBJECT_0;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

}  // namespace peri::test
