// Runs the built periodicka-tabulka-kontrola as a teacher would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "RunChecker.h"
#include "support/TempFiles.h"

namespace {

using peri::test::TempDir;
using peri::test::WriteFile;

using Outcome = peri::test::CheckerRun;

// Defaults to the built checker named by PERI_CHECKER_PROGRAM. Callers put single quotes around
// each path inside the argument string, so names with spaces or escape bytes stay one argument.
Outcome RunChecker(const std::string& arguments,
                   const std::string& program = PERI_CHECKER_PROGRAM) {
    return peri::test::RunChecker(arguments, false, program);
}

// 110 numbered element sections, each with name, symbol Z=E, group kovy and one I-line, then the
// kovy group section and the [T] section, all with CR LF ends. The clean run below expects no
// finding in it.
const std::string kGoodFile = [] {
    std::string file;
    for (int n = 1; n <= 110; ++n) {
        file += "[" + std::to_string(n) + "]\r\nN=prvek\r\nZ=E\r\nS=kovy\r\nI1=Prvek.\r\n";
    }
    return file + "[kovy]\r\nN=kovy\r\nI1=Kovy.\r\n[T]\r\nI1=Tabulka.\r\n";
}();

TEST(CheckerProgramTest, CleanFileExitsWithZero) {
    TempDir dir;
    WriteFile(dir.File("dobry.INI"), kGoodFile);
    // A clean check prints exactly two lines, the header with the path and the summary, and exits
    // 0.
    const Outcome run = RunChecker("'" + dir.File("dobry.INI") + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output,
              "Kontrola datového souboru: " + dir.File("dobry.INI") + "\nSoubor je v pořádku.\n");
}

TEST(CheckerProgramTest, BrokenFileExitsWithOneAndNamesTheFinding) {
    TempDir dir;
    std::string file = kGoodFile;
    // find lands on element 1, since its section comes first; 9 is the length of the replaced
    // text.
    file.replace(file.find("I1=Prvek."), 9, "I2=Prvek.");  // element 1: I1 missing, I2 there
    WriteFile(dir.File("spatny.INI"), file);
    const Outcome run = RunChecker("'" + dir.File("spatny.INI") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("\n[1] I2 (řádek 5): chybí I1"), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with("\nNalezen 1 problém.\n")) << run.output;
}

// Status 2 is kept for a file that cannot be checked at all, apart from 1 for a file with
// findings.
TEST(CheckerProgramTest, MissingFileExitsWithTwo) {
    TempDir dir;
    const Outcome run = RunChecker("'" + dir.File("nic.INI") + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("neexistuje"), std::string::npos) << run.output;
}

TEST(CheckerProgramTest, MessagesModePrintsTheMessages) {
    TempDir dir;
    WriteFile(dir.File("dobry.INI"), kGoodFile);
    const Outcome run = RunChecker("--zpravy '" + dir.File("dobry.INI") + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    // The title is symbol, dash and name, so Z=E and N=prvek give this line for each element.
    EXPECT_NE(run.output.find("Titulek: E - prvek\n-- Zevrubná --\nPrvek.\n"), std::string::npos)
        << run.output;
    // The English option name must give the same output, byte for byte, as the Czech one.
    EXPECT_EQ(RunChecker("--messages '" + dir.File("dobry.INI") + "'").output, run.output);
}

// Every element named "železo" in UTF-8, but the first in Windows-1250, as pasted
// from an older file: the program reads each line right, an editor one kind wrong.
std::string Utf8FileWithAByteOfWindows1250() {
    std::string file;
    for (int n = 1; n <= 110; ++n) {
        file += "[" + std::to_string(n) +
                "]\r\nN=" + (n == 1 ? std::string("\x9e") : std::string("\xC5\xBE")) +
                "elezo\r\nZ=Fe\r\nS=kovy\r\nI1=Prvek.\r\n";
    }
    return file + "[kovy]\r\nN=kovy\r\nI1=Kovy.\r\n[T]\r\nI1=Tabulka.\r\n";
}

TEST(CheckerProgramTest, MisreadEncodingTellsTheCommandThatWritesARepairedCopy) {
    TempDir dir;
    WriteFile(dir.File("spatny.INI"), Utf8FileWithAByteOfWindows1250());
    const Outcome run = RunChecker("'" + dir.File("spatny.INI") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(
                  "\n[1] N (řádek 2): řádek je ve Windows-1250, ostatní řádky souboru v UTF-8 "
                  "(nejspíš vložený z jiného souboru): program ho přečte správně („železo“)"),
              std::string::npos)
        << run.output;
    // The plain check only names the repair command at its end; the next line confirms that it
    // wrote no copy.
    EXPECT_TRUE(run.output.ends_with("periodicka-tabulka-kontrola --opravit " +
                                     dir.File("spatny.INI") + "\n"))
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("spatny-opraveny.INI")));
}

