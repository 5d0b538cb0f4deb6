// Runs the built periodicka-tabulka-kontrola as a teacher would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempFiles.h"

namespace {

using peri::test::TempDir;
using peri::test::WriteFile;

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome RunChecker(const std::string& arguments) {
    Outcome run;
    const std::string command = std::string("'") + PERI_CHECKER_PROGRAM + "' " + arguments;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return run;
    }
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, count);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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
    const Outcome run = RunChecker("'" + dir.File("dobry.INI") + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output,
              "Kontrola datového souboru: " + dir.File("dobry.INI") + "\nSoubor je v pořádku.\n");
}

TEST(CheckerProgramTest, BrokenFileExitsWithOneAndNamesTheFinding) {
    TempDir dir;
    std::string file = kGoodFile;
    file.replace(file.find("I1=Prvek."), 9, "I2=Prvek.");  // element 1: I1 missing, I2 there
    WriteFile(dir.File("spatny.INI"), file);
    const Outcome run = RunChecker("'" + dir.File("spatny.INI") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("\n[1] I2 (řádek 5): chybí I1"), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with("\nNalezen 1 problém.\n")) << run.output;
}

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
    EXPECT_NE(run.output.find("Titulek: E - prvek\n-- Zevrubná --\nPrvek.\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(RunChecker("--messages '" + dir.File("dobry.INI") + "'").output, run.output);
}

// Every element named "železo" in UTF-8, but the first in Windows-1250, as pasted
// from an older file: the program would read the whole file as Windows-1250.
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
                  "\n[1] N (řádek 2): soubor je uložený v UTF-8, ale na tomto řádku je text v "
                  "jiném kódování („železo“"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(run.output.ends_with("periodicka-tabulka-kontrola --opravit " +
                                     dir.File("spatny.INI") + "\n"))
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("spatny-opraveny.INI")));
}

TEST(CheckerProgramTest, RepairWritesACopyBesideTheFileAndChecksIt) {
    TempDir dir;
    WriteFile(dir.File("spatny.INI"), Utf8FileWithAByteOfWindows1250());
    const Outcome run = RunChecker("--opravit '" + dir.File("spatny.INI") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("\nOpravená kopie je uložená: " + dir.File("spatny-opraveny.INI") +
                              "\nKontrola kopie: Soubor je v pořádku.\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(peri::test::ReadFile(dir.File("spatny.INI")), Utf8FileWithAByteOfWindows1250());
    const std::string copy = peri::test::ReadFile(dir.File("spatny-opraveny.INI"));
    EXPECT_TRUE(
        copy.starts_with("\xEF\xBB\xBF[1]\r\nN=\xC5\xBE"
                         "elezo\r\n"))
        << copy;

    // A file that the program reads right gets no copy.
    WriteFile(dir.File("dobry.INI"), kGoodFile);
    const Outcome good = RunChecker("--opravit '" + dir.File("dobry.INI") + "'");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_TRUE(good.output.ends_with("opravu nepotřebuje, žádná kopie se neuložila.\n"))
        << good.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("dobry-opraveny.INI")));
}

TEST(CheckerProgramTest, UnknownOptionExitsWithTwo) {
    EXPECT_EQ(RunChecker("--nevim 2>/dev/null").status, 2);
    const Outcome help = RunChecker("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("Použití: periodicka-tabulka-kontrola")) << help.output;
}

}  // namespace
