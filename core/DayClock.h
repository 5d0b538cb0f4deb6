// The time of day that seeds each question's draw, behind a seam so that tests
// can hold it still or step it.
#pragma once

namespace peri {

class DayClock {
public:
    // Milliseconds since midnight UTC, 0 to 86,399,999.
    virtual int MillisecondsSinceMidnightUtc() const = 0;

protected:
    ~DayClock() = default;
};

class SystemDayClock final : public DayClock {
public:
    int MillisecondsSinceMidnightUtc() const override;
};

}  // namespace peri
