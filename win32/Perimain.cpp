#include "win32/Perimain.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "win32/CursorFrame.h"
#include "win32/DragCursor.h"
#include "win32/Resources.h"
#include "win32/Text.h"
#include "window/KeyboardMode.h"

namespace peri::win32 {

// What our own controls (panels, labels, pictures, pages, the group frame) keep.
struct ControlData {
    window::ControlKind kind{};
    TPeriMainForm* form = nullptr;
    bool ownBackground = false;  // else the parent's colour shows
    COLORREF background = 0;
    COLORREF text = 0;
    HFONT font = nullptr;
    HCURSOR cursor = nullptr;
    int level = 0;
};

namespace {

constexpr wchar_t kControlClass[] = L"PeriControl";
constexpr int kFirstControlId = 1000;
constexpr int kGlyphSize = 16;
constexpr int kGlyphGap = 4;
constexpr int kGlyphCount = 2;  // normal and disabled, side by side

// The messages of a change of scale, named by headers for later Windows versions.
constexpr UINT kDpiChangedMessage = 0x02E0;        // WM_DPICHANGED
constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;  // WM_GETDPISCALEDSIZE

// What Windows 10 adds for windows of their own scale, looked up where it runs:
// Windows 7 and 8 know neither function, and their windows take the system's DPI.
struct ScaleFunctions {
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
};

template <typename Function>
void LookUp(HMODULE module, const char* name, Function& function) {
    // Through a pointer to a function of no arguments, which any function's may be
    // cast to and from.
    using AnyFunction = void (*)();
    function =
        reinterpret_cast<Function>(reinterpret_cast<AnyFunction>(GetProcAddress(module, name)));
}

const ScaleFunctions& Scaling() {
    static const ScaleFunctions functions = [] {
        ScaleFunctions found;
        if (HMODULE user = GetModuleHandleW(L"user32.dll"); user != nullptr) {
            LookUp(user, "GetDpiForWindow", found.dpiForWindow);
            LookUp(user, "AdjustWindowRectExForDpi", found.adjustWindowRectExForDpi);
        }
        return found;
    }();
    return functions;
}

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT DpiOf(HWND window) {
    const UINT dpi = Scaling().dpiForWindow != nullptr ? Scaling().dpiForWindow(window) : 0;
    return dpi != 0 ? dpi : SystemDpi();
}

// The pixel of a picture that device pixel `device` shows at `dpi`, and that a press
// on it names: floor(device * 96 / dpi).
int PicturePixel(int device, UINT dpi) {
    const int scaled = device * 96;
    const int whole = scaled / static_cast<int>(dpi);
    return scaled % static_cast<int>(dpi) < 0 ? whole - 1 : whole;
}

// The pixels of a bitmap.
PicturePixels PixelsOf(HBITMAP bitmap) {
    BITMAP shape{};
    GetObjectW(bitmap, sizeof shape, &shape);
    PicturePixels pixels{shape.bmWidth, shape.bmHeight,
                         std::vector<std::uint32_t>(static_cast<std::size_t>(shape.bmWidth) *
                                                    static_cast<std::size_t>(shape.bmHeight))};
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = pixels.width;
    format.bmiHeader.biHeight = -pixels.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(pixels.height), pixels.rgb.data(), &format,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A bitmap of `tiles` images side by side, each `width` x `height` device pixels, made
// from `source`, which holds the same number of images at one pixel a pixel: device
// pixel D of each image shows its pixel PicturePixel(D) (the last one where the
// device image is the larger).
HBITMAP DeviceBitmap(const PicturePixels& source, int tiles, int width, int height, UINT dpi) {
    const int tileWidth = source.width / tiles;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width * tiles;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP made = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (made == nullptr || tileWidth <= 0 || source.height <= 0) {
        return made;
    }
    std::vector<int> columns(static_cast<std::size_t>(width) * static_cast<std::size_t>(tiles));
    for (int x = 0; x < width * tiles; ++x) {
        const int tile = x / width;
        columns[static_cast<std::size_t>(x)] =
            tile * tileWidth + std::min(PicturePixel(x % width, dpi), tileWidth - 1);
    }
    auto* to = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row =
            source.rgb.data() +
            static_cast<std::size_t>(std::min(PicturePixel(y, dpi), source.height - 1)) *
                static_cast<std::size_t>(source.width);
        for (const int column : columns) {
            *to++ = row[column];
        }
    }
    GdiFlush();
    return made;
}

// "MS Sans Serif" holds bitmaps of the sizes at 96 DPI only; on a scaled screen its
// outline twin of the same widths, "Microsoft Sans Serif", draws the same letters
// at the size asked for, where Windows has it.
std::wstring FaceAt(std::string_view face, UINT dpi) {
    std::wstring wide = Wide(face);
    if (dpi == 96 || wide != L"MS Sans Serif") {
        return wide;
    }
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy(wanted.lfFaceName, L"Microsoft Sans Serif");
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found ? wanted.lfFaceName : wide;
}

COLORREF ColourRef(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// Roles take the system's colours, as every Windows program's do.
COLORREF ColourRef(window::Colour colour) {
    switch (colour) {
        case window::Colour::ButtonFace:
            return GetSysColor(COLOR_BTNFACE);
        case window::Colour::WindowText:
            return GetSysColor(COLOR_WINDOWTEXT);
        case window::Colour::Black:
        case window::Colour::Parent:
            break;
    }
    return ColourRef(window::RgbOf(colour));
}

// The button of a press that Windows reports, or nothing for any other message.
std::optional<window::PointerButton> PressedButton(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return window::PointerButton::Left;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return window::PointerButton::Right;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return window::PointerButton::Middle;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
            return window::PointerButton::Other;
        default:
            return std::nullopt;
    }
}

ControlData* DataOf(HWND window) {
    return reinterpret_cast<ControlData*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The colour a control's background shows: its own, or that of the nearest parent
// with one, or the window's.
COLORREF BackgroundOf(HWND window) {
    for (HWND w = window; w != nullptr; w = GetParent(w)) {
        if (const ControlData* data = DataOf(w); data != nullptr && data->ownBackground) {
            return data->background;
        }
        if (GetParent(w) == nullptr) {
            break;
        }
    }
    return ColourRef(window::kForm.background);
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void PaintControl(HWND window, ControlData& data) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const COLORREF background = BackgroundOf(window);
    const HGDIOBJ oldFont = data.font != nullptr ? SelectObject(dc, data.font) : nullptr;
    switch (data.kind) {
        case window::ControlKind::Picture: {
            FillSolid(dc, client, background);
            HDC source = CreateCompatibleDC(dc);
            const HGDIOBJ old = SelectObject(source, data.form->DevicePicture(data.level));
            // From the top-left corner, cut off at the control's edges.
            BitBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
            SelectObject(source, old);
            DeleteDC(source);
            data.form->DrawCursor(dc, data.level);
            break;
        }
        case window::ControlKind::Panel:
            FillSolid(dc, client, background);
            DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
            break;
        case window::ControlKind::Label: {
            FillSolid(dc, client, background);
            SetTextColor(dc, data.text);
            SetBkMode(dc, TRANSPARENT);
            const std::wstring text = WindowText(window);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
                      DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
            break;
        }
        case window::ControlKind::GroupFrame: {
            const auto scaled = [&data](int pixels) {
                return MulDiv(pixels, static_cast<int>(data.form->Dpi()), 96);
            };
            FillSolid(dc, client, background);
            const std::wstring text = WindowText(window);
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            RECT frame = client;
            frame.top += size.cy / 2;
            DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
            RECT caption{scaled(8), 0, scaled(8) + size.cx + scaled(4), size.cy};
            FillSolid(dc, caption, background);
            SetTextColor(dc, data.text);
            SetBkMode(dc, TRANSPARENT);
            caption.left += scaled(2);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                      DT_SINGLELINE | DT_LEFT | DT_TOP);
            break;
        }
        default:
            FillSolid(dc, client, background);
            break;
    }
    if (oldFont != nullptr) {
        SelectObject(dc, oldFont);
    }
    EndPaint(window, &paint);
}

// The window procedure of our own controls. What a control reports to its parent
// (clicks of a button on a panel, its drawing, the tab strip's changes) goes to the
// form, wherever the control lies.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    ControlData* data = DataOf(window);
    if (data == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_PAINT:
            PaintControl(window, *data);
            return 0;
        case WM_SETFONT:
            data->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(data->font);
        case WM_SETCURSOR:
            if (data->cursor != nullptr && LOWORD(lParam) == HTCLIENT) {
                SetCursor(data->cursor);
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
            if (data->kind == window::ControlKind::Picture) {
                data->form->PressPicture(data->level, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                                         *PressedButton(message));
            }
            return message == WM_XBUTTONDOWN;  // a press on a picture does not move the focus
        case WM_SETFOCUS:
            if (data->kind == window::ControlKind::Picture) {
                data->form->PictureFocused(window);
            }
            break;
        case WM_GETOBJECT:
            if (const LRESULT object = data->form->AccessibleObject(window, wParam, lParam);
                object > 0) {
                return object;
            }
            break;
        case kGetBackgroundMessage:
            return static_cast<LRESULT>(BackgroundOf(window));
        case kGetTextColourMessage:
            return static_cast<LRESULT>(data->text);
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return data->form->HandleMessage(window, message, wParam, lParam);
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The tab strip changes its tab only when the controller says so: a press on it is
// reported with the tab under the point and never reaches the native control.
LRESULT CALLBACK TabStripProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR form) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, TabStripProc, id);
    }
    const std::optional<window::PointerButton> button = PressedButton(message);
    if (!button) {
        return DefSubclassProc(window, message, wParam, lParam);
    }
    TCHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const int tab = TabCtrl_HitTest(window, &hit);
    if (tab >= 0) {
        reinterpret_cast<TPeriMainForm*>(form)->PressTab(tab, *button);
    }
    return message == WM_XBUTTONDOWN || message == WM_XBUTTONDBLCLK;
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<TPeriMainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form != nullptr ? form->HandleMessage(window, message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses(HINSTANCE instance, HICON icon, HICON smallIcon) {
    WNDCLASSEXW control{};
    control.cbSize = sizeof control;
    control.lpfnWndProc = ControlProc;
    control.hInstance = instance;
    control.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    control.lpszClassName = kControlClass;
    RegisterClassExW(&control);  // fails harmlessly when a second form registers again

    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = FormProc;
    form.hInstance = instance;
    form.hIcon = icon;
    form.hIconSm = smallIcon;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    form.lpszClassName = kMainWindowClass;
    RegisterClassExW(&form);
}

// The level whose page the window shows first (the controller selects it as the
// window is shown).
constexpr int kFirstShownLevel = 1;

// Whether a control lies on the page of another level: those are made once the
// window is on the screen, as the window would otherwise appear later by their
// making, for pages that no one sees before the next event.
bool OnLaterPage(const window::Control& control) {
    // The page is the ancestor that stands on the page container.
    const window::Control* ancestor = &control;
    for (const window::Control* parent = window::FindControl(ancestor->parent); parent != nullptr;
         ancestor = parent, parent = window::FindControl(parent->parent)) {
        if (parent->kind == window::ControlKind::PageContainer) {
            return ancestor->level != kFirstShownLevel;
        }
    }
    return false;
}

constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

}  // namespace

const SystemDayClock TPeriMainForm::systemClock_;

int ControlId(std::string_view name) {
    for (std::size_t i = 0; i < window::kControls.size(); ++i) {
        if (window::kControls[i].name == name) {
            return kFirstControlId + static_cast<int>(i);
        }
    }
    return 0;
}

TPeriMainForm::TPeriMainForm(HINSTANCE instance, std::string dataFilePath, const DayClock& clock,
                             bool keyboardMode)
    : instance_(instance),
      keyboardMode_(keyboardMode ? std::make_shared<KeyboardModeState>() : nullptr),
      comStarted_(keyboardMode && SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))),
      controller_(*this, clock, std::move(dataFilePath), keyboardMode ? this : nullptr) {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common);
    icon_ = LoadIconW(instance_, PERI_RESOURCE_ICON);
    smallIcon_ = static_cast<HICON>(LoadImageW(instance_, PERI_RESOURCE_ICON, IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    for (const auto& [glyph, resource] :
         {std::pair<std::string_view, const wchar_t*>{"next", PERI_RESOURCE_GLYPH_NEXT},
          std::pair<std::string_view, const wchar_t*>{"close", PERI_RESOURCE_GLYPH_CLOSE}}) {
        glyphBitmaps_[glyph] =
            static_cast<HBITMAP>(LoadImageW(instance_, resource, IMAGE_BITMAP, 0, 0, 0));
    }
    RegisterClasses(instance_, icon_, smallIcon_);
    BuildLayout();
    controller_.Create();
}

TPeriMainForm::~TPeriMainForm() {
    if (PeriMainForm_ != nullptr && IsWindow(PeriMainForm_)) {
        DestroyWindow(PeriMainForm_);
    }
    for (const auto& [font, handle] : fonts_) {
        DeleteObject(handle);
    }
    for (HBITMAP picture : devicePictures_) {
        DeleteObject(picture);
    }
    for (const auto& [name, bitmap] : glyphBitmaps_) {
        DeleteObject(bitmap);
    }
    for (const auto& [name, list] : glyphs_) {
        ImageList_Destroy(list);
    }
    DestroyCursor(dragCursor_);
    DestroyIcon(smallIcon_);
    if (comStarted_) {
        CoUninitialize();
    }
}

HFONT TPeriMainForm::FontFor(const window::Font& font) {
    HFONT& handle = fonts_[&font];
    if (handle == nullptr) {
        handle =
            CreateFontW(-Scaled(font.pixelHeight), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, FaceAt(font.face, dpi_).c_str());
    }
    return handle;
}

int TPeriMainForm::Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }

