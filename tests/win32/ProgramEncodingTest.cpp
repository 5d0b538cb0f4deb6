// The program reads its data file in every encoding that today's Notepad saves:
// Windows-1250 ("ANSI" on a Czech Windows), UTF-8 without and with its mark, and
// UTF-16 ("Unicode") with its mark. Each file names every element "železo"; the
// program, started beside it as a separate process, asks for "železo".
//   peri_win32_program_encoding_tests PROGRAM.exe
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProcessWindow.h"

namespace peri::test {
namespace {

std::filesystem::path gProgram;

struct Encoding {
    const char* name;
    std::string bytes;  // the data file
};

void PrintTo(const Encoding& c, std::ostream* out) { *out << c.name; }

// The data file in UTF-8: every element named "železo".
std::string Utf8File() {
    std::string file;
    for (int n = 1; n <= 110; ++n) {
        file += "[" + std::to_string(n) +
                "]\r\nN=\xC5\xBE"
                "elezo\r\nZ=Fe\r\n";
    }
    return file;
}

std::string Utf16LittleEndian(const std::string& utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    std::string bytes = "\xFF\xFE";
    for (const wchar_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::string Windows1250(std::string utf8) {
    for (std::size_t at; (at = utf8.find("\xC5\xBE")) != std::string::npos;) {
        utf8.replace(at, 2, "\x9e");
    }
    return utf8;
}

class ProgramEncodingTest : public testing::TestWithParam<Encoding> {};

TEST_P(ProgramEncodingTest, AsksForTheElementByItsCzechName) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (L"peri-kodovani-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / L"periodicka-tabulka.exe";
    std::filesystem::copy_file(gProgram, program,
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / L"periodicka-tabulka.INI", std::ios::binary) << GetParam().bytes;
    {
        Process quiz(program, L"", folder);
        ASSERT_TRUE(quiz.Started());
        const HWND window = quiz.Window();
        ASSERT_NE(window, nullptr) << "the program's window did not show";
        HWND question = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            question = FindChild(window, L"", L"Ozna\u010Dte prvek ");
            return question != nullptr;
        })) << "no question line";
        EXPECT_EQ(WindowText(question), L"Ozna\u010Dte prvek \u017Eelezo");
        EXPECT_TRUE(quiz.Close(window));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    SavedByNotepad, ProgramEncodingTest,
    testing::Values(Encoding{"Windows1250", Windows1250(Utf8File())}, Encoding{"Utf8", Utf8File()},
                    Encoding{"Utf8WithBom", "\xEF\xBB\xBF" + Utf8File()},
                    Encoding{"Utf16LittleEndianWithBom", Utf16LittleEndian(Utf8File())}),
    [](const testing::TestParamInfo<Encoding>& info) { return info.param.name; });

}  // namespace
}  // namespace peri::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM.exe\n", argv[0]);
        return 2;
    }
    peri::test::gProgram = std::filesystem::path(argv[1]);
    return RUN_ALL_TESTS();
}
