#include "win32/KeyboardModeAccess.h"

#include "win32/CursorFrame.h"
#include "win32/OwnControls.h"
#include "win32/Text.h"

namespace peri::win32 {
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

KeyboardModeAccess::KeyboardModeAccess(WindowControls& controls)
    : controls_(controls),
      comStarted_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

KeyboardModeAccess::~KeyboardModeAccess() {
    if (comStarted_) {
        CoUninitialize();
    }
}

// The live region: a line of no size, on no page, whose text is the last
// announcement. Readers learn that it is a polite live region from its annotation,
// where the system has the annotation service.
void KeyboardModeAccess::MakeAnnouncementLine() {
    announcementLine_ = controls_.MakeHiddenLine();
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

void KeyboardModeAccess::DrawCursor(HDC dc, int level) const {
    if (state_->level == level) {
        DrawCursorFrame(dc, state_->cell, state_->dpi);
    }
}

void KeyboardModeAccess::InvalidateCursor() {
    if (HWND picture = controls_.Picture(state_->level); picture != nullptr) {
        const RECT frame = CursorFrameBounds(state_->cell, state_->dpi);
        InvalidateRect(picture, &frame, FALSE);
    }
}

LRESULT KeyboardModeAccess::AccessibleObject(HWND control, WPARAM wParam, LPARAM lParam) {
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) {
        return 0;
    }
    IAccessible* object = nullptr;
    if (control == announcementLine_) {
        object = NewAnnouncementAccessible(control, state_);
    } else if (const ControlData* data = DataOf(control);
               data != nullptr && data->kind == window::ControlKind::Picture) {
        object = NewPictureAccessible(control, data->level, state_);
    } else {
        return 0;
    }
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result;
}

void KeyboardModeAccess::PictureFocused(HWND picture) {
    if (picture == controls_.Picture(state_->level)) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, picture, OBJID_CLIENT, CursorElement(*state_));
    }
}

void KeyboardModeAccess::ShowCursor(int level, const window::Rect& cell, const std::string& said) {
    InvalidateCursor();
    state_->level = level;
    state_->cell = cell;
    state_->said = Wide(said);
    InvalidateCursor();
    if (HWND picture = controls_.Picture(level); picture != nullptr && GetFocus() == picture) {
        PictureFocused(picture);
    }
}

void KeyboardModeAccess::Announce(const std::string& text) {
    state_->announced = Wide(text);
    SetWindowTextW(announcementLine_, state_->announced.c_str());
    NotifyWinEvent(kLiveRegionChangedEvent, announcementLine_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace peri::win32