// The glyphs at the window's scale; olive is transparent.
void TPeriMainForm::MakeGlyphs() {
    const int side = Scaled(kGlyphSize);
    for (const auto& [glyph, bitmap] : glyphBitmaps_) {
        HIMAGELIST& list = glyphs_[glyph];
        if (list != nullptr) {
            ImageList_Destroy(list);
        }
        list = ImageList_Create(side, side, ILC_COLOR24 | ILC_MASK, kGlyphCount, 0);
        if (bitmap != nullptr) {
            HBITMAP scaled = DeviceBitmap(PixelsOf(bitmap), kGlyphCount, side, side, dpi_);
            ImageList_AddMasked(list, scaled, RGB(128, 128, 0));
            DeleteObject(scaled);
        }
    }
}

HBITMAP TPeriMainForm::DevicePicture(int level) {
    HBITMAP& picture = devicePictures_[level - 1];
    const HWND controls[window::kLevelCount] = {Image1, Image2, Image3, Image4, Image5};
    if (picture == nullptr) {
        PicturePixels& drawn = pictures_[level - 1];
        if (drawn.rgb.empty()) {
            drawn = DrawLevelPixels(level);
        }
        RECT client{};
        GetClientRect(controls[level - 1], &client);
        picture = DeviceBitmap(drawn, 1, client.right, client.bottom, dpi_);
    }
    return picture;
}

