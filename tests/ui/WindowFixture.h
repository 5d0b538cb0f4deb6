// A main window on a copy of the window scenarios' data file, with a clock that
// moves one millisecond per question, so that the number of questions drawn can be
// seen; and a helper that closes the message boxes the window opens.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/DayClock.h"
#include "core/TableGrid.h"
#include "scenarios/Scenarios.h"
#include "support/HeldChance.h"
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

// While it lives, closes every modal box that opens with its OK button, as a pupil
// would, and keeps what each one showed. A timer looks for the box, so it finds it
// inside the box's own event loop while the event that opened it waits; a test
// reads `seen` once that event is over. A modal window that is no message box, or
// a box still open when the deadline has passed, fails the test and is closed, so
// no test waits for ever. It refers to nothing of the test but `whileOpen`, which
// runs while each box is open (and which must outlive it: pass what it needs by
// value, or the fixture).
class ModalBoxes : public QObject {
public:
    struct Seen {
        QString name;  // "InformationBox" or "ErrorBox"
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::TextFormat format = Qt::AutoText;
        qsizetype buttons = 0;
    };

    explicit ModalBoxes(std::function<void()> whileOpen = {}) : whileOpen_(std::move(whileOpen)) {
        connect(&timer_, &QTimer::timeout, this, &ModalBoxes::Look);
        timer_.start(5);
    }

    std::vector<Seen> seen;

private:
    static constexpr int kDeadlineMs = 10'000;

    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (modal == open_) {
            if (deadline_.hasExpired()) {
                ADD_FAILURE() << "a modal box stays open: " << modal->windowTitle().toStdString();
                modal->close();
            }
            return;
        }
        open_ = modal;
        deadline_.setRemainingTime(kDeadlineMs);
        auto* box = qobject_cast<QMessageBox*>(modal);
        QAbstractButton* ok = box != nullptr ? box->button(QMessageBox::Ok) : nullptr;
        if (ok == nullptr) {
            ADD_FAILURE() << "a modal window with no OK button: "
                          << modal->objectName().toStdString();
            modal->close();
            return;
        }
        seen.push_back({box->objectName(), box->windowTitle(), box->text(), box->icon(),
                        box->textFormat(), box->buttons().size()});
        if (whileOpen_) {
            whileOpen_();
        }
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    std::function<void()> whileOpen_;
    QTimer timer_;
    QPointer<QWidget> open_;
    QDeadlineTimer deadline_;
};

// The colour that most pixels of an image have: the background of a control as
// painted.
inline QColor MostCommonColour(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    QRgb most = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            if (++counts[pixel] > counts.value(most)) {
                most = pixel;
            }
        }
    }
    return QColor(most);
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(ScenarioDataFilePath(), dataFile_);
        ShowWindow();
    }

    void TearDown() override { form_.reset(); }

    // Makes the window on the data file and shows it; it waits for the keyboard
    // focus where the window system has a keyboard to give.
    void ShowWindow(bool waitForFocus = true) {
        form_ = std::make_unique<TPeriMainForm>(
            dataFile_, clock_, ui::StartModes{keyboardMode_, practiceMode_}, &chance_);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        if (waitForFocus) {
            form_->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        }
    }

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

    TempDir dir_;
    std::string dataFile_ = dir_.File("tabulka.INI");
    CountingClock clock_;
    bool keyboardMode_ = false;  // set before SetUp for a window in the keyboard mode
    bool practiceMode_ = false;  // likewise for the practice mode
    HeldChance chance_;          // the practice draw's
    std::unique_ptr<TPeriMainForm> form_;
};

}  // namespace peri::test
