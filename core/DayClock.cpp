/*
 * Reads the system clock as milliseconds into the current UTC day.
 */
#include "core/DayClock.h"

#include <chrono>

namespace peri {

int SystemDayClock::MillisecondsSinceMidnightUtc() const {
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    // Subtracting midnight leaves under 86,400,000, which fits an int.
    return static_cast<int>((now - floor<days>(now)).count());
}

}  // namespace peri