void TPeriMainForm::BuildLayout() {
    // Made at a scale of 1 where Windows puts a new window; laid out at its monitor's
    // scale once everything is there.
    const SIZE outer = OuterSize(96);
    const std::string_view caption =
        keyboardMode_ ? window::kKeyboardModeCaption : window::kForm.caption;
    PeriMainForm_ =
        CreateWindowExW(0, kMainWindowClass, Wide(caption).c_str(), kFormStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance_, this);
    if (PeriMainForm_ == nullptr) {
        throw std::runtime_error("the main window cannot be made");
    }
    // The controls get their fonts at the monitor's scale from the start.
    dpi_ = DpiOf(PeriMainForm_);
    SendMessageW(PeriMainForm_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*window::kForm.font)),
                 FALSE);

    controls_[window::kForm.name] = PeriMainForm_;
    MakeControls(false);
    NameControls();
    AddTabs();
    SetWindowSubclass(TabSet1, TabStripProc, 0, reinterpret_cast<DWORD_PTR>(this));
    // Visual styles draw tabs at the top only; the strip's tabs hang from its top
    // edge as the classic control draws them.
    SetWindowTheme(TabSet1, L"", L"");
    if (keyboardMode_) {
        MakeAnnouncementLine();
    }

    ApplyDpi(DpiOf(PeriMainForm_));
    RECT placed{};
    GetWindowRect(PeriMainForm_, &placed);
    Frame(placed.left, placed.top);
}

