// Window tests run in a real Qt event loop; without a display they use Qt's
// offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/PeriApplication.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    peri::ui::SetUpApplication(app);
    return RUN_ALL_TESTS();
}
