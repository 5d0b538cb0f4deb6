/*
 * Builds the window's controls from the rows of window::kControls and keeps them laid out at the
 * window's DPI. Make creates the form's controls and those of the first shown page, fills the tab
 * strip from the pages' captions and places everything. MakeTheRest later creates the controls of
 * the other pages and the tooltips. Three maps tie a control together: controls_ from a row's name
 * to its window, rows_ from the window back to its row, and data_ owning each own-class control's
 * ControlData. Fonts, glyph image lists, the drag cursor and the device pictures are made at dpi_,
 * and ApplyDpi remakes them and places every made control again.
 */
#include "win32/WindowControls.h"

#include <uxtheme.h>

#include <stdexcept>
#include <utility>

#include "win32/DragCursor.h"
#include "win32/GlyphButton.h"
#include "win32/InputTranslation.h"
#include "win32/Resources.h"
#include "win32/Scale.h"
#include "win32/Text.h"

namespace peri::win32 {
namespace {

// MakeControl and ControlId both take a row's identifier as this plus its index, so the two agree:
// the row at index 2 gets 1002.
constexpr int kFirstControlId = 1000;

// The level whose page the window shows first (the controller selects it as the
// window is shown).
constexpr int kFirstShownLevel = 1;

// Whether a control lies on the page of another level than the first shown.
bool OnLaterPage(const window::Control& control) {
    // The page is the ancestor that stands on the page container.
    const window::Control* ancestor = &control;
    // Walks up the parents with ancestor one step behind parent; when parent is the page
    // container, ancestor is the page row (or the control itself if it stands on the container),
    // and its level decides.
    for (const window::Control* parent = window::FindControl(ancestor->parent); parent != nullptr;
         ancestor = parent, parent = window::FindControl(parent->parent)) {
        if (parent->kind == window::ControlKind::PageContainer) {
            return ancestor->level != kFirstShownLevel;
        }
    }
    // A control with no page container above it reaches a null parent and counts as part of the
    // first shown window.
    return false;
}

// True only for a control whose own parent row is the container; MakeControls then gives it its
// level's page window as parent instead of the container.
bool OnPageContainer(const window::Control& control) {
    const window::Control* parent = window::FindControl(control.parent);
    return parent != nullptr && parent->kind == window::ControlKind::PageContainer;
}

// A press on the tab strip goes to the window, never to the native control.
LRESULT CALLBACK TabStripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                              DWORD_PTR host) {
    // WM_NCDESTROY is the last message the strip receives, so the subclass is taken off there.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(strip, TabStripProc, id);
    }
    // Every message but a button press goes on to the native tab control unchanged.
    if (!PressedButton(message)) {
        return DefSubclassProc(strip, message, wParam, lParam);
    }
    // The press goes to the host instead of DefSubclassProc, so the native control never changes
    // its selection by itself.
    reinterpret_cast<ControlHost*>(host)->TabStripPressed(strip, message, lParam);
    // Win32 asks for TRUE from the extra buttons' messages when they are handled; for every other
    // press 0 is returned.
    return message == WM_XBUTTONDOWN || message == WM_XBUTTONDBLCLK;
}

}  // namespace

// A linear search over the description; 0 when no row has the name, a value below every identifier
// that is made.
int ControlId(std::string_view name) {
    for (std::size_t i = 0; i < window::kControls.size(); ++i) {
        if (window::kControls[i].name == name) {
            return kFirstControlId + static_cast<int>(i);
        }
    }
    return 0;
}

// Common controls are initialised before any tab, button or tooltip window is made, and the own
// class is registered before MakeOwnControl uses it.
WindowControls::WindowControls(HINSTANCE instance, ControlHost& host)
    : instance_(instance), host_(host) {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common);
    RegisterControlClass(instance_);
    for (const auto& [glyph, resource] :
         {std::pair<std::string_view, const wchar_t*>{"next", PERI_RESOURCE_GLYPH_NEXT},
          std::pair<std::string_view, const wchar_t*>{"close", PERI_RESOURCE_GLYPH_CLOSE}}) {
        // Zero sizes load each bitmap at its own size; they stay unscaled here and ApplyDpi makes
        // the scaled image lists from them, keyed by the same glyph name that DrawButton looks up.
        glyphBitmaps_[glyph] =
            static_cast<HBITMAP>(LoadImageW(instance_, resource, IMAGE_BITMAP, 0, 0, 0));
    }
}

// Releases the GDI objects this class keeps: fonts, device pictures, the drawn glyph bitmaps,
// their scaled image lists and the drag cursor.
WindowControls::~WindowControls() {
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
}

