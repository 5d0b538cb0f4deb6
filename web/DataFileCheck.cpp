// The checker's own rules in the page: a data file that the page is about to use
// (the teacher's own, or what the server answered) is checked as
// periodicka-tabulka-kontrola checks it, and the page hears the verdict, the
// reason and the findings as the checker prints them.
//
// The page writes the bytes to a path of the module's file system, calls
// peri_check_data_file and reads the rest with the calls below; they stay valid
// until the next check.
#include <emscripten/emscripten.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "tools/checker/DataFileChecks.h"

namespace {

// What the page does with a file: uses it; shows its findings (a file that mixes
// encodings among them, which the program reads line by line) and uses it only
// when the teacher agrees; refuses it, for it is no data file at all or UTF-16
// without its byte-order mark, in which the program finds nothing; or refuses it
// for the module could not check it (no memory left for a large file).
enum Verdict : int { kClean = 0, kFindings = 1, kNoDataFile = 2, kUnchecked = 3 };

struct LastCheck {
    Verdict verdict = kClean;
    std::string reason;  // for a refused file
    std::vector<std::string> lines;
    std::string summary;
};

LastCheck& Last() {
    static LastCheck last;
    return last;
}

// The bytes of the file at `path`, read without the C++ streams, which would
// make the module much larger; empty when it cannot be read.
std::string FileBytes(const char* path) {
    std::string bytes;
    const int file = open(path, O_RDONLY);
    if (file < 0) {
        return bytes;
    }
    char buffer[65536];
    for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(file);
    return bytes;
}

// A finding about the file as a whole, not about one of its sections or lines:
// the checker says so where the program finds nothing in the file (UTF-16
// without its byte-order mark).
bool AboutWholeFile(const peri::checker::Finding& finding) {
    return finding.section.empty() && finding.key.empty() && finding.line == 0;
}

}  // namespace

extern "C" {

// Checks the data file at `path`; returns the verdict, as Verdict numbers it.
EMSCRIPTEN_KEEPALIVE int peri_check_data_file(const char* path) {
    LastCheck& last = Last();
    last = {};
    peri::checker::CheckResult result;
    try {
        result = peri::checker::CheckDataFileBytes(FileBytes(path));
        for (const peri::checker::Finding& finding : result.findings) {
            last.lines.push_back(peri::checker::FormatFinding(finding));
        }
    } catch (const std::bad_alloc&) {
        last = {.verdict = kUnchecked, .reason = "Nedostatek paměti."};
        return last.verdict;
    }
    last.summary = peri::checker::SummaryLine(result.findings.size());
    const auto whole = std::find_if(result.findings.begin(), result.findings.end(), AboutWholeFile);
    if (result.notDataFile) {
        last.verdict = kNoDataFile;
        last.reason = std::string(peri::checker::kNotADataFile) + ": " + *result.notDataFile;
    } else if (whole != result.findings.end()) {
        last.verdict = kNoDataFile;
        last.reason = last.lines[static_cast<std::size_t>(whole - result.findings.begin())];
    } else {
        last.verdict = result.findings.empty() ? kClean : kFindings;
    }
    return last.verdict;
}

// 1 when the file at `path` is no data file at all, by the checker's first rule
// alone, which reads only as far as the first section (the reason then comes from
// peri_check_reason); else 0. For the served file at every start, where the
// whole check would hold the start up.
EMSCRIPTEN_KEEPALIVE int peri_check_is_no_data_file(const char* path) {
    LastCheck& last = Last();
    last = {};
    try {
        if (const auto reason = peri::checker::NotADataFile(FileBytes(path))) {
            last = {.verdict = kNoDataFile,
                    .reason = std::string(peri::checker::kNotADataFile) + ": " + *reason};
            return 1;
        }
    } catch (const std::bad_alloc&) {
        last = {.verdict = kUnchecked, .reason = "Nedostatek paměti."};
        return 1;
    }
    return 0;
}

// Why the file last checked is refused.
EMSCRIPTEN_KEEPALIVE const char* peri_check_reason() { return Last().reason.c_str(); }

// Its findings, each as the checker prints it, and the checker's closing line.
EMSCRIPTEN_KEEPALIVE int peri_check_finding_count() {
    return static_cast<int>(Last().lines.size());
}
EMSCRIPTEN_KEEPALIVE const char* peri_check_finding(int index) {
    const std::vector<std::string>& lines = Last().lines;
    return index >= 0 && static_cast<std::size_t>(index) < lines.size() ? lines[index].c_str() : "";
}
EMSCRIPTEN_KEEPALIVE const char* peri_check_summary() { return Last().summary.c_str(); }
}
