// Periodická tabulka: a quiz on the periodic table of the elements.
#include "ui/CommandLine.h"
#include "ui/PeriApplication.h"
#include "ui/Perimain.h"
#include "ui/ProjectorScale.h"
#include "ui/RoundDialog.h"
#include "window/KeyboardMode.h"

int main(int argc, char** argv) {
    peri::ui::ScaleForProjector(argc, argv);  // with --projector: as large as the screen allows
    const bool keyboardMode = peri::ui::TakeOption(argc, argv, peri::window::kKeyboardModeOption);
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
    TPeriMainForm PeriMainForm(peri::DataFilePath(), TPeriMainForm::SystemClock(), keyboardMode,
                               round);
    PeriMainForm.show();
    return app.exec();
}
