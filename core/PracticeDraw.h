// The draw of questions in the practice mode: an element answered wrongly comes back
// as the third, fourth or fifth question after the miss, and again after each further
// miss, until it is answered right. The examination's draw (DrawElement, seeded by the
// clock) knows nothing of this and stays as it is.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace peri {

// The practice draw's chance, behind a seam so that tests can choose for it.
class Chance {
public:
    // One of 0 to count - 1, each equally likely; count is at least 1.
    virtual int Below(int count) = 0;

protected:
    ~Chance() = default;
};

// Chance from the system's source of randomness, drawn once at start.
class RandomChance final : public Chance {
public:
    RandomChance();
    int Below(int count) override;

private:
    std::mt19937 generator_;
};

// How many questions after a miss the missed element is asked again: one of these.
inline constexpr int kMissComesBackAfterAtLeast = 3;
inline constexpr int kMissComesBackAfterAtMost = 5;

class PracticeDraw {
public:
    explicit PracticeDraw(Chance& chance) : chance_(chance) {}

    // The element of the next question, 1 to 109: a missed element whose turn has
    // come (the one waiting longest, when a question left unanswered has delayed
    // another), else one drawn evenly from those that neither wait to come back nor
    // were asked just now.
    int Next();

    // The pupil answered the question last drawn: a right answer lets its element go,
    // a wrong one sends it back for a question three to five on, at a turn that no
    // other missed element has (one of those turns is always free).
    void Answered(bool right);

    // A new pupil: no misses, no question asked.
    void Forget();

    // The missed elements that wait, each with the number of the question that asks
    // it again; questions are numbered from 1 since the last Forget.
    struct Waiting {
        int element = 0;
        int question = 0;
        friend bool operator==(const Waiting&, const Waiting&) = default;
    };
    const std::vector<Waiting>& Misses() const { return misses_; }
    int QuestionsAsked() const { return asked_; }

private:
    Chance& chance_;
    std::vector<Waiting> misses_;
    int asked_ = 0;  // questions drawn since the last Forget
    int last_ = 0;   // the element of the last question, 0 before the first
};

}  // namespace peri