TEST(CheckerProgramTest, RepairWritesACopyBesideTheFileAndChecksIt) {
    TempDir dir;
    WriteFile(dir.File("spatny.INI"), Utf8FileWithAByteOfWindows1250());
    // The status is still 1, because the original's findings stand; the copy is checked after it
    // is written, and the output reports that check separately.
    const Outcome run = RunChecker("--opravit '" + dir.File("spatny.INI") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("\nOpravená kopie je uložená: " + dir.File("spatny-opraveny.INI") +
                              "\nKontrola kopie: Soubor je v pořádku.\n"),
              std::string::npos)
        << run.output;
    // The original must stay byte for byte as it was written.
    EXPECT_EQ(peri::test::ReadFile(dir.File("spatny.INI")), Utf8FileWithAByteOfWindows1250());
    const std::string copy = peri::test::ReadFile(dir.File("spatny-opraveny.INI"));
    // The copy starts with the UTF-8 byte order mark, and element 1's name now has the same UTF-8
    // form as the other elements, CR LF kept.
    EXPECT_TRUE(
        copy.starts_with("\xEF\xBB\xBF[1]\r\nN=\xC5\xBE"
                         "elezo\r\n"))
        << copy;

    // A file that the program reads right gets no copy.
    WriteFile(dir.File("dobry.INI"), kGoodFile);
    const Outcome good = RunChecker("--opravit '" + dir.File("dobry.INI") + "'");
    EXPECT_EQ(good.status, 0) << good.output;
    // Exit 0, since the file has no findings, and the last line says that no copy was saved.
    EXPECT_TRUE(good.output.ends_with("opravu nepotřebuje, žádná kopie se neuložila.\n"))
        << good.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("dobry-opraveny.INI")));
}