void WindowControls::Make(HWND form, UINT dpi) {
    // form_ and dpi_ are set first: MakeControls parents rows to the form through controls_ and
    // FontFor sizes fonts by dpi_.
    form_ = form;
    dpi_ = dpi;  // the controls get their fonts at the window's scale from the start
    // Registered under the form's name so that controls_.at(control.parent) finds it for rows
    // whose parent is the form.
    controls_[window::kForm.name] = form_;
    MakeControls(false);
    // The pages exist once MakeControls has made the container, so the tab strip can copy their
    // captions.
    AddTabs();
    HWND strip = Named(window::kTabStrip);
    SetWindowSubclass(strip, TabStripProc, 0, reinterpret_cast<DWORD_PTR>(&host_));
    // Visual styles draw tabs at the top only; the strip's tabs hang from its top
    // edge as the classic control draws them.
    SetWindowTheme(strip, L"", L"");
    // With dpi equal to dpi_ ApplyDpi keeps the fonts just made, but still makes the glyph lists
    // and the drag cursor and places every made control at its scaled rectangle.
    ApplyDpi(dpi);
}

void WindowControls::MakeTheRest() {
    // The later pages are made once only; a second call goes straight to AddTooltips.
    if (!laterPagesMade_) {
        laterPagesMade_ = true;
        MakeControls(true);
        for (const window::Control& row : window::kControls) {
            // Only the rows just made are placed here, since ApplyDpi placed the others when Make
            // ran.
            if (OnLaterPage(row)) {
                PlaceControl(row);
            }
        }
    }
    // AddTooltips needs every control made, since it looks each tooltip's control up by name.
    AddTooltips();
}

// The controls of the description, in its order: those of the first page shown and
// of the rest of the window, or those of the later pages.
void WindowControls::MakeControls(bool laterPages) {
    // Rows are made in description order, so a row's parent must come before it: controls_.at
    // throws std::out_of_range for a parent not yet made.
    for (std::size_t i = 0; i < window::kControls.size(); ++i) {
        const window::Control& control = window::kControls[i];
        if (OnLaterPage(control) != laterPages) {
            continue;
        }
        // Pages are indexed from 0 by level: a level 1 row goes on pages_[0].
        HWND parent = OnPageContainer(control) ? pages_[control.level - 1]  // its level's page
                                               : controls_.at(control.parent);
        HWND made = MakeControl(control, static_cast<int>(i), parent);
        // Both maps are filled for every row, so Named and NameOf work on any control that has
        // been made.
        controls_[control.name] = made;
        rows_[made] = &control;
    }
}

