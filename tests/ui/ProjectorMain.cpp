// The window tests of the projector start: the command line's --projector chooses
// the scale before the application is made, as the program's own start does.
#include <gtest/gtest.h>

#include "ui/PeriApplication.h"
#include "ui/ProjectorScale.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    peri::ui::ScaleForProjector(argc, argv);
    peri::ui::PeriApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
