// The main window of the Windows edition: the window described in
// window/MainWindow.h, made of Win32 controls, wired to the quiz. Each handler is a
// line or two into peri::Quiz; the quiz reaches the window through QuizWindow.
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/DayClock.h"
#include "core/Quiz.h"
#include "core/QuizWindow.h"
#include "window/MainWindow.h"

namespace peri::win32 {

// The window class of the main window, by which other programs find it.
inline constexpr wchar_t kMainWindowClass[] = L"PeriMainForm";

// The control identifier of a row of the window's description: 1000 plus its
// place in window::kControls, so that tests and tools find a control by its name.
int ControlId(std::string_view name);

// Private messages that every control of ours answers, for tests and tools that
// look at the window from outside: the colour its background shows and the colour
// of its text, as COLORREF.
inline constexpr UINT kGetBackgroundMessage = WM_APP + 1;
inline constexpr UINT kGetTextColourMessage = WM_APP + 2;

struct ControlData;

class TPeriMainForm final : public QuizWindow {
public:
    // Makes the window and its controls, hidden, and runs FormCreate. Every read of
    // the data file looks at `dataFilePath`.
    TPeriMainForm(HINSTANCE instance, std::string dataFilePath,
                  const DayClock& clock = systemClock_);
    ~TPeriMainForm();
    TPeriMainForm(const TPeriMainForm&) = delete;
    TPeriMainForm& operator=(const TPeriMainForm&) = delete;

    // Runs FormShow, centres the window on the screen and shows it.
    void Show();

    // The keys the window handles itself before a control sees them: access keys
    // (alone and with Alt), Tab and Shift+Tab, Enter on a button, the arrow keys on
    // a radio button. True when the message was handled.
    bool PreTranslateMessage(const MSG& message);

    HWND Handle() const { return PeriMainForm_; }
    const Quiz& QuizState() const { return quiz_; }

    // QuizWindow
    void SetAnswerPanelColor(Rgb color) override;
    void SetQuestionText(const std::string& text) override;
    void SetGradeText(const std::string& text) override;
    void SetLineTextColor(Rgb color) override;
    bool DetailedInformationChosen() const override;
    void ShowMessage(const std::string& title, const std::string& body) override;

    // For the window procedures of the form and its controls.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PictureMouseDown(int level, MouseButton Button, int X, int Y);

private:
    // Controls, in the order of the window's description.
    HWND BitBtn1 = nullptr;
    HWND TabSet1 = nullptr;
    HWND Notebook1 = nullptr;
    HWND Image1 = nullptr;
    HWND Image2 = nullptr;
    HWND Image3 = nullptr;
    HWND Image4 = nullptr;
    HWND Image5 = nullptr;
    HWND RadioGroup1 = nullptr;
    HWND RadioButton1 = nullptr;
    HWND RadioButton2 = nullptr;
    HWND Panel1 = nullptr;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Panel2 = nullptr;
    HWND Label3 = nullptr;
    HWND Label4 = nullptr;
    HWND Panel3 = nullptr;
    HWND Label5 = nullptr;
    HWND Label6 = nullptr;
    HWND Panel4 = nullptr;
    HWND Label7 = nullptr;
    HWND Label8 = nullptr;
    HWND Panel5 = nullptr;
    HWND Label9 = nullptr;
    HWND Label10 = nullptr;
    HWND Panel6 = nullptr;
    HWND Label11 = nullptr;
    HWND Label12 = nullptr;
    HWND BitBtn2 = nullptr;

    void NoveHledani();
    void KliknutiDoTabulky(int X, int Y, int Level, MouseButton Button);

    // Event handlers.
    void FormCreate();
    void TabClick();
    void Image5MouseDown(MouseButton Button, WPARAM Shift, int X, int Y);
    void Image4MouseDown(MouseButton Button, WPARAM Shift, int X, int Y);
    void Image3MouseDown(MouseButton Button, WPARAM Shift, int X, int Y);
    void Image2MouseDown(MouseButton Button, WPARAM Shift, int X, int Y);
    void Image1MouseDown(MouseButton Button, WPARAM Shift, int X, int Y);
    void TabSet1Change(int NewTab, bool& AllowChange);
    void FormShow();
    void BitBtn2Click();
    void BitBtn1Click();

    void BuildLayout();
    HWND MakeControl(const window::Control& control, int index, HWND parent);
    void SetTabs();
    void CheckRadio(HWND radio);
    void ClickButton(HWND button);
    void FitLabel(HWND label);
    void DrawGlyphButton(const DRAWITEMSTRUCT& item);
    HFONT FontFor(const window::Font& font);
    template <typename Handler>
    void RunHandler(Handler&& handler);

    static const SystemDayClock systemClock_;

    HINSTANCE instance_;
    Quiz quiz_;
    HWND PeriMainForm_ = nullptr;
    HWND pages_[window::kLevelCount] = {};
    HWND tooltips_ = nullptr;
    HWND focus_ = nullptr;  // the control that has the focus while the window is active
    std::map<std::string_view, HWND> controls_;
    std::map<HWND, const window::Control*> rows_;
    std::map<const window::Font*, HFONT> fonts_;
    std::map<HWND, std::unique_ptr<ControlData>> data_;
    HBITMAP pictures_[window::kLevelCount] = {};
    std::map<std::string_view, HIMAGELIST> glyphs_;
    HCURSOR dragCursor_ = nullptr;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    bool shown_ = false;
};

// Runs the event loop of the thread until the form's window is closed.
int RunMessageLoop(TPeriMainForm& form);

}  // namespace peri::win32
