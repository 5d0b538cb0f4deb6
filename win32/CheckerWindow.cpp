// periodicka-tabulka-kontrola-okno.exe: the checker of the element data file for
// teachers who never open a command prompt. Started from the Start menu, it checks
// the data file beside itself; a file dropped on its icon arrives as an argument
// and is checked instead, as is a file dropped on its window. The report stays in
// a window until it is closed, and a file whose encoding the program misreads is
// one button away from a repaired copy. The checks are the console checker's own
// (tools/checker/DataFileChecks.h). A row below the report checks the result codes
// of a class round (win32/ResultCodeRow.h).
#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <shlobj.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "tools/checker/Console.h"
#include "tools/checker/DataFileChecks.h"
#include "tools/checker/RepairedCopy.h"
#include "win32/ResultCodeRow.h"

namespace {

using peri::checker::PathFromUtf8;

constexpr wchar_t kWindowClass[] = L"PeriodickaTabulkaKontrola";
constexpr char kTitle[] = "Kontrola datového souboru – Periodická tabulka";
constexpr int kReportId = 100;
constexpr int kCheckAgainId = 101;
constexpr int kRepairId = 102;
constexpr int kCloseId = IDCANCEL;  // Esc closes the window, as it does a dialog

std::wstring Wide(const std::string& utf8) { return PathFromUtf8(utf8).wstring(); }

std::string Utf8(const std::wstring& wide) {
    const std::u8string utf8 = std::filesystem::path(wide).u8string();
    return std::string(utf8.begin(), utf8.end());
}

// LF to CR LF, as a multi-line edit control breaks lines.
std::wstring ForEdit(const std::string& utf8) {
    std::wstring text;
    for (const wchar_t c : Wide(utf8)) {
        if (c == L'\n') {
            text += L'\r';
        }
        text += c;
    }
    return text;
}

std::string FileName(const std::string& path) {
    const std::u8string name = PathFromUtf8(path).filename().u8string();
    return std::string(name.begin(), name.end());
}

// The data file of the quiz program beside this checker, by the program's own rule.
std::string DefaultDataFile() {
    const std::u8string program =
        (PathFromUtf8(peri::ProgramPath()).parent_path() / PERI_PROGRAM_FILE).u8string();
    return peri::DataFilePathFor(std::string(program.begin(), program.end()));
}

// The report of one file, in words for a teacher; true in `repairable` when a
// repaired copy can be written.
std::string Report(const std::string& path, bool& repairable) {
    const peri::checker::CheckResult result = peri::checker::CheckDataFile(path);
    repairable = result.repairable;
    std::string text = "Kontrola datového souboru:\n" + path + "\n\n";
    if (!result.readable) {
        return text + "Soubor nelze zkontrolovat, " + result.findings.front().message + ".\n";
    }
    if (result.findings.empty()) {
        return text + peri::checker::SummaryLine(0) +
               " Program z něj přečte všechno tak, jak je napsané.\n";
    }
    text += peri::checker::SummaryLine(result.findings.size()) +
            (result.findings.size() == 1 ? " Je u něj" : " U každého je") +
            " číslo řádku v souboru; v Poznámkovém bloku na řádek skočíte klávesami Ctrl+G.\n\n";
    for (const peri::checker::Finding& finding : result.findings) {
        text += "• " + peri::checker::FormatFinding(finding) + ".\n\n";
    }
    if (result.repairable) {
        text +=
            "Opravenou kopii v UTF-8 uloží vedle souboru tlačítko „Uložit opravenou kopii“; "
            "soubor sám se nezmění.\n";
    } else {
        text += "Soubor opravte v Poznámkovém bloku, uložte ho a stiskněte „Zkontrolovat znovu“.\n";
    }
    return text;
}

// The user's Documents folder, where a copy goes when the file's own folder takes
// none (Program Files without an administrator's rights).
std::optional<std::filesystem::path> DocumentsFolder() {
    PWSTR folder = nullptr;
    std::optional<std::filesystem::path> documents;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder))) {
        documents = std::filesystem::path(folder);
    }
    CoTaskMemFree(folder);
    return documents;
}

