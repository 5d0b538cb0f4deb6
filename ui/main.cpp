// Periodická tabulka: a quiz on the periodic table of the elements.
#include <cstdio>

#include "ui/CommandLine.h"
#include "ui/PeriApplication.h"
#include "ui/Perimain.h"
#include "ui/ProjectorScale.h"
#include "ui/RoundDialog.h"

int main(int argc, char** argv) {
    if (peri::ui::AsksForHelp(argc, argv)) {  // before Qt, which would need a display
        std::fwrite(peri::ui::kHelpText.data(), 1, peri::ui::kHelpText.size(), stdout);
        return 0;
    }
    peri::ui::ScaleForProjector(argc, argv);  // with --projector: as large as the screen allows
    // --keyboard and --procvicovani, alone or together
    const peri::ui::StartModes modes = peri::ui::TakeStartModes(argc, argv);
    // With --kolo KÓD the class round; --kolo alone opens the window "Kolo pro třídu".
    const std::optional<std::string> roundOption = peri::ui::TakeRoundOption(argc, argv);
    peri::ui::PeriApplication app(argc, argv);
    std::optional<peri::RoundCode> round;
    if (roundOption) {
        round = peri::ui::RoundToStart(*roundOption);
        if (!round) {
            return 0;
        }
    }
    // Made hidden; its creation selects the first level (a round's, its own).
    TPeriMainForm PeriMainForm(peri::DataFilePath(), TPeriMainForm::SystemClock(), modes, nullptr,
                               round);
    PeriMainForm.show();
    return app.exec();
}
