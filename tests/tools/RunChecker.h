// Runs the built periodicka-tabulka-kontrola as a teacher would, from a shell.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace peri::test {

struct CheckerRun {
    int status = -1;
    std::string output;  // what it writes to its standard output (then its errors, if asked)
};

// `arguments` as a shell takes them, quoted by the caller.
inline CheckerRun RunChecker(const std::string& arguments, bool withErrors = false,
                             const std::string& program = PERI_CHECKER_PROGRAM) {
    CheckerRun run;
    const std::string command = "'" + program + "' " + arguments + (withErrors ? " 2>&1" : "");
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

}  // namespace peri::test
