// periodicka-tabulka-kontrola-okno.exe: the checker of the element data file for
// teachers who never open a command prompt. Started from the Start menu, it checks
// the data file beside itself; a file dropped on its icon arrives as an argument
// and is checked instead, as is a file dropped on its window. The report stays in
// a window until it is closed, and a file of spoilt encoding is one button away
// from a repaired copy. The checks are the console checker's own
// (tools/checker/DataFileChecks.h), run on a thread of their own: the window
// answers while a large file is checked, and shows a million findings as fast as
// ten (win32/ReportView.h). A row below the report checks the result codes of a
// class round (win32/ResultCodeRow.h).
#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "tools/checker/Console.h"
#include "tools/checker/DataFileChecks.h"
#include "tools/checker/Printable.h"
#include "tools/checker/RepairedCopy.h"
#include "win32/ReportView.h"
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

// The report of the files checked, as the view shows it: paragraphs of text, and
// the findings of each file, which become paragraphs only when they come into view.
class Report : public peri::win32::ReportSource {
public:
    void Text(const std::string& utf8) {
        if (blocks_.empty() || blocks_.back().findings) {
            blocks_.push_back({count_, {}, nullptr});
        }
        blocks_.back().texts.push_back(Wide(utf8));
        ++count_;
    }
    void Findings(std::vector<peri::checker::Finding> findings) {
        if (findings.empty()) {
            return;
        }
        const std::size_t size = findings.size();
        blocks_.push_back(
            {count_,
             {},
             std::make_shared<const std::vector<peri::checker::Finding>>(std::move(findings))});
        count_ += size;
    }

    std::size_t Count() const override { return count_; }
    std::wstring Paragraph(std::size_t index) const override {
        const auto block = std::prev(
            std::upper_bound(blocks_.begin(), blocks_.end(), index,
                             [](std::size_t at, const Block& b) { return at < b.first; }));
        const std::size_t within = index - block->first;
        if (!block->findings) {
            return block->texts[within];
        }
        return Wide(
            "• " +
            peri::checker::Printable(peri::checker::FormatFinding((*block->findings)[within])) +
            ".");
    }

private:
    struct Block {
        std::size_t first;                // the number of its first paragraph
        std::vector<std::wstring> texts;  // paragraphs of text, or
        std::shared_ptr<const std::vector<peri::checker::Finding>> findings;
    };
    std::vector<Block> blocks_;
    std::size_t count_ = 0;
};

// Adds the report of one file, in words for a teacher; true when a repaired copy can
// be written.
bool AddFileReport(Report& report, const std::string& path) {
    report.Text("Kontrola datového souboru:\n" + peri::checker::Printable(path));
    peri::checker::CheckResult result = peri::checker::CheckDataFile(path);
    if (!result.readable) {
        report.Text("Soubor nelze zkontrolovat, " +
                    peri::checker::Printable(result.findings.front().message) + ".");
        return false;
    }
    if (result.notDataFile) {
        report.Text(std::string(peri::checker::kNotADataFile) + ": " + *result.notDataFile + ".");
        return false;
    }
    if (result.findings.empty()) {
        report.Text(peri::checker::SummaryLine(0) +
                    " Program z něj přečte všechno tak, jak je napsané.");
        return false;
    }
    report.Text(peri::checker::SummaryLine(result.findings.size()) +
                (result.findings.size() == 1 ? " Je u něj" : " U každého je") +
                " číslo řádku v souboru; v Poznámkovém bloku na řádek skočíte klávesami Ctrl+G.");
    report.Findings(std::move(result.findings));
    report.Text(result.repairable ? "Opravenou kopii v UTF-8 uloží vedle souboru tlačítko „Uložit "
                                    "opravenou kopii“; soubor sám se nezmění."
                                  : "Soubor opravte v Poznámkovém bloku, uložte ho a stiskněte "
                                    "„Zkontrolovat znovu“.");
    return result.repairable;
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

// Adds what became of the repaired copy of one file.
void AddRepairReport(Report& report, const std::string& path) {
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
        report.Text("Opravenou kopii se nepodařilo uložit: " +
                    peri::checker::Printable(copy.problem) + ".");
        return;
    }
    const std::string name = peri::checker::Printable(FileName(path));
    report.Text("Opravená kopie je uložená " + peri::checker::Printable(where) + ":\n" +
                peri::checker::Printable(copy.path));
    report.Text("Kontrola kopie: " + peri::checker::SummaryLine(
                                         peri::checker::CheckDataFile(copy.path).findings.size()));
    report.Text(
        "Původní soubor zůstal beze změny. Je-li kopie v pořádku, přejmenujte původní soubor "
        "(třeba na zaloha-" +
        name + ") a kopii pak na " + name + ".");
}

