// The program in a folder whose name has a Czech letter, as a school installs it
// ("C:\Učebna"), under the ANSI code page that wine was started with: it finds the
// data file beside itself whatever that code page is. The test copies the built
// program there with a data file, starts it as a separate process, reads the
// question line of its window and closes it.
//   peri_win32_folder_tests PROGRAM.exe CODE-PAGE
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "win32/Perimain.h"
#include "win32/Text.h"

namespace peri::win32 {
namespace {

std::wstring gProgram;
unsigned gCodePage = 0;

HWND FindControl(HWND window, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(child) == s->id) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(Win32FolderTest, FindsTheDataFileInAFolderWithACzechName) {
    ASSERT_EQ(GetACP(), gCodePage) << "wine was not started with the code page asked for";
    const std::wstring parent = L"C:\\U\u010Debna";
    const std::filesystem::path folder = parent + L"\\" + std::to_wstring(gCodePage);
    CreateDirectoryW(parent.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::filesystem::path program = folder / L"periodicka-tabulka.exe";
    ASSERT_TRUE(CopyFileW(gProgram.c_str(), program.c_str(), FALSE)) << GetLastError();
    // Every element is named "Učebna", in Windows-1250 as the data file is written.
    std::string bytes;
    for (int k = 1; k <= 110; ++k) {
        bytes += "[" + std::to_string(k) +
                 "]\r\nN=U\xe8"
                 "ebna\r\n";
    }
    {
        FILE* out = _wfopen((folder / L"periodicka-tabulka.INI").c_str(), L"wb");
        ASSERT_NE(out, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), out);
        fclose(out);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, folder.c_str(), &startup, &process));
    HWND window = nullptr;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (window == nullptr && std::chrono::steady_clock::now() < end) {
        for (HWND w = FindWindowW(kMainWindowClass, nullptr); w != nullptr;
             w = FindWindowExW(nullptr, w, kMainWindowClass, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == process.dwProcessId && IsWindowVisible(w)) {
                window = w;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(window, nullptr) << "the program's window did not show";
    wchar_t question[256] = {};
    GetWindowTextW(FindControl(window, ControlId("Label1")), question, 256);
    EXPECT_EQ(std::wstring(question), Wide("Označte prvek Učebna"));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    DeleteFileW(program.c_str());
    DeleteFileW((folder / L"periodicka-tabulka.INI").c_str());
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(parent.c_str());  // once the last code page's folder is gone
}

}  // namespace
}  // namespace peri::win32

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM.exe CODE-PAGE\n", argv[0]);
        return 2;
    }
    peri::win32::gProgram = std::filesystem::path(argv[1]).wstring();
    peri::win32::gCodePage = static_cast<unsigned>(std::stoul(argv[2]));
    return RUN_ALL_TESTS();
}
