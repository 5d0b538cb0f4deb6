// Window tests run in a real Qt event loop, under the program's own application
// object, so that errors take the road they take in the program; without a
// display they use Qt's offscreen platform.
#include <gtest/gtest.h>

#include "ui/PeriApplication.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    peri::ui::PeriApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
