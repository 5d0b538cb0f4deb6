// The Windows edition as the MSI package leaves it on a school's PC: one entry in
// the list of installed programs, with its name, version, publisher and icon; the
// Start-menu folder with the program, the program in the keyboard mode, for a
// projector, in the practice mode and for a class round, the data file in Notepad, the
// checker and the notes; and the program (in each of those) and the checker started from
// their entries' targets. msi_test.sh runs it after every install and upgrade.
//   peri_win32_installed_tests VERSION
#include <windows.h>
// after windows.h
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "ProcessWindow.h"
#include "ProjectorWindow.h"

namespace peri::test {
namespace {

std::wstring gVersion;

const std::filesystem::path kFolder = L"C:\\Program Files\\Periodicka tabulka";

std::wstring RegistryText(HKEY key, const wchar_t* name) {
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     nullptr, value, &size) != ERROR_SUCCESS) {
        return L"";
    }
    return value;
}

// The entries of the installed-programs list whose name is ours, by key.
std::map<std::wstring, std::map<std::wstring, std::wstring>> OurEntries() {
    std::map<std::wstring, std::map<std::wstring, std::wstring>> entries;
    HKEY uninstall = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                      L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                      KEY_READ | KEY_WOW64_64KEY, &uninstall) != ERROR_SUCCESS) {
        return entries;
    }
    wchar_t name[256];
    for (DWORD i = 0, length = 256; RegEnumKeyExW(uninstall, i, name, &length, nullptr, nullptr,
                                                  nullptr, nullptr) == ERROR_SUCCESS;
         ++i, length = 256) {
        HKEY entry = nullptr;
        if (RegOpenKeyExW(uninstall, name, 0, KEY_READ | KEY_WOW64_64KEY, &entry) !=
            ERROR_SUCCESS) {
            continue;
        }
        if (RegistryText(entry, L"DisplayName") == L"Periodick\u00E1 tabulka") {
            auto& values = entries[name];
            for (const wchar_t* value : {L"DisplayVersion", L"Publisher", L"UninstallString"}) {
                values[value] = RegistryText(entry, value);
            }
        }
        RegCloseKey(entry);
    }
    RegCloseKey(uninstall);
    return entries;
}

struct Link {
    std::filesystem::path target;
    std::wstring arguments;
    std::filesystem::path folder;
};

// The Start-menu folder: for all users as Windows puts it, or the user's own,
// where wine puts a package's shortcuts whatever ALLUSERS says.
std::filesystem::path MenuFolder() {
    for (const int place : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS}) {
        wchar_t programs[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, place, nullptr, 0, programs))) {
            const std::filesystem::path folder =
                std::filesystem::path(programs) / L"Periodick\u00E1 tabulka";
            if (std::filesystem::exists(folder)) {
                return folder;
            }
        }
    }
    return {};
}

Link Resolve(const std::filesystem::path& file) {
    Link link;
    IShellLinkW* shell = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shell)))) {
        return link;
    }
    IPersistFile* persist = nullptr;
    if (SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
        if (SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
            wchar_t text[MAX_PATH * 2] = {};
            if (SUCCEEDED(shell->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) {
                link.target = text;
            }
            text[0] = L'\0';
            if (SUCCEEDED(shell->GetArguments(text, MAX_PATH * 2))) {
                link.arguments = text;
            }
            text[0] = L'\0';
            if (SUCCEEDED(shell->GetWorkingDirectory(text, MAX_PATH * 2))) {
                link.folder = text;
            }
        }
        persist->Release();
    }
    shell->Release();
    return link;
}

bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    return _wcsicmp(a.lexically_normal().c_str(), b.lexically_normal().c_str()) == 0;
}

class InstalledTest : public testing::Test {
protected:
    static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { CoUninitialize(); }
};

// A Start-menu entry that starts the installed program with `arguments`.
Link ProgramEntry(const wchar_t* name, const wchar_t* arguments) {
    const Link link = Resolve(MenuFolder() / name);
    EXPECT_TRUE(SamePath(link.target, kFolder / L"periodicka-tabulka.exe")) << link.target;
    EXPECT_EQ(link.arguments, arguments);
    return link;
}

// Starts the program as `link` does, checks its window and closes it.
void StartFrom(const Link& link, const std::function<void(HWND)>& check) {
    Process program(link.target, link.arguments, link.folder);
    ASSERT_TRUE(program.Started()) << link.target;
    const HWND window = program.Window();
    ASSERT_NE(window, nullptr) << "the program's window did not show";
    check(window);
    EXPECT_TRUE(program.Close(window));
}

TEST_F(InstalledTest, HasOneEntryInTheInstalledPrograms) {
    const auto entries = OurEntries();
    ASSERT_EQ(entries.size(), 1u) << "an upgrade leaves one entry";
    const auto& values = entries.begin()->second;
    EXPECT_EQ(values.at(L"DisplayVersion"), gVersion);
    EXPECT_EQ(values.at(L"Publisher"), L"T\u00FDm Periodick\u00E9 tabulky");
    EXPECT_NE(values.at(L"UninstallString").find(L"/X" + entries.begin()->first),
              std::wstring::npos)
        << values.at(L"UninstallString");
}

