/*
 * Exposes two windows to assistive technology through IAccessible: a level's picture as a table
 * whose children are its element cells, and an announcement line as one static text. The base
 * class does the COM reference counting and the argument checks. It answers each query by calling
 * a few virtual hooks that the two subclasses override. Both subclasses read a KeyboardModeState,
 * shared through a pointer to const, at every call, so names, focus, selection and locations
 * follow the keyboard cursor as the state holds it. Child ids run from 1 to Children(), with
 * CHILDID_SELF standing for the window itself.
 */
#include "win32/Accessible.h"

#include <atomic>
#include <utility>

#include "core/TableGrid.h"
#include "win32/CursorFrame.h"
#include "win32/Text.h"
#include "window/CellCursor.h"

namespace peri::win32 {
namespace {

// The cell of an element as the cursor frames it.
window::Rect FramedCell(int element) { return window::FramedCell(CellOfElement(element)); }

// True when `window` is the focus window of the thread that owns it; GetGUIThreadInfo asks that
// thread, not the calling one.
bool HasFocus(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
           info.hwndFocus == window;
}

// A child id as a VARIANT carries it; -1 for anything else.
LONG ChildOf(const VARIANT& child) { return child.vt == VT_I4 ? child.lVal : -1; }

// Also used for roles and states, which IAccessible returns as VT_I4 VARIANTs too.
void SetChild(VARIANT* out, LONG child) {
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = child;
}

// Copies the text into a new BSTR that the caller frees. A failed allocation leaves `*out` null
// and reports E_OUTOFMEMORY.
HRESULT Text(const std::wstring& text, BSTR* out) {
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// What every object here has in common: COM's bookkeeping, no IDispatch of its
// own, nothing that can be changed, and answers only while its window lives.
class Accessible : public IAccessible {
public:
    // The object starts with one reference, which belongs to whoever called the factory.
    Accessible(HWND window, std::shared_ptr<const KeyboardModeState> state)
        : window_(window), state_(std::move(state)) {}
    virtual ~Accessible() = default;
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) ||
            iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    // The object deletes itself at the last release. The count is atomic, so AddRef and Release
    // need no lock.
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch: readers use the IAccessible methods themselves.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        *parent = nullptr;
        // Once the window is destroyed, no parent object is fetched and the call fails.
        if (!IsWindow(window_)) {
            return E_FAIL;
        }
        return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW),
                                          __uuidof(IDispatch), reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        *count = Children();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        *out = nullptr;
        // Cells have no object of their own, so a valid child id gives S_FALSE, meaning "ask this
        // object about it"; CHILDID_SELF and out-of-range ids are rejected here.
        return Valid(ChildOf(child)) && ChildOf(child) != CHILDID_SELF ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        *out = nullptr;
        return Valid(ChildOf(child)) ? Text(Name(ChildOf(child)), out) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        *out = nullptr;
        // Only name, role, state and location carry information. Value, description, help,
        // shortcut and default action are empty (S_FALSE) for any valid child.
        return Valid(ChildOf(child)) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        *out = nullptr;
        return Valid(ChildOf(child)) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!Valid(ChildOf(child))) {
            return E_INVALIDARG;
        }
        SetChild(role, Role(ChildOf(child)));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (!Valid(ChildOf(child))) {
            return E_INVALIDARG;
        }
        SetChild(state, State(ChildOf(child)));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        *out = nullptr;
        return Valid(ChildOf(child)) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        *file = nullptr;
        *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        *out = nullptr;
        return Valid(ChildOf(child)) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        VariantInit(focus);
        const LONG focused = Focused();
        // A negative answer means nothing here has the focus; it becomes an empty VARIANT with
        // S_FALSE.
        if (focused < 0) {
            return S_FALSE;
        }
        SetChild(focus, focused);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        VariantInit(selection);
        const LONG selected = Selected();
        if (selected < 0) {
            return S_FALSE;
        }
        SetChild(selection, selected);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        *out = nullptr;
        return Valid(ChildOf(child)) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        *left = *top = *width = *height = 0;
        if (!Valid(ChildOf(child))) {
            return E_INVALIDARG;
        }
        RECT r = Location(ChildOf(child));
        // Location is in client coordinates. Mapping the RECT's two corners as POINTs turns it
        // into the screen coordinates that IAccessible expects.
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        VariantInit(end);
        const LONG from = ChildOf(start);
        if (!Valid(from)) {
            return E_INVALIDARG;
        }
        LONG to = -1;
        // Only the window itself has first and last children, and only children have siblings;
        // every other combination leaves `to` at -1.
        if (from == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD && Children() > 0) {
            to = 1;
        } else if (from == CHILDID_SELF && direction == NAVDIR_LASTCHILD && Children() > 0) {
            to = Children();
        } else if (from != CHILDID_SELF && direction == NAVDIR_NEXT) {
            to = from + 1;
        } else if (from != CHILDID_SELF && direction == NAVDIR_PREVIOUS) {
            to = from - 1;
        }
        // Out of range ends navigation with S_FALSE. For example, PREVIOUS from child 1 gives 0
        // (CHILDID_SELF), and NEXT from the last child gives Children() + 1.
        if (to <= CHILDID_SELF || to > Children()) {
            return S_FALSE;
        }
        SetChild(end, to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        VariantInit(hit);
        if (!IsWindow(window_)) {
            return E_FAIL;
        }
        POINT point{x, y};
        // Hit-test points arrive in screen coordinates. The client-area check keeps points on the
        // frame or outside the window from reaching ChildAt.
        ScreenToClient(window_, &point);
        RECT client{};
        GetClientRect(window_, &client);
        if (!PtInRect(&client, point)) {
            return S_FALSE;
        }
        SetChild(hit, ChildAt(point));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

protected:
    // Unless a subclass says otherwise there are no children, so Valid accepts only CHILDID_SELF.
    virtual LONG Children() const { return 0; }
    virtual std::wstring Name(LONG child) const = 0;
    virtual LONG Role(LONG child) const = 0;
    virtual LONG State(LONG child) const = 0;
    // The focused child, CHILDID_SELF, or -1 for none.
    virtual LONG Focused() const { return -1; }
    // The selected child, or -1 for none.
    virtual LONG Selected() const { return -1; }
    // In the window's client coordinates.
    virtual RECT Location(LONG) const {
        RECT client{};
        GetClientRect(window_, &client);
        return client;
    }
    virtual LONG ChildAt(POINT) const { return CHILDID_SELF; }

    HWND Window() const { return window_; }
    const KeyboardModeState& Mode() const { return *state_; }

private:
    // A VARIANT that is not VT_I4 arrives as -1 and fails the lower bound; once the window is
    // gone, every id fails.
    bool Valid(LONG child) const {
        return IsWindow(window_) && child >= CHILDID_SELF && child <= Children();
    }

    std::atomic<ULONG> references_ = 1;
    HWND window_;
    std::shared_ptr<const KeyboardModeState> state_;
};

// One object per level's picture. Its children are the kElementCount element cells, numbered the
// way CellOfElement and ElementAt number them.
class PictureAccessible final : public Accessible {
public:
    PictureAccessible(HWND picture, int level, std::shared_ptr<const KeyboardModeState> state)
        : Accessible(picture, std::move(state)), level_(level) {}

private:
    LONG Children() const override { return kElementCount; }