// The controls of the description, in its order: those of the first page shown and
// of the rest of the window, or those of the later pages.
void TPeriMainForm::MakeControls(bool laterPages) {
    for (std::size_t i = 0; i < window::kControls.size(); ++i) {
        const window::Control& control = window::kControls[i];
        if (OnLaterPage(control) != laterPages) {
            continue;
        }
        HWND parent = controls_.at(control.parent);
        if (parent == Notebook1 && Notebook1 != nullptr) {
            parent = pages_[control.level - 1];  // the page of its level
        }
        HWND made = MakeControl(control, static_cast<int>(i), parent);
        controls_[control.name] = made;
        rows_[made] = &control;
        if (control.name == "Notebook1") {
            Notebook1 = made;
        }
    }
}

void TPeriMainForm::MakeLaterPages() {
    if (laterPagesMade_) {
        return;
    }
    laterPagesMade_ = true;
    MakeControls(true);
    NameControls();
    for (const window::Control& row : window::kControls) {
        if (OnLaterPage(row)) {
            PlaceControl(row);
        }
    }
}

// The members named like the controls, for those made.
void TPeriMainForm::NameControls() {
    const auto named = [this](std::string_view name) {
        const auto found = controls_.find(name);
        return found != controls_.end() ? found->second : nullptr;
    };
    BitBtn1 = named("BitBtn1");
    TabSet1 = named("TabSet1");
    Notebook1 = named("Notebook1");
    Image1 = named("Image1");
    Image2 = named("Image2");
    Image3 = named("Image3");
    Image4 = named("Image4");
    Image5 = named("Image5");
    RadioGroup1 = named("RadioGroup1");
    RadioButton1 = named("RadioButton1");
    RadioButton2 = named("RadioButton2");
    Panel1 = named("Panel1");
    Label1 = named("Label1");
    Label2 = named("Label2");
    Panel2 = named("Panel2");
    Label3 = named("Label3");
    Label4 = named("Label4");
    Panel3 = named("Panel3");
    Label5 = named("Label5");
    Label6 = named("Label6");
    Panel4 = named("Panel4");
    Label7 = named("Label7");
    Label8 = named("Label8");
    Panel5 = named("Panel5");
    Label9 = named("Label9");
    Label10 = named("Label10");
    Panel6 = named("Panel6");
    Label11 = named("Label11");
    Label12 = named("Label12");
    BitBtn2 = named("BitBtn2");
}

