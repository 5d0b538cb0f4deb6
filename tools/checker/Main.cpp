// periodicka-tabulka-kontrola: tells a teacher what is wrong with an edited element
// data file, or prints every message of it as the program would show it. Nothing
// from the file reaches the terminal unescaped (Printable.h).
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/DataFile.h"
#include "tools/checker/Console.h"
#include "tools/checker/DataFileChecks.h"
#include "tools/checker/MessageList.h"
#include "tools/checker/Printable.h"
#include "tools/checker/RepairedCopy.h"
#include "tools/checker/ResultCodes.h"

namespace {

// Exit statuses returned by main and CheckFile; kUsage's closing paragraph spells out the same
// three numbers, so a change here must change that text too.
constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kCannotRead = 2;  // also no data file at all, and a wrong command line

// Heads every command that CommandFor suggests; kUsage and the error messages in main spell the
// name out on their own.
constexpr std::string_view kCommand = "periodicka-tabulka-kontrola";

// PERI_PROGRAM_FILE is joined in by string-literal concatenation, so it must expand to a narrow
// string literal.
constexpr std::string_view kUsage =
    "Použití: periodicka-tabulka-kontrola [VOLBA] [SOUBOR]\n"
    "         periodicka-tabulka-kontrola --vysledek KÓD…\n"
    "\n"
    "Zkontroluje datový soubor prvků Periodické tabulky a vypíše, co v něm program\n"
    "přečte jinak, než autor nejspíš chtěl: chybějící prvky, názvy, značky a skupiny,\n"
    "řádky I a D, které se nikdy neukážou, příliš dlouhé řádky a zprávy, pokažené\n"
    "kódování, řídicí znaky. Každý problém je na jednom řádku s názvem sekce, klíčem\n"
    "a číslem řádku. Soubor smí být ve Windows-1250, v UTF-8 (se značkou BOM i bez ní)\n"
    "i v UTF-16.\n"
    "\n"
    "Bez SOUBORU zkontroluje datový soubor, který čte program " PERI_PROGRAM_FILE
    "\n"
    "ležící vedle této kontroly; vede-li k souboru odkaz, zkontroluje soubor, na který\n"
    "odkaz ukazuje.\n"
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
    "               problémy (některý kód nesouhlasí), 2 soubor nejde přečíst,\n"
    "               není to datový soubor prvků nebo chybný příkaz.\n";

// Copies the bytes one by one, because u8string holds char8_t and does not convert to std::string;
// the result is UTF-8 on every platform.
std::string Utf8(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// The file that a path leads to: on Linux through every symbolic link, so that the
// checker reads, and a repair replaces, the file itself and never a link to it (the
// package's link beside the program leads to its file in /etc).
std::string Resolved(const std::string& path) {
#ifdef _WIN32
    return path;
#else
    // One error_code serves both calls; a path whose status cannot be read is not a symlink to
    // is_symlink, so it comes back as given and the later read reports it.
    std::error_code error;
    const std::filesystem::path file = peri::checker::PathFromUtf8(path);
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) {
        return path;
    }
    // weakly_canonical follows the whole chain of links and tolerates a missing tail, so a link to
    // a file not yet present still resolves; on any error the path stays as typed.
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    return error ? path : Utf8(target);
#endif
}

// The data file of the quiz program beside this checker, by the program's own rule.
std::string DefaultDataFile() {
    // Joins PERI_PROGRAM_FILE to the folder of the checker's own executable and hands that program
    // path to DataFilePathFor.
    return peri::DataFilePathFor(
        Utf8(peri::checker::PathFromUtf8(peri::ProgramPath()).parent_path() / PERI_PROGRAM_FILE));
}

// The path as one argument of a command typed on this system; nothing when no
// command line can hold it as shown (a character that is shown escaped).
std::optional<std::string> Argument(const std::string& path) {
    // Any difference from Printable means the path contains a character shown escaped, which a
    // teacher could not type back.
    if (path.empty() || peri::checker::Printable(path) != path) {
        return std::nullopt;
    }
    // A name that begins with '-' would be taken for an option.
    const std::string lead = path.front() == '-' ? "-- " : "";
#ifdef _WIN32
    // cmd cannot escape a double quote inside a quoted word and expands % even within quotes, so
    // such paths get no command.
    if (path.find('"') != std::string::npos || path.find('%') != std::string::npos) {
        return std::nullopt;
    }
    // Paths containing any of cmd's separators or operators are wrapped in double quotes, e.g.
    // C:\Data\a b.ini becomes "C:\Data\a b.ini".
    const bool plain = path.find_first_of(" \t&()^;|<>,=!") == std::string::npos;
    return lead + (plain ? path : "\"" + path + "\"");
#else
    // A path with no blank, quote, glob or expansion character is typed bare in a POSIX shell.
    const bool plain = path.find_first_of(" \t\"'&()^;|<>*?$`\\!#~{}[]%") == std::string::npos;
    if (plain) {
        return lead + path;
    }
    // Single quotes stop every expansion; an embedded quote closes the word, adds an escaped quote
    // and reopens it, so it's becomes 'it'\''s'.
    std::string word = "'";
    for (const char c : path) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return lead + word + "'";
#endif
}

// The command that runs the checker on the file with an option, as a teacher types it.
std::string CommandFor(std::string_view option, const std::string& path, bool named) {
    // Unnamed default with a typeable form: the path is left off, because the checker finds the
    // same file without it. Otherwise the path is appended, or the placeholder SOUBOR when it
    // cannot be typed.
    const auto argument = Argument(path);
    return std::string(kCommand) + " " + std::string(option) +
           (named || !argument ? " " + argument.value_or("SOUBOR") : std::string());
}

#ifndef _WIN32
// mv within a folder needs write permission on the folder itself, so this decides whether the
// printed commands get a sudo prefix.
bool FolderWritable(const std::filesystem::path& folder) {
    return ::access(folder.c_str(), W_OK) == 0;
}
#endif

// What to do with a copy that checks out: the original kept as a backup under a
// name not yet taken, the copy put in its place.
void PrintReplacement(const std::string& file, const std::string& copy) {
    const std::filesystem::path original = peri::checker::PathFromUtf8(file);
    const std::string name = Utf8(original.filename());
    std::filesystem::path backup;
    // Tries zaloha-NAME, then zaloha-2-NAME, zaloha-3-NAME… and stops at the first free name.
    // symlink_status does not follow links, so a dangling link counts as taken; an error also
    // stops the search on that name.
    for (int n = 1;; ++n) {
        backup =
            original.parent_path() /
            peri::checker::PathFromUtf8("zaloha-" + (n == 1 ? "" : std::to_string(n) + "-") + name);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(backup, error)) || error) {
            break;
        }
    }
