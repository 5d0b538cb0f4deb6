// The data file's texts are text in the Win32 window too: markup, format specifiers,
// an ampersand and control characters in a name show as they are written, on the
// question line and in the message box, whose text takes no '&' for an access key.
#include <gtest/gtest.h>

#include <string>

#include "core/TableGrid.h"
#include "support/TempFiles.h"
#include "win32/Win32Driver.h"

namespace peri::win32 {
namespace {

const std::string kName = "<b>tučně</b> <img src=\"C:\\obrazek.png\"> %s%n%x %1 a&b \x07\x1B[2J";
const std::string kSymbol = "<i>Fe</i>%d&";
const std::string kLine = "<p>řádek</p>%s&amp;\x01";

TEST(Win32PlainTextTest, NamesAndMessagesShowAsWritten) {
    test::TempDir dir;
    std::string file;
    for (int element = 1; element <= 110; ++element) {
        file += "[" + std::to_string(element) + "]\r\nN=" + kName + "\r\nZ=" + kSymbol +
                "\r\nS=kovy\r\nI1=" + kLine + "\r\n";
    }
    test::WriteFile(dir.File("tabulka.INI"), file);
    Win32Driver driver;
    driver.Start(dir.File("tabulka.INI"));
    for (int question = 0; question < 3; ++question) {
        driver.Click("BitBtn2");
        EXPECT_EQ(driver.Text(window::kQuestionLine), "Označte prvek " + kName);
    }
    const GridCell iron = CellOfElement(26);
    driver.PressPicture(1, kGridLeft + kCellWidth * iron.column + 13,
                        kGridTop + kCellHeight * iron.row + 16, window::PointerButton::Right);
    const std::vector<test::Box> boxes = driver.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, kSymbol + " - " + kName);
    EXPECT_EQ(boxes[0].lines, std::vector<std::string>{kLine});
}

}  // namespace
}  // namespace peri::win32
