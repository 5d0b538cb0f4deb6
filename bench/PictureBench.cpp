// Drawing a level picture, dither included: what a program pays that draws its
// pictures itself instead of carrying them.
#include <benchmark/benchmark.h>

#include "pictures/LevelPicture.h"

namespace {

void BM_DrawLevelPicture(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(peri::pictures::DrawLevelPicture(level));
    }
}
BENCHMARK(BM_DrawLevelPicture)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
