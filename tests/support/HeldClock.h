// A clock that stands where a test puts it, or fails as a broken clock would.
#pragma once

#include <stdexcept>

#include "core/DayClock.h"

namespace peri::test {

class HeldClock final : public DayClock {
public:
    int MillisecondsSinceMidnightUtc() const override {
        if (failing) {
            throw std::runtime_error("Hodiny selhaly.");
        }
        return millisecond;
    }
    int millisecond = 0;
    bool failing = false;
};

}  // namespace peri::test
