// Costs of reading hostile data files. The element data file is written by hand, so
// it may be anything; each event still makes a fresh reader, reads one value of a key
// in the last section and one numbered run. These benchmarks do exactly that on
// generated files of 256 KB to 8 MB in shapes that stress the reader, and run the
// data file checker and its list of every message on the same shapes at 1, 4 and
// 16 MB (16 MB of tiny sections are 1.3 million findings). Each shape's times are fit
// to the file size: the fit should come out as "N" (linear) with a small RMS, and
// bytes_per_second should stay about the same from size to size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/DataFile.h"
#include "tools/checker/DataFileChecks.h"
#include "tools/checker/MessageList.h"

namespace {

enum class Shape {
    kLongLines,     // keys, comments and broken headers of 64 KB per line
    kManySections,  // a tiny section per 12 bytes, the sought one last
    kNoLineEnds,    // the whole file one line, a header followed by keys without line ends
    kHugeSection,   // one section of many keys, the sought ones last
    kNumberedRun,  // one section with a run I1, I2, … that fills the file (100,000 lines at 8 MB)
    kLoneCrLines,  // many small sections whose lines end with a lone CR
    kHugeElement,  // an element section of many keys that it should not have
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
        case Shape::kHugeElement:
            text += "[1]\nN=vod\xedk\nZ=H\nS=posledni\nI1=prvni\n";
            for (int n = 0; text.size() < size; ++n) {
                text += "K" + std::to_string(n) + "=hodnota\n";
            }
            text += kLastSection;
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

// Times `work(path)`, which returns a count to show, on the file of a shape in the
// size of the benchmark's argument.
template <typename Work>
void TimeOnFile(benchmark::State& state, Shape shape, const char* counted, Work work) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string& path = Files().Path(shape, size);
    const auto fileBytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    std::size_t count = 0;
    for (auto _ : state) {
        count = work(path);
        benchmark::DoNotOptimize(count);
    }
    state.SetComplexityN(fileBytes);
    state.SetBytesProcessed(state.iterations() * fileBytes);
    state.counters[counted] = static_cast<double>(count);
}

// One event's reads: a fresh reader, a value in the last section and a run.
void BM_HostileRead(benchmark::State& state, Shape shape) {
    TimeOnFile(state, shape, "run_lines", [](const std::string& path) {
        const peri::DataFileReader reader(path);
        benchmark::DoNotOptimize(reader.ReadValue("posledni", "N", "??"));
        return reader.ReadLines("posledni", "I").size();
    });
}

// The checker, which reads every line, section and key once.
void BM_HostileCheck(benchmark::State& state, Shape shape) {
    TimeOnFile(state, shape, "findings", [](const std::string& path) {
        return peri::checker::CheckDataFile(path).findings.size();
    });
}

// The checker's list of every message (--zpravy), into nothing: every element, group
// and the table, each section found through the reader's index.
void BM_HostileMessages(benchmark::State& state, Shape shape) {
    TimeOnFile(state, shape, "bytes_written", [](const std::string& path) {
        std::ostringstream out;
        peri::checker::WriteAllMessages(
            peri::DataFileReader(path, peri::DataFileReader::Sections::kIndexed), out);
        return out.str().size();
    });
}

// 1, 4 and 16 MB: each size four times the last, so that linear time shows as
// four times the time.
void HostileSizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(4)->Range(1 << 20, 16 << 20);
    b->Unit(benchmark::kMillisecond);
    b->Complexity(benchmark::oN);
}

BENCHMARK_CAPTURE(BM_HostileRead, LongLines, Shape::kLongLines)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, ManySections, Shape::kManySections)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, NoLineEnds, Shape::kNoLineEnds)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, HugeSection, Shape::kHugeSection)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, NumberedRun, Shape::kNumberedRun)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, LoneCrLines, Shape::kLoneCrLines)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileRead, HugeElement, Shape::kHugeElement)->Apply(HostileSizes);

BENCHMARK_CAPTURE(BM_HostileCheck, LongLines, Shape::kLongLines)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileCheck, ManySections, Shape::kManySections)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileCheck, NoLineEnds, Shape::kNoLineEnds)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileCheck, HugeSection, Shape::kHugeSection)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileCheck, NumberedRun, Shape::kNumberedRun)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileCheck, LoneCrLines, Shape::kLoneCrLines)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileCheck, HugeElement, Shape::kHugeElement)->Apply(HostileSizes);

BENCHMARK_CAPTURE(BM_HostileMessages, LongLines, Shape::kLongLines)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileMessages, ManySections, Shape::kManySections)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileMessages, NoLineEnds, Shape::kNoLineEnds)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileMessages, HugeSection, Shape::kHugeSection)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileMessages, NumberedRun, Shape::kNumberedRun)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileMessages, LoneCrLines, Shape::kLoneCrLines)->Apply(HostileSizes);
BENCHMARK_CAPTURE(BM_HostileMessages, HugeElement, Shape::kHugeElement)->Apply(HostileSizes);

}  // namespace
