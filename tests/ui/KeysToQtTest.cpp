// Which keys Qt itself sees in the window: only those that the controller leaves
// to the toolkit. A key is pressed as the window system delivers it, and a watcher
// on the focused control tells whether it came past the controller to Qt.
#include <QKeyEvent>

#include "WindowFixture.h"

namespace peri::test {
namespace {

// Whether `key` goes down at the control it watches (the modifiers' own keys, which
// come first, are not looked at).
class KeySeen : public QObject {
public:
    explicit KeySeen(Qt::Key key) : key_(key) {}
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        seen = seen ||
               (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_);
        return false;
    }

private:
    Qt::Key key_;
};

struct KeyCase {
    const char* name;
    const char* focused;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool qtSeesIt;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeysToQtTest : public WindowTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeysToQtTest, OnlyTheToolkitsKeysReachQt) {
    const KeyCase& c = GetParam();
    QWidget* focused = form_->findChild<QWidget*>(QLatin1String(c.focused));
    ASSERT_NE(focused, nullptr);
    focused->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focused);
    KeySeen watcher(c.key);
    focused->installEventFilter(&watcher);
    QTest::keyClick(form_->windowHandle(), c.key, c.modifiers);
    EXPECT_EQ(watcher.seen, c.qtSeesIt);
    EXPECT_TRUE(form_->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysToQtTest,
    testing::Values(
        // The window's own keys, and those it withholds from Qt's buttons.
        KeyCase{"CtrlEnterOnAButton", "BitBtn2", Qt::Key_Return, Qt::ControlModifier, false},
        KeyCase{"ShiftSpaceOnAButton", "BitBtn2", Qt::Key_Space, Qt::ShiftModifier, false},
        KeyCase{"ArrowOnAButton", "BitBtn2", Qt::Key_Left, Qt::NoModifier, false},
        KeyCase{"ArrowOnARadioButton", "RadioButton1", Qt::Key_Down, Qt::NoModifier, false},
        KeyCase{"TabOnAButton", "BitBtn2", Qt::Key_Tab, Qt::NoModifier, false},
        KeyCase{"AccessKeyWithAlt", "RadioButton1", Qt::Key_P, Qt::AltModifier, false},
        KeyCase{"SystemMenu", "BitBtn2", Qt::Key_Space, Qt::AltModifier, false},
        // The toolkit's own.
        KeyCase{"FunctionKey", "BitBtn2", Qt::Key_F1, Qt::NoModifier, true},
        KeyCase{"Escape", "RadioButton1", Qt::Key_Escape, Qt::NoModifier, true},
        KeyCase{"LetterThatIsNoAccessKey", "BitBtn2", Qt::Key_Q, Qt::NoModifier, true},
        KeyCase{"CtrlLetter", "BitBtn2", Qt::Key_V, Qt::ControlModifier, true}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace peri::test