// Nothing but text reaches the terminal: no escape character, no other control
// character but the line ends, however the file and its name are made.
bool OnlyText(const std::string& output) {
    for (std::size_t i = 0; i < output.size(); ++i) {
        const auto byte = static_cast<unsigned char>(output[i]);
        // A C1 control is two bytes in UTF-8, 0xC2 followed by 0x80 to 0x9F, so the pair is
        // checked here; the bounds check keeps a trailing 0xC2 from reading past the end.
        const bool c1 = byte == 0xC2 && i + 1 < output.size() &&
                        static_cast<unsigned char>(output[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(output[i + 1]) <= 0x9F;
        // Line feed is the only C0 byte allowed; carriage return counts as a control byte as well.
        // 0x7F is DEL.
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) {
            return false;
        }
    }
    return true;
}

TEST(CheckerProgramTest, EscapeSequencesFromTheFileAreWrittenOut) {
    TempDir dir;
    std::string file = kGoodFile;
    // The name gets several escape sequences, including the two-byte UTF-8 form of a C1 control.
    // The header inserted next, and the file's own name, carry more escapes.
    file.replace(file.find("N=prvek"), 7,
                 "N=\x1B]0;titulek\x07\x1B[2J\xC2\x9B"
                 "31m");
    file.insert(0, "[\x1B[31m]\r\n");
    const std::string name = dir.File("ne\x1B[5mco.INI");
    WriteFile(name, file);
    const Outcome run = RunChecker("'" + name + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(OnlyText(run.output)) << run.output;
    // An escape in the file name comes back spelled out as the text \x1B, not as the raw byte.
    EXPECT_TRUE(
        run.output.starts_with("Kontrola datového souboru: " + dir.File("ne\\x1B[5mco.INI") + "\n"))
        << run.output;
    EXPECT_NE(run.output.find("[\\x1B[31m] (řádek 1): "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[1] N (řádek 3): na řádku je řídicí znak U+001B na 3. místě"),
              std::string::npos)
        << run.output;

    const Outcome messages = RunChecker("--zpravy '" + name + "'");
    EXPECT_TRUE(OnlyText(messages.output)) << messages.output;
    EXPECT_NE(messages.output.find("Titulek: E - \\x1B]0;titulek\\x07\\x1B[2J\\u009B31m\n"),
              std::string::npos)
        << messages.output;
}

// A file that is no data file gets the reason and no advice to repair it, and none
// of its bytes.
TEST(CheckerProgramTest, NoDataFileIsSaidSoInOneLine) {
    TempDir dir;
    std::string picture = "\x89PNG\r\n\x1A\n";
    // Bytes are added until the file holds 50 000 of them, far beyond any text line.
    for (unsigned n = 0; picture.size() < 50'000; ++n) {
        picture += static_cast<char>((n * 2654435761u) >> 24);
    }
    WriteFile(dir.File("obrazek.INI"), picture);
    const Outcome run = RunChecker("'" + dir.File("obrazek.INI") + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.output.starts_with("Kontrola datového souboru: " + dir.File("obrazek.INI") +
                                       "\nSoubor není datový soubor prvků: není to text"))
        << run.output;
    // Exactly two line ends: the header and a one-line reason, so no line of the picture's bytes
    // is echoed.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;

    WriteFile(dir.File("prazdny.INI"), "");
    // An empty file gets the same two-line form, with its own reason.
    EXPECT_EQ(RunChecker("'" + dir.File("prazdny.INI") + "'").output,
              "Kontrola datového souboru: " + dir.File("prazdny.INI") +
                  "\nSoubor není datový soubor prvků: soubor je prázdný.\n");
}

// The data file in a folder of its own and a link to it beside the program, as the
// package installs them (the file in /etc, the link in /usr/libexec).
struct PackagedTree {
    // dir is declared first, because members are initialised in declaration order and file and
    // link are built from its path.
    TempDir dir;
    std::string file = dir.File("etc/periodicka-tabulka.INI");
    std::string link = dir.File("libexec/periodicka-tabulka.INI");
    PackagedTree(const std::string& bytes) {
        std::filesystem::create_directories(dir.Path() / "etc");
        std::filesystem::create_directories(dir.Path() / "libexec");
        WriteFile(file, bytes);
        // The link in libexec points at the real file in etc, so the checker must follow it to
        // find the folder the copy belongs in.
        std::filesystem::create_symlink(file, link);
    }
};

TEST(CheckerProgramTest, RepairThroughALinkReplacesTheFileAndKeepsTheLink) {
    PackagedTree tree(Utf8FileWithAByteOfWindows1250());
    const Outcome run = RunChecker("--opravit '" + tree.link + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    // The header names the file the link leads to, then the link itself.
    EXPECT_TRUE(run.output.starts_with("Kontrola datového souboru: " + tree.file +
                                       " (vede k němu odkaz " + tree.link + ")\n"))
        << run.output;
    // The copy is written beside the real file in etc, never beside the link.
    const std::string copy = tree.dir.File("etc/periodicka-tabulka-opraveny.INI");
    EXPECT_TRUE(std::filesystem::is_regular_file(copy)) << run.output;
    EXPECT_FALSE(std::filesystem::exists(tree.dir.File("libexec/periodicka-tabulka-opraveny.INI")));
    // The output ends with two mv commands: the first moves the original to a zaloha- name, the
    // second moves the copy into its place. The link then leads to the repaired file without being
    // touched.
    EXPECT_TRUE(run.output.ends_with(":\n  mv " + tree.file + " " +
                                     tree.dir.File("etc/zaloha-periodicka-tabulka.INI") +
                                     "\n  mv " + copy + " " + tree.file + "\n"))
        << run.output;
    EXPECT_TRUE(std::filesystem::is_symlink(tree.link));
    // None of these words may appear anywhere in the output.
    for (const char* windowsWord : {"Program Files", "správce", "Poznámkov"}) {
        EXPECT_EQ(run.output.find(windowsWord), std::string::npos) << run.output;
    }
}

// Without a file named, the checker checks the program's data file, the one that
// the program beside it reads, through the link.
TEST(CheckerProgramTest, WithoutANameChecksTheDataFileOfTheProgramBesideIt) {
    PackagedTree tree(kGoodFile);
    const std::string checker = tree.dir.File("libexec/periodicka-tabulka-kontrola");
    // A copy of the checker sits in libexec beside the link, so a run with no file argument has to
    // find the data file through that link.
    std::filesystem::copy_file(PERI_CHECKER_PROGRAM, checker);
    const Outcome run = RunChecker("", checker);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "Kontrola datového souboru: " + tree.file + " (vede k němu odkaz " +
                              tree.link + ")\nSoubor je v pořádku.\n");
}

TEST(CheckerProgramTest, UnknownOptionExitsWithTwo) {
    // stderr is thrown away; only the exit status is checked.
    EXPECT_EQ(RunChecker("--nevim 2>/dev/null").status, 2);
    const Outcome help = RunChecker("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("Použití: periodicka-tabulka-kontrola")) << help.output;
}

}  // namespace
