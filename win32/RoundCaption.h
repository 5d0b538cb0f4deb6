// The title bar of the main window as the controller shows a round in it: "Kolo
// 7KQ385 – otázka 3 z 20" at every question.
#pragma once

#include <windows.h>

#include <string>

#include "win32/Text.h"
#include "window/Controller.h"

namespace peri::win32 {

class RoundCaption final : public window::CaptionView {
public:
    // `window` is the main window's handle, made before the first question.
    explicit RoundCaption(const HWND& window) : window_(window) {}

    void SetCaption(const std::string& caption) override {
        SetWindowTextW(window_, Wide(caption).c_str());
    }

private:
    const HWND& window_;
};

}  // namespace peri::win32
