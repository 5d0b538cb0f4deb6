// The reading of the window's description that every front end relies on: access
// keys, shown captions, window coordinates, inherited fonts and the focus chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/MainWindow.h"

namespace peri::window {
namespace {

// A single ampersand marks the next character, returned in upper case ("&zevrubná" gives 'Z'). A
// doubled one is a literal ampersand and is skipped, so "a&&b&c" yields 'C' and "&&&x" yields 'X'.
// A trailing ampersand, or no mark at all, yields 0.
TEST(MainWindowDescription, AccessKeyIsTheLetterAfterASingleAmpersand) {
    const struct {
        std::string_view caption;
        char key;
    } kCases[] = {
        {"&Další", 'D'},  {"&Véén!", 'V'}, {"&zevrubná", 'Z'}, {"Po&drobná", 'D'},
        {"Informace", 0}, {"A && B", 0},   {"a&&b&c", 'C'},    {"konec&", 0},
        {"", 0},          {"&&&x", 'X'},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(AccessKey(c.caption), c.key) << c.caption;
    }
    // AccessKey has to work in a constant expression too, so one case is also checked at compile
    // time.
    static_assert(AccessKey("&Další") == 'D');
}

// Follows the same reading as AccessKey: "&&" becomes one "&", and a single "&" vanishes,
// including a trailing one as in "konec&".
TEST(MainWindowDescription, PlainCaptionLeavesOutTheAccessKeyMark) {
    const struct {
        std::string_view caption;
        std::string shown;
    } kCases[] = {
        {"&Další", "Další"}, {"A && B", "A & B"}, {"&&&x", "&x"}, {"konec&", "konec"}, {"", ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(PlainCaption(c.caption), c.shown) << c.caption;
    }
}

TEST(MainWindowDescription, ControlsOfTheWindowHaveTheirAccessKeys) {
    std::string keys;
    // Keys are gathered in the order of kControls, so "DZPV" fixes both that exactly four controls
    // carry a key and the order they come in. A control without a key adds nothing, because
    // AccessKey returns 0 for it.
    for (const Control& control : kControls) {
        if (const char key = AccessKey(control.caption)) {
            keys += key;
        }
    }
    EXPECT_EQ(keys, "DZPV");
}

TEST(MainWindowDescription, WindowRectAddsUpTheParents) {
    const struct {
        std::string_view name;
        Rect rect;
    } kCases[] = {
        {"BitBtn2", {416, 376, 61, 27}}, {"Label1", {200, 374, 0, 0}},
        {"Label2", {200, 390, 0, 0}},    {"Label12", {192, 40, 64, 29}},
        {"Image3", {0, 0, 561, 345}},    {"BitBtn1", {488, 376, 61, 27}},
    };
    for (const auto& c : kCases) {
        const Control* control = FindControl(c.name);
        // ASSERT ends the test on an unknown name before the null pointer could be dereferenced.
        // FindControl returns null for a name it lacks, as the Panel7 check shows.
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(WindowRect(*control), c.rect) << c.name;
    }
    EXPECT_EQ(FindControl("Panel7"), nullptr);
}

TEST(MainWindowDescription, FontsAreInheritedFromTheNearestParent) {
    const struct {
        std::string_view name;
        int pixelHeight;
        bool bold;
    } kCases[] = {
        {"Label1", 11, true},   {"Label4", 23, true},       {"Panel6", 23, true},
        {"TabSet1", 11, false}, {"RadioButton2", 11, true},
    };
    for (const auto& c : kCases) {
        // FindControl's result is dereferenced without a check here, so each name in kCases has to
        // exist in kControls.
        const Font& font = EffectiveFont(*FindControl(c.name));
        EXPECT_EQ(font.face, "MS Sans Serif") << c.name;
        EXPECT_EQ(font.pixelHeight, c.pixelHeight) << c.name;
        EXPECT_EQ(font.bold, c.bold) << c.name;
    }
}

TEST(MainWindowDescription, TabGoesFromCloseThroughTheRadioButtonsToNext) {
    std::vector<std::string_view> names;
    for (const Control* control : FocusChain()) {
        names.push_back(control->name);
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"BitBtn1", "RadioButton1", "RadioButton2",
                                                    "BitBtn2"}));
}

TEST(MainWindowDescription, OnlyFourControlsHaveTooltipsAndEachLevelItsPage) {
    int tooltips = 0;
    int pictures = 0;
    for (const Control& control : kControls) {
        tooltips += control.tooltip.empty() ? 0 : 1;
        if (control.kind == ControlKind::Picture) {
            ++pictures;
            // Each picture control is named after its level; for example, level 3's picture must
            // be "Image3".
            EXPECT_EQ(control.name, "Image" + std::to_string(control.level));
        }
    }
    EXPECT_EQ(tooltips, 4);
    EXPECT_EQ(pictures, kLevelCount);
    EXPECT_EQ(kLevelNames.front(), "Analfabet");
    EXPECT_EQ(kLevelNames.back(), "Superman");
}

}  // namespace
}  // namespace peri::window
