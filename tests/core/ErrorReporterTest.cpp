/*
 * Checks the block of console lines that an error report prints, both when it is called directly
 * and when it is installed as the console's handler for callbacks that throw.
 */
#include "core/ErrorReporter.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

const std::string kDashes(40, '-');

TEST(ErrorReporterTest, PrintsMessageAndTracebackBetweenDashedLines) {
    eng::ConsoleCapture out;
    EXPECT_EQ(ErrorReporter::report("bad table"), "bad table");
    const auto& l = out.lines();
    // Stops the test if lines are missing, since the checks below index up to l[3]. Five are the
    // two dashed lines, the message, the heading and at least one frame.
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l.front(), kDashes);
    EXPECT_EQ(l[1], "ERROR: bad table");
    EXPECT_EQ(l[2], "stack traceback:");
    EXPECT_EQ(l[3].rfind("\t", 0), 0u) << "frames follow, one a line";
    EXPECT_EQ(l.back(), kDashes);
}

TEST(ErrorReporterTest, InstalledReporterPrintsErrorsOfCallbacks) {
    ErrorReporter::install();
    eng::ConsoleCapture out;
    bool ok = eng::Console::guarded("tick", [] { throw std::runtime_error("boom"); });
    // Taken out before the checks, because a failing ASSERT returns early and would leave the
    // reporter installed for later tests.
    eng::Console::setErrorReporter({});
    EXPECT_FALSE(ok);
    ASSERT_GE(out.lines().size(), 4u);
    EXPECT_EQ(out.lines()[0], kDashes);
    EXPECT_EQ(out.lines()[1], "ERROR: tick: boom");
    EXPECT_EQ(out.lines().back(), kDashes);
}

} // namespace
