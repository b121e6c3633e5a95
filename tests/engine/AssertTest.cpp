// A broken invariant aborts a test program with its file, line and condition; where asserts do
// not abort (release builds) it is an error line and the code goes on.
#include <gtest/gtest.h>

#include "engine/util/Assert.h"
#include "tests/support/LogCapture.h"

namespace {
int Checked(int value) {
    QUILLBY_ASSERT(value >= 0, "a count is never negative");
    return value < 0 ? 0 : value;
}
}  // namespace

TEST(AssertDeathTest, ABrokenInvariantAbortsATestProgram) {
    ASSERT_TRUE(Assert::IsAbortOnFailure());
    EXPECT_DEATH(Checked(-1), "ASSERT: .*AssertTest.cpp:[0-9]+: value >= 0: a count is never negative");
}

TEST(AssertTest, WithoutAbortItLogsAndTheCodeGoesOn) {
    LogCapture log;
    Assert::SetAbortOnFailure(false);
    const int result = Checked(-1);
    Assert::SetAbortOnFailure(true);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(log.ContainsError("value >= 0: a count is never negative"));
    EXPECT_EQ(Checked(3), 3);
    EXPECT_EQ(log.GetErrors().size(), 1u);
}
