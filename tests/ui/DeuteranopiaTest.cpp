// A right answer and a miss in the practice mode, in screenshots of the window on a
// screen scaled by the run's QT_SCALE_FACTOR, looked at as a pupil with
// deuteranopia sees them (deuteranopia_marks.py): the panel's green and red look
// much alike to such a pupil, but the mark over the pressed cell still tells the
// tick from the cross. With PERI_SCREENSHOT_DIR set, the miss is kept there, as
// shown and as the pupil sees it, for a look by eye.
#include <QProcess>
#include <cmath>

#include "WindowFixture.h"
#include "window/PracticeMode.h"

namespace peri::test {
namespace {

class DeuteranopiaTest : public WindowTest {
protected:
    void SetUp() override {
        practiceMode_ = true;
        chance_.held = 18;  // potassium first, then calcium
        WindowTest::SetUp();
    }

    // What the script reads over the cell of `element` in `shot`.
    std::string MarkSeen(const QString& shot, int element, const QString& simulated = {}) {
        const window::Rect place = window::MarkPlace(CellOfElement(element));
        QStringList arguments{QStringLiteral(PERI_SOURCE_DIR "/tests/ui/deuteranopia_marks.py"),
                              QStringLiteral(PERI_SOURCE_DIR "/window/PracticeMode.h"),
                              shot,
                              QString::number(form_->devicePixelRatioF()),
                              QString::number(place.left),
                              QString::number(place.top)};
        if (!simulated.isEmpty()) {
            arguments << simulated;
        }
        QProcess script;
        script.start(QStringLiteral(PERI_PYTHON), arguments);
        EXPECT_TRUE(script.waitForFinished(60'000));
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        return script.readAllStandardOutput().trimmed().toStdString();
    }

    // The window's picture as the screen shows it, in device pixels; kept as `kept`
    // (a PNG file) too, when given.
    QString Screenshot(const char* name, const QString& kept = {}) {
        const QPixmap shot = form_->grab();
        const QString path = QString::fromStdString(dir_.File(name));
        EXPECT_TRUE(shot.save(path, "PPM"));
        if (!kept.isEmpty()) {
            EXPECT_TRUE(shot.save(kept, "PNG"));
        }
        return path;
    }
};

TEST_F(DeuteranopiaTest, TheMarkTellsARightAnswerFromAMiss) {
    ASSERT_EQ(form_->TargetElement(), 19);
    PressCell(1, 11);  // sodium for potassium
    ASSERT_EQ(form_->Label1->text(), "Draslík je o periodu níž.");
    const QString kept = qEnvironmentVariable("PERI_SCREENSHOT_DIR");
    const QString name = QStringLiteral("%1/practice-qt-miss-%2x")
                             .arg(kept, QString::number(form_->devicePixelRatioF()));
    const QString miss =
        Screenshot("miss.ppm", kept.isEmpty() ? QString() : name + QStringLiteral(".png"));
    PressCell(1, 11);  // the next question, not judged
    ASSERT_EQ(form_->TargetElement(), 20);
    PressCell(1, 20);
    const QString right = Screenshot("right.ppm");

    EXPECT_EQ(
        MarkSeen(miss, 11, kept.isEmpty() ? QString() : name + QStringLiteral("-deuteranopia.png")),
        "cross");
    EXPECT_EQ(MarkSeen(right, 20), "tick");
    // Nothing where no mark is: the pressed cell of the miss carries none any more.
    EXPECT_EQ(MarkSeen(right, 11), "none");
}

}  // namespace
}  // namespace peri::test
