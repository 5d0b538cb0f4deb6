// The Qt window with and without the keyboard mode: the caption, which controls
// can take the focus, what Qt's accessibility makes of the pictures and the
// announcer; and the command-line option that asks for the mode.
#include <QAccessible>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "ui/CommandLine.h"
#include "window/KeyboardMode.h"
#include "window/MainWindow.h"

namespace peri::test {
namespace {

class KeyboardModeWindowTest : public WindowTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        keyboardMode_ = GetParam();
        WindowTest::SetUp();
    }
};

TEST_P(KeyboardModeWindowTest, CaptionFocusAndAccessibilityFollowTheMode) {
    const bool mode = GetParam();
    EXPECT_EQ(form_->windowTitle(),
              QString::fromUtf8(mode ? window::kKeyboardModeCaption : window::kForm.caption));
    // Without the mode neither the pictures nor the tab strip take the focus, as
    // ever; with it, the controller moves the focus to them, but a press does not.
    const Qt::FocusPolicy expected = mode ? Qt::TabFocus : Qt::NoFocus;
    for (int level = 1; level <= window::kLevelCount; ++level) {
        EXPECT_EQ(Picture(level)->focusPolicy(), expected) << "level " << level;
    }
    EXPECT_EQ(form_->TabSet1->focusPolicy(), expected);
    EXPECT_EQ(
        QApplication::focusWidget(),
        mode ? static_cast<QWidget*>(Picture(1))
             : form_->findChild<QWidget*>(QString::fromUtf8(window::FocusChain().front()->name)));

    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(Picture(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->state().focusable, mode);
    EXPECT_FALSE(picture->state().focused);  // in the mode its cell's
    auto* announcer = form_->findChild<QWidget*>(QStringLiteral("Announcer"));
    ASSERT_EQ(announcer != nullptr, mode);
    if (!mode) {
        EXPECT_TRUE(picture->text(QAccessible::Name).isEmpty());
        // A screen-reader user learns there that the mode exists and how to start it.
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(form_.get())->text(QAccessible::Description),
            QString::fromUtf8(window::kKeyboardModeAdviceLinux));
        return;
    }
    // The picture is a table of the 110 cells; the cursor's cell alone is focused.
    EXPECT_EQ(picture->role(), QAccessible::Table);
    ASSERT_EQ(picture->childCount(), 110);
    QAccessibleInterface* cell = picture->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "H, číslo 1, 1. perioda, 1. skupina");
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(picture->indexOfChild(cell), 0);
    EXPECT_EQ(picture->child(25)->text(QAccessible::Name), "Fe, číslo 26, 4. perioda, 8. skupina");
    EXPECT_FALSE(picture->child(25)->state().focused);
    // The current tab is not focused while the strip has not the focus.
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(form_->TabSet1);
    ASSERT_EQ(strip->childCount(), window::kLevelCount);
    for (int tab = 0; tab < strip->childCount(); ++tab) {
        EXPECT_FALSE(strip->child(tab)->state().focused) << "tab " << tab;
    }
    EXPECT_TRUE(strip->child(0)->state().selected);
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(form_.get());
    EXPECT_EQ(form->role(), QAccessible::Window);
    EXPECT_EQ(form->text(QAccessible::Name), QString::fromUtf8(window::kKeyboardModeWindowName));
    // The announcer shows nothing and is never in the way of a press or the focus.
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_TRUE(announcer->size().isEmpty());
    EXPECT_TRUE(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(announcer->focusPolicy(), Qt::NoFocus);
}

INSTANTIATE_TEST_SUITE_P(Mode, KeyboardModeWindowTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "On" : "Off");
                         });

struct OptionCase {
    std::vector<std::string> given;
    bool found;
    std::vector<std::string> left;
};

TEST(KeyboardModeOptionTest, TakenFromTheCommandLineWhereverItStands) {
    const OptionCase kCases[] = {
        {{"program"}, false, {"program"}},
        {{"program", "--keyboard"}, true, {"program"}},
        {{"program", "-platform", "xcb", "--keyboard", "--projector"},
         true,
         {"program", "-platform", "xcb", "--projector"}},
        {{"program", "--keyboards", "keyboard"}, false, {"program", "--keyboards", "keyboard"}},
        {{"--keyboard"}, false, {"--keyboard"}},  // the program's own name is no option
    };
    for (const OptionCase& c : kCases) {
        std::vector<std::string> storage = c.given;
        std::vector<char*> argv;
        for (std::string& argument : storage) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int argc = static_cast<int>(c.given.size());
        EXPECT_EQ(ui::TakeOption(argc, argv.data(), window::kKeyboardModeOption), c.found)
            << c.given.back();
        const std::vector<std::string> left(argv.begin(), argv.begin() + argc);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    }
}

}  // namespace
}  // namespace peri::test
