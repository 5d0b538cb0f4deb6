#include "ui/CommandLine.h"

#include <algorithm>
#include <string_view>

namespace peri::ui {

bool TakeOption(int& argc, char** argv, std::string_view option) {
    char** const end = argv + argc;
    char** const found =
        std::find_if(argv + 1, end, [option](const char* argument) { return argument == option; });
    if (found == end) {
        return false;
    }
    std::rotate(found, found + 1, end);
    --argc;
    argv[argc] = nullptr;
    return true;
}

bool AsksForHelp(int argc, char** argv) {
    return std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return argument == kHelpOption || argument == kShortHelpOption;
    });
}

const std::string_view kHelpText =
    "Použití: periodicka-tabulka [--projector] [--keyboard]\n"
    "\n"
    "Kvíz z periodické tabulky prvků pro žáky. Jména prvků a texty zpráv čte\n"
    "z datového souboru vedle programu; zkontroluje ho periodicka-tabulka-kontrola.\n"
    "\n"
    "Volby:\n"
    "  --projector\n"
    "      Okno pro projektor ve třídě: tak velké, jak to pracovní plocha obrazovky\n"
    "      s titulkovým pruhem dovolí, dvakrát či víckrát (ostře), kde se to vejde,\n"
    "      jinak jedenapůlkrát. Tak program spouští položka nabídky „Na projektor\n"
    "      (zvětšit na obrazovku)“.\n"
    "  --keyboard\n"
    "      Ovládání klávesnicí, i se čtečkou obrazovky (například Orca), pro žáky,\n"
    "      kteří nemohou použít myš nebo nevidí obrázek. Obrázek tabulky dostane\n"
    "      fokus a rámeček kurzoru: šipky jím posouvají po políčkách, Home a End\n"
    "      skočí na začátek a konec řádku, Enter nebo mezerník odpoví jako levé\n"
    "      tlačítko myši, klávesa Menu nebo Shift+F10 ukáže informace jako pravé\n"
    "      tlačítko. Úroveň mění Ctrl+Tab a Ctrl+Shift+Tab, nebo šipky na kartách.\n"
    "      Čtečka obrazovky čte, co políčko na dané úrovni ukazuje, otázku,\n"
    "      hodnocení a úroveň. Titulek okna začíná „Ovládání klávesnicí“. Tak\n"
    "      program spouští položka nabídky „Ovládání klávesnicí“.\n"
    "  --help, -h\n"
    "      Vypíše tuto nápovědu a skončí; program nespustí.\n"
    "\n"
    "Podrobnosti: man periodicka-tabulka\n";

}  // namespace peri::ui
