/*
 * Checks that captures collect formatted lines and nest, and that a guarded call turns an
 * exception into a printed line and a false result.
 */
#include "engine/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Console, CaptureReadsPrintedLinesAndRestoresSink) {
    {
        eng::ConsoleCapture cap;
        cclog("value %d of %s", 7, "ten");
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_EQ(cap.lines()[0], "value 7 of ten");
    }
    eng::ConsoleCapture outer;
    {
        eng::ConsoleCapture inner;
        eng::Console::print("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    eng::Console::print("outer");
    // The inner capture took that line alone; the outer one receives again once the inner is
    // destroyed.
    EXPECT_FALSE(outer.contains("inner"));
    EXPECT_TRUE(outer.contains("outer"));
}

TEST(Console, GuardedReportsTheErrorAndGoesOn) {
    eng::ConsoleCapture cap;
    bool ok = eng::Console::guarded("timer", [] { throw std::runtime_error("boom"); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(cap.contains("timer: boom"));
    EXPECT_TRUE(eng::Console::guarded("timer", [] {}));
}
