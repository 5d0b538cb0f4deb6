// A main window on a data file of the test's own, with a clock that moves one
// millisecond per question, so that the number of questions drawn can be seen.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/DayClock.h"
#include "core/Quiz.h"
#include "core/TableGrid.h"
#include "support/TempFiles.h"
#include "ui/Perimain.h"
#include "ui/PictureBox.h"
#include "ui/TabSet.h"

namespace peri::test {

class CountingClock final : public DayClock {
public:
    int MillisecondsSinceMidnightUtc() const override {
        if (failing) {
            throw std::runtime_error("Hodiny selhaly.");
        }
        ++calls;
        return 40'000'000 + 7 * calls;
    }
    mutable int calls = 0;
    bool failing = false;
};

// Windows-1250 bytes of a small data file.
inline const char* const kWindowTestData =
    "[1]\r\nN=vod\xedk\r\nZ=H\r\nS=vod\xedk\r\nI1=Nejleh\x9a\xed prvek.\r\nD1=Objeven 1766.\r\n"
    "[26]\r\nN=\x9e"
    "elezo\r\nZ=Fe\r\nS=kovy\r\nI1=Kov.\r\nI2=Magnetick\xfd.\r\n"
    "[vod\xedk]\r\nN=Vod\xedk s\xe1m\r\nI1=Skupina o jednom prvku.\r\n"
    "[kovy]\r\nN=P\xf8"
    "echodn\xe9 kovy\r\nI1=Vedou proud.\r\n"
    "[T]\r\nI1=Tabulka m\xe1 periody a skupiny.\r\nD1=Mend\xeclejev 1869.\r\n";

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(dataFile_, kWindowTestData);
        form_ = std::make_unique<TPeriMainForm>(dataFile_, clock_);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    void TearDown() override { form_.reset(); }

    PictureBox* Picture(int level) const {
        return form_->findChild<PictureBox*>(QStringLiteral("Image%1").arg(level));
    }

    // A point well inside the cell of an element, in picture coordinates.
    static QPoint CellPoint(int element) {
        const GridCell cell = CellOfElement(element);
        return {kGridLeft + kCellWidth * cell.column + 13, kGridTop + kCellHeight * cell.row + 16};
    }

    // Clicks go through the window, as the window system delivers them, so that
    // the stacking of controls and the blocking by a modal message apply.
    void ClickAt(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(form_->windowHandle(), button, Qt::NoModifier,
                          widget->mapTo(form_.get(), point));
    }

    void PressCell(int level, int element, Qt::MouseButton button = Qt::LeftButton) {
        ClickAt(Picture(level), CellPoint(element), button);
    }

    int WrongElement() const { return form_->TargetElement() == 26 ? 1 : 26; }

    // The middle of tab `index` of the strip.
    QPoint TabPoint(int index) const { return form_->TabSet1->tabRect(index).center(); }

    void ClickTab(int index, Qt::MouseButton button = Qt::LeftButton) {
        ClickAt(form_->TabSet1, TabPoint(index), button);
    }

    QColor PanelColor() const { return form_->Panel1->palette().color(QPalette::Window); }
    QColor LineColor(QLabel* label) const { return label->palette().color(QPalette::WindowText); }

    TempDir dir_;
    std::string dataFile_ = dir_.File("tabulka.INI");
    CountingClock clock_;
    std::unique_ptr<TPeriMainForm> form_;
};

// Runs `inspect` on the next modal message box once it is open, then closes it
// with its OK button, as a pupil would. Returns a flag that tells whether it ran.
inline std::shared_ptr<bool> WhenMessageOpens(std::function<void(QMessageBox&)> inspect) {
    auto done = std::make_shared<bool>(false);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [done, inspect, poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        inspect(*box);
        *done = true;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        *poll = nullptr;  // break the cycle
    };
    QTimer::singleShot(0, *poll);
    return done;
}

// Closes every message box as soon as it is shown, with its OK button as a pupil
// would, and keeps what each one said; for as long as it lives.
class MessageCloser : public QObject {
public:
    struct Message {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };

    MessageCloser() { QApplication::instance()->installEventFilter(this); }
    ~MessageCloser() override { QApplication::instance()->removeEventFilter(this); }

    std::vector<Message> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                seen.push_back({box->windowTitle(), box->text(), box->icon()});
                QMetaObject::invokeMethod(box->button(QMessageBox::Ok), &QAbstractButton::click,
                                          Qt::QueuedConnection);
            }
        }
        return false;
    }
};

}  // namespace peri::test
