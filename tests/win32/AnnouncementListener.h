// Hears what the window in this process announces to a screen reader, as a reader
// does: a WinEvent hook on a thread of its own hears EVENT_OBJECT_LIVEREGIONCHANGED
// and asks the object that raised it for its name (AccessibleObjectFromEvent).
// Events reach the hook's thread in the order they were raised, so a marker event
// raised after a step tells when everything that step announced has been heard.
// Reading a name waits for the window's thread, and the hook's thread meanwhile
// hears further events: a name keeps its place in the order, and a marker counts
// once every name heard before it has been read.
#pragma once

#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <gtest/gtest.h>

#include <atomic>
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

class AnnouncementListener {
public:
    AnnouncementListener() {
        std::promise<void> ready;
        thread_ = std::thread([this, &ready] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            threadId_ = GetCurrentThreadId();
            current_ = this;
            // A hook for each of the two events alone: the hook's thread then waits
            // on no other event of the window's.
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
            CoUninitialize();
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

    // What was announced since the last call: `raiseMarker` raises kMarkerEvent on
    // the window's thread, and the names heard before it come back.
    std::vector<std::wstring> Take(const std::function<void()>& raiseMarker) {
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
            if (self.reading_ > 0) {
                ++self.markersWaiting_;
            } else {
                ++self.markersHeard_;
            }
            return;
        }
        if (event != kLiveRegionChangedEvent || window == nullptr) {
            return;
        }
        std::size_t place = 0;
        {
            const std::lock_guard lock(self.mutex_);
            place = self.heard_.size();
            self.heard_.emplace_back();
        }
        ++self.reading_;
        IAccessible* accessible = nullptr;
        VARIANT which;
        VariantInit(&which);
        std::wstring name;
        if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                                static_cast<DWORD>(child), &accessible, &which))) {
            BSTR text = nullptr;
            if (SUCCEEDED(accessible->get_accName(which, &text)) && text != nullptr) {
                name.assign(text, SysStringLen(text));
            }
            SysFreeString(text);
            accessible->Release();
        }
        VariantClear(&which);
        {
            const std::lock_guard lock(self.mutex_);
            self.heard_[place] = name;
        }
        if (--self.reading_ == 0) {
            self.markersHeard_ += std::exchange(self.markersWaiting_, 0);
        }
    }

    static inline AnnouncementListener* current_ = nullptr;
    std::thread thread_;
    DWORD threadId_ = 0;
    bool hooked_ = false;
    int markersRaised_ = 0;
    std::atomic<int> markersHeard_ = 0;
    int reading_ = 0;  // names being read, on the hook's thread
    int markersWaiting_ = 0;
    std::mutex mutex_;
    std::vector<std::wstring> heard_;
};

}  // namespace peri::win32
