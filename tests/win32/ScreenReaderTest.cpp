// The program in the keyboard mode as a screen reader hears it: from a process of
// its own, as NVDA and Narrator are, through Active Accessibility alone. A WinEvent
// hook hears the focus move and the live region change, and each time asks the
// object that raised it for its name (AccessibleObjectFromEvent), as readers do;
// the focused cell is also looked up from the window (AccessibleObjectFromWindow).
//   peri_win32_screen_reader_tests PROGRAM.exe
#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessWindow.h"

namespace peri::test {
namespace {

std::filesystem::path gProgram;

constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

// What the hook heard, with the name that the raising object gave at once.
struct Heard {
    DWORD event = 0;
    DWORD process = 0;
    HWND window = nullptr;
    LONG child = 0;
    std::wstring name;
};
std::vector<Heard> gHeard;

std::wstring NameOf(IAccessible* object, const VARIANT& child) {
    BSTR name = nullptr;
    std::wstring read;
    if (SUCCEEDED(object->get_accName(child, &name)) && name != nullptr) {
        read.assign(name, SysStringLen(name));
    }
    SysFreeString(name);
    return read;
}

void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                     DWORD) {
    if (window == nullptr || object != OBJID_CLIENT) {
        return;
    }
    Heard heard{event, 0, window, child, {}};
    GetWindowThreadProcessId(window, &heard.process);
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                            static_cast<DWORD>(child), &accessible, &which))) {
        heard.name = NameOf(accessible, which);
        accessible->Release();
    }
    VariantClear(&which);
    gHeard.push_back(heard);
}

