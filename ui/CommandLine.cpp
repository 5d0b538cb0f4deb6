/*
 * Takes the program's own options from argc and argv before Qt sees them. TakeOption removes one
 * option while keeping the rest in order. TakeStartModes applies it for the keyboard and practice
 * options, so each may stand anywhere and in either order. AsksForHelp only looks and removes
 * nothing. kHelpText is what the help option prints.
 */
#include "ui/CommandLine.h"

#include <algorithm>
#include <string_view>

#include "window/KeyboardMode.h"
#include "window/PracticeMode.h"

namespace peri::ui {

bool TakeOption(int& argc, char** argv, std::string_view option) {
    char** const end = argv + argc;
    char** const found =
        std::find_if(argv + 1, end, [option](const char* argument) { return argument == option; });
    if (found == end) {
        return false;
    }
    // Rotation moves the option to the end: {prog, --keyboard, file} with argc 3 becomes {prog,
    // file, --keyboard}, argc 2, argv[2] = nullptr. This keeps argv null-terminated. Only the
    // first occurrence goes, so a repeated option stays for Qt.
    std::rotate(found, found + 1, end);
    --argc;
    argv[argc] = nullptr;
    return true;
}

StartModes TakeStartModes(int& argc, char** argv) {
    StartModes modes;
    // The two options are independent, so the order of these calls makes no difference to the
    // result.
    modes.keyboardMode = TakeOption(argc, argv, window::kKeyboardModeOption);
    modes.practiceMode = TakeOption(argc, argv, window::kPracticeModeOption);
    return modes;
}

bool AsksForHelp(int argc, char** argv) {
    // Every remaining argument counts, so "-h" anywhere after the program name asks for help.
    return std::any_of(argv + 1, argv + argc, [](const char* argument) {
        return argument == kHelpOption || argument == kShortHelpOption;
    });
}

// The usage line names more options than TakeStartModes takes; the text must stay in step with the
// manual page that a test compares it to.
const std::string_view kHelpText =
    "Použití: periodicka-tabulka [--projector] [--keyboard] [--procvicovani] [--kolo [kód]]\n"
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
    "  --procvicovani\n"
    "      Procvičování, pro cvičení doma a pro žáky, kteří nerozeznají červenou\n"
    "      od zelené: po každé odpovědi černobílá fajfka nebo křížek nad\n"
    "      stisknutým políčkem; po chybě je políčko hledaného prvku orámováno\n"
    "      a řádek otázky chvíli říká, kde leží vůči stisknutému („Draslík je\n"
    "      o periodu níž.“). Další otázka přijde po jedné a půl sekundě nebo při\n"
    "      dalším stisku, který se nehodnotí. Chybně zodpovězený prvek se vrátí\n"
    "      během příštích tří až pěti otázek, dokud není zodpovězen správně;\n"
    "      „Další“ chyby zapomene spolu se skóre. Skóre a známka se počítají jako\n"
    "      jindy. Jde dohromady s --keyboard, se kterým to vše i řekne čtečka\n"
    "      obrazovky. Titulek okna začíná „Procvičování“. Tak program spouští\n"
    "      položka nabídky „Procvičování“.\n"
    "  --kolo [kód]\n"
    "      Kolo pro celou třídu: každý žák odpovídá na stejné otázky, ty ze\n"
    "      šestiznakového kódu kola, na jeho úrovni, a na konci uvidí kód výsledku,\n"
    "      který ověří periodicka-tabulka-kontrola --vysledek. Titulek okna říká\n"
    "      kolo a otázku („Kolo 7KQ385 – otázka 3 z 20“); karty úroveň nemění. Bez\n"
    "      kódu nebo s kódem opsaným špatně se nejdřív otevře okno „Kolo pro\n"
    "      třídu“: učitel v něm připraví kolo zvolené úrovně a počtu otázek a uvidí\n"
    "      jeho kód velkým písmem, žák kód napíše a kolo spustí. To okno otevírá\n"
    "      položka nabídky „Kolo pro třídu“.\n"
    "  --help, -h\n"
    "      Vypíše tuto nápovědu a skončí; program nespustí.\n"
    "\n"
    "Podrobnosti: man periodicka-tabulka\n";

}  // namespace peri::ui
