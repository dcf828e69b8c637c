/*
 * Checks the registry that turns a line of text into a call: run() splits it into words, looks up
 * the first and passes the rest to the registered function. Unknown names, empty input and
 * exceptions all end in a false result and a message, never in an exception for the caller.
 */
#include "core/DebugCommands.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class DebugCommandsTest : public ::testing::Test {
protected:
    // The commands live in a singleton and capture locals of the test by reference, so they must
    // not remain for the next one.
    void TearDown() override { DebugCommands::getInstance().resetForTest(); }
    static DebugCommands& cmds() { return DebugCommands::getInstance(); }
};

TEST_F(DebugCommandsTest, RunsOnlyRegisteredCommandsWithTheirWords) {
    std::vector<std::string> got;
    cmds().add("gold", [&](const std::vector<std::string>& args) { got = args; });
    // Leading, repeated and trailing spaces produce no empty words, so exactly two arguments
    // arrive.
    EXPECT_TRUE(cmds().run("  gold 100   fast "));
    EXPECT_EQ(got, (std::vector<std::string>{"100", "fast"}));

    // Input and the line it must print. Only the first word is named, so rm -rf / reports rm, and
    // case matters, so GOLD does not find gold.
    const std::pair<const char*, const char*> refused[] = {
        {"", "debug command: empty"},
        {"   ", "debug command: empty"},
        {"rm -rf /", "debug command: unknown rm"},
        {"os.execute('ls')", "debug command: unknown os.execute('ls')"},
        {"GOLD 1", "debug command: unknown GOLD"},
    };
    for (const auto& [text, line] : refused) {
        // A new capture for each row, so a line printed for an earlier row cannot satisfy this
        // one.
        eng::ConsoleCapture console;
        EXPECT_FALSE(cmds().run(text)) << text;
        EXPECT_TRUE(console.contains(line)) << text;
    }
}

TEST_F(DebugCommandsTest, AThrowingCommandIsReportedAndTheConsoleGoesOn) {
    cmds().add("boom", [](const std::vector<std::string>&) { throw std::runtime_error("no such day"); });
    std::string reported;
    eng::Console::setErrorReporter([&](const std::string& m) { reported = m; });
    EXPECT_FALSE(cmds().run("boom"));
    // Removed before reported goes out of scope, since the reporter holds a reference to it.
    eng::Console::setErrorReporter(nullptr);
    EXPECT_NE(reported.find("no such day"), std::string::npos);
}

TEST_F(DebugCommandsTest, HelpListsTheNamesAndACommandMayRemoveItself) {
    // The command erases its own entry while its function is still running, so run() must not
    // depend on that entry surviving the call.
    cmds().add("once", [](const std::vector<std::string>&) { DebugCommands::getInstance().remove("once"); });
    eng::ConsoleCapture console;
    EXPECT_TRUE(cmds().run("help"));
    // help is present without being added, and it lists itself.
    EXPECT_TRUE(console.contains("commands: help once"));
    EXPECT_TRUE(cmds().run("once"));
    EXPECT_FALSE(cmds().has("once"));
}

} // namespace
