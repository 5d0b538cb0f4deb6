// periodicka-tabulka-kontrola: tells a teacher what is wrong with an edited element
// data file, or prints every message of it as the program would show it.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/DataFile.h"
#include "tools/checker/Console.h"
#include "tools/checker/DataFileChecks.h"
#include "tools/checker/MessageList.h"
#include "tools/checker/RepairedCopy.h"
#include "tools/checker/ResultCodes.h"

namespace {

constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kCannotRead = 2;  // also a wrong command line

constexpr std::string_view kUsage =
    "Použití: periodicka-tabulka-kontrola [VOLBA] [SOUBOR]\n"
    "         periodicka-tabulka-kontrola --vysledek KÓD…\n"
    "\n"
    "Zkontroluje datový soubor prvků Periodické tabulky a vypíše, co v něm program\n"
    "přečte jinak, než autor nejspíš chtěl: chybějící prvky, názvy, značky a skupiny,\n"
    "řádky I a D, které se nikdy neukážou, příliš dlouhé řádky a zprávy, pokažené\n"
    "kódování. Každý problém je na jednom řádku s názvem sekce, klíčem a číslem řádku.\n"
    "Soubor smí být ve Windows-1250, v UTF-8 (se značkou BOM i bez ní) i v UTF-16.\n"
    "\n"
    "Bez SOUBORU zkontroluje " PERI_DATA_FILE
    " ve složce, kde leží tento program.\n"
    "\n"
    "Volby:\n"
    "  --zpravy, --messages  vypíše všechny zprávy tak, jak je program sestaví:\n"
    "                        o každém prvku, skupině i o tabulce, zevrubné i podrobné\n"
    "  --opravit, --repair   má-li soubor pokažené kódování, uloží vedle něj opravenou\n"
    "                        kopii (SOUBOR-opraveny.INI, v UTF-8); soubor sám nezmění\n"
    "  --vysledek, --result  ověří kódy výsledku z kola pro třídu: u každého vypíše\n"
    "                        kód kola, úroveň, počet otázek a počet správných odpovědí,\n"
    "                        nebo „Kód výsledku nesouhlasí.“\n"
    "  --help, -h            vypíše tuto nápovědu\n"
    "\n"
    "Návratový kód: 0 soubor je v pořádku (kódy výsledku souhlasí), 1 nalezeny\n"
    "               problémy (některý kód nesouhlasí), 2 soubor nejde přečíst\n"
    "               nebo chybný příkaz.\n";

// The data file of the quiz program beside this checker, found by the program's own
// rule.
std::string DefaultDataFile() {
    const std::u8string program =
        (peri::checker::PathFromUtf8(peri::ProgramPath()).parent_path() / PERI_PROGRAM_FILE)
            .u8string();
    return peri::DataFilePathFor(std::string(program.begin(), program.end()));
}

// The path as one argument of a command typed on this system.
std::string Argument(const std::string& path) {
#ifdef _WIN32
    const bool plain = !path.empty() && path.find_first_of(" \t&()^;|<>,=") == std::string::npos;
    return plain ? path : "\"" + path + "\"";
#else
    const bool plain =
        !path.empty() && path.find_first_of(" \t\"'&()^;|<>*?$`\\!#~{}[]") == std::string::npos;
    if (plain) {
        return path;
    }
    std::string word = "'";
    for (const char c : path) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
#endif
}

int CheckFile(const std::string& path, bool named, bool repair) {
    std::cout << "Kontrola datového souboru: " << path << '\n';
    const peri::checker::CheckResult result = peri::checker::CheckDataFile(path);
    for (const peri::checker::Finding& finding : result.findings) {
        std::cout << peri::checker::FormatFinding(finding) << '\n';
    }
    if (!result.readable) {
        std::cout << "Soubor nelze zkontrolovat.\n";
        return kCannotRead;
    }
    std::cout << peri::checker::SummaryLine(result.findings.size()) << '\n';
    const int status = result.findings.empty() ? kClean : kFindings;
    if (!repair) {
        if (result.repairable) {
            std::cout << "Opravenou kopii (v UTF-8) uloží vedle souboru tento příkaz, soubor "
                         "sám nezmění: periodicka-tabulka-kontrola --opravit"
                      << (named ? " " + Argument(path) : std::string()) << '\n';
        }
        return status;
    }
    if (!result.repairable) {
        std::cout << "Kódování souboru opravu nepotřebuje, žádná kopie se neuložila.\n";
        return status;
    }
    const peri::checker::RepairedCopy copy = peri::checker::WriteRepairedCopy(path);
    if (copy.path.empty()) {
        std::cout << "Opravenou kopii se nepodařilo uložit: " << copy.problem << ".\n";
        return kCannotRead;
    }
    const peri::checker::CheckResult again = peri::checker::CheckDataFile(copy.path);
    const std::string name = [&] {
        const std::u8string utf8 = peri::checker::PathFromUtf8(path).filename().u8string();
        return std::string(utf8.begin(), utf8.end());
    }();
    std::cout << "Opravená kopie je uložená: " << copy.path << '\n'
              << "Kontrola kopie: " << peri::checker::SummaryLine(again.findings.size()) << '\n'
              << "Původní soubor zůstal beze změny. Je-li kopie v pořádku, přejmenujte původní "
                 "soubor (třeba na zaloha-"
              << name << ") a kopii pak na " << name << ".\n";
    return status;
}

int PrintMessages(const std::string& path) {
    std::cout << "Zprávy ze souboru: " << path << '\n';
    if (const auto problem = peri::checker::ReadProblem(path)) {
        std::cout << "Soubor nelze přečíst – " << *problem << ".\n";
        return kCannotRead;
    }
    peri::checker::WriteAllMessages(peri::DataFileReader(path), std::cout);
    return kClean;
}

}  // namespace

int main(int argc, char** argv) {
    peri::checker::WriteUtf8ToConsole();
    const std::vector<std::string> arguments = peri::checker::CommandLineArguments(argc, argv);
    if (const std::optional<int> status =
            peri::checker::CheckResultCodes(arguments, std::cout, std::cerr)) {
        return *status;
    }
    bool messages = false;
    bool repair = false;
    bool optionsEnded = false;
    std::vector<std::string> files;
    for (const std::string_view argument : arguments) {
        if (optionsEnded || !argument.starts_with('-')) {
            files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            return kClean;
        } else if (argument == "--zpravy" || argument == "--zprávy" || argument == "--messages") {
            messages = true;
        } else if (argument == "--opravit" || argument == "--repair") {
            repair = true;
        } else {
            std::cerr << "Neznámá volba: " << argument
                      << "\nNápovědu vypíše: periodicka-tabulka-kontrola --help\n";
            return kCannotRead;
        }
    }
    if (files.size() > 1) {
        std::cerr << "Zadejte nejvýše jeden soubor.\n"
                     "Nápovědu vypíše: periodicka-tabulka-kontrola --help\n";
        return kCannotRead;
    }
    const std::string path = files.empty() ? DefaultDataFile() : files.front();
    return messages ? PrintMessages(path) : CheckFile(path, !files.empty(), repair);
}