std::string RepairReport(const std::string& path) {
    peri::checker::RepairedCopy copy = peri::checker::WriteRepairedCopy(path);
    std::string where = "vedle souboru";
    if (copy.folderRefused) {
        if (const auto documents = DocumentsFolder()) {
            const std::string besideProblem = copy.problem;
            copy = peri::checker::WriteRepairedCopy(path, *documents);
            where = "v Dokumentech, protože " + besideProblem;
        }
    }
    if (copy.path.empty()) {
        return "Opravenou kopii se nepodařilo uložit: " + copy.problem + ".\n";
    }
    const std::string name = FileName(path);
    return "Opravená kopie je uložená " + where + ":\n" + copy.path + "\nKontrola kopie: " +
           peri::checker::SummaryLine(peri::checker::CheckDataFile(copy.path).findings.size()) +
           "\nPůvodní soubor zůstal beze změny. Je-li kopie v pořádku, přejmenujte původní soubor "
           "(třeba na zaloha-" +
           name + ") a kopii pak na " + name + ".\n";
}

class CheckerWindow {
public:
    explicit CheckerWindow(std::vector<std::string> files) : files_(std::move(files)) {}

    bool Create(HINSTANCE instance, int show) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &CheckerWindow::Procedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, L"MAINICON");
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = kWindowClass;
        if (RegisterClassExW(&windowClass) == 0) {
            return false;
        }
        const HDC screen = GetDC(nullptr);
        dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        window_ = CreateWindowExW(WS_EX_ACCEPTFILES, kWindowClass, Wide(kTitle).c_str(),
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, Scale(760),
                                  Scale(540), nullptr, nullptr, instance, this);
        if (window_ == nullptr) {
            return false;
        }
        ShowWindow(window_, show);
        UpdateWindow(window_);
        return true;
    }

    HWND Window() const { return window_; }

