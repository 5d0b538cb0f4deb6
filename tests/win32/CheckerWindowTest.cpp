// The checker's window as a teacher meets it: started without an argument (the
// Start menu's "Zkontrolovat datový soubor") it checks the data file beside it;
// a file dropped on its icon arrives as its argument. The report stays until the
// window is closed, with the line of each finding, and a file whose encoding the
// program misreads gets its repaired copy at a button, beside it. A row below the
// report tells what the result code of a class round names.
//   peri_win32_checker_window_tests CHECKER-WINDOW.exe
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ProcessWindow.h"

namespace peri::test {
namespace {

std::filesystem::path gChecker;

constexpr wchar_t kReportView[] = L"PeriodickaTabulkaZprava";

const std::string kGoodFile = [] {
    std::string file;
    for (int n = 1; n <= 110; ++n) {
        file += "[" + std::to_string(n) +
                "]\r\nN=\xC5\xBE"
                "elezo\r\nZ=Fe\r\nS=kovy\r\nI1=Prvek.\r\n";
    }
    return file + "[kovy]\r\nN=kovy\r\nI1=Kovy.\r\n[T]\r\nI1=Tabulka.\r\n";
}();

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder with the checker in it, as the ZIP or the installer lays it out.
class CheckerWindowTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  (L"U\u010Debna-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(gChecker, Checker(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path Checker() const {
        return folder_ / L"periodicka-tabulka-kontrola-okno.exe";
    }

    // The report that the window shows, once it shows one.
    static std::wstring Report(HWND window) {
        std::wstring report;
        WaitFor([&] {
            const HWND view = FindChild(window, kReportView, L"");
            report = view != nullptr ? WindowText(view) : L"";
            return report.starts_with(L"Kontrola datov\u00E9ho souboru:");
        });
        return report;
    }

