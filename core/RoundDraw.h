// The questions of a round, drawn from its code alone by a generator of our own,
// so that every edition on every system asks the same elements in the same order.
//
// The generator is SplitMix64 started from the round's number (RoundCode::Number):
// each draw adds 0x9E3779B97F4A7C15 to the 64-bit state and returns
//     z = state;  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
//     z = (z ^ (z >> 27)) * 0x94D049BB133111EB;  z ^ (z >> 31)
// with all arithmetic modulo 2^64. A number below n is a draw r taken modulo n,
// after dropping every draw below 2^64 mod n (fewer than 109 of the 2^64), so
// each is equally likely. The list starts as 1, 2, …, 109 and, for i = 0 to
// count - 1, swaps its element i with element i + (a number below 109 - i): the
// first steps of a Fisher–Yates shuffle. Its first `count` elements are the
// questions: each at most once, and never 110, which has a cell but is not asked.
#pragma once

#include <cstdint>
#include <vector>

#include "core/RoundCode.h"

namespace peri {

class RoundGenerator {
public:
    explicit RoundGenerator(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next();

    // Equally likely 0 to `bound` - 1; `bound` is at least 1.
    std::uint64_t Below(std::uint64_t bound);

private:
    std::uint64_t state_;
};

// The elements of the round's questions in the order asked.
std::vector<int> RoundQuestions(const RoundCode& round);

}  // namespace peri
