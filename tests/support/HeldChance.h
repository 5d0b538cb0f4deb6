// Chance for the practice draw that a test chooses for it: each draw takes the choice
// held (the first possibility at 0), or the last possibility when there are fewer;
// or, with choices queued, takes them in turn before the held one. It counts the
// possibilities that it was offered.
#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "core/PracticeDraw.h"

namespace peri::test {

class HeldChance final : public Chance {
public:
    int Below(int count) override {
        offered.push_back(count);
        int choice = held;
        if (!queued.empty()) {
            choice = queued.front();
            queued.pop_front();
        }
        return std::min(choice, count - 1);
    }
    int held = 0;
    std::deque<int> queued;
    std::vector<int> offered;
};

}  // namespace peri::test