class ScreenReaderTest : public testing::Test {
protected:
    // How the program is started.
    virtual std::wstring Options() const { return L"--keyboard"; }

    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        gHeard.clear();
        for (const DWORD event : {static_cast<DWORD>(EVENT_OBJECT_FOCUS), kLiveRegionChanged}) {
            hooks_.push_back(
                SetWinEventHook(event, event, nullptr, Listen, 0, 0, WINEVENT_OUTOFCONTEXT));
            ASSERT_NE(hooks_.back(), nullptr);
        }
        quiz_ = std::make_unique<Process>(gProgram, Options(), gProgram.parent_path());
        ASSERT_TRUE(quiz_->Started());
        window_ = quiz_->Window();
        ASSERT_NE(window_, nullptr) << "the program's window did not show";
        GetWindowThreadProcessId(window_, &process_);
        SetForegroundWindow(window_);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window_; }));
    }

    void TearDown() override {
        if (quiz_ && window_ != nullptr) {
            EXPECT_TRUE(quiz_->Close(window_));
        }
        quiz_.reset();
        for (HWINEVENTHOOK hook : hooks_) {
            UnhookWinEvent(hook);
        }
        CoUninitialize();
    }

    void Press(std::initializer_list<WORD> keys) {
        std::vector<INPUT> inputs(2 * keys.size());
        std::size_t i = 0;
        for (const WORD key : keys) {
            INPUT& down = inputs[i];
            INPUT& up = inputs[inputs.size() - 1 - i];
            down.type = up.type = INPUT_KEYBOARD;
            down.ki.wVk = up.ki.wVk = key;
            up.ki.dwFlags = KEYEVENTF_KEYUP;
            ++i;
        }
        ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)),
                  inputs.size());
    }

    // Waits until the program raises `event` and its object's name is `name`;
    // forgets what was heard until then.
    bool Hears(DWORD event, const std::wstring& name) {
        const bool heard = WaitFor([&] {
            for (const Heard& h : gHeard) {
                if (h.process == process_ && h.event == event && h.name == name) {
                    return true;
                }
            }
            return false;
        });
        if (!heard) {
            for (const Heard& h : gHeard) {
                if (h.process == process_) {
                    ADD_FAILURE() << "heard event " << std::hex << h.event << ": "
                                  << testing::PrintToString(h.name);
                }
            }
        }
        gHeard.clear();
        return heard;
    }

    // The first announcement heard that starts with `start`, once it comes; forgets
    // what was heard.
    std::wstring Announcement(const std::wstring& start = L"") {
        std::wstring said;
        const bool heard = WaitFor([&] {
            for (const Heard& h : gHeard) {
                if (h.process == process_ && h.event == kLiveRegionChanged &&
                    h.name.starts_with(start)) {
                    said = h.name;
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(heard) << "no announcement starts with " << testing::PrintToString(start);
        gHeard.clear();
        return said;
    }

    // The focused cell, as a reader finds it from the window that has the focus.
    std::wstring FocusedCell(LONG* element) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info)) {
            return L"";
        }
        IAccessible* picture = nullptr;
        if (FAILED(AccessibleObjectFromWindow(info.hwndFocus, static_cast<DWORD>(OBJID_CLIENT),
                                              __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&picture)))) {
            return L"";
        }
        VARIANT focus;
        VariantInit(&focus);
        std::wstring name;
        if (picture->get_accFocus(&focus) == S_OK && focus.vt == VT_I4) {
            *element = focus.lVal;
            VARIANT role;
            VariantInit(&role);
            EXPECT_EQ(picture->get_accRole(focus, &role), S_OK);
            EXPECT_EQ(role.lVal, ROLE_SYSTEM_CELL);
            VARIANT state;
            VariantInit(&state);
            EXPECT_EQ(picture->get_accState(focus, &state), S_OK);
            EXPECT_TRUE(state.lVal & STATE_SYSTEM_FOCUSED);
            // The cell lies on the picture, where a reader's magnifier shows it.
            LONG left = 0, top = 0, width = 0, height = 0;
            EXPECT_EQ(picture->accLocation(&left, &top, &width, &height, focus), S_OK);
            RECT shown{};
            GetWindowRect(info.hwndFocus, &shown);
            const POINT middle{left + width / 2, top + height / 2};
            EXPECT_TRUE(PtInRect(&shown, middle));
            EXPECT_GT(width, 20);
            name = NameOf(picture, focus);
        }
        picture->Release();
        return name;
    }

    std::wstring Line(const wchar_t* prefix) {
        const HWND line = FindChild(window_, L"", prefix);
        return line != nullptr ? WindowText(line) : L"";
    }

    std::vector<HWINEVENTHOOK> hooks_;
    std::unique_ptr<Process> quiz_;
    HWND window_ = nullptr;
    DWORD process_ = 0;
};

// Level 1 says a cell's symbol, number and place; an answer says the verdict, the
// grade and the question, as the window's lines show them.
TEST_F(ScreenReaderTest, HearsTheCellsOfLevelOneAndTheAnswer) {
    EXPECT_EQ(WindowText(window_),
              L"Ovl\u00E1d\u00E1n\u00ED kl\u00E1vesnic\u00ED \u2013 Periodick\u00E1 tabulka "
              L"prvk\u016F \u00A9 2026 t\u00FDm Periodick\u00E9 tabulky");
    const std::wstring question = Line(L"Ozna\u010Dte prvek ");
    ASSERT_FALSE(question.empty()) << "no question line";
    const std::wstring first = Announcement(L"Typ dne: ");
    EXPECT_TRUE(first.ends_with(L" " + question)) << testing::PrintToString(first);

    Press({VK_DOWN});
    Press({VK_DOWN});
    Press({VK_DOWN});
    for (int i = 0; i < 7; ++i) {
        Press({VK_RIGHT});
    }
    EXPECT_TRUE(Hears(EVENT_OBJECT_FOCUS, L"Fe, \u010D\u00EDslo 26, 4. perioda, 8. skupina"));
    LONG element = 0;
    EXPECT_EQ(FocusedCell(&element), L"Fe, \u010D\u00EDslo 26, 4. perioda, 8. skupina");
    EXPECT_EQ(element, 26);

    Press({VK_RETURN});
    const std::wstring said = Announcement();
    // The grade as it is said: without the colon that the line shows.
    const std::wstring grade = L"Hodnocen\u00ED " + Line(L"Hodnocen\u00ED: ").substr(11);
    const std::wstring asked = Line(L"Ozna\u010Dte prvek ");
    EXPECT_TRUE(said == L"Spr\u00E1vn\u011B. " + grade + L". " + asked ||
                said == L"\u0160patn\u011B. " + grade + L". " + asked)
        << testing::PrintToString(said);
}