TEST_F(InstalledTest, StartMenuHasTheProgramTheDataFileTheCheckerAndTheNotes) {
    const std::filesystem::path menu = MenuFolder();
    ASSERT_FALSE(menu.empty()) << "no Start-menu folder";
    const Link program = Resolve(menu / L"Periodick\u00E1 tabulka.lnk");
    EXPECT_TRUE(SamePath(program.target, kFolder / L"periodicka-tabulka.exe")) << program.target;
    const Link data = Resolve(menu / L"Datov\u00FD soubor prvk\u016F.lnk");
    EXPECT_EQ(data.target.filename().wstring(), L"notepad.exe") << data.target;
    EXPECT_EQ(data.arguments, L"\"" + (kFolder / L"periodicka-tabulka.INI").wstring() + L"\"");
    const Link checker = Resolve(menu / L"Zkontrolovat datov\u00FD soubor.lnk");
    EXPECT_TRUE(SamePath(checker.target, kFolder / L"periodicka-tabulka-kontrola-okno.exe"))
        << checker.target;
    const Link notes = Resolve(menu / L"\u010Cti m\u011B.lnk");
    EXPECT_TRUE(SamePath(notes.target, kFolder / L"\u010CTI-M\u011A.txt")) << notes.target;
    for (const Link& link : {program, data, checker, notes}) {
        EXPECT_TRUE(std::filesystem::exists(link.target)) << link.target;
    }
}

TEST_F(InstalledTest, ProgramStartsFromItsEntry) {
    const Link link = Resolve(MenuFolder() / L"Periodick\u00E1 tabulka.lnk");
    Process program(link.target, link.arguments, link.folder);
    ASSERT_TRUE(program.Started()) << link.target;
    const HWND window = program.Window();
    ASSERT_NE(window, nullptr) << "the program's window did not show";
    EXPECT_TRUE(WindowText(window).starts_with(L"Periodick\u00E1 tabulka")) << WindowText(window);
    HWND question = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        question = FindChild(window, L"", L"Ozna\u010Dte prvek ");
        return question != nullptr && WindowText(question).find(L"??") == std::wstring::npos;
    })) << "the program asks for no element of its data file";
    EXPECT_TRUE(program.Close(window));
}

// The keyboard mode's entry starts the program with --keyboard: its title bar says
// that the mode is on.
TEST_F(InstalledTest, KeyboardModeStartsFromItsEntry) {
    StartFrom(
        ProgramEntry(L"Ovl\u00E1d\u00E1n\u00ED kl\u00E1vesnic\u00ED.lnk", L"--keyboard"),
        [](HWND window) {
            EXPECT_TRUE(WindowText(window).starts_with(
                L"Ovl\u00E1d\u00E1n\u00ED kl\u00E1vesnic\u00ED \u2013 Periodick\u00E1 tabulka"))
                << WindowText(window);
        });
}

// The class round's entry starts the program with --kolo: the window "Kolo pro třídu"
// opens, for a teacher to make a round or a pupil to enter one.
TEST_F(InstalledTest, ClassRoundStartsFromItsEntry) {
    StartFrom(ProgramEntry(L"Kolo pro t\u0159\u00EDdu.lnk", L"--kolo"),
              [](HWND window) { EXPECT_EQ(WindowText(window), L"Kolo pro t\u0159\u00EDdu"); });
}

// The projector's entry starts the program with --projector, at the projector's
// scale (ProjectorWindow.h).
TEST_F(InstalledTest, ProjectorStartsFromItsEntry) {
    StartFrom(ProgramEntry(L"Na projektor (zv\u011Bt\u0161it na obrazovku).lnk", L"--projector"),
              [](HWND window) { ExpectAtTheProjectorsScale(window); });
}

// The practice mode's entry starts the program with --procvicovani: its title bar
// says that the mode is on.
TEST_F(InstalledTest, PracticeModeStartsFromItsEntry) {
    StartFrom(ProgramEntry(L"Procvi\u010Dov\u00E1n\u00ED.lnk", L"--procvicovani"), [](HWND window) {
        EXPECT_TRUE(WindowText(window).starts_with(
            L"Procvi\u010Dov\u00E1n\u00ED \u2013 Periodick\u00E1 tabulka"))
            << WindowText(window);
    });
}

TEST_F(InstalledTest, CheckerStartsFromItsEntryAndFindsTheDataFileInOrder) {
    const Link link = Resolve(MenuFolder() / L"Zkontrolovat datov\u00FD soubor.lnk");
    Process checker(link.target, link.arguments, link.folder);
    ASSERT_TRUE(checker.Started()) << link.target;
    const HWND window = checker.Window();
    ASSERT_NE(window, nullptr) << "the checker's window did not show";
    std::wstring report;
    EXPECT_TRUE(WaitFor([&] {
        report = WindowText(FindChild(window, L"PeriodickaTabulkaZprava", L""));
        return report.find(L"Soubor je v po\u0159\u00E1dku.") != std::wstring::npos;
    })) << report;
    EXPECT_NE(report.find((kFolder / L"periodicka-tabulka.INI").wstring()), std::wstring::npos)
        << report;
    EXPECT_TRUE(checker.Close(window));
}

}  // namespace
}  // namespace peri::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s VERSION\n", argv[0]);
        return 2;
    }
    peri::test::gVersion = std::filesystem::path(argv[1]).wstring();
    return RUN_ALL_TESTS();
}
