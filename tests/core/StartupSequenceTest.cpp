/*
 * Checks a list of startup steps that are keyed by id and run in the order their ids were first
 * added. Adding a known id swaps its title and action in place, while replacing an unknown id is
 * refused with a console line.
 */
#include "core/StartupSequence.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

TEST(StartupSequenceTest, AddingAnExistingIdKeepsItsPlace) {
    Strings ran;
    StartupSequence s("t");
    s.add("S1", "one", [&] { ran.push_back("one"); });
    s.add("S2", "two", [&] { ran.push_back("two"); });
    s.add("S1", "uno", [&] { ran.push_back("uno"); });
    EXPECT_EQ(s.ids(), (Strings{"S1", "S2"}));
    EXPECT_EQ(s.titleOf("S1"), "uno");
    s.run();
    EXPECT_EQ(ran, (Strings{"uno", "two"}));
}

TEST(StartupSequenceTest, ReplacingAnUnknownIdIsRefused) {
    StartupSequence s("t");
    s.add("S1", "one", {});
    eng::ConsoleCapture out;
    EXPECT_FALSE(s.replace("S9", [] {}));
    EXPECT_TRUE(out.contains("t: no step S9"));
    EXPECT_EQ(s.ids(), Strings{"S1"});
}

TEST(StartupSequenceTest, StepMayReplaceALaterStepAndItself) {
    Strings ran;
    StartupSequence s("t");
    s.add("S1", "one", [&] {
        ran.push_back("one");
        // The action under way runs to its end, so "gone" is never reached; S2 has not started yet
        // and runs its new action.
        s.replace("S1", [&] { ran.push_back("gone"); });
        s.replace("S2", [&] { ran.push_back("new two"); });
    });
    s.add("S2", "two", [&] { ran.push_back("two"); });
    s.run();
    EXPECT_EQ(ran, (Strings{"one", "new two"}));
}

} // namespace
