// Thousands of random presses and keys on the real window, from a seed that is
// printed so that a failure can be replayed (PERI_MONKEY_SEED, PERI_MONKEY_EVENTS).
// After every event the window must be consistent and its score must agree with a
// model of the scoring rules fed the same answers.
#include <QFileInfo>
#include <random>

#include "WindowFixture.h"

namespace peri::test {
namespace {

int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The scoring rules, written out on their own.
struct ScoreModel {
    double score = 0;
    double scoreMax = 0;
    void Answer(bool right, int level) {
        score += right ? level : -level / 2.0;
        scoreMax += level;
    }
    void Reset() { score = scoreMax = 0; }
};

class MonkeyTest : public WindowTest {
protected:
    void SetUp() override {
        // The shipped data file, whose bytes and time must survive the session.
        std::filesystem::copy_file(PERI_SHIPPED_DATA_FILE, dataFile_,
                                   std::filesystem::copy_options::overwrite_existing);
        bytesBefore_ = ReadFile(dataFile_);
        timeBefore_ = std::filesystem::last_write_time(dataFile_);
        ShowWindow();
        messages_ = std::make_unique<ModalBoxes>();
    }

    void TearDown() override {
        messages_.reset();
        WindowTest::TearDown();
    }

    int Level() const { return form_->TabSet1->currentIndex() + 1; }

    // The question that the next draw will ask, from the clock the window uses.
    int NextTarget() const { return DrawElement(40'000'000 + 7 * (clock_.calls + 1)); }

    // What a press at a window point does to the score.
    void ModelPress(QPoint at, Qt::MouseButton button, int presses) {
        const bool onPicture = at.y() < 345;
        const bool onTitlePanel = at.x() >= 96 && at.x() <= 360 && at.y() >= 8 && at.y() <= 80;
        const int element = ElementAt(at.x(), at.y());
        if (onPicture && !onTitlePanel && element != 0 && button == Qt::LeftButton) {
            model_.Answer(element == form_->TargetElement(), Level());
            if (presses == 2) {
                model_.Answer(element == NextTarget(), Level());
            }
        }
        const QRect next(form_->BitBtn2->mapTo(form_.get(), QPoint(0, 0)), form_->BitBtn2->size());
        if (next.contains(at) && button == Qt::LeftButton) {
            model_.Reset();
        }
    }

    void CheckConsistency(int event, const QString& what) {
        SCOPED_TRACE(testing::Message() << "event " << event << ": " << what.toStdString());
        ASSERT_TRUE(form_->isVisible());
        ASSERT_NE(form_->RadioButton1->isChecked(), form_->RadioButton2->isChecked());
        ASSERT_EQ(form_->Notebook1->currentIndex(), form_->TabSet1->currentIndex());
        ASSERT_EQ(form_->Score(), model_.score);
        ASSERT_EQ(form_->ScoreMax(), model_.scoreMax);
        for (const ModalBoxes::Seen& message : messages_->seen) {
            ASSERT_NE(message.name, "ErrorBox") << message.text.toStdString();
        }
        ASSERT_GE(form_->TargetElement(), 1);
        ASSERT_LE(form_->TargetElement(), 109);
    }

    std::string bytesBefore_;
    std::filesystem::file_time_type timeBefore_;
    std::unique_ptr<ModalBoxes> messages_;  // an error box among them is a failure
    ScoreModel model_;
};

TEST_F(MonkeyTest, RandomEventsKeepTheWindowConsistent) {
    const auto seed = static_cast<unsigned>(EnvironmentNumber("PERI_MONKEY_SEED", 20261215));
    const int events = EnvironmentNumber("PERI_MONKEY_EVENTS", 3000);
    std::cout << "Monkey seed " << seed << ", " << events << " events" << std::endl;
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 random(seed);
    const auto pick = [&random](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };
    QWindow* window = form_->windowHandle();
    const QRect close(form_->BitBtn1->mapTo(form_.get(), QPoint(0, 0)), form_->BitBtn1->size());
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                       Qt::MiddleButton};
    // "V" and Alt+V would end the program; every other key is fair.
    const Qt::Key keys[] = {Qt::Key_D,       Qt::Key_Z,     Qt::Key_P,       Qt::Key_Tab,
                            Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return,  Qt::Key_Enter,
                            Qt::Key_Left,    Qt::Key_Right, Qt::Key_Up,      Qt::Key_Down,
                            Qt::Key_Escape,  Qt::Key_A,     Qt::Key_X,       Qt::Key_1,
                            Qt::Key_F1,      Qt::Key_Home,  Qt::Key_PageDown};

    for (int event = 0; event < events; ++event) {
        QString what;
        const int kind = pick(10);
        if (kind < 6) {  // a press anywhere, a tab or a control
            QPoint at(pick(561), pick(411));
            if (kind == 5) {  // aim at a tab, a radio button or "Další" more often
                const QWidget* targets[] = {form_->TabSet1, form_->RadioButton1,
                                            form_->RadioButton2, form_->BitBtn2};
                const QWidget* target = targets[pick(4)];
                at = target->mapTo(form_.get(),
                                   QPoint(pick(target->width()), pick(target->height())));
                if (target == form_->TabSet1) {
                    at = form_->TabSet1->mapTo(form_.get(),
                                               form_->TabSet1->tabRect(pick(5)).center());
                }
            }
            if (close.contains(at)) {
                continue;
            }
            const Qt::MouseButton button = buttons[pick(4)];
            const bool twice = pick(8) == 0;
            what = QStringLiteral("%1 press at %2,%3 button %4")
                       .arg(twice ? "double" : "single")
                       .arg(at.x())
                       .arg(at.y())
                       .arg(static_cast<int>(button));
            ModelPress(at, button, twice ? 2 : 1);
            if (twice) {
                QTest::mouseDClick(window, button, Qt::NoModifier, at);
            } else {
                QTest::mouseClick(window, button, Qt::NoModifier, at);
            }
        } else {
            const Qt::Key key = keys[pick(std::size(keys))];
            const Qt::KeyboardModifiers modifiers =
                pick(3) == 0 ? Qt::AltModifier : Qt::KeyboardModifiers(Qt::NoModifier);
            const QWidget* focus = QApplication::focusWidget();
            // Space and Enter press the button that has the focus; with Alt they do not.
            const bool pressesFocused =
                (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
                modifiers == Qt::NoModifier;
            if (pressesFocused && focus == form_->BitBtn1) {
                continue;
            }
            what = QStringLiteral("key %1 modifiers %2").arg(key).arg(modifiers.toInt());
            if (key == Qt::Key_D || (pressesFocused && focus == form_->BitBtn2)) {
                model_.Reset();
            }
            QTest::keyClick(window, key, modifiers);
        }
        CheckConsistency(event, what);
        if (HasFatalFailure()) {
            std::cout << "Replay with PERI_MONKEY_SEED=" << seed << std::endl;
            return;
        }
    }
    std::cout << messages_->seen.size() << " information messages opened and closed" << std::endl;
    EXPECT_GT(messages_->seen.size(), 0u);

    form_->close();
    EXPECT_EQ(ReadFile(dataFile_), bytesBefore_);
    EXPECT_EQ(std::filesystem::last_write_time(dataFile_), timeBefore_);
}

}  // namespace
}  // namespace peri::test
