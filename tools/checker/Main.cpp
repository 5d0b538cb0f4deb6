// periodicka-tabulka-kontrola: tells a teacher what is wrong with an edited element
// data file, or prints every message of it as the program would show it.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/DataFile.h"
#include "tools/checker/Console.h"
#include "tools/checker/DataFileChecks.h"
#include "tools/checker/MessageList.h"

namespace {

constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kCannotRead = 2;  // also a wrong command line

constexpr std::string_view kUsage =
    "Použití: periodicka-tabulka-kontrola [VOLBA] [SOUBOR]\n"
    "\n"
    "Zkontroluje datový soubor prvků Periodické tabulky a vypíše, co v něm program\n"
    "přečte jinak, než autor nejspíš chtěl: chybějící prvky, názvy, značky a skupiny,\n"
    "řádky I a D, které se nikdy neukážou, příliš dlouhé řádky a zprávy, špatné\n"
    "kódování. Každý problém je na jednom řádku s názvem sekce, klíčem a číslem řádku.\n"
    "\n"
    "Bez SOUBORU zkontroluje " PERI_DATA_FILE
    " ve složce, kde leží tento program.\n"
    "\n"
    "Volby:\n"
    "  --zpravy, --messages  vypíše všechny zprávy tak, jak je program sestaví:\n"
    "                        o každém prvku, skupině i o tabulce, zevrubné i podrobné\n"
    "  --help, -h            vypíše tuto nápovědu\n"
    "\n"
    "Návratový kód: 0 soubor je v pořádku, 1 nalezeny problémy,\n"
    "               2 soubor nejde přečíst nebo chybný příkaz.\n";

// The data file of the quiz program beside this checker, found by the program's own
// rule.
std::string DefaultDataFile() {
    const std::u8string program =
        (peri::checker::PathFromUtf8(peri::ProgramPath()).parent_path() / PERI_PROGRAM_FILE)
            .u8string();
    return peri::DataFilePathFor(std::string(program.begin(), program.end()));
}

int CheckFile(const std::string& path) {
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
    return result.findings.empty() ? kClean : kFindings;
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
    bool messages = false;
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
    return messages ? PrintMessages(path) : CheckFile(path);
}