HWND WindowControls::MakeControl(const window::Control& control, int index, HWND parent) {
    const window::Rect& r = control.rect;
    const int id = kFirstControlId + index;
    const std::wstring caption = Wide(control.caption);
    const DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    const auto makeNative = [&](const wchar_t* className, const wchar_t* text, DWORD style) {
        HWND made = CreateWindowExW(
            0, className, text, child | style, r.left, r.top, r.width, r.height, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        if (made == nullptr) {
            // Failure ends the whole making of the window with an exception rather than leaving a
            // control missing from the maps.
            throw std::runtime_error("a control cannot be made");
        }
        return made;
    };
    HWND made = nullptr;
    if (control.kind == window::ControlKind::TabStrip) {
        // TCS_BOTTOM puts the tabs at the strip's bottom edge; TCS_FOCUSNEVER keeps a click from
        // taking the focus.
        made = makeNative(WC_TABCONTROLW, L"", TCS_BOTTOM | TCS_FOCUSNEVER);
    } else if (control.kind == window::ControlKind::RadioButton) {
        made = makeNative(WC_BUTTONW, caption.c_str(), BS_RADIOBUTTON | WS_TABSTOP);
        SendMessageW(made, BM_SETCHECK, control.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    } else if (control.kind == window::ControlKind::GlyphButton) {
        made = makeNative(WC_BUTTONW, caption.c_str(), BS_OWNERDRAW | WS_TABSTOP);
    } else {
        // Every kind but the three native ones becomes an own-class control, whose drawing reads
        // kind, colours and cursor from this data.
        auto data = std::make_unique<ControlData>();
        data->kind = control.kind;
        data->level = control.level;
        // A background of Colour::Parent means the control draws none of its own.
        data->ownBackground = control.background != window::Colour::Parent;
        data->background = ColourRef(control.background);
        data->text = ColourRef(window::EffectiveFont(control).colour);
        if (control.kind == window::ControlKind::Picture) {
            // Only pictures carry the drag cursor; ApplyDpi points them at each new one.
            data->cursor = dragCursor_;
        }
        made = MakeOwnControl(std::move(data), caption, child, r, parent, id);
    }
    // Of two siblings, the later one lies on top.
    SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // FALSE leaves the redraw to the placement and the RedrawWindow that follow; FontFor hands out
    // one shared HFONT per font description.
    SendMessageW(made, WM_SETFONT,
                 reinterpret_cast<WPARAM>(FontFor(window::EffectiveFont(control))), FALSE);
    // A label takes the size of its text when the controls are placed (PlaceControl).
    if (control.kind == window::ControlKind::PageContainer) {
        // One page per level, with its level's name as its caption; the layout
        // leaves the container on its last page.
        for (int page = 0; page < window::kLevelCount; ++page) {
            // The pages are own controls of identifier 0, at the container's full size from its
            // origin; only the page of kInitialPage is visible.
            auto pageData = std::make_unique<ControlData>();
            pageData->kind = window::ControlKind::PageContainer;
            pages_[page] = MakeOwnControl(std::move(pageData), Wide(window::kLevelNames[page]),
                                          WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                              (page == window::kInitialPage ? WS_VISIBLE : 0),
                                          {0, 0, r.width, r.height}, made, 0);
        }
    }
    return made;
}

HWND WindowControls::MakeOwnControl(std::unique_ptr<ControlData> data, const std::wstring& caption,
                                    DWORD style, const window::Rect& r, HWND parent, int id) {
    // The data is passed as the creation parameter and handed to data_ only after the window
    // exists; if creation fails, the unique_ptr frees it as the exception leaves.
    data->host = &host_;
    HWND made = CreateWindowExW(0, kControlClass, caption.c_str(), style, r.left, r.top, r.width,
                                r.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                instance_, data.get());
    if (made == nullptr) {
        throw std::runtime_error("a control cannot be made");
    }
    data_[made] = std::move(data);
    return made;
}

HWND WindowControls::MakeHiddenLine() {
    auto data = std::make_unique<ControlData>();
    data->kind = window::ControlKind::Label;
    // An empty rectangle gives zero size, and the line is not in rows_, so ApplyDpi neither gives
    // it a new font nor places it.
    return MakeOwnControl(std::move(data), L"", WS_CHILD | WS_VISIBLE, {}, form_, 0);
}

// The tab strip gets a copy of the captions of the pages; no tab is current until
// the controller makes one so.
void WindowControls::AddTabs() {
    HWND strip = Named(window::kTabStrip);
    for (HWND page : pages_) {
        std::wstring caption = WindowText(page);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // pszText takes a non-const pointer, so the caption lives in a local buffer for the call.
        item.pszText = caption.data();
        // Each page goes in at the current count, that is at the end, so tab index equals page
        // index.
        SendMessageW(strip, TCM_INSERTITEMW, static_cast<WPARAM>(TabCtrl_GetItemCount(strip)),
                     reinterpret_cast<LPARAM>(&item));
    }
    // -1 clears the selection the first insertion may have made.
    TabCtrl_SetCurSel(strip, -1);
}

void WindowControls::AddTooltips() {
    // A made tooltip window means the tools are already added; if creation fails, tooltips_ stays
    // null and a later call tries again.
    if (tooltips_ != nullptr) {
        return;
    }
    tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_,
                                nullptr, instance_, nullptr);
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
        // The V2 size leaves out the fields added after it, which none of these tools use.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // With TTF_IDISHWND the tool is the control's whole window; TTF_SUBCLASS lets the tooltip
        // watch that window's mouse messages itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = GetParent(made);
        tool.uId = reinterpret_cast<UINT_PTR>(made);
        tool.hinst = instance_;
        tool.lpszText = tip.data();
        SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

HFONT WindowControls::FontFor(const window::Font& font) {
    // The cache is keyed by the Font's address, so two rows share a handle only when EffectiveFont
    // returns the same object.
    HFONT& handle = fonts_[&font];
    if (handle == nullptr) {
        // A negative height asks for the character height rather than the cell height, scaled from
        // the description's pixels.
        handle = CreateFontW(-Scaled(font.pixelHeight, dpi_), 0, 0, 0,
                             font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, FaceAt(font.face, dpi_).c_str());
    }
    return handle;
}

void WindowControls::ApplyDpi(UINT dpi) {
    const bool fontsChange = dpi != dpi_;
    dpi_ = dpi;
    // The fonts at the new size first; the old ones go when no control holds them.
    if (fontsChange) {
        // The cache is emptied so FontFor makes new handles; the old ones are deleted only after
        // every control in rows_ has been given its new font.
        std::map<const window::Font*, HFONT> oldFonts = std::exchange(fonts_, {});
        for (const auto& [made, row] : rows_) {
            SendMessageW(made, WM_SETFONT,
                         reinterpret_cast<WPARAM>(FontFor(window::EffectiveFont(*row))), FALSE);
        }
        for (const auto& [font, handle] : oldFonts) {
            DeleteObject(handle);
        }
    }
    for (const auto& [glyph, bitmap] : glyphBitmaps_) {
        // The image lists are remade on every call, even when the DPI stays the same.
        HIMAGELIST& list = glyphs_[glyph];
        if (list != nullptr) {
            ImageList_Destroy(list);
        }
        list = ScaledGlyphs(bitmap, dpi_);
    }
    // The new cursor is made before the old one goes, and a shown old cursor is replaced first, so
    // no control or the screen holds a destroyed handle.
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
    // The device pictures are dropped, and DevicePicture redraws each at the new scale when next
    // asked for.
    for (HBITMAP& picture : devicePictures_) {
        DeleteObject(picture);
        picture = nullptr;
    }
    TabCtrl_SetPadding(Named(window::kTabStrip), Scaled(6, dpi_), Scaled(3, dpi_));
    // Every edge at its place in the window scaled, so that controls that meet at a
    // scale of 1 meet at every other.
    for (const window::Control& row : window::kControls) {
        // Rows of later pages not yet made are skipped; MakeTheRest places them when it makes
        // them.
        if (controls_.count(row.name) != 0) {
            PlaceControl(row);
        }
    }
    RedrawWindow(form_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void WindowControls::PlaceControl(const window::Control& row) {
    HWND made = Named(row.name);
    const window::Rect at = window::WindowRect(row);
    const window::Control* parent = window::FindControl(row.parent);
    // A row without a parent row is placed from the window's origin.
    const window::Rect origin = parent != nullptr ? window::WindowRect(*parent) : window::Rect{};
    // Absolute positions are scaled and the scaled parent origin subtracted, so a child lands
    // where the scaled parent's edges put it.
    const int left = Scaled(at.left, dpi_) - Scaled(origin.left, dpi_);
    const int top = Scaled(at.top, dpi_) - Scaled(origin.top, dpi_);
    // A label takes only its position here; its size comes from its text.
    if (row.rect.FitsText()) {  // a label keeps the size of its text
        SetWindowPos(made, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        FitLabel(made);
        return;
    }
    // Width and height are differences of scaled edges rather than scaled sizes, so two controls
    // sharing an edge in the description share it after rounding.
    const int width = Scaled(at.left + at.width, dpi_) - Scaled(at.left, dpi_);
    const int height = Scaled(at.top + at.height, dpi_) - Scaled(at.top, dpi_);
    SetWindowPos(made, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (row.kind == window::ControlKind::PageContainer) {
        // The pages always follow the container's size.
        for (HWND page : pages_) {
            SetWindowPos(page, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

// A label sizes itself to its text, on one line.
void WindowControls::FitLabel(HWND label) {
    const std::wstring text = WindowText(label);
    HDC dc = GetDC(label);
    // The text is measured with the label's own font selected, and the previous object is restored
    // before the DC is released.
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    // GetTextExtentPoint32W does not wrap, so the size is that of a single line.
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The label is repainted without erasing its background.
    InvalidateRect(label, nullptr, FALSE);
}

void WindowControls::SetText(HWND label, const std::wstring& text) {
    SetWindowTextW(label, text.c_str());
    FitLabel(label);
}

std::string_view WindowControls::NameOf(HWND control) const {
    const auto row = rows_.find(control);
    // An empty view for any window outside rows_, including the form and the hidden line.
    return row != rows_.end() ? row->second->name : std::string_view();
}

HWND WindowControls::Picture(int level) const {
    if (level < 1 || level > window::kLevelCount) {
        return nullptr;
    }
    // The name is built from the level: level 3 gives "Image3"; null while later pages are not yet
    // made.
    const auto found = controls_.find("Image" + std::to_string(level));
    return found != controls_.end() ? found->second : nullptr;
}

HBITMAP WindowControls::DevicePicture(int level) {
    // The level must lie in 1..kLevelCount, used unchecked as the index level minus 1.
    HBITMAP& picture = devicePictures_[level - 1];
    if (picture == nullptr) {
        PicturePixels& drawn = pictures_[level - 1];
        // The pixels are drawn once and kept across DPI changes; only the bitmap is remade.
        if (drawn.rgb.empty()) {
            drawn = DrawLevelPixels(level);
        }
        RECT client{};
        GetClientRect(Picture(level), &client);
        // The bitmap is made at the picture control's client size, in the control's current
        // pixels.
        picture = DeviceBitmap(drawn, 1, client.right, client.bottom, dpi_);
    }
    return picture;
}

bool WindowControls::DrawButton(const DRAWITEMSTRUCT& item) {
    const auto row = rows_.find(item.hwndItem);
    if (item.CtlType != ODT_BUTTON || row == rows_.end()) {
        return false;
    }
    // The row's glyph must be one loaded in the constructor, or glyphs_.at throws.
    DrawGlyphButton(item, Wide(row->second->caption), glyphs_.at(row->second->glyph), dpi_);
    return true;
}

}  // namespace peri::win32