#ifdef _WIN32
    (void)copy;
    // On Windows only the names are suggested and no commands are printed, so the copy's path goes
    // unused.
    std::cout << "Původní soubor zůstal beze změny. Je-li kopie v pořádku, přejmenujte původní "
                 "soubor (třeba na "
              << peri::checker::Printable(Utf8(backup.filename())) << ") a kopii pak na "
              << peri::checker::Printable(name) << ".\n";
#else
    // Each of the three paths needs a typeable form; if any lacks one, the advice ends with a full
    // stop and no commands.
    const auto from = Argument(file);
    const auto saved = Argument(Utf8(backup));
    const auto made = Argument(copy);
    std::cout << "Původní soubor zůstal beze změny. Je-li kopie v pořádku, dejte ji na jeho "
                 "místo a původní soubor si nechte jako zálohu";
    if (!from || !saved || !made) {
        std::cout << ".\n";
        return;
    }
    const std::string sudo = FolderWritable(original.parent_path()) ? "" : "sudo ";
    // The original is moved to the backup name first and only then the copy onto its name; in the
    // other order the original would be overwritten before it is saved.
    std::cout << ":\n  " << sudo << "mv " << *from << " " << *saved << "\n  " << sudo << "mv "
              << *made << " " << *from << '\n';
#endif
}

