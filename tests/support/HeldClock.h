// A clock that stands where a test puts it, or fails as a broken clock would, or
// as a draw does that finds no memory left.
#pragma once

#include <new>
#include <stdexcept>

#include "core/DayClock.h"

namespace peri::test {

enum class ClockFault { None, Broken, OutOfMemory };

class HeldClock final : public DayClock {
public:
    int MillisecondsSinceMidnightUtc() const override {
        switch (fault) {
            case ClockFault::None:
                break;
            case ClockFault::Broken:
                throw std::runtime_error("Hodiny selhaly.");
            case ClockFault::OutOfMemory:
                throw std::bad_alloc();
        }
        return millisecond;
    }
    int millisecond = 0;
    ClockFault fault = ClockFault::None;
};

}  // namespace peri::test
