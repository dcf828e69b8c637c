#include "core/AppMessages.h"

#include "core/ClientWebSocket.h"
#include "core/DebugCommands.h"
#include "engine/Console.h"
#include "engine/SystemMessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

namespace {

class AppMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { setenv(ClientWebSocket::kSetting, "1", 1); }
    void TearDown() override {
        unsetenv(ClientWebSocket::kSetting);
        DebugCommands::getInstance().resetForTest();
        AppMessages::setChatService(nullptr);
    }
};

TEST_F(AppMessagesTest, RemoteDebuggerHookFollowsTheSameSetting) {
    std::vector<std::string> ran;
    DebugCommands::getInstance().add("@all", [&](const std::vector<std::string>& a) { ran.push_back("@all"); (void)a; });
    DebugCommands::getInstance().add("gold", [&](const std::vector<std::string>&) { ran.push_back("gold"); });

    // With no chat service an "@" text runs as a command.
    eng::ConsoleCapture console;
    AppMessages::OnRemoteDebugger("@all hi");
    EXPECT_TRUE(console.contains(">@all hi"));
    EXPECT_EQ(ran, std::vector<std::string>{"@all"});

    std::vector<std::tuple<int, int, std::string>> chats;
    AppMessages::setChatService([&](int k, int c, const std::string& t) { chats.emplace_back(k, c, t); });
    AppMessages::OnRemoteDebugger("@all hi");
    AppMessages::OnRemoteDebugger("gold");
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0], std::make_tuple(6, 0, std::string("@all hi")));
    EXPECT_EQ(ran, (std::vector<std::string>{"@all", "gold"}));

    unsetenv(ClientWebSocket::kSetting);
    console.clear();
    AppMessages::OnRemoteDebugger("gold");
    EXPECT_TRUE(console.contains("the remote debug console is off; ignored"));
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(AppMessagesTest, LostConnectionBoxAndQuietHooks) {
    std::vector<std::pair<std::string, std::string>> boxes;
    auto old = eng::SystemMessageBox::setSink([&](const std::string& t, const std::string& x) { boxes.emplace_back(t, x); });
    AppMessages::close_connect_message();
    eng::SystemMessageBox::setSink(old);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::make_pair(std::string("connect fail!"), std::string("connect fail!")));

    eng::ConsoleCapture console;
    AppMessages::OnQuit();
    AppMessages::OnUpdateBegin();
    AppMessages::OnEnterBackground();
    AppMessages::before_require("x");
    EXPECT_EQ(console.lines().size(), 1u);
    // Headless, the box is only a console line.
    AppMessages::close_connect_message();
    EXPECT_TRUE(console.contains("message box: connect fail!: connect fail!"));
}

} // namespace
