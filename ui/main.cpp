// Periodická tabulka: a quiz on the periodic table of the elements.
#include "ui/PeriApplication.h"
#include "ui/Perimain.h"
#include "ui/ProjectorScale.h"

int main(int argc, char** argv) {
    peri::ui::ScaleForProjector(argc, argv);  // with --projector: as large as the screen allows
    peri::ui::PeriApplication app(argc, argv);
    TPeriMainForm PeriMainForm;  // made hidden; its creation selects the first level
    PeriMainForm.show();
    return app.exec();
}
