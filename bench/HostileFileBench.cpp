// Costs of reading hostile data files. The element data file is written by hand, so
// it may be anything; each event still makes a fresh reader, reads one value of a key
// in the last section and one numbered run. These benchmarks do exactly that on
// generated files of 256 KB to 8 MB in shapes that stress the reader, and fit each
// shape's times to the file size: the fit should come out as "N" (linear) with a
// small RMS, and bytes_per_second should stay about the same from size to size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/DataFile.h"

namespace {

enum class Shape {
    kLongLines,     // keys, comments and broken headers of 64 KB per line
    kManySections,  // a tiny section per 12 bytes, the sought one last
    kNoLineEnds,    // the whole file one line, a header followed by keys without line ends
    kHugeSection,   // one section of many keys, the sought ones last
    kNumberedRun,  // one section with a run I1, I2, … that fills the file (100,000 lines at 8 MB)
    kLoneCrLines,  // many small sections whose lines end with a lone CR
};

// The section every read asks for, with the value and the run that it holds.
constexpr const char* kLastSection = "[posledni]\nN=nalezeno\nI1=prvni\nI2=druhy\nI3=*\n";

std::string Generate(Shape shape, std::size_t size) {
    std::string text;
    text.reserve(size + 1024);
    switch (shape) {
        case Shape::kLongLines: {
            const std::string filler(64 * 1024, 'x');
            text += "[dlouhe]\n";
            for (int n = 0; text.size() < size; ++n) {
                switch (n % 3) {
                    case 0:
                        text += "K" + std::to_string(n) + "=" + filler + "\n";
                        break;
                    case 1:
                        text += ";" + filler + "\n";
                        break;
                    default:
                        text += "[" + filler + "\n";
                        break;
                }
            }
            text += kLastSection;
            break;
        }
        case Shape::kManySections:
            for (int n = 0; text.size() < size; ++n) {
                text += "[s" + std::to_string(n) + "]\nN=v\n";
            }
            text += kLastSection;
            break;
        case Shape::kNoLineEnds:
            text += "[posledni] ";
            for (int n = 0; text.size() < size; ++n) {
                text += "N=x I" + std::to_string(n) + "=y ";
            }
            break;
        case Shape::kHugeSection:
            text += "[posledni]\n";
            for (int n = 0; text.size() < size; ++n) {
                text += "K" + std::to_string(n) + "=hodnota\n";
            }
            text += "N=nalezeno\nI1=prvni\nI2=druhy\n";
            break;
        case Shape::kNumberedRun:
            text += "[posledni]\nN=nalezeno\n";
            for (int n = 1; text.size() < size; ++n) {
                text += "I" + std::to_string(n) + "=radek " + std::to_string(n) +
                        " dlouheho behu, ktery nema konce, jen dalsi a dalsi cisla\n";
            }
            break;
        case Shape::kLoneCrLines:
            for (int n = 0; text.size() < size; ++n) {
                text += "[s" + std::to_string(n) + "]\rN=v\r";
            }
            text += "[posledni]\rN=nalezeno\rI1=prvni\rI2=druhy\r";
            break;
    }
    return text;
}

// The generated files, each written once, in a directory removed at exit.
class HostileFiles {
public:
    HostileFiles() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "peri-hostile-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        dir_ = pattern;
    }
    ~HostileFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    HostileFiles(const HostileFiles&) = delete;
    HostileFiles& operator=(const HostileFiles&) = delete;

    const std::string& Path(Shape shape, std::size_t size) {
        auto [it, made] = paths_.try_emplace({shape, size});
        if (made) {
            it->second = (dir_ / ("shape" + std::to_string(static_cast<int>(shape)) + "-" +
                                  std::to_string(size) + ".INI"))
                             .string();
            const std::string text = Generate(shape, size);
            std::ofstream out(it->second, std::ios::binary);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        return it->second;
    }

private:
    std::filesystem::path dir_;
    std::map<std::pair<Shape, std::size_t>, std::string> paths_;
};

HostileFiles& Files() {
    static HostileFiles files;
    return files;
}

// One event's reads: a fresh reader, a value in the last section and a run.
void BM_HostileRead(benchmark::State& state, Shape shape) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string& path = Files().Path(shape, size);
    const auto fileBytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    std::size_t lines = 0;
    for (auto _ : state) {
        const peri::DataFileReader reader(path);
        benchmark::DoNotOptimize(reader.ReadValue("posledni", "N", "??"));
        lines = reader.ReadLines("posledni", "I").size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetComplexityN(fileBytes);
    state.SetBytesProcessed(state.iterations() * fileBytes);
    state.counters["run_lines"] = static_cast<double>(lines);
}

void HostileSizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(2)->Range(256 << 10, 8 << 20);
    b->Unit(benchmark::kMillisecond);
    b->Complexity(benchmark::oN);
}

BENCHMARK_CAPTURE(BM_HostileRead, LongLines, Shape::kLongLines)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, ManySections, Shape::kManySections)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, NoLineEnds, Shape::kNoLineEnds)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, HugeSection, Shape::kHugeSection)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, NumberedRun, Shape::kNumberedRun)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, LoneCrLines, Shape::kLoneCrLines)->Apply(HostileSizes);

}  // namespace