    // Only the picture of the level the keyboard mode is on holds the cursor; in the other
    // pictures no cell is the cursor.
    bool Cursor(LONG child) const {
        return Mode().level == level_ && child == CursorElement(Mode());
    }

    std::wstring Name(LONG child) const override {
        if (child == CHILDID_SELF) {
            return Wide(window::kLevelNames[static_cast<std::size_t>(level_ - 1)]);
        }
        // The cursor's cell takes its name from the state's `said` text rather than from
        // DescribeCell.
        if (Cursor(child)) {
            return Mode().said;
        }
        return Wide(window::DescribeCell(CellOfElement(child), level_));
    }

    LONG Role(LONG child) const override {
        return child == CHILDID_SELF ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL;
    }

    // The picture and every cell are focusable, and cells are also selectable and read-only. The
    // cursor's cell is always selected, and focused only while the picture's window has the focus.
    LONG State(LONG child) const override {
        LONG state = STATE_SYSTEM_FOCUSABLE;
        if (child != CHILDID_SELF) {
            state |= STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_READONLY;
            if (Cursor(child)) {
                state |= STATE_SYSTEM_SELECTED | (HasFocus(Window()) ? STATE_SYSTEM_FOCUSED : 0);
            }
        }
        return state;
    }

    LONG Focused() const override {
        if (!HasFocus(Window())) {
            return -1;
        }
        // With the focus on this window but the cursor on another level, the picture itself is
        // reported focused rather than a cell.
        return Mode().level == level_ ? CursorElement(Mode()) : CHILDID_SELF;
    }

    // The cursor's cell is selected whether the picture has the focus or not.
    LONG Selected() const override { return Mode().level == level_ ? CursorElement(Mode()) : -1; }

    RECT Location(LONG child) const override {
        if (child == CHILDID_SELF) {
            return Accessible::Location(child);
        }
        // The cursor's cell uses the rectangle the state holds for the cursor; other cells use the
        // rectangle the cursor would frame. Both are scaled to device pixels at the state's dpi.
        return DeviceRect(Cursor(child) ? Mode().cell : FramedCell(child), Mode().dpi);
    }

    LONG ChildAt(POINT point) const override {
        const auto picturePixel = [this](LONG device) {
            // Converts device pixels back to picture pixels at 96 per inch. At 144 dpi, x = 150
            // gives 150 * 96 / 144 = 100.
            return static_cast<int>(device) * 96 / static_cast<int>(Mode().dpi);
        };
        return ElementAt(picturePixel(point.x), picturePixel(point.y));
    }

    int level_;
};

// The announcement line: one static text, with no children, whose name is whatever the state last
// announced.
class AnnouncementAccessible final : public Accessible {
public:
    using Accessible::Accessible;

private:
    std::wstring Name(LONG) const override { return Mode().announced; }
    LONG Role(LONG) const override { return ROLE_SYSTEM_STATICTEXT; }
    LONG State(LONG) const override { return STATE_SYSTEM_READONLY; }
};

}  // namespace

// The cursor's element is the one under the centre of the cursor's cell, so a point inside the
// cell decides rather than one on its edge.
int CursorElement(const KeyboardModeState& state) {
    return ElementAt(state.cell.left + kCellWidth / 2, state.cell.top + kCellHeight / 2);
}

// Returns a new object holding one reference that the caller must release. Each object keeps the
// state alive through its shared pointer.
IAccessible* NewPictureAccessible(HWND picture, int level,
                                  std::shared_ptr<const KeyboardModeState> state) {
    return new PictureAccessible(picture, level, std::move(state));
}

IAccessible* NewAnnouncementAccessible(HWND line, std::shared_ptr<const KeyboardModeState> state) {
    return new AnnouncementAccessible(line, std::move(state));
}

}  // namespace peri::win32
