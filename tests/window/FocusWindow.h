// A window for the controller's key tests: it remembers the focus and whether it was
// closed; everything else the controller asks is of no interest there.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/Controller.h"

namespace peri::test {

class FocusWindow final : public window::WindowView, public window::KeyboardModeView {
public:
    void SetText(std::string_view, const std::string&) override {}
    void SetBackground(std::string_view, Rgb) override {}
    void SetTextColour(std::string_view, Rgb) override {}
    void SetCurrentTab(int) override {}
    void ShowPage(int) override {}
    void Focus(std::string_view control) override { focus = control; }
    void Check(std::string_view) override {}
    void ShowMessage(const std::string&, const std::vector<std::string>&) override {}
    void ShowError(const std::string&, const std::string& text) override {
        ADD_FAILURE() << "error box: " << text;
    }
    void Close() override { closed = true; }
    void ShowCursor(int, const window::Rect&, const std::string&) override {}
    void Announce(const std::string&) override {}

    std::string focus;
    bool closed = false;
};

}  // namespace peri::test