private:
    int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<CheckerWindow*>(
                reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<CheckerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return self != nullptr ? self->Handle(message, wParam, lParam)
                               : DefWindowProcW(window, message, wParam, lParam);
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_CREATE:
                MakeControls();
                CheckAll();
                return 0;
            case WM_SIZE:
                Layout(LOWORD(lParam), HIWORD(lParam));
                return 0;
            case WM_GETMINMAXINFO:
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {Scale(560), Scale(300)};
                return 0;
            case WM_CTLCOLORSTATIC:
                // A read-only edit control paints as a static one; its report stays
                // on the white of a document.
                if (reinterpret_cast<HWND>(lParam) == report_) {
                    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
                    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
                }
                break;
            case WM_DROPFILES:
                Dropped(reinterpret_cast<HDROP>(wParam));
                return 0;
            case WM_COMMAND:
                switch (LOWORD(wParam)) {
                    case kCheckAgainId:
                        CheckAll();
                        return 0;
                    case kRepairId:
                        Repair();
                        return 0;
                    case kCloseId:
                        DestroyWindow(window_);
                        return 0;
                    default:
                        if (resultCodes_.Command(LOWORD(wParam))) {
                            return 0;
                        }
                        break;
                }
                break;
            case WM_DESTROY:
                if (font_ != nullptr) {
                    DeleteObject(font_);
                }
                PostQuitMessage(0);
                return 0;
            default:
                break;
        }
        return DefWindowProcW(window_, message, wParam, lParam);
    }

    void MakeControls() {
        // The system's message font, larger: the report is read, not glanced at.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        LOGFONTW face = metrics.lfMessageFont;
        face.lfHeight = -MulDiv(11, dpi_, 72);
        face.lfWeight = FW_NORMAL;
        font_ = CreateFontIndirectW(&face);

        const HINSTANCE instance =
            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
        const auto make = [&](const wchar_t* kind, const std::string& text, DWORD style, int id) {
            const HWND control = CreateWindowExW(
                0, kind, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0,
                window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
            return control;
        };
        report_ =
            make(L"EDIT", "", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                 kReportId);
        checkAgain_ = make(L"BUTTON", "&Zkontrolovat znovu", BS_PUSHBUTTON, kCheckAgainId);
        repair_ = make(L"BUTTON", "&Uložit opravenou kopii", BS_PUSHBUTTON, kRepairId);
        close_ = make(L"BUTTON", "Za&vřít", BS_DEFPUSHBUTTON, kCloseId);
        resultCodes_.Make(window_, font_, dpi_);
        SendMessageW(report_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(Scale(6), Scale(6)));
    }

    void Layout(int width, int height) {
        const int margin = Scale(12);
        const int buttonHeight = Scale(30);
        const int gap = Scale(8);
        const int buttonsTop = height - margin - buttonHeight;
        const int resultsTop = buttonsTop - gap - resultCodes_.Height();
        MoveWindow(report_, margin, margin, width - 2 * margin, resultsTop - gap - margin, TRUE);
        resultCodes_.Place(margin, resultsTop, width - 2 * margin);
        const int closeWidth = Scale(110);
        const int againWidth = Scale(170);
        const int repairWidth = Scale(200);
        MoveWindow(checkAgain_, margin, buttonsTop, againWidth, buttonHeight, TRUE);
        MoveWindow(repair_, margin + againWidth + gap, buttonsTop, repairWidth, buttonHeight, TRUE);
        MoveWindow(close_, width - margin - closeWidth, buttonsTop, closeWidth, buttonHeight, TRUE);
    }

    void CheckAll() {
        std::string text;
        repairable_.clear();
        for (const std::string& file : files_) {
            bool repairable = false;
            text += (text.empty() ? "" : "\n────────────\n\n") + Report(file, repairable);
            if (repairable) {
                repairable_.push_back(file);
            }
        }
        Show(text);
        EnableWindow(repair_, repairable_.empty() ? FALSE : TRUE);
        SetFocus(close_);
    }

    void Repair() {
        std::string text = reportText_ + "\n";
        for (const std::string& file : repairable_) {
            text += RepairReport(file);
        }
        repairable_.clear();
        EnableWindow(repair_, FALSE);
        Show(text);
        SendMessageW(report_, EM_SETSEL, GetWindowTextLengthW(report_),
                     GetWindowTextLengthW(report_));
        SendMessageW(report_, EM_SCROLLCARET, 0, 0);
        SetFocus(close_);
    }

    void Dropped(HDROP drop) {
        std::vector<std::string> files;
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
            files.push_back(Utf8(name));
        }
        DragFinish(drop);
        if (!files.empty()) {
            files_ = std::move(files);
            CheckAll();
        }
    }

    void Show(const std::string& text) {
        reportText_ = text;
        SetWindowTextW(report_, ForEdit(text).c_str());
    }

    std::vector<std::string> files_;
    std::vector<std::string> repairable_;
    std::string reportText_;
    HWND window_ = nullptr;
    HWND report_ = nullptr;
    HWND checkAgain_ = nullptr;
    HWND repair_ = nullptr;
    HWND close_ = nullptr;
    HFONT font_ = nullptr;
    int dpi_ = 96;
    peri::win32::ResultCodeRow resultCodes_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    SetProcessDPIAware();
    std::vector<std::string> files;
    int count = 0;
    if (wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) {
            files.push_back(Utf8(arguments[i]));
        }
        LocalFree(arguments);
    }
    if (files.empty()) {
        files.push_back(DefaultDataFile());
    }
    CheckerWindow checker(std::move(files));
    if (!checker.Create(instance, show)) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(checker.Window(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