int CheckFile(const std::string& shown, bool named, bool repair) {
    // Checking and any repair act on the link's target, while the link as typed is shown beside
    // it.
    const std::string path = Resolved(shown);
    std::cout << "Kontrola datového souboru: " << peri::checker::Printable(path);
    if (path != shown) {
        std::cout << " (vede k němu odkaz " << peri::checker::Printable(shown) << ")";
    }
    std::cout << '\n';
    const peri::checker::CheckResult result = peri::checker::CheckDataFile(path);
    for (const peri::checker::Finding& finding : result.findings) {
        std::cout << peri::checker::Printable(peri::checker::FormatFinding(finding)) << '\n';
    }
    // Findings are printed before this test, so the one finding that says why the file is
    // unreadable appears above the closing line.
    if (!result.readable) {
        std::cout << "Soubor nelze zkontrolovat.\n";
        return kCannotRead;
    }
    if (result.notDataFile) {
        std::cout << peri::checker::kNotADataFile << ": " << *result.notDataFile << ".\n";
        return kCannotRead;
    }
    std::cout << peri::checker::SummaryLine(result.findings.size()) << '\n';
    // The status comes from the original file's findings and stays the same after a successful
    // repair.
    const int status = result.findings.empty() ? kClean : kFindings;
    // A default path reached through a link is spelled out as its resolved target in the suggested
    // command, rather than left off.
    named = named || path != shown;
    if (!repair) {
        if (result.repairable) {
            std::cout << "Opravenou kopii (v UTF-8) uloží vedle souboru tento příkaz, soubor "
                         "sám nezmění: "
                      << CommandFor("--opravit", path, named) << '\n';
        }
        return status;
    }
    if (!result.repairable) {
        std::cout << "Kódování souboru opravu nepotřebuje, žádná kopie se neuložila.\n";
        return status;
    }
    // An empty copy.path marks a failed save; the sudo suggestion for a refused folder always
    // spells out the path.
    const peri::checker::RepairedCopy copy = peri::checker::WriteRepairedCopy(path);
    if (copy.path.empty()) {
        std::cout << "Opravenou kopii se nepodařilo uložit: "
                  << peri::checker::Printable(copy.problem);
#ifndef _WIN32
        if (copy.folderRefused) {
            std::cout << "; uloží ji tam jen root: sudo " << CommandFor("--opravit", path, true);
        }
#endif
        std::cout << ".\n";
        return kCannotRead;
    }
    // Only the copy's summary line is printed; its findings are not listed and do not change the
    // returned status.
    const peri::checker::CheckResult again = peri::checker::CheckDataFile(copy.path);
    std::cout << "Opravená kopie je uložená: " << peri::checker::Printable(copy.path) << '\n'
              << "Kontrola kopie: " << peri::checker::SummaryLine(again.findings.size()) << '\n';
    PrintReplacement(path, copy.path);
    return status;
}

int PrintMessages(const std::string& shown) {
    const std::string path = Resolved(shown);
    std::cout << "Zprávy ze souboru: " << peri::checker::Printable(path) << '\n';
    // ReadProblem is asked first, so an unreadable file ends with status 2 and a reason before any
    // reader is built.
    if (const auto problem = peri::checker::ReadProblem(path)) {
        std::cout << "Soubor nelze přečíst – " << *problem << ".\n";
        return kCannotRead;
    }
    // Messages go straight to std::cout without passing through Printable here, and the status is
    // kClean whatever they contain.
    peri::checker::WriteAllMessages(
        peri::DataFileReader(path, peri::DataFileReader::Sections::kIndexed), std::cout);
    return kClean;
}

}  // namespace

int main(int argc, char** argv) {
    peri::checker::WriteUtf8ToConsole();
    const std::vector<std::string> arguments = peri::checker::CommandLineArguments(argc, argv);
    // When CheckResultCodes returns a status, it has handled the arguments and nothing else is
    // parsed.
    if (const std::optional<int> status =
            peri::checker::CheckResultCodes(arguments, std::cout, std::cerr)) {
        return *status;
    }
    bool messages = false;
    bool repair = false;
    bool optionsEnded = false;
    std::vector<std::string> files;
    // Every argument after "--", and any argument not beginning with '-', is a file; a lone "-"
    // falls through to the unknown-option branch.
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
            std::cerr << "Neznámá volba: " << peri::checker::Printable(argument)
                      << "\nNápovědu vypíše: periodicka-tabulka-kontrola --help\n";
            return kCannotRead;
        }
    }
    if (files.size() > 1) {
        std::cerr << "Zadejte nejvýše jeden soubor.\n"
                     "Nápovědu vypíše: periodicka-tabulka-kontrola --help\n";
        return kCannotRead;
    }
    // Only a typed file counts as named. A --opravit given together with --zpravy has no effect,
    // because PrintMessages takes no repair flag.
    const std::string path = files.empty() ? DefaultDataFile() : files.front();
    return messages ? PrintMessages(path) : CheckFile(path, !files.empty(), repair);
}