    std::filesystem::path folder_;
};

TEST_F(CheckerWindowTest, ChecksTheDataFileBesideItAndStaysUntilClosed) {
    WriteFile(folder_ / L"periodicka-tabulka.INI", kGoodFile);
    Process checker(Checker(), L"", folder_);
    ASSERT_TRUE(checker.Started());
    const HWND window = checker.Window();
    ASSERT_NE(window, nullptr) << "the checker's window did not show";
    EXPECT_EQ(WindowText(window), L"Kontrola datov\u00E9ho souboru \u2013 Periodick\u00E1 tabulka");
    const std::wstring report = Report(window);
    EXPECT_NE(report.find((folder_ / L"periodicka-tabulka.INI").wstring()), std::wstring::npos)
        << report;
    EXPECT_NE(report.find(L"Soubor je v po\u0159\u00E1dku."), std::wstring::npos) << report;
    const HWND repair = FindChild(window, L"Button", L"&Ulo\u017Eit opravenou kopii");
    ASSERT_NE(repair, nullptr);
    EXPECT_FALSE(IsWindowEnabled(repair));
    // The report waits for the teacher, however long the reading takes.
    EXPECT_TRUE(checker.StillRunningAfter(2000));
    EXPECT_TRUE(checker.Close(window));
}

TEST_F(CheckerWindowTest, AFileDroppedOnItsIconIsCheckedWithLineNumbers) {
    std::string file = kGoodFile;
    file.replace(file.find("I1=Prvek."), 9, "I2=Prvek.");  // element 1: I1 missing, I2 there
    WriteFile(folder_ / L"prvky z plochy.INI", file);
    Process checker(Checker(), L"\"" + (folder_ / L"prvky z plochy.INI").wstring() + L"\"",
                    std::filesystem::path());
    const HWND window = checker.Window();
    ASSERT_NE(window, nullptr);
    const std::wstring report = Report(window);
    EXPECT_NE(report.find(L"prvky z plochy.INI"), std::wstring::npos) << report;
    EXPECT_NE(report.find(L"Nalezen 1 probl\u00E9m."), std::wstring::npos) << report;
    EXPECT_NE(report.find(L"\u2022 [1] I2 (\u0159\u00E1dek 5): chyb\u00ED I1"), std::wstring::npos)
        << report;
    EXPECT_TRUE(checker.Close(window));
}

TEST_F(CheckerWindowTest, ASpoiltEncodingGetsARepairedCopyBesideTheFile) {
    // UTF-8, but element 1 named in Windows-1250, as pasted from an older file.
    std::string file = kGoodFile;
    file.replace(file.find("\xC5\xBE"), 2, "\x9e");
    WriteFile(folder_ / L"periodicka-tabulka.INI", file);
    Process checker(Checker(), L"", folder_);
    const HWND window = checker.Window();
    ASSERT_NE(window, nullptr);
    const std::wstring report = Report(window);
    EXPECT_NE(report.find(L"[1] N (\u0159\u00E1dek 2): \u0159\u00E1dek je ve Windows-1250, "
                          L"ostatn\u00ED \u0159\u00E1dky souboru v UTF-8"),
              std::wstring::npos)
        << report;
    const HWND repair = FindChild(window, L"Button", L"&Ulo\u017Eit opravenou kopii");
    ASSERT_NE(repair, nullptr);
    ASSERT_TRUE(IsWindowEnabled(repair));
    PostMessageW(repair, BM_CLICK, 0, 0);
    std::wstring after;
    ASSERT_TRUE(WaitFor([&] {
        after = WindowText(FindChild(window, kReportView, L""));
        return after.find(L"Opraven\u00E1 kopie je ulo\u017Een\u00E1") != std::wstring::npos;
    })) << after;
    EXPECT_NE(after.find(L"Kontrola kopie: Soubor je v po\u0159\u00E1dku."), std::wstring::npos)
        << after;
    EXPECT_FALSE(IsWindowEnabled(repair));
    EXPECT_EQ(ReadFile(folder_ / L"periodicka-tabulka-opraveny.INI"), "\xEF\xBB\xBF" + kGoodFile);
    EXPECT_EQ(ReadFile(folder_ / L"periodicka-tabulka.INI"), file);
    EXPECT_TRUE(checker.Close(window));
}

// A file that is no data file gets the reason alone: no finding, no advice.
TEST_F(CheckerWindowTest, APictureIsNoDataFile) {
    std::string picture = "\x89PNG\r\n\x1A\n";
    for (unsigned n = 0; picture.size() < 50'000; ++n) {
        picture += static_cast<char>((n * 2654435761u) >> 24);
    }
    WriteFile(folder_ / L"periodicka-tabulka.INI", picture);
    Process checker(Checker(), L"", folder_);
    const HWND window = checker.Window();
    ASSERT_NE(window, nullptr);
    const std::wstring report = Report(window);
    EXPECT_NE(
        report.find(L"\r\n\r\nSoubor nen\u00ED datov\u00FD soubor prvk\u016F: nen\u00ED to text"),
        std::wstring::npos)
        << report;
    EXPECT_EQ(report.find(L"\u2022"), std::wstring::npos) << report;
    EXPECT_EQ(report.find(L"Soubor opravte"), std::wstring::npos) << report;
    EXPECT_FALSE(IsWindowEnabled(FindChild(window, L"Button", L"&Ulo\u017Eit opravenou kopii")));
    EXPECT_TRUE(checker.Close(window));
}

// Text from the file is shown as text: a control character written out, markup and
// format specifiers as they are.
TEST_F(CheckerWindowTest, TheFilesTextIsShownAsText) {
    std::string file = kGoodFile;
    file.replace(file.find("N=\xC5\xBE"), 2, "N=<b>%s%n\x1B[2J");
    WriteFile(folder_ / L"periodicka-tabulka.INI", file);
    Process checker(Checker(), L"", folder_);
    const HWND window = checker.Window();
    ASSERT_NE(window, nullptr);
    const std::wstring report = Report(window);
    EXPECT_NE(report.find(
                  L"\u2022 [1] N (\u0159\u00E1dek 2): na \u0159\u00E1dku je \u0159\u00EDdic\u00ED "
                  L"znak U+001B"),
              std::wstring::npos)
        << report;
    EXPECT_EQ(report.find(L'\x1B'), std::wstring::npos) << report;
    EXPECT_TRUE(checker.Close(window));
}

// Every finding of a file with very many is in the report, which the window shows
// while it stays open and answers.
TEST_F(CheckerWindowTest, AReportOfVeryManyFindingsHoldsThemAll) {
    std::string file = kGoodFile;
    for (int n = 0; n < 200'000; ++n) {
        file += "[s" + std::to_string(n) + "]\r\nN=v\r\n";
    }
    WriteFile(folder_ / L"periodicka-tabulka.INI", file);
    Process checker(Checker(), L"", folder_);
    const HWND window = checker.Window();
    ASSERT_NE(window, nullptr);
    const HWND again = FindChild(window, L"Button", L"&Zkontrolovat znovu");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(again) != FALSE; })) << "no report";
    const std::wstring report = Report(window);
    EXPECT_NE(report.find(L"Nalezeno 200000 probl\u00E9m\u016F."), std::wstring::npos);
    EXPECT_NE(report.find(L"\u2022 [s199999] (\u0159\u00E1dek " +
                          std::to_wstring(556 + 2 * 199'999) + L"): sekci nejmenuje"),
              std::wstring::npos);
    EXPECT_TRUE(checker.Close(window));
}

TEST_F(CheckerWindowTest, AMissingFileIsSaidSo) {
    Process checker(Checker(), L"", folder_);
    const HWND window = checker.Window();
    ASSERT_NE(window, nullptr);
    const std::wstring report = Report(window);
    EXPECT_NE(
        report.find(L"Soubor nelze zkontrolovat, nelze ho p\u0159e\u010D\u00EDst \u2013 soubor "
                    L"neexistuje."),
        std::wstring::npos)
        << report;
    EXPECT_TRUE(checker.Close(window));
}

// The codes of tests/core/round-codes.txt: ZZZYPE is a round of level 3 with 15
// questions, and 8B4FZWUV its result of 12 right.
TEST_F(CheckerWindowTest, SaysWhatAResultCodeNames) {
    WriteFile(folder_ / L"periodicka-tabulka.INI", kGoodFile);
    Process checker(Checker(), L"", folder_);
    const HWND window = checker.Window();
    ASSERT_NE(window, nullptr);
    Report(window);
    const HWND field = GetDlgItem(window, 200);
    const HWND check = GetDlgItem(window, 201);
    const HWND answer = GetDlgItem(window, 202);
    ASSERT_NE(field, nullptr);
    const struct {
        const wchar_t* typed;
        bool byEnter;
        const wchar_t* said;
    } kCases[] = {
        {L"8B4FZWUV", false, L"Kolo ZZZYPE: úroveň 3, 15 otázek, správně 12."},
        {L"8B4FZWUW", false, L"Kód výsledku nesouhlasí."},
        {L"8b4fzwuv", true, L"Kolo ZZZYPE: úroveň 3, 15 otázek, správně 12."},
        {L"E7HTEM2R", true, L"Kolo 222222: úroveň 1, 10 otázek, správně 0."},
    };
    for (const auto& c : kCases) {
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed));
        if (c.byEnter) {
            SetForegroundWindow(window);
            PostMessageW(field, WM_KEYDOWN, VK_RETURN, 1);
            PostMessageW(field, WM_KEYUP, VK_RETURN, 0xC0000001);
        } else {
            PostMessageW(check, BM_CLICK, 0, 0);
        }
        std::wstring said;
        EXPECT_TRUE(WaitFor([&] {
            said = WindowText(answer);
            return said == c.said;
        })) << said;
        SendMessageW(answer, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    }
    EXPECT_TRUE(checker.Close(window));
}

}  // namespace
}  // namespace peri::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CHECKER-WINDOW.exe\n", argv[0]);
        return 2;
    }
    peri::test::gChecker = std::filesystem::path(argv[1]);
    return RUN_ALL_TESTS();
}