// A check (or a repair) on a thread of its own, so that the window answers while a
// large file is read; its report comes back to the window in a message.
struct Work {
    HWND window = nullptr;
    unsigned generation = 0;
    std::vector<std::string> files;          // to check, or to repair
    std::shared_ptr<const Report> repairOf;  // for a repair: the report it continues
    std::shared_ptr<Report> report = std::make_shared<Report>();
    std::vector<std::string> repairable;  // of the files checked
};

constexpr UINT kWorkDone = WM_APP + 1;  // lParam: the Work, which the window then owns

DWORD WINAPI DoWork(void* parameter) {
    std::unique_ptr<Work> work(static_cast<Work*>(parameter));
    if (work->repairOf) {
        *work->report = *work->repairOf;
        for (const std::string& file : work->files) {
            AddRepairReport(*work->report, file);
        }
    } else {
        for (const std::string& file : work->files) {
            if (work->report->Count() > 0) {
                work->report->Text("────────────");
            }
            if (AddFileReport(*work->report, file)) {
                work->repairable.push_back(file);
            }
        }
    }
    const HWND window = work->window;
    if (PostMessageW(window, kWorkDone, 0, reinterpret_cast<LPARAM>(work.get()))) {
        work.release();
    }
    return 0;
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
            case WM_DROPFILES:
                Dropped(reinterpret_cast<HDROP>(wParam));
                return 0;
            case kWorkDone:
                Done(std::unique_ptr<Work>(reinterpret_cast<Work*>(lParam)));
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
        report_ = peri::win32::CreateReportView(window_, kReportId, instance);
        SendMessageW(report_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        checkAgain_ = make(L"BUTTON", "&Zkontrolovat znovu", BS_PUSHBUTTON, kCheckAgainId);
        repair_ = make(L"BUTTON", "&Uložit opravenou kopii", BS_PUSHBUTTON, kRepairId);
        close_ = make(L"BUTTON", "Za&vřít", BS_DEFPUSHBUTTON, kCloseId);
        resultCodes_.Make(window_, font_, dpi_);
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

    // Starts a work; until it is done the report says what is being done, and the
    // buttons that would start another wait.
    void Start(std::unique_ptr<Work> work, const std::string& doing) {
        work->window = window_;
        work->generation = ++generation_;
        if (!work->repairOf) {
            auto waiting = std::make_shared<Report>();
            waiting->Text(doing);
            peri::win32::ShowReport(report_, std::move(waiting));
        }
        EnableWindow(checkAgain_, FALSE);
        EnableWindow(repair_, FALSE);
        const HANDLE thread = CreateThread(nullptr, 0, &DoWork, work.get(), 0, nullptr);
        if (thread != nullptr) {
            work.release();  // the thread's now
            CloseHandle(thread);
        } else {
            DoWork(work.release());  // here, then
        }
    }

    void CheckAll() {
        auto work = std::make_unique<Work>();
        work->files = files_;
        std::string doing = "Kontroluji datový soubor:";
        for (const std::string& file : files_) {
            doing += "\n" + peri::checker::Printable(file);
        }
        Start(std::move(work), doing);
    }

    void Repair() {
        auto work = std::make_unique<Work>();
        work->files = repairable_;
        auto report = std::make_shared<Report>(*shown_);
        report->Text("Ukládám opravenou kopii…");
        peri::win32::ShowReport(report_, report, true);
        work->repairOf = shown_;
        repairable_.clear();
        Start(std::move(work), "");
    }

    void Done(std::unique_ptr<Work> work) {
        if (work->generation != generation_) {
            return;  // a check that a later one has replaced
        }
        shown_ = work->report;
        peri::win32::ShowReport(report_, shown_, work->repairOf != nullptr);
        if (!work->repairOf) {
            repairable_ = std::move(work->repairable);
        }
        EnableWindow(checkAgain_, TRUE);
        EnableWindow(repair_, repairable_.empty() ? FALSE : TRUE);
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

    std::vector<std::string> files_;
    std::vector<std::string> repairable_;
    std::shared_ptr<const Report> shown_ = std::make_shared<Report>();
    unsigned generation_ = 0;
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
