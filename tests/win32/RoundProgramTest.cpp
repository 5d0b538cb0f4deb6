// The program started for a class round, as its Start-menu entry and a teacher's
// shortcut start it, in a process of its own: --kolo KÓD opens the round at once;
// --kolo alone opens the window "Kolo pro třídu", where the teacher makes a round and
// sees its code, and the pupil types one and starts it; a refused code comes back in
// that window with the Czech reason. The presses are posted to the controls.
//   peri_win32_round_program_tests PROGRAM.exe
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ProcessWindow.h"
#include "core/RoundCode.h"
#include "win32/RoundDialog.h"
#include "win32/Text.h"

namespace peri::test {
namespace {

using win32::RoundDialog;

std::filesystem::path gProgram;

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// A left click in the middle of a control, as the mouse gives it.
void Click(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(control, WM_LBUTTONUP, 0, middle);
}

// The caption of the program's main window, once it shows.
std::wstring RoundCaptionOf(const Process& quiz) {
    std::wstring caption;
    WaitFor([&] {
        const HWND window = quiz.Window();
        caption =
            window != nullptr && ClassOf(window) == L"PeriMainForm" ? WindowText(window) : L"";
        return !caption.empty();
    });
    return caption;
}

TEST(RoundProgramTest, ACodeOnTheCommandLineStartsTheRoundAtOnce) {
    Process quiz(gProgram, L"--kolo 7kq385", {});
    ASSERT_TRUE(quiz.Started());
    EXPECT_EQ(RoundCaptionOf(quiz), win32::Wide("Kolo 7KQ385 – otázka 1 z 20"));
    EXPECT_TRUE(quiz.Close(quiz.Window()));
}

TEST(RoundProgramTest, ARefusedCodeComesBackWithItsReason) {
    Process quiz(gProgram, L"--kolo 7KQ386", {});
    ASSERT_TRUE(quiz.Started());
    const HWND dialog = quiz.Window();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), win32::Wide("Kolo pro třídu"));
    EXPECT_EQ(WindowText(Item(dialog, RoundDialog::kCodeFieldId)), L"7KQ386");
    EXPECT_EQ(WindowText(Item(dialog, RoundDialog::kProblemId)),
              win32::Wide(ReadRoundCode("7KQ386").problem));
    // Corrected, the code starts its round.
    SendMessageW(Item(dialog, RoundDialog::kCodeFieldId), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"7KQ385"));
    Click(Item(dialog, RoundDialog::kStartButtonId));
    EXPECT_EQ(RoundCaptionOf(quiz), win32::Wide("Kolo 7KQ385 – otázka 1 z 20"));
    EXPECT_TRUE(quiz.Close(quiz.Window()));
}

TEST(RoundProgramTest, ClosingTheWindowWithoutARoundEndsTheProgram) {
    Process quiz(gProgram, L"--kolo", {});
    ASSERT_TRUE(quiz.Started());
    const HWND dialog = quiz.Window();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(Item(dialog, RoundDialog::kProblemId)), L"");
    EXPECT_TRUE(IsWindowVisible(Item(dialog, RoundDialog::kCodeFieldId)));
    EXPECT_FALSE(IsWindowVisible(Item(dialog, RoundDialog::kMakeButtonId)));
    EXPECT_TRUE(quiz.Close(dialog)) << "the program goes on without a window";
}

TEST(RoundProgramTest, TheTeacherMakesARoundOfTheChosenLevelAndCount) {
    Process quiz(gProgram, L"--kolo", {});
    ASSERT_TRUE(quiz.Started());
    const HWND dialog = quiz.Window();
    ASSERT_NE(dialog, nullptr);
    Click(Item(dialog, RoundDialog::kMakeChoiceId));
    // The window shows the teacher's controls, then hides the pupil's: both, awaited.
    ASSERT_TRUE(WaitFor([&] {
        return IsWindowVisible(Item(dialog, RoundDialog::kMakeButtonId)) &&
               !IsWindowVisible(Item(dialog, RoundDialog::kCodeFieldId));
    })) << "the teacher's controls do not replace the pupil's";
    // Level 4 and 30 questions.
    SendMessageW(Item(dialog, RoundDialog::kLevelListId), CB_SETCURSEL, 3, 0);
    SendMessageW(Item(dialog, RoundDialog::kCountListId), CB_SETCURSEL, 3, 0);
    Click(Item(dialog, RoundDialog::kMakeButtonId));
    std::string code;
    ASSERT_TRUE(WaitFor([&] {
        code = win32::Utf8(WindowText(Item(dialog, RoundDialog::kMadeCodeId)));
        return !code.empty();
    }));
    const RoundCodeReading reading = ReadRoundCode(code);
    ASSERT_TRUE(reading.round) << code << ": " << reading.problem;
    EXPECT_EQ(reading.round->Level(), 4);
    EXPECT_EQ(reading.round->QuestionCount(), 30);
    EXPECT_EQ(WindowText(Item(dialog, RoundDialog::kMadeLineId)),
              win32::Wide("Úroveň 4, 30 otázek"));
    EXPECT_TRUE(quiz.Close(dialog));
}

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
