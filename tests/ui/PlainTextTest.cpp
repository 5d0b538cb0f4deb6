// The data file's texts are text: markup in a name shows as its characters, is
// never laid out and never loads what it names; format specifiers and control
// characters stay as they are. Each name of the file is such a text, and its image
// is a FIFO, which a label that took the text for markup would open to read.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "WindowFixture.h"
#include "support/Fifo.h"

namespace peri::test {
namespace {

// While it lives, tells whether anything opened the FIFO to read it: an open for
// writing that does not wait succeeds only while a reader has it open (or waits to).
// Opening it so also lets a reader that waits go on, so nothing hangs.
class FifoWatch {
public:
    explicit FifoWatch(std::string fifo)
        : fifo_(std::move(fifo)), watcher_([this] {
              while (!stop_) {
                  const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
                  if (writer >= 0) {
                      opened_ = true;
                      ::close(writer);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~FifoWatch() {
        stop_ = true;
        watcher_.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool Opened() const { return opened_; }

private:
    std::string fifo_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> opened_ = false;
    std::thread watcher_;
};

class PlainTextTest : public WindowTest {
protected:
    // The text that every element is named, and its symbol and information line.
    std::string Name() const {
        return "<b>tučně</b> <img src=\"" + fifo_ + "\"> %s%n %1 \x07\x1B[2J&amp;";
    }
    static std::string Symbol() { return "<i>Fe</i>%d"; }
    std::string Line() const { return "<p>řádek</p><img src=\"" + fifo_ + "\">%x\x01"; }

    void WriteHostileFile() {
        std::string file;
        for (int element = 1; element <= 110; ++element) {
            file += "[" + std::to_string(element) + "]\nN=" + Name() + "\nZ=" + Symbol() +
                    "\nS=kovy\nI1=" + Line() + "\n";
        }
        WriteFile(dataFile_, file + "[kovy]\nN=" + Name() + "\nI1=" + Line() + "\n");
    }

    std::string fifo_ = dir_.File("obrazek.png");
};

TEST_F(PlainTextTest, NamesAndMessagesShowTheirMarkupAsText) {
    MakeFifo(fifo_);
    WriteHostileFile();
    FifoWatch watch(fifo_);
    for (int question = 0; question < 3; ++question) {
        ClickAt(form_->BitBtn2, QPoint(30, 13));
        EXPECT_EQ(form_->Label1->text().toStdString(), "Označte prvek " + Name());
    }
    for (const int level : {1, 3}) {
        ClickTab(level - 1);
        ModalBoxes boxes;
        PressCell(level, 26, Qt::RightButton);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].format, Qt::PlainText);
        EXPECT_EQ(boxes.seen[0].title.toStdString(),
                  level == 1 ? Symbol() + " - " + Name() : Name());
        EXPECT_EQ(boxes.seen[0].text.toStdString(), Line());
    }
    for (QLabel* label : form_->findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
    // Laid out as text, the question is as wide as its characters, markup and all.
    const QFontMetrics metrics(form_->Label1->font());
    EXPECT_GE(form_->Label1->width(), metrics.horizontalAdvance(form_->Label1->text()) - 2);
    EXPECT_FALSE(watch.Opened()) << "the window read the image that the markup names";
}

}  // namespace
}  // namespace peri::test
