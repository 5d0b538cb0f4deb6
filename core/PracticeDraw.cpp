/*
 * Draws the practice questions. Next counts each question in asked_ and returns a missed element
 * once its question number has been reached; otherwise it picks evenly among elements that are not
 * waiting and were not just asked. Answered is meant to follow Next: it judges last_, dropping
 * that element from misses_ or scheduling it again. Forget clears the misses, the count and last_.
 * RandomChance draws from an mt19937 seeded once.
 */
#include "core/PracticeDraw.h"

#include <algorithm>

#include "core/Quiz.h"

namespace peri {

RandomChance::RandomChance() : generator_(std::random_device{}()) {}

int RandomChance::Below(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(generator_);
}

int PracticeDraw::Next() {
    ++asked_;
    // Ties go to the earliest entry. Using <= rather than == lets a turn that asked_ has already
    // passed still come back, e.g. {element 26, question 6} when asked_ becomes 7.
    const auto due = std::min_element(
        misses_.begin(), misses_.end(),
        [](const Waiting& a, const Waiting& b) { return a.question < b.question; });
    if (due != misses_.end() && due->question <= asked_) {
        last_ = due->element;
        return last_;
    }
    std::vector<int> candidates;
    for (int element = 1; element <= kHighestAskedElement; ++element) {
        const bool waits = std::any_of(misses_.begin(), misses_.end(), [element](const Waiting& w) {
            return w.element == element;
        });
        // Leaving out last_ keeps the same element from being asked twice in a row.
        if (!waits && element != last_) {
            candidates.push_back(element);
        }
    }
    const int count = static_cast<int>(candidates.size());
    // The clamp keeps the index inside candidates even if a Chance returns a value out of range.
    const int choice = std::clamp(chance_.Below(count), 0, count - 1);
    last_ = candidates[static_cast<std::size_t>(choice)];
    return last_;
}

void PracticeDraw::Answered(bool right) {
    // Before the first Next there is no question to judge.
    if (last_ == 0) {
        return;
    }
    const auto mine = std::find_if(misses_.begin(), misses_.end(),
                                   [this](const Waiting& w) { return w.element == last_; });
    if (right) {
        if (mine != misses_.end()) {
            misses_.erase(mine);
        }
        return;
    }
    std::vector<int> free;
    // With asked_ = 10 the turns tried are 13, 14 and 15. A turn held by this same element does
    // not count as taken, so a repeated miss may keep its turn.
    for (int after = kMissComesBackAfterAtLeast; after <= kMissComesBackAfterAtMost; ++after) {
        const int question = asked_ + after;
        const bool taken = std::any_of(misses_.begin(), misses_.end(), [&](const Waiting& w) {
            return w.question == question && w.element != last_;
        });
        if (!taken) {
            free.push_back(question);
        }
    }
    // Never empty: a miss of an earlier question comes back before the last turn.
    const int count = static_cast<int>(free.size());
    const int question =
        free[static_cast<std::size_t>(std::clamp(chance_.Below(count), 0, count - 1))];
    // Moving an existing entry, not adding one, keeps each element at most once in misses_.
    if (mine != misses_.end()) {
        mine->question = question;
    } else {
        misses_.push_back({last_, question});
    }
}

void PracticeDraw::Forget() {
    misses_.clear();
    asked_ = 0;
    last_ = 0;
}

}  // namespace peri
