// Costs of the work done on every event: the hit test of a press, and the reads of
// a question or an information message from a freshly made reader.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/DataFile.h"
#include "core/TableGrid.h"

namespace {

// A data file shaped like the shipped one: 110 element sections of about 550 bytes
// with name, symbol, group and ten lines each, in Windows-1250.
const std::string& RealisticDataFile() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "peri-bench-data.INI";
        std::ofstream out(file, std::ios::binary);
        out << "; Data file for benchmarks\r\n";
        for (int element = 1; element <= 110; ++element) {
            out << "[" << element << "]\r\nN=prvek \xe8\xedslo " << element << "\r\nZ=X" << element
                << "\r\nS=skupina " << element % 9 << "\r\n";
            for (int line = 1; line <= 5; ++line) {
                out << "I" << line
                    << "=Z\xe1kladn\xed \xfa"
                       "daj \xe8\xedslo "
                    << line << " o prvku: hmotnost, skupina, perioda a stav.\r\n";
            }
            for (int line = 1; line <= 5; ++line) {
                out << "D" << line << "=Podrobnost " << line
                    << ": objev, hustota, teplota t\xe1n\xed"
                       " a varu, v\xfdskyt.\r\n";
            }
        }
        for (int group = 0; group < 9; ++group) {
            out << "[skupina " << group << "]\r\nN=Skupina " << group
                << "\r\nI1=Spole\xe8n\xe9 rysy.\r\n";
        }
        out << "[T]\r\nI1=Tabulka.\r\n";
        return file.string();
    }();
    return path;
}

void BM_ElementAtWholePicture(benchmark::State& state) {
    for (auto _ : state) {
        int sum = 0;
        for (int y = 0; y < 345; ++y) {
            for (int x = 0; x < 561; ++x) {
                sum += peri::ElementAt(x, y);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 561 * 345);
}
BENCHMARK(BM_ElementAtWholePicture);

// One question: a reader made, one name read, the reader released.
void BM_QuestionRead(benchmark::State& state) {
    const std::string& path = RealisticDataFile();
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    int element = 1;
    for (auto _ : state) {
        const peri::DataFileReader reader(path);
        benchmark::DoNotOptimize(reader.ReadValue(std::to_string(element), "N", "??"));
        element = element % 109 + 1;
    }
}
BENCHMARK(BM_QuestionRead)->Unit(benchmark::kMicrosecond);

// A run of ten lines from a fresh reader.
void BM_ReadLinesRun(benchmark::State& state) {
    const std::string& path = RealisticDataFile();
    int element = 1;
    for (auto _ : state) {
        const peri::DataFileReader reader(path);
        const auto lines = reader.ReadLines(std::to_string(element), "I");
        const auto more = reader.ReadLines(std::to_string(element), "D");
        benchmark::DoNotOptimize(lines.size() + more.size());
        element = element % 109 + 1;
    }
}
BENCHMARK(BM_ReadLinesRun)->Unit(benchmark::kMicrosecond);

}  // namespace