void TPeriMainForm::ApplyDpi(UINT dpi) {
    const bool fontsChange = dpi != dpi_;
    dpi_ = dpi;
    if (keyboardMode_) {
        keyboardMode_->dpi = dpi;
    }
    // The fonts at the new size first; the old ones go when no control holds them.
    if (fontsChange) {
        std::map<const window::Font*, HFONT> oldFonts = std::exchange(fonts_, {});
        SendMessageW(PeriMainForm_, WM_SETFONT,
                     reinterpret_cast<WPARAM>(FontFor(*window::kForm.font)), FALSE);
        for (const auto& [made, row] : rows_) {
            SendMessageW(made, WM_SETFONT,
                         reinterpret_cast<WPARAM>(FontFor(window::EffectiveFont(*row))), FALSE);
        }
        for (const auto& [font, handle] : oldFonts) {
            DeleteObject(handle);
        }
    }
    MakeGlyphs();
    const HCURSOR oldCursor = std::exchange(dragCursor_, MakeDragCursor(instance_, dpi_));
    for (const auto& [made, data] : data_) {
        if (data->kind == window::ControlKind::Picture) {
            data->cursor = dragCursor_;
        }
    }
    if (oldCursor != nullptr) {
        if (GetCursor() == oldCursor) {
            SetCursor(dragCursor_);
        }
        DestroyCursor(oldCursor);
    }
    for (HBITMAP& picture : devicePictures_) {
        DeleteObject(picture);
        picture = nullptr;
    }
    TabCtrl_SetPadding(TabSet1, Scaled(6), Scaled(3));
    PlaceControls();
    RedrawWindow(PeriMainForm_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Every edge at its place in the window scaled, so that controls that meet at a
// scale of 1 meet at every other; a label keeps the size of its text.
void TPeriMainForm::PlaceControls() {
    for (const window::Control& row : window::kControls) {
        if (controls_.count(row.name) != 0) {
            PlaceControl(row);
        }
    }
}

void TPeriMainForm::PlaceControl(const window::Control& row) {
    HWND made = Named(row.name);
    const window::Rect at = window::WindowRect(row);
    const window::Control* parent = window::FindControl(row.parent);
    const window::Rect origin = parent != nullptr ? window::WindowRect(*parent) : window::Rect{};
    const int left = Scaled(at.left) - Scaled(origin.left);
    const int top = Scaled(at.top) - Scaled(origin.top);
    if (row.rect.FitsText()) {
        SetWindowPos(made, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        FitLabel(made);
        return;
    }
    const int width = Scaled(at.left + at.width) - Scaled(at.left);
    const int height = Scaled(at.top + at.height) - Scaled(at.top);
    SetWindowPos(made, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (row.kind == window::ControlKind::PageContainer) {
        for (HWND page : pages_) {
            SetWindowPos(page, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

SIZE TPeriMainForm::OuterSize(UINT dpi) const {
    RECT outer{0, 0, MulDiv(window::kForm.clientWidth, static_cast<int>(dpi), 96),
               MulDiv(window::kForm.clientHeight, static_cast<int>(dpi), 96)};
    if (Scaling().adjustWindowRectExForDpi != nullptr) {
        Scaling().adjustWindowRectExForDpi(&outer, kFormStyle, FALSE, 0, dpi);
    } else {
        AdjustWindowRectEx(&outer, kFormStyle, FALSE, 0);
    }
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void TPeriMainForm::Frame(int left, int top) {
    outerSize_ = OuterSize(dpi_);
    SetWindowPos(PeriMainForm_, nullptr, left, top, outerSize_.cx, outerSize_.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Should the frame come out other than computed, the client area decides.
    RECT client{};
    GetClientRect(PeriMainForm_, &client);
    const int wider = Scaled(window::kForm.clientWidth) - client.right;
    const int taller = Scaled(window::kForm.clientHeight) - client.bottom;
    if (wider != 0 || taller != 0) {
        outerSize_.cx += wider;
        outerSize_.cy += taller;
        SetWindowPos(PeriMainForm_, nullptr, 0, 0, outerSize_.cx, outerSize_.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The tab strip gets a copy of the captions of the pages; no tab is current until
// the controller makes one so.
void TPeriMainForm::AddTabs() {
    for (HWND page : pages_) {
        std::wstring caption = WindowText(page);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(TabSet1, TCM_INSERTITEMW, static_cast<WPARAM>(TabCtrl_GetItemCount(TabSet1)),
                     reinterpret_cast<LPARAM>(&item));
    }
    TabCtrl_SetCurSel(TabSet1, -1);
}

HWND TPeriMainForm::MakeControl(const window::Control& control, int index, HWND parent) {
    const window::Rect& r = control.rect;
    const int id = kFirstControlId + index;
    const std::wstring caption = Wide(control.caption);
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    HWND made = nullptr;
    std::unique_ptr<ControlData> data;
    if (control.kind == window::ControlKind::TabStrip) {
        made =
            CreateWindowExW(0, WC_TABCONTROLW, L"", child | TCS_BOTTOM | TCS_FOCUSNEVER, r.left,
                            r.top, r.width, r.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    } else if (control.kind == window::ControlKind::RadioButton) {
        made =
            CreateWindowExW(0, WC_BUTTONW, caption.c_str(), child | BS_RADIOBUTTON | WS_TABSTOP,
                            r.left, r.top, r.width, r.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        SendMessageW(made, BM_SETCHECK, control.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (control.kind == window::ControlKind::GlyphButton) {
        made =
            CreateWindowExW(0, WC_BUTTONW, caption.c_str(), child | BS_OWNERDRAW | WS_TABSTOP,
                            r.left, r.top, r.width, r.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    } else {
        data = std::make_unique<ControlData>();
        data->kind = control.kind;
        data->form = this;
        data->level = control.level;
        data->ownBackground = control.background != window::Colour::Parent;
        data->background = ColourRef(control.background);
        data->text = ColourRef(window::EffectiveFont(control).colour);
        if (control.kind == window::ControlKind::Picture) {
            data->cursor = dragCursor_;
        }
        made = CreateWindowExW(0, kControlClass, caption.c_str(), child, r.left, r.top, r.width,
                               r.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               instance_, data.get());
    }
    if (made == nullptr) {
        throw std::runtime_error("a control cannot be made");
    }
    if (data) {
        data_[made] = std::move(data);
    }
    // Of two siblings, the later one lies on top.
    SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(made, WM_SETFONT,
                 reinterpret_cast<WPARAM>(FontFor(window::EffectiveFont(control))), FALSE);
    // A label takes the size of its text when the controls are placed (PlaceControls).
    if (control.kind == window::ControlKind::PageContainer) {
        // One page per level, with its level's name as its caption; the layout
        // leaves the container on its last page.
        for (int page = 0; page < window::kLevelCount; ++page) {
            auto pageData = std::make_unique<ControlData>();
            pageData->kind = window::ControlKind::PageContainer;
            pageData->form = this;
            pageData->ownBackground = false;
            pages_[page] =
                CreateWindowExW(0, kControlClass, Wide(window::kLevelNames[page]).c_str(),
                                WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                    (page == window::kInitialPage ? WS_VISIBLE : 0),
                                0, 0, r.width, r.height, made, nullptr, instance_, pageData.get());
            data_[pages_[page]] = std::move(pageData);
        }
    }
    return made;
}

// The tooltips come once the window is on the screen, before the pupil can point
// at anything: the window of their own would only delay the window's appearance.
void TPeriMainForm::AddTooltips() {
    if (tooltips_ != nullptr) {
        return;
    }
    tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                PeriMainForm_, nullptr, instance_, nullptr);
    if (tooltips_ == nullptr) {
        return;
    }
    for (const window::Control& control : window::kControls) {
        if (control.tooltip.empty()) {
            continue;
        }
        HWND made = Named(control.name);
        std::wstring tip = Wide(control.tooltip);
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = GetParent(made);
        tool.uId = reinterpret_cast<UINT_PTR>(made);
        tool.hinst = instance_;
        tool.lpszText = tip.data();
        SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// A label sizes itself to its text, on one line.
void TPeriMainForm::FitLabel(HWND label) {
    const std::wstring text = WindowText(label);
    HDC dc = GetDC(label);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label, nullptr, FALSE);
}

void TPeriMainForm::Show() {
    if (shown_ || PeriMainForm_ == nullptr) {
        return;
    }
    shown_ = true;
    controller_.Show();
    // Centred by its outer size on the work area of its monitor, never above or left
    // of it.
    RECT outer;
    GetWindowRect(PeriMainForm_, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(PeriMainForm_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int left =
        work.left + std::max(0, (static_cast<int>(work.right - work.left) - width) / 2);
    const int top = work.top + std::max(0, (static_cast<int>(work.bottom - work.top) - height) / 2);
    SetWindowPos(PeriMainForm_, nullptr, left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(PeriMainForm_, SW_SHOW);
    UpdateWindow(PeriMainForm_);
    MakeLaterPages();
    AddTooltips();
    if (focus_ != nullptr) {
        SetFocus(focus_);
    }
}

std::string_view TPeriMainForm::NameOf(HWND control) const {
    const auto row = rows_.find(control);
    return row != rows_.end() ? row->second->name : std::string_view();
}

void TPeriMainForm::PressPicture(int level, int deviceX, int deviceY,
                                 window::PointerButton button) {
    controller_.PressPicture(level, PicturePixel(deviceX, dpi_), PicturePixel(deviceY, dpi_),
                             button);
}

void TPeriMainForm::PressTab(int tab, window::PointerButton button) {
    controller_.PressTab(tab, button);
}

// ---------------------------------------------------------------------------
// The keyboard mode

namespace {

// Named by headers for Windows 8 and later only.
constexpr DWORD kLiveRegionChangedEvent = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
constexpr GUID kLiveSettingProperty = {            // LiveSetting_Property_GUID
    0xc12bcd8e,
    0x2a8e,
    0x4950,
    {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPoliteLiveSetting = 1;  // Polite: said once the reader has finished
// The annotation service of oleacc, named here: the import library and the one of
// all interface names each define the names of some of its interfaces.
constexpr GUID kAnnotationService = {  // CLSID_AccPropServices
    0xb5f8350b,
    0x0548,
    0x48b1,
    {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAnnotationInterface = {  // IID_IAccPropServices
    0x6e26e776,
    0x04f0,
    0x495d,
    {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};

}  // namespace

HWND TPeriMainForm::Picture(int level) const {
    const HWND pictures[window::kLevelCount] = {Image1, Image2, Image3, Image4, Image5};
    return level >= 1 && level <= window::kLevelCount ? pictures[level - 1] : nullptr;
}

// The live region: a line of no size, on no page, whose text is the last
// announcement. Readers learn that it is a polite live region from its annotation,
// where the system has the annotation service.
void TPeriMainForm::MakeAnnouncementLine() {
    auto data = std::make_unique<ControlData>();
    data->kind = window::ControlKind::Label;
    data->form = this;
    announcementLine_ = CreateWindowExW(0, kControlClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                        PeriMainForm_, nullptr, instance_, data.get());
    if (announcementLine_ == nullptr) {
        throw std::runtime_error("a control cannot be made");
    }
    data_[announcementLine_] = std::move(data);
    IAccPropServices* annotations = nullptr;
    if (comStarted_ &&
        SUCCEEDED(CoCreateInstance(kAnnotationService, nullptr, CLSCTX_INPROC_SERVER,
                                   kAnnotationInterface, reinterpret_cast<void**>(&annotations)))) {
        VARIANT polite;
        VariantInit(&polite);
        polite.vt = VT_I4;
        polite.lVal = kPoliteLiveSetting;
        annotations->SetHwndProp(announcementLine_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 kLiveSettingProperty, polite);
        annotations->Release();
    }
}

void TPeriMainForm::DrawCursor(HDC dc, int level) const {
    if (keyboardMode_ && keyboardMode_->level == level) {
        DrawCursorFrame(dc, keyboardMode_->cell, dpi_);
    }
}

void TPeriMainForm::InvalidateCursor() {
    if (HWND picture = Picture(keyboardMode_->level); picture != nullptr) {
        const RECT frame = CursorFrameBounds(keyboardMode_->cell, dpi_);
        InvalidateRect(picture, &frame, FALSE);
    }
}

LRESULT TPeriMainForm::AccessibleObject(HWND control, WPARAM wParam, LPARAM lParam) {
    if (!keyboardMode_ || static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) {
        return 0;
    }
    IAccessible* object = nullptr;
    if (control == announcementLine_) {
        object = NewAnnouncementAccessible(control, keyboardMode_);
    } else if (const ControlData* data = DataOf(control);
               data != nullptr && data->kind == window::ControlKind::Picture) {
        object = NewPictureAccessible(control, data->level, keyboardMode_);
    } else {
        return 0;
    }
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result;
}

void TPeriMainForm::PictureFocused(HWND picture) {
    if (keyboardMode_ && picture == Picture(keyboardMode_->level)) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, picture, OBJID_CLIENT, CursorElement(*keyboardMode_));
    }
}

void TPeriMainForm::ShowCursor(int level, const window::Rect& cell, const std::string& said) {
    InvalidateCursor();
    keyboardMode_->level = level;
    keyboardMode_->cell = cell;
    keyboardMode_->said = Wide(said);
    InvalidateCursor();
    if (HWND picture = Picture(level); picture != nullptr && GetFocus() == picture) {
        PictureFocused(picture);
    }
}

void TPeriMainForm::Announce(const std::string& text) {
    keyboardMode_->announced = Wide(text);
    SetWindowTextW(announcementLine_, keyboardMode_->announced.c_str());
    NotifyWinEvent(kLiveRegionChangedEvent, announcementLine_, OBJID_CLIENT, CHILDID_SELF);
}

// ---------------------------------------------------------------------------
// What the controller asks of the window

void TPeriMainForm::SetText(std::string_view control, const std::string& text) {
    HWND label = Named(control);
    SetWindowTextW(label, Wide(text).c_str());
    FitLabel(label);
}

void TPeriMainForm::SetBackground(std::string_view control, Rgb colour) {
    HWND target = Named(control);
    ControlData& data = *data_.at(target);
    data.ownBackground = true;
    data.background = ColourRef(colour);
    RedrawWindow(target, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TPeriMainForm::SetTextColour(std::string_view control, Rgb colour) {
    HWND target = Named(control);
    data_.at(target)->text = ColourRef(colour);
    InvalidateRect(target, nullptr, FALSE);
}

void TPeriMainForm::SetCurrentTab(int index) { TabCtrl_SetCurSel(TabSet1, index); }

void TPeriMainForm::ShowPage(int index) {
    if (index < 0 || index >= window::kLevelCount || IsWindowVisible(pages_[index])) {
        return;
    }
    // Never two pages at once: the one showing goes first.
    for (int other = 0; other < window::kLevelCount; ++other) {
        if (other != index) {
            ShowWindow(pages_[other], SW_HIDE);
        }
    }
    ShowWindow(pages_[index], SW_SHOW);
}

// A hidden window takes no focus: Show gives it once the window is on the screen.
void TPeriMainForm::Focus(std::string_view control) {
    focus_ = Named(control);
    if (IsWindowVisible(PeriMainForm_)) {
        SetFocus(focus_);
    }
}

void TPeriMainForm::Check(std::string_view radio) {
    for (HWND button : {RadioButton1, RadioButton2}) {
        SendMessageW(button, BM_SETCHECK, NameOf(button) == radio ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// The message box of the system, modal to the window: one OK button, no icon; a
// CR starts a new line.
void TPeriMainForm::ShowMessage(const std::string& title, const std::vector<std::string>& lines) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i > 0 ? L"\r" : L"") + Wide(lines[i]);
    }
    MessageBoxW(PeriMainForm_, text.c_str(), Wide(title).c_str(), MB_OK);
}

void TPeriMainForm::ShowError(const std::string& title, const std::string& text) {
    MessageBoxW(PeriMainForm_, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONSTOP);
}

void TPeriMainForm::Close() {
    if (PeriMainForm_ != nullptr) {
        SendMessageW(PeriMainForm_, WM_CLOSE, 0, 0);
    }
}

// ---------------------------------------------------------------------------

void TPeriMainForm::DrawGlyphButton(const DRAWITEMSTRUCT& item) {
    const window::Control& row = *rows_.at(item.hwndItem);
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    if (focused) {  // the button that Enter clicks has a black rim
        FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

    // The glyph left of the caption, the pair centred on the button.
    const std::wstring caption = Wide(row.caption);
    RECT measure{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measure,
              DT_SINGLELINE | DT_CALCRECT);
    const int glyph = Scaled(kGlyphSize);
    const int gap = Scaled(kGlyphGap);
    const int shift = pushed ? 1 : 0;
    const int width = glyph + gap + (measure.right - measure.left);
    const int left = item.rcItem.left + (item.rcItem.right - item.rcItem.left - width) / 2 + shift;
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2 + shift;
    ImageList_Draw(glyphs_.at(row.glyph), 0, dc, left, middle - glyph / 2, ILD_TRANSPARENT);
    RECT text{left + glyph + gap, item.rcItem.top + shift, item.rcItem.right,
              item.rcItem.bottom + shift};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (focused) {
        RECT dots = face;
        InflateRect(&dots, -Scaled(3), -Scaled(3));
        DrawFocusRect(dc, &dots);
    }
}

LRESULT TPeriMainForm::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const auto sender = reinterpret_cast<HWND>(lParam);
            if (HIWORD(wParam) != BN_CLICKED || sender == nullptr) {
                break;
            }
            controller_.Click(NameOf(sender));
            return 0;
        }
        case WM_NOTIFY: {
            // Whatever the native strip might still try, it never changes its tab itself.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom == TabSet1 && header->code == TCN_SELCHANGING) {
                return TRUE;
            }
            break;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_BUTTON && rows_.count(item->hwndItem) != 0) {
                DrawGlyphButton(*item);
                return TRUE;
            }
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            // The radio buttons: on the window's face, in the window's text colour.
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_ACTIVATE:
            if (window == PeriMainForm_) {
                if (LOWORD(wParam) == WA_INACTIVE) {
                    if (HWND focus = GetFocus();
                        focus != nullptr && IsChild(PeriMainForm_, focus)) {
                        focus_ = focus;
                    }
                } else if (focus_ != nullptr) {
                    SetFocus(focus_);
                }
                return 0;
            }
            break;
        case kGetBackgroundMessage:
            return static_cast<LRESULT>(GetSysColor(COLOR_BTNFACE));
        case WM_GETMINMAXINFO:
            // Windows keeps a window within the size of the screen unless told
            // otherwise; at a large scale on a small screen the window keeps its size
            // and the screen shows what it can, as at any other scale.
            if (window == PeriMainForm_) {
                auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
                limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, outerSize_.cx);
                limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, outerSize_.cy);
                return 0;
            }
            break;
        case kGetDpiScaledSizeMessage:
            // The size Windows is to suggest at a new scale: the client area of the
            // description at that scale, with the frame at that scale.
            if (window == PeriMainForm_) {
                *reinterpret_cast<SIZE*>(lParam) = OuterSize(static_cast<UINT>(wParam));
                return TRUE;
            }
            break;
        case kDpiChangedMessage:
            if (window == PeriMainForm_) {
                ApplyDpi(LOWORD(wParam));
                const auto* suggested = reinterpret_cast<const RECT*>(lParam);
                Frame(suggested->left, suggested->top);
                return 0;
            }
            break;
        case WM_DESTROY:
            if (window == PeriMainForm_) {
                PostQuitMessage(0);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            if (window == PeriMainForm_) {
                PeriMainForm_ = nullptr;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool TPeriMainForm::PreTranslateMessage(const MSG& message) {
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) ||
        PeriMainForm_ == nullptr ||
        (message.hwnd != PeriMainForm_ && !IsChild(PeriMainForm_, message.hwnd))) {
        return false;
    }
    using window::Key;
    static constexpr std::pair<WPARAM, Key> kKeys[] = {
        {VK_TAB, Key::Tab},   {VK_RETURN, Key::Enter}, {VK_SPACE, Key::Space},
        {VK_LEFT, Key::Left}, {VK_RIGHT, Key::Right},  {VK_UP, Key::Up},
        {VK_DOWN, Key::Down}, {VK_HOME, Key::Home},    {VK_END, Key::End},
        {VK_APPS, Key::Menu}, {VK_F10, Key::F10},
    };
    window::KeyPress press;
    for (const auto& [virtualKey, key] : kKeys) {
        if (message.wParam == virtualKey) {
            press.key = key;
        }
    }
    // The virtual key of a letter is the letter, whatever Shift or Alt make of it.
    if (message.wParam >= 'A' && message.wParam <= 'Z') {
        press.key = Key::Letter;
        press.letter = static_cast<char>(message.wParam);
    }
    press.shift = GetKeyState(VK_SHIFT) < 0;
    press.control = GetKeyState(VK_CONTROL) < 0;
    press.alt = GetKeyState(VK_MENU) < 0;
    const std::string_view focused = NameOf(GetFocus());
    // The system menu opens from the Alt+Space that goes on to DefWindowProc.
    const window::KeyOutcome outcome = controller_.PressKey(press, focused);
    return outcome != window::KeyOutcome::Toolkit && outcome != window::KeyOutcome::SystemMenu;
}

int RunMessageLoop(TPeriMainForm& form) {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (form.PreTranslateMessage(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace peri::win32
