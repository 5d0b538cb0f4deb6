// The Win32 window on a scaled screen, as on a school laptop at 125 % or 150 %: the
// test runs in a wine prefix whose LogPixels gives that DPI, and is told the DPI.
//   peri_win32_scaled_tests PROGRAM.exe DPI
// The window is laid out at DPI / 96 (edges at MulDiv(x, DPI, 96)), device pixel D
// of a picture shows its pixel floor(D * 96 / DPI) (a screenshot shows it so), a
// press on device pixel D names that same picture pixel, so that the outermost
// device pixels of a cell answer for that cell, and a change of scale while the
// program runs lays it out again. The program itself carries the manifest that
// says it scales itself, and opens at the scale, or with --projector at the
// projector's scale whatever the DPI. In the keyboard mode, the cursor's frame is
// scaled as the picture is, and the picture beneath stays as drawn; so are the
// practice mode's marks and the frame of the cell asked for.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TableGrid.h"
#include "win32/Pixels.h"
#include "win32/ProcessWindow.h"
#include "win32/ProjectorWindow.h"
#include "win32/Win32Driver.h"
#include "window/KeyboardMode.h"
#include "window/Placement.h"

namespace peri::win32 {
namespace {

std::wstring gProgram;
int gDpi = 96;

constexpr int kScaleChangeDpi = 192;  // 200 %: whole pixels repeated

int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

// The picture pixel that device pixel `device` shows at `dpi`.
int PicturePixel(int device, int dpi) { return device * 96 / dpi; }

// The first device pixel that shows picture pixel `pixel` at `dpi`.
int FirstDevicePixel(int pixel, int dpi) { return (pixel * dpi + 95) / 96; }

// A data file in which element k is "Zk - Nk", in the folder for temporary files.
std::string NumberedDataFile() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::filesystem::path path = std::filesystem::path(folder) / L"peri-scaled.INI";
    std::string bytes;
    for (int k = 1; k <= kElementCount; ++k) {
        bytes += "[" + std::to_string(k) + "]\r\nZ=Z" + std::to_string(k) + "\r\nN=N" +
                 std::to_string(k) + "\r\n";
    }
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (out != nullptr) {
        fwrite(bytes.data(), 1, bytes.size(), out);
        fclose(out);
    }
    return Utf8(path.wstring());
}

std::string TitleOf(int element) {
    return "Z" + std::to_string(element) + " - N" + std::to_string(element);
}

// A rectangle of a window in the client coordinates of another.
RECT RectIn(HWND window, HWND of) {
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, of, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The picture of a level as the generator drew it into its file at build time.
Pixels LevelPicture(int level) {
    const std::wstring file =
        std::filesystem::path(PERI_PICTURE_DIR "/level" + std::to_string(level) + ".bmp").wstring();
    auto* bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    EXPECT_NE(bitmap, nullptr) << "no picture in " << PERI_PICTURE_DIR;
    BITMAP shape{};
    GetObjectW(bitmap, sizeof shape, &shape);
    HDC screen = GetDC(nullptr);
    Pixels pixels = PixelsOf(screen, bitmap, shape.bmWidth, shape.bmHeight);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return pixels;
}

// What the window draws over a picture: frames round cells (each with its four
// border lines) and a mark at its place.
struct PlacedMark {
    window::Rect place;
    window::Mark mark;
};
struct Overlays {
    std::vector<window::Rect> frames;
    std::optional<PlacedMark> mark;
};

// The fewest pixels of ink or of outline that a mark has: over a white cell the
// outline shows the picture's colour, over black letters the ink.
const int kFewestMarkPixels = [] {
    int fewest = window::kMarkWidth * window::kMarkHeight;
    for (const window::Mark mark : {window::Mark::Tick, window::Mark::Cross}) {
        for (const char kind : {'X', 'o'}) {
            int count = 0;
            for (const std::string_view row : window::MaskOf(mark)) {
                count += static_cast<int>(std::count(row.begin(), row.end(), kind));
            }
            fewest = std::min(fewest, count);
        }
    }
    return fewest;
}();

// The cell of an element with its four border lines, which a frame surrounds.
window::Rect FramedCell(int element) {
    const GridCell cell = CellOfElement(element);
    return {kGridLeft + kCellWidth * cell.column, kGridTop + kCellHeight * cell.row, kCellWidth + 1,
            kCellHeight + 1};
}

class ScaledWindowTest : public testing::Test {
protected:
    void SetUp() override {
        driver_.Start(NumberedDataFile());
        ASSERT_NE(driver_.Form(), nullptr);
    }

    HWND Form() const { return driver_.Form(); }
    HWND Control(std::string_view name) const { return driver_.Control(name); }

    // The DPI of the window's monitor, as Windows 10 tells it.
    int MonitorDpi() const {
        using DpiForWindow = UINT(WINAPI*)(HWND);
        const auto dpiForWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
        return dpiForWindow != nullptr ? static_cast<int>(dpiForWindow(Form())) : 0;
    }

    // Tells the window, as Windows does, that its monitor's scale is now `dpi`; the
    // suggested rectangle is at the work area's corner.
    void ChangeScale(int dpi) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(Form(), MONITOR_DEFAULTTONEAREST), &monitor);
        RECT suggested{};
        GetWindowRect(Form(), &suggested);
        OffsetRect(&suggested, monitor.rcWork.left - suggested.left,
                   monitor.rcWork.top - suggested.top);
        driver_.OnWindowThread([&] {
            SendMessageW(Form(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
        });
    }

    void ExpectLaidOutAt(int dpi) {
        RECT client{};
        GetClientRect(Form(), &client);
        EXPECT_EQ(client.right, Scaled(window::kForm.clientWidth, dpi));
        EXPECT_EQ(client.bottom, Scaled(window::kForm.clientHeight, dpi));
        for (const window::Control& control : window::kControls) {
            SCOPED_TRACE(std::string(control.name));
            const RECT r = RectIn(Control(control.name), Form());
            const window::Rect want = window::WindowRect(control);
            EXPECT_EQ(r.left, Scaled(want.left, dpi));
            EXPECT_EQ(r.top, Scaled(want.top, dpi));
            if (!control.rect.FitsText()) {
                EXPECT_EQ(r.right, Scaled(want.left + want.width, dpi));
                EXPECT_EQ(r.bottom, Scaled(want.top + want.height, dpi));
            }
            const window::Font& font = window::EffectiveFont(control);
            LOGFONTW shown{};
            GetObjectW(
                reinterpret_cast<HFONT>(SendMessageW(Control(control.name), WM_GETFONT, 0, 0)),
                sizeof shown, &shown);
            EXPECT_EQ(shown.lfHeight, -Scaled(font.pixelHeight, dpi));
        }
    }

    // The picture of level 1 as the screen shows it, beside the picture drawn: device
    // pixel (X, Y) shows picture pixel (floor(X / scale), floor(Y / scale)). The title
    // panel lies over the picture and is left out, as is what lies off the screen.
    void ExpectCrispPicture(int dpi) { ExpectPictureShown(1, dpi, {}); }

    // The picture of `level` as the screen shows it: the device pixels whose picture
    // pixel lies on one of the rings round a framed cell show that ring's colour (the
    // later ring and frame over the earlier), those on the mark's ink or outline
    // show that, over everything, and all others the picture.
    void ExpectPictureShown(int level, int dpi, const Overlays& over) {
        driver_.OnWindowThread([&] {
            RedrawWindow(Form(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        });
        const Pixels drawn = LevelPicture(level);
        ASSERT_EQ(drawn.width, window::kPictureWidth);
        ASSERT_EQ(drawn.height, window::kPictureHeight);
        HWND picture = Control("Image" + std::to_string(level));
        RECT area{};
        GetWindowRect(picture, &area);
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        RECT seen{};
        IntersectRect(&seen, &area, &screen);
        RECT panel{};
        GetWindowRect(Control("Panel2"), &panel);
        ASSERT_FALSE(IsRectEmpty(&seen));
        const auto shouldShow = [&](int x, int y) -> std::uint32_t {
            std::uint32_t colour = drawn.At(x, y);
            for (const window::Rect& frame : over.frames) {
                for (const window::CursorRing& ring : window::kCursorRings) {
                    const int left = frame.left - ring.outset;
                    const int top = frame.top - ring.outset;
                    const int right = frame.left + frame.width + ring.outset;
                    const int bottom = frame.top + frame.height + ring.outset;
                    const bool outside = x < left || x >= right || y < top || y >= bottom;
                    const bool inside = x >= left + ring.width && x < right - ring.width &&
                                        y >= top + ring.width && y < bottom - ring.width;
                    if (!outside && !inside) {
                        colour = Packed(ring.colour);
                    }
                }
            }
            if (over.mark) {
                const window::Rect& place = over.mark->place;
                if (const auto ink =
                        window::MarkPixel(over.mark->mark, x - place.left, y - place.top)) {
                    colour = Packed(*ink);
                }
            }
            return colour;
        };
        std::string first;
        int wrong = 0;
        int changed = 0;
        const auto compare = [&] {
            const Pixels shot = Screenshot(seen);
            wrong = 0;
            changed = 0;
            first.clear();
            for (int y = 0; y < shot.height; ++y) {
                for (int x = 0; x < shot.width; ++x) {
                    const POINT at{seen.left + x, seen.top + y};
                    if (PtInRect(&panel, at)) {
                        continue;
                    }
                    const int deviceX = at.x - area.left;
                    const int deviceY = at.y - area.top;
                    const int pictureX = PicturePixel(deviceX, dpi);
                    const int pictureY = PicturePixel(deviceY, dpi);
                    const std::uint32_t want = shouldShow(pictureX, pictureY);
                    changed += want != drawn.At(pictureX, pictureY);
                    if (shot.At(x, y) != want && wrong++ == 0) {
                        char text[160];
                        std::snprintf(text, sizeof text,
                                      "device pixel (%d, %d) shows %06X, not %06X of picture "
                                      "pixel (%d, %d)",
                                      deviceX, deviceY, shot.At(x, y), want, pictureX, pictureY);
                        first = text;
                    }
                }
            }
            return wrong == 0;
        };
        // The screen shows what the window drew once wine has passed it on.
        EXPECT_TRUE(WaitFor(compare)) << wrong << " device pixels differ; the first: " << first;
        // Frames and marks stand out from the picture: a frame along its length, a
        // mark in its ink or its outline at least.
        int standOut = 0;
        for (const window::Rect& frame : over.frames) {
            standOut += 2 * (frame.width + frame.height) * dpi / 96;
        }
        if (over.mark) {
            standOut += kFewestMarkPixels * dpi / 96;
        }
        if (standOut > 0) {
            EXPECT_GT(changed, standOut);
        }
    }

    // Right presses (the information on the element) on the outermost device pixels of
    // a cell name that cell; the device pixels just beyond them name what lies there.
    void ExpectPressesExact(int element, int dpi) {
        SCOPED_TRACE("element " + std::to_string(element));
        const GridCell cell = CellOfElement(element);
        const int left = kGridLeft + kCellWidth * cell.column;
        const int top = kGridTop + kCellHeight * cell.row;
        const int firstX = FirstDevicePixel(left, dpi);
        const int lastX = FirstDevicePixel(left + kCellWidth, dpi) - 1;
        const int firstY = FirstDevicePixel(top, dpi);
        const int lastY = FirstDevicePixel(top + kCellHeight, dpi) - 1;
        const RECT picture = RectIn(Control("Image1"), Form());
        const auto press = [&](int x, int y, bool inside) {
            SCOPED_TRACE("device pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            const int named = ElementAt(PicturePixel(x, dpi), PicturePixel(y, dpi));
            EXPECT_EQ(named == element, inside);
            EXPECT_EQ(
                driver_.PressAt({picture.left + x, picture.top + y}, window::PointerButton::Right),
                Control("Image1"));
            const std::vector<test::Box> boxes = driver_.TakeBoxes();
            if (named == 0) {
                EXPECT_TRUE(boxes.empty());
            } else {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].title, TitleOf(named));
            }
        };
        for (const int x : {firstX, lastX}) {
            for (const int y : {firstY, lastY}) {
                press(x, y, true);
            }
        }
        press(firstX - 1, firstY, false);
        press(firstX, firstY - 1, false);
        press(lastX + 1, lastY, false);
        press(lastX, lastY + 1, false);
    }

    void ExpectAllPressesExact(int dpi) {
        // The corners of the table, a cell amid others, the last one, and the two rows
        // below.
        for (const int element : {1, 2, 26, 87, 110, 58, 103}) {
            ExpectPressesExact(element, dpi);
        }
    }

    Win32Driver driver_;
};

TEST_F(ScaledWindowTest, OpensAtTheScaleOfItsMonitor) {
    ASSERT_EQ(MonitorDpi(), gDpi) << "wine was not started with the DPI asked for";
    ExpectLaidOutAt(gDpi);
}

// Centred by its outer size on the whole screen of its monitor, not on the work
// area that the task bar leaves.
TEST_F(ScaledWindowTest, StandsCentredOnTheScreenOfItsMonitor) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Form(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcMonitor;
    RECT outer{};
    GetWindowRect(Form(), &outer);
    const window::Point centred = window::CentredPosition(
        {screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top},
        outer.right - outer.left, outer.bottom - outer.top);
    EXPECT_EQ(outer.left, centred.x);
    EXPECT_EQ(outer.top, centred.y);
}

TEST_F(ScaledWindowTest, ShowsThePictureCrisp) { ExpectCrispPicture(gDpi); }

TEST_F(ScaledWindowTest, PressesOnTheOutermostDevicePixelsOfACellNameThatCell) {
    ExpectAllPressesExact(gDpi);
}

// Moved to a monitor of another scale (here 200 %, whole pixels repeated), the window
// is laid out again, crisp and exact there, and again when it comes back.
TEST_F(ScaledWindowTest, IsLaidOutAgainWhenTheScaleChanges) {
    ChangeScale(kScaleChangeDpi);
    ExpectLaidOutAt(kScaleChangeDpi);
    ExpectCrispPicture(kScaleChangeDpi);
    ExpectPressesExact(26, kScaleChangeDpi);
    ExpectPressesExact(103, kScaleChangeDpi);
    ChangeScale(gDpi);
    ExpectLaidOutAt(gDpi);
    ExpectCrispPicture(gDpi);
    ExpectPressesExact(26, gDpi);
}

// ---------------------------------------------------------------------------
// The keyboard mode's cursor

class ScaledKeyboardModeTest : public ScaledWindowTest {
protected:
    void SetUp() override {
        driver_.SetKeyboardMode();
        ScaledWindowTest::SetUp();
    }

    // Keys as the scenario tables write them, one after another.
    void Press(const std::string& keys) {
        std::size_t from = 0;
        while (from < keys.size()) {
            const std::size_t end = std::min(keys.find(' ', from), keys.size());
            driver_.Key(test::ParseKeys(keys.substr(from, end - from)));
            from = end + 1;
        }
    }
};

struct FrameCase {
    const char* keys;  // pressed after those of the cases before
    int level;
    int element;  // where the cursor then stands
};
// Where the cursor starts, at the table's right edge, in the lanthanides, and on
// level 5, whose cells are blank.
constexpr FrameCase kFrameCases[] = {
    {"", 1, 1},
    {"Right Down Down Down Down Down", 1, 86},
    {"Home Down End Down", 1, 65},
    {"Ctrl+Tab Ctrl+Tab Ctrl+Tab Ctrl+Tab", 5, 65},
};

TEST_F(ScaledKeyboardModeTest, DrawsTheFrameScaledOverThePictureUnchanged) {
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(std::string("after \"") + c.keys + "\"");
        Press(c.keys);
        ASSERT_EQ(driver_.Level(), c.level);
        ASSERT_EQ(driver_.CursorElement(), c.element);
        ExpectPictureShown(c.level, gDpi, {{FramedCell(c.element)}, std::nullopt});
    }
}

TEST_F(ScaledKeyboardModeTest, DrawsTheFrameAtTheNewScaleWhenTheScaleChanges) {
    ChangeScale(kScaleChangeDpi);
    ExpectPictureShown(1, kScaleChangeDpi, {{FramedCell(1)}, std::nullopt});
    Press("Down Right");
    ExpectPictureShown(1, kScaleChangeDpi, {{FramedCell(4)}, std::nullopt});
    ChangeScale(gDpi);
    ExpectPictureShown(1, gDpi, {{FramedCell(4)}, std::nullopt});
}

// ---------------------------------------------------------------------------
// The practice mode's marks and the frame of the cell asked for

class ScaledPracticeModeTest : public ScaledWindowTest {
protected:
    void SetUp() override {
        driver_.SetPracticeMode();
        // Potassium first, then calcium (the draw's order).
        driver_.SetChance(18);
        ScaledWindowTest::SetUp();
    }

    // The element asked for: element k is "Nk" in the numbered data file.
    int Asked() {
        const std::string question = driver_.Text(window::kQuestionLine);
        const std::size_t name = question.rfind('N');
        return name != std::string::npos ? std::atoi(question.c_str() + name + 1) : 0;
    }

    // A left press on the middle of an element's cell on the picture shown.
    void PressCell(int element, int dpi) {
        const GridCell cell = CellOfElement(element);
        const RECT picture = RectIn(Control("Image" + std::to_string(driver_.Level())), Form());
        const int x = kGridLeft + kCellWidth * cell.column + kCellWidth / 2;
        const int y = kGridTop + kCellHeight * cell.row + kCellHeight / 2;
        driver_.PressAt(
            {picture.left + FirstDevicePixel(x, dpi), picture.top + FirstDevicePixel(y, dpi)},
            window::PointerButton::Left);
    }

    // Misses sodium while potassium is asked.
    void MissPotassium(int dpi) {
        ASSERT_EQ(Asked(), 19);
        PressCell(11, dpi);
        ASSERT_EQ(driver_.TargetElement(), 19);
    }
};

struct MarkCase {
    int level;
    int pressed;  // 0 for the element asked; after the cases before
    window::Mark mark;
};
// A miss and a right answer on the colours of level 1 and on the white cells of
// level 5, by the table's left edge, amid it and in its rows below.
constexpr MarkCase kMarkCases[] = {
    {1, 11, window::Mark::Cross}, {1, 0, window::Mark::Tick},   {5, 58, window::Mark::Cross},
    {5, 0, window::Mark::Tick},   {5, 35, window::Mark::Cross},
};

TEST_F(ScaledPracticeModeTest, DrawsTheMarksAndTheTargetScaledOverThePictureUnchanged) {
    for (const MarkCase& c : kMarkCases) {
        if (driver_.TimerMilliseconds() > 0) {
            driver_.ElapseTimer();
        }
        if (driver_.Level() != c.level) {
            driver_.PressTab(c.level, window::PointerButton::Left);
        }
        const int asked = Asked();
        const int pressed = c.pressed != 0 ? c.pressed : asked;
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(asked) +
                     " asked, " + std::to_string(pressed) + " pressed");
        ASSERT_NE(asked, 0);
        ASSERT_EQ(pressed == asked, c.mark == window::Mark::Tick);
        PressCell(pressed, gDpi);
        Overlays over{{}, PlacedMark{window::MarkPlace(CellOfElement(pressed)), c.mark}};
        if (c.mark == window::Mark::Cross) {
            over.frames.push_back(FramedCell(asked));
        }
        ExpectPictureShown(c.level, gDpi, over);
    }
}

TEST_F(ScaledPracticeModeTest, DrawsTheMissAtTheNewScaleWhenTheScaleChanges) {
    MissPotassium(gDpi);
    const Overlays miss{{FramedCell(19)},
                        PlacedMark{window::MarkPlace(CellOfElement(11)), window::Mark::Cross}};
    ChangeScale(kScaleChangeDpi);
    ExpectPictureShown(1, kScaleChangeDpi, miss);
    ChangeScale(gDpi);
    ExpectPictureShown(1, gDpi, miss);
    // The next question takes the frame away and leaves the mark.
    driver_.ElapseTimer();
    ExpectPictureShown(1, gDpi, {{}, miss.mark});
}

// With the keyboard mode, the cursor's frame lies over the target's, and the mark
// over both.
class ScaledKeyboardPracticeTest : public ScaledKeyboardModeTest {
protected:
    void SetUp() override {
        driver_.SetPracticeMode();
        driver_.SetChance(18);
        ScaledKeyboardModeTest::SetUp();
    }
};

TEST_F(ScaledKeyboardPracticeTest, DrawsTheCursorOverTheTargetAndTheMarkOverBoth) {
    Press("Down Down Enter");
    ASSERT_EQ(driver_.CursorElement(), 11);
    ASSERT_EQ(driver_.TargetElement(), 19);
    const PlacedMark cross{window::MarkPlace(CellOfElement(11)), window::Mark::Cross};
    ExpectPictureShown(1, gDpi, {{FramedCell(19), FramedCell(11)}, cross});
    Press("Down");
    ExpectPictureShown(1, gDpi, {{FramedCell(19), FramedCell(19)}, cross});
}

// ---------------------------------------------------------------------------
// The program itself

// The manifest bound into the program: its own scale on every monitor, today's
// common controls, and the Windows versions from 7 to 11.
TEST(ScaledProgramTest, CarriesItsManifest) {
    HMODULE program = LoadLibraryExW(gProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "the program has no manifest";
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, found))),
                               SizeofResource(program, found));
    FreeLibrary(program);
    for (const char* part :
         {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
          "PerMonitorV2, PerMonitor</dpiAwareness>",
          "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm"
          "</dpiAware>",
          "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
          "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
          "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
    // This test binds the same manifest: the loader took it, and it sends the program
    // to today's common controls.
    ACTCTX_SECTION_KEYED_DATA redirection{};
    redirection.cbSize = sizeof redirection;
    EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         L"comctl32.dll", &redirection))
        << "the common controls of today are not the program's";
}

