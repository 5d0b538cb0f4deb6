/*
 * Maps a points ratio onto five Czech grade words, one per quarter.
 */
#include "core/Grade.h"

namespace peri {

std::string GradeWord(double ratio) {
    if (ratio > 0.75) {
        return "výborně";
    }
    if (ratio > 0.5) {
        return "chvalitebně";
    }
    if (ratio > 0.25) {
        return "dobře";
    }
    if (ratio > 0) {
        return "dostatečně";
    }
    // Zero or negative ratios get the lowest word.
    return "nedostatečně";
}

}  // namespace peri