// Level 5 shows no symbol and no number: the reader hears the place alone.
TEST_F(ScreenReaderTest, HearsThePlaceAloneAtLevelFive) {
    Press({VK_DOWN});
    Press({VK_DOWN});
    Press({VK_DOWN});
    Press({VK_END});
    EXPECT_TRUE(Hears(EVENT_OBJECT_FOCUS, L"Kr, \u010D\u00EDslo 36, 4. perioda, 18. skupina"));
    for (int i = 0; i < 4; ++i) {
        Press({VK_CONTROL, VK_TAB});
    }
    // Each level change is said; the last one names level 5 and the question.
    const std::wstring said = Announcement(L"\u00DArove\u0148 5: Superman. ");
    EXPECT_NE(said.find(L"Ozna\u010Dte prvek "), std::wstring::npos)
        << testing::PrintToString(said);
    Press({VK_LEFT});
    EXPECT_TRUE(Hears(EVENT_OBJECT_FOCUS, L"4. perioda, 17. skupina"));
    LONG element = 0;
    EXPECT_EQ(FocusedCell(&element), L"4. perioda, 17. skupina");
    EXPECT_EQ(element, 35);
}

// The practice mode with the keyboard mode, as its Start-menu entry's options and
// --keyboard start it.
class PracticeScreenReaderTest : public ScreenReaderTest {
protected:
    std::wstring Options() const override { return L"--keyboard --procvicovani"; }
};

// A miss is said with what was pressed and where the element asked for was, which
// the question line shows too; then the window's own timer asks the next question.
TEST_F(PracticeScreenReaderTest, HearsTheMissWhereItWasAndTheNextQuestion) {
    EXPECT_EQ(WindowText(window_),
              L"Procvi\u010Dov\u00E1n\u00ED \u2013 Ovl\u00E1d\u00E1n\u00ED kl\u00E1vesnic\u00ED "
              L"\u2013 Periodick\u00E1 tabulka prvk\u016F \u00A9 2026 t\u00FDm Periodick\u00E9 "
              L"tabulky");
    Announcement(L"Typ dne: ");
    // Down to francium, then along period 7 to darmstadtium, which is never asked.
    for (int i = 0; i < 6; ++i) {
        Press({VK_DOWN});
    }
    for (int i = 0; i < 9; ++i) {
        Press({VK_RIGHT});
    }
    EXPECT_TRUE(Hears(EVENT_OBJECT_FOCUS, L"\u010D\u00EDslo 110, 7. perioda, 10. skupina"));
    Press({VK_RETURN});
    const std::wstring start = L"\u0160patn\u011B. Ozna\u010Dili jste darmstadtium. ";
    const std::wstring end = L". Hodnocen\u00ED nedostate\u010Dn\u011B";
    const std::wstring said = Announcement(start);
    ASSERT_TRUE(said.ends_with(end)) << testing::PrintToString(said);
    const std::wstring whereItWas =
        said.substr(start.size(), said.size() - start.size() - end.size() + 1);
    EXPECT_NE(whereItWas.find(L" je "), std::wstring::npos) << testing::PrintToString(said);
    // The question line says it, or as much of it as fits, and the grade line the rest.
    const HWND line = FindChild(window_, L"", whereItWas.substr(0, whereItWas.find(L" je ") + 4));
    ASSERT_NE(line, nullptr) << "the question line does not say "
                             << testing::PrintToString(whereItWas);
    EXPECT_TRUE(whereItWas.starts_with(WindowText(line)))
        << testing::PrintToString(WindowText(line));
    Announcement(L"Ozna\u010Dte prvek ");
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