// The program, started as a pupil starts it, opens at the scale.
TEST(ScaledProgramTest, OpensAtTheScale) {
    const std::filesystem::path program(gProgram);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, program.parent_path().c_str(), &startup, &process));
    HWND window = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        for (HWND w = FindWindowW(kMainWindowClass, nullptr); w != nullptr;
             w = FindWindowExW(nullptr, w, kMainWindowClass, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == process.dwProcessId && IsWindowVisible(w)) {
                window = w;
            }
        }
        return window != nullptr;
    })) << "the program's window did not show";
    if (window != nullptr) {
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, Scaled(window::kForm.clientWidth, gDpi));
        EXPECT_EQ(client.bottom, Scaled(window::kForm.clientHeight, gDpi));
        PostMessageW(window, WM_CLOSE, 0, 0);
    } else {
        TerminateProcess(process.hProcess, 1);
    }
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The program started for a projector, as its Start-menu entry starts it: at the
// projector's scale whatever the monitor's DPI (win32/ProjectorWindow.h).
TEST(ScaledProgramTest, OpensAtTheProjectorsScaleWithItsOption) {
    const std::filesystem::path program(gProgram);
    const test::Process started(program, Wide(window::kProjectorOption), program.parent_path());
    ASSERT_TRUE(started.Started());
    const HWND window = started.Window();
    ASSERT_NE(window, nullptr) << "the program's window did not show";
    const double scale = test::ExpectAtTheProjectorsScale(window);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::printf("At %d DPI on a work area of %ld x %ld: the scale %.2f\n", gDpi,
                work.right - work.left, work.bottom - work.top, scale);
    EXPECT_TRUE(started.Close(window));
}

}  // namespace
}  // namespace peri::win32

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM.exe DPI\n", argv[0]);
        return 2;
    }
    peri::win32::gProgram = std::filesystem::path(argv[1]).wstring();
    peri::win32::gDpi = std::stoi(argv[2]);
    return RUN_ALL_TESTS();
}
