#include "ui/ProjectorScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "window/Placement.h"

namespace peri::ui {

void ScaleForProjector(int& argc, char** argv) {
    char** const end = argv + argc;
    char** const option = std::find_if(
        argv + 1, end, [](const char* argument) { return argument == window::kProjectorOption; });
    if (option == end) {
        return;
    }
    std::rotate(option, option + 1, end);  // the option goes; the rest keeps its order
    --argc;
    argv[argc] = nullptr;

    // A first application, only to look at the screen: the window's own is made
    // afterwards, and reads the scale then. It gets a copy of the command line,
    // since an application takes its own options out of the one it is given.
    // The screen is measured in its own pixels, at the scale the system sets for it.
    std::vector<char*> arguments(argv, argv + argc + 1);
    int count = argc;
    QSize workArea;
    double systemScale = 1;
    qunsetenv("QT_SCALE_FACTOR");
    {
        const QGuiApplication probe(count, arguments.data());
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            systemScale = screen->devicePixelRatio();
            workArea = screen->availableSize() * systemScale;
        }
    }
    if (workArea.isEmpty()) {
        return;
    }
    const double scale = window::ProjectorScale(workArea.width(), workArea.height()) / systemScale;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}

}  // namespace peri::ui
