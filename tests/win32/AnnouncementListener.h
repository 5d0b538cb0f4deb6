// Hears what the window in this process announces to a screen reader: a WinEvent
// hook on a thread of its own hears EVENT_OBJECT_LIVEREGIONCHANGED, and the object
// that raised it is then asked for its name (AccessibleObjectFromEvent), as a
// reader asks. Events reach the hook's thread in the order they were raised, so a
// marker event raised after a step tells when everything that step announced has
// been heard. The names are read on the window's own thread, in its apartment: no
// call crosses between threads but the events themselves.
#pragma once

#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace peri::win32 {

inline constexpr DWORD kLiveRegionChangedEvent = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
// Raised by the test only, on the window's thread: the end of what a step said.
inline constexpr DWORD kMarkerEvent = EVENT_OEM_DEFINED_END;

// An event as a hook hears it.
struct HeardEvent {
    HWND window = nullptr;
    LONG object = 0;
    LONG child = 0;
};

// The name of the object that raised an event, as a reader reads it; empty when
// there is none. Called on the thread of the event's window.
inline std::wstring NameOfEventObject(const HeardEvent& event) {
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    std::wstring name;
    if (SUCCEEDED(AccessibleObjectFromEvent(event.window, static_cast<DWORD>(event.object),
                                            static_cast<DWORD>(event.child), &accessible,
                                            &which))) {
        BSTR text = nullptr;
        if (SUCCEEDED(accessible->get_accName(which, &text)) && text != nullptr) {
            name.assign(text, SysStringLen(text));
        }
        SysFreeString(text);
        accessible->Release();
    }
    VariantClear(&which);
    return name;
}

class AnnouncementListener {
public:
    AnnouncementListener() {
        std::promise<void> ready;
        thread_ = std::thread([this, &ready] {
            threadId_ = GetCurrentThreadId();
            current_ = this;
            // A hook for each of the two events alone.
            HWINEVENTHOOK hooks[2] = {};
            for (int i = 0; i < 2; ++i) {
                const DWORD event = i == 0 ? kLiveRegionChangedEvent : kMarkerEvent;
                hooks[i] = SetWinEventHook(event, event, nullptr, Listen, GetCurrentProcessId(), 0,
                                           WINEVENT_OUTOFCONTEXT);
            }
            hooked_ = hooks[0] != nullptr && hooks[1] != nullptr;
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the queue is there
            ready.set_value();
            while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                DispatchMessageW(&message);
            }
            for (HWINEVENTHOOK hook : hooks) {
                UnhookWinEvent(hook);
            }
        });
        ready.get_future().wait();
        EXPECT_TRUE(hooked_) << "no WinEvent hook";
    }
    ~AnnouncementListener() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    AnnouncementListener(const AnnouncementListener&) = delete;
    AnnouncementListener& operator=(const AnnouncementListener&) = delete;

    // The announcements heard since the last call: `raiseMarker` raises kMarkerEvent
    // on the window's thread; the events heard before it come back.
    std::vector<HeardEvent> Take(const std::function<void()>& raiseMarker) {
        const int wanted = ++markersRaised_;
        raiseMarker();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (markersHeard_ < wanted && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_GE(markersHeard_, wanted) << "the hook did not hear the marker";
        const std::lock_guard lock(mutex_);
        return std::exchange(heard_, {});
    }

private:
    static void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                DWORD, DWORD) {
        AnnouncementListener& self = *current_;
        if (event == kMarkerEvent) {
            ++self.markersHeard_;
        } else if (event == kLiveRegionChangedEvent && window != nullptr) {
            const std::lock_guard lock(self.mutex_);
            self.heard_.push_back({window, object, child});
        }
    }

    static inline AnnouncementListener* current_ = nullptr;
    std::thread thread_;
    DWORD threadId_ = 0;
    bool hooked_ = false;
    int markersRaised_ = 0;
    std::atomic<int> markersHeard_ = 0;
    std::mutex mutex_;
    std::vector<HeardEvent> heard_;
};

}  // namespace peri::win32
