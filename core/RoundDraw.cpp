#include "core/RoundDraw.h"

#include <numeric>
#include <utility>

#include "core/Quiz.h"

namespace peri {

std::uint64_t RoundGenerator::Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t RoundGenerator::Below(std::uint64_t bound) {
    // 2^64 mod bound, in 64-bit arithmetic: what is left above the last whole
    // run of `bound` values, dropped at the bottom instead.
    const std::uint64_t dropped = (0 - bound) % bound;
    std::uint64_t draw = Next();
    while (draw < dropped) {
        draw = Next();
    }
    return draw % bound;
}

std::vector<int> RoundQuestions(const RoundCode& round) {
    std::vector<int> elements(kHighestAskedElement);
    std::iota(elements.begin(), elements.end(), 1);
    RoundGenerator generator(round.Number());
    const auto count = static_cast<std::size_t>(round.QuestionCount());
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = i + generator.Below(elements.size() - i);
        std::swap(elements[i], elements[j]);
    }
    elements.resize(count);
    return elements;
}

}  // namespace peri
