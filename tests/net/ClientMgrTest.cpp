#include "net/ClientMgr.h"

#include "engine/Console.h"
#include "engine/HttpClient.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ClientMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("VORNHOLD_GAME_SERVICE");
        mgr().resetForTest();
    }
    void TearDown() override {
        unsetenv("VORNHOLD_GAME_SERVICE");
        mgr().resetForTest();
    }
    static ClientMgr& mgr() { return ClientMgr::getInstance(); }
};

TEST_F(ClientMgrTest, BuildsNothingWithoutAService) {
    mgr().init();
    eng::ConsoleCapture console;
    EXPECT_EQ(mgr().login(), "");
    EXPECT_EQ(mgr().reg("hero"), "");
    EXPECT_TRUE(console.contains("ClientMgr: no game service is set"));
}

TEST_F(ClientMgrTest, AddressesCarryTypeUserAndRoleEncoded) {
    mgr().setService("https://game.example:8443");
    mgr().init();
    EXPECT_EQ(mgr().user_name(), ClientMgr::kDefaultTestUser);
    EXPECT_EQ(mgr().login(), "https://game.example:8443/tovrik/api.php?type=login&user=10000000001");
    mgr().setDeviceId("dev 1&x=2");
    EXPECT_EQ(mgr().reg("Tom & Jerry"),
              "https://game.example:8443/tovrik/api.php?type=reg&user=dev%201%26x%3D2&role=Tom%20%26%20Jerry");
}

TEST_F(ClientMgrTest, TheSettingGivesTheServiceAndTheTestUserIsFixed) {
    setenv("VORNHOLD_GAME_SERVICE", "http://127.0.0.1:9", 1);
    mgr().resetForTest();
    mgr().init();
    EXPECT_EQ(mgr().api_url(), "http://127.0.0.1:9/tovrik/api.php");
    EXPECT_EQ(mgr().login(), "http://127.0.0.1:9/tovrik/api.php?type=login&user=10000000001");
}

// The login is the user name alone, so it only travels where its peer is verified.
TEST_F(ClientMgrTest, PlainHttpOnlyToLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"https://game.example", true},
        {"HTTPS://Game.Example:443", true},
        {"https://[2001:db8::1]:8443", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.5.6.7", true},
        {"http://localhost:8080", true},
        {"http://[::1]:8080", true},
        {"http://game.example", false},
        {"http://10.0.0.1", false},
        {"http://127.0.0.1.evil.example", false},
        {"http://127.0.0.1@evil.example", false},
        {"http://localhost.evil.example", false},
        {"http://127.0.0.999", false},
        {"https://game.example/other/path", false},
        {"https://game.example?x=1", false},
        {"ftp://game.example", false},
        {"game.example", false},
        {"https://", false},
    };
    for (const auto& [service, ok] : cases) EXPECT_EQ(ClientMgr::acceptableService(service), ok) << service;

    eng::ConsoleCapture console;
    mgr().setService("http://game.example");
    EXPECT_EQ(mgr().api_url(), "");
    EXPECT_TRUE(console.contains("refused the game service"));
}

TEST_F(ClientMgrTest, ARefusedSettingIsPrintedWithoutItsCredentials) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://alice:s3cret@game.example:81", "http://game.example:81"},
        {"ftp://alice:s3cret@game.example/x?y=1", "ftp://game.example/x?y=1"},
        {"https://a@b:pw@game.example", "https://game.example"},
        {"http://game.example/path@x", "http://game.example/path@x"},
    };
    for (const auto& [service, shown] : cases) {
        eng::ConsoleCapture console;
        mgr().setService(service);
        ASSERT_EQ(console.lines().size(), 1u) << service;
        EXPECT_NE(console.lines()[0].find(std::string("refused the game service ") + shown + ":"), std::string::npos)
            << console.lines()[0];
        EXPECT_EQ(console.lines()[0].find("s3cret"), std::string::npos);
        EXPECT_EQ(console.lines()[0].find("pw@"), std::string::npos);
    }
}

TEST_F(ClientMgrTest, TheUserNameIsNeverPrinted) {
    mgr().setDeviceId("secret-device-42");
    eng::ConsoleCapture console;
    mgr().login();  // no service: prints
    mgr().setService("http://evil.example");
    mgr().reg("r");
    mgr().getFriendList();
    ASSERT_FALSE(console.lines().empty());
    for (const auto& line : console.lines()) EXPECT_EQ(line.find("secret-device-42"), std::string::npos) << line;
}

} // namespace

#ifdef VORNHOLD_HAVE_HTTPLIB
#include <httplib.h>

#include <chrono>
#include <thread>

// The built address, sent to a loopback server, decodes to what was given.
TEST(ClientMgrServer, RoleAndUserArriveUnchanged) {
    httplib::Server server;
    std::string type, user, role;
    server.Get("/tovrik/api.php", [&](const httplib::Request& req, httplib::Response& res) {
        type = req.get_param_value("type");
        user = req.get_param_value("user");
        role = req.get_param_value("role");
        res.set_content("{}", "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));

    auto& mgr = ClientMgr::getInstance();
    mgr.setService("http://127.0.0.1:" + std::to_string(port));
    mgr.setDeviceId("dev+1 &");
    eng::HttpClient client;
    int status = 99;
    client.get(mgr.reg("Tom & Jerry=1%"), [&](int s, std::string) { status = s; });
    for (int i = 0; i < 2500 && status == 99; ++i) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    server.stop();
    thread.join();
    mgr.resetForTest();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(type, "reg");
    EXPECT_EQ(user, "dev+1 &");
    EXPECT_EQ(role, "Tom & Jerry=1%");
}
#endif
