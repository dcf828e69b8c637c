/*
 * Drives the remote debug console without a network. An environment setting decides whether init()
 * connects, and a connector installed by the fixture notes the address and hands out a fake
 * socket, whose callbacks the tests fire by hand. After the open callback, console lines are
 * numbered and sent through the socket, and incoming messages run as DebugCommands. Console,
 * commands and client are all shared, so the fixture undoes each of them after a test.
 */
#include "core/ClientWebSocket.h"

#include "core/DebugCommands.h"
#include "engine/Console.h"
#include "support/EngineFixture.h"

#include <cstdlib>

namespace {

// A socket that opens, sends and receives when the test says so.
class FakeSocket : public eng::WebSocket {
public:
    bool send(const std::string& text) override {
        // A closed socket refuses the text and keeps no trace of it, so sent lists just what would
        // have gone out.
        if (!open_) return false;
        sent.push_back(text);
        return true;
    }
    void poll() override { ++polls; }
    bool isOpen() const override { return open_; }

    void open() {
        // The state changes before the callback, so a handler that sends from inside onOpen
        // already finds the socket open.
        open_ = true;
        onOpen("open");
    }
    void close() {
        // Closed first, for the same reason: the line printed by the close handler must not go out
        // any more.
        open_ = false;
        onClose("bye");
    }

    std::vector<std::string> sent;
    int polls = 0;

private:
    bool open_ = false;
};

class ClientWebSocketTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Made before the mirror wraps the console and gone only after it is off.
        console_ = std::make_unique<eng::ConsoleCapture>();
        // Every test starts with the console switched on; the test of the off state overwrites the
        // value.
        setenv(ClientWebSocket::kSetting, "1", 1);
        ws().setConnector([this](const std::string& host, int port, const std::string& path) {
            host_ = host;
            port_ = port;
            path_ = path;
            auto s = std::make_unique<FakeSocket>();
            // The client takes ownership of the socket on return, so this pointer only observes
            // and is valid as long as the client keeps the socket.
            socket_ = s.get();
            return s;
        });
    }
    void TearDown() override {
        ws().resetForTest();
        unsetenv(ClientWebSocket::kSetting);
        DebugCommands::getInstance().resetForTest();
        EngineFixture::TearDown();
        console_.reset();
    }
    static ClientWebSocket& ws() { return ClientWebSocket::getInstance(); }

    std::unique_ptr<eng::ConsoleCapture> console_;
    FakeSocket* socket_ = nullptr;
    std::string host_, path_;
    int port_ = 0;
};

TEST_F(ClientWebSocketTest, OffUnlessTheSettingSaysOne) {
    // Nothing but the exact text 1 switches it on, not even true or yes. The connector must not be
    // called at all, which a null socket_ proves.
    for (const char* value : {"", "0", "yes", "true"}) {
        setenv(ClientWebSocket::kSetting, value, 1);
        auto& console = *console_;
        console.clear();
        EXPECT_FALSE(ws().init()) << value;
        EXPECT_EQ(socket_, nullptr);
        EXPECT_TRUE(console.contains("the remote debug console is off"));
    }
    unsetenv(ClientWebSocket::kSetting);
    EXPECT_FALSE(ws().init());
    EXPECT_EQ(socket_, nullptr);
}

TEST_F(ClientWebSocketTest, ConnectsToTheDeviceItselfAndPollsEveryFrame) {
    ASSERT_TRUE(ws().init());
    EXPECT_EQ(host_, "127.0.0.1");
    EXPECT_EQ(port_, 8001);
    EXPECT_EQ(path_, "/");
    EXPECT_FALSE(ws().init());  // one socket only
    step(3);
    // One poll for each of the 3 frames also shows that init() does not poll by itself.
    EXPECT_EQ(socket_->polls, 3);
}

TEST_F(ClientWebSocketTest, MirrorsNumberedLinesOnlyAfterOpening) {
    auto& console = *console_;
    ASSERT_TRUE(ws().init());
    eng::Console::print("before open");
    EXPECT_TRUE(console.contains("before open"));
    socket_->open();
    EXPECT_TRUE(console.contains("ClientWebSocket:on_open open"));
    // The on_open line is printed before the mirror starts, so it is neither sent nor numbered,
    // and the first line afterwards gets number 1.
    EXPECT_TRUE(socket_->sent.empty());
    for (int i = 1; i <= 10; ++i) eng::Console::print("line " + std::to_string(i));
    ASSERT_EQ(socket_->sent.size(), 10u);
    EXPECT_EQ(socket_->sent[0], "[1] line 1");
    EXPECT_EQ(socket_->sent[9], "[10] line 10");
    EXPECT_TRUE(console.contains("[10] line 10"));
    EXPECT_FALSE(console.contains("[1] before open"));

    // After a close the mirror stays: lines are still numbered, none is sent.
    socket_->close();
    EXPECT_TRUE(console.contains("[11] ClientWebSocket:on_close bye"));
    eng::Console::print("after close");
    EXPECT_TRUE(console.contains("[12] after close"));
    EXPECT_EQ(socket_->sent.size(), 10u);
}

TEST_F(ClientWebSocketTest, MessagesRunAsDebugCommandsOnly) {
    std::vector<std::string> got;
    DebugCommands::getInstance().add("day", [&](const std::vector<std::string>& a) { got = a; });
    std::string reported;
    // The reporter captures a local by reference, so it is taken off again below before the test
    // ends.
    eng::Console::setErrorReporter([&](const std::string& m) { reported = m; });
    ASSERT_TRUE(ws().init());
    socket_->open();
    socket_->onMessage("day 7");
    EXPECT_EQ(got, std::vector<std::string>{"7"});
    // The message is echoed to the console before it runs, and the mirror sends that echo back as
    // the first numbered line.
    EXPECT_NE(std::find(socket_->sent.begin(), socket_->sent.end(), "[1] comd:day 7"), socket_->sent.end());
    EXPECT_TRUE(reported.empty());

    // Text that names no registered command is not evaluated; it ends up as a failure report that
    // quotes the whole message.
    socket_->onMessage("system('reboot')");
    eng::Console::setErrorReporter(nullptr);
    EXPECT_NE(reported.find("command failed: system('reboot')"), std::string::npos);
}

TEST_F(ClientWebSocketTest, ErrorsPrintAndChangeNothingElse) {
    auto& console = *console_;
    ASSERT_TRUE(ws().init());
    // The socket was never opened, so an error has no mirror to end and must not start one.
    socket_->onError("connect: Connection refused");
    EXPECT_TRUE(console.contains("ClientWebSocket:on_error connect: Connection refused"));
    EXPECT_FALSE(ws().mirroring());
}

} // namespace
