// Waiting in a GoogleTest test for something that the event loop brings about: the
// events are handled until the condition holds, and a condition that still fails
// at the deadline is a failure that GoogleTest reports, with what was awaited.
// (Qt Test's own waiting macros report to Qt Test's log, which a GoogleTest run has
// not opened, and leave the test body quietly.)
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <string>

namespace peri::test {

inline constexpr int kEventDeadlineMs = 5000;

// Use as ASSERT_TRUE(EventuallyTrue(...)) or EXPECT_TRUE(...).
inline testing::AssertionResult EventuallyTrue(const std::function<bool()>& condition,
                                               const std::string& awaited,
                                               int deadlineMs = kEventDeadlineMs) {
    if (QTest::qWaitFor(condition, deadlineMs)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "not within " << deadlineMs << " ms: " << awaited;
}

}  // namespace peri::test
