// The data file changes under the running program as a teacher's editor changes
// it; each next question and press reads it as it is at that moment.
#include <unistd.h>

#include "WindowFixture.h"
#include "core/Information.h"

namespace peri::test {
namespace {

std::string NameOf(int element, int version) {
    return "prvek" + std::to_string(element) + "v" + std::to_string(version);
}

std::string DataFileVersion(int version) {
    std::string file;
    for (int element = 1; element <= 110; ++element) {
        file +=
            "[" + std::to_string(element) + "]\r\nZ=X\r\nN=" + NameOf(element, version) + "\r\n";
    }
    return file;
}

class DataFileChangesTest : public WindowTest {
protected:
    // Asks a new question and opens the information on hydrogen; both must show
    // `name` (a function of the element), and no error box may appear.
    void ExpectTheWindowReads(const std::function<std::string(int)>& name) {
        ClickAt(form_->BitBtn2, QPoint(30, 13));
        EXPECT_EQ(form_->Label1->text().toStdString(),
                  "Označte prvek " + name(form_->TargetElement()));
        ModalBoxes boxes;
        PressCell(1, 1, Qt::RightButton);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].name, "InformationBox");
        EXPECT_EQ(boxes.seen[0].title.toStdString(),
                  (name(1) == "??" ? "??" : "X") + std::string(" - ") + name(1));
    }
};

TEST_F(DataFileChangesTest, EveryEventSeesTheFileAsItIsNow) {
    const auto version = [](int v) { return [v](int element) { return NameOf(element, v); }; };
    const auto unknown = [](int) { return std::string("??"); };

    WriteFile(dataFile_, DataFileVersion(1));  // rewritten in place
    ExpectTheWindowReads(version(1));

    const std::string saved = dir_.File("tabulka.INI.new");  // saved aside, renamed over
    WriteFile(saved, DataFileVersion(2));
    std::filesystem::rename(saved, dataFile_);
    ExpectTheWindowReads(version(2));

    std::filesystem::remove(dataFile_);  // deleted
    ExpectTheWindowReads(unknown);

    std::filesystem::create_directory(dataFile_);  // a directory in its place
    ExpectTheWindowReads(unknown);
    std::filesystem::remove(dataFile_);

    WriteFile(dataFile_, "");  // emptied
    ExpectTheWindowReads(unknown);

    WriteFile(dataFile_, DataFileVersion(3));  // back again
    ExpectTheWindowReads(version(3));

    if (::geteuid() != 0) {  // root reads every file, so only others can test this
        std::filesystem::permissions(dataFile_, std::filesystem::perms::none);
        ExpectTheWindowReads(unknown);
        std::filesystem::permissions(dataFile_, std::filesystem::perms::owner_read);
        ExpectTheWindowReads(version(3));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The data file as the Linux edition ships it (UTF-8, LF), edited as nano saves it: in
// UTF-8, whatever the teacher types. The window shows the edit, and every other text
// as the file in data/ (Windows-1250) has it.
TEST_F(DataFileChangesTest, TheLinuxCopyEditedInNanoReadsRight) {
    std::string file = ReadFile(PERI_LINUX_DATA_FILE);
    ASSERT_EQ(file.find('\r'), std::string::npos);
    const std::string hydrogen = "\n[1]\nN=vodík\n";
    const std::size_t at = file.find(hydrogen);
    ASSERT_NE(at, std::string::npos);
    const std::string edited = "vodík – upravený v nanu: ěščřžýáíéúůďťň ĚŠČŘŽÝÁÍÉÚŮĎŤŇ";
    file.replace(at, hydrogen.size(), "\n[1]\nN=" + edited + "\n");
    WriteFile(dataFile_, file);

    const DataFileReader source(PERI_SHIPPED_DATA_FILE);
    const auto name = [&](int element) {
        return element == 1 ? edited : source.ReadValue(std::to_string(element), "N", "??");
    };
    for (int question = 0; question < 5; ++question) {
        ClickAt(form_->BitBtn2, QPoint(30, 13));
        EXPECT_EQ(form_->Label1->text().toStdString(),
                  "Označte prvek " + name(form_->TargetElement()));
    }
    ModalBoxes boxes;
    PressCell(1, 1, Qt::RightButton);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].title.toStdString(), "H - " + edited);
    const InformationMessage shipped = AssembleInformation(source, 1, 1, false);
    EXPECT_EQ(boxes.seen[0].text.toStdString(), JoinLines(shipped.lines, "\n"));
}

}  // namespace
}  // namespace peri::test
