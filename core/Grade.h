#pragma once

#include <string>

namespace peri {

// The Czech school grade word for the ratio of points earned to points possible.
// Each threshold is strict: a ratio exactly on one takes the lower word.
std::string GradeWord(double ratio);

}  // namespace peri
