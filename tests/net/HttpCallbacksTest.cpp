#include "net/HttpCallbacks.h"

#include "core/GameManager.h"
#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "net/ServiceScreens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

class RecordingScreens : public ServiceScreens {
public:
    struct Call {
        std::string screen, op;
        json args;
        int64_t servertime;  // the stored server time when the screen was called
    };
    void call(const std::string& screen, const std::string& op, const json& args) override {
        calls.push_back({screen, op, args, GameManager::getInstance().getServertime()});
    }
    void show(const std::string& screen) override { shown.push_back(screen); }
    std::vector<Call> calls;
    std::vector<std::string> shown;
};

class HttpCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        ServiceScreens::setShared(&screens);
    }
    void TearDown() override {
        ServiceScreens::setShared(nullptr);
        eng::KeyValueStore::setShared(nullptr);
    }
    RecordingScreens screens;
};

using Handler = void (*)(int, const std::string&);

TEST_F(HttpCallbacksTest, RegistrationFailureByStatus) {
    const std::pair<int, const char*> cases[] = {{1, "nameErr"}, {2, "netErr"}, {-7, "netErr"}, {500, "netErr"}};
    for (const auto& [status, op] : cases) {
        screens.calls.clear();
        eng::ConsoleCapture console;
        reg_callback_by_http(status, "");
        ASSERT_EQ(screens.calls.size(), 1u);
        EXPECT_EQ(screens.calls[0].screen, "login");
        EXPECT_EQ(screens.calls[0].op, op);
        EXPECT_TRUE(console.contains("reg_callback_by_http: status " + std::to_string(status)));
    }
    screens.calls.clear();
    reg_callback_by_http(0, R"({"user":{"role_name":"a"},"stime":77})");
    ASSERT_EQ(screens.calls.size(), 1u);
    EXPECT_EQ(screens.calls[0].op, "initGamedata");
    EXPECT_EQ(screens.calls[0].servertime, 77);
}

TEST_F(HttpCallbacksTest, LoginRefillsAfterTheScreenAndStoresTheServerTime) {
    GameManager::getInstance().setUserFightLife(5);
    GameManager::getInstance().setServertime(1000);
    const std::string body = R"({"user":{"role_name":"r","tower_max":3,"gold":10,"buy_tower":0},"stime":)" +
                             std::to_string(1000 + 5 * 1800) + "}";
    login_callback_by_http(0, body);
    ASSERT_EQ(screens.calls.size(), 1u);
    EXPECT_EQ(screens.calls[0].screen, "login");
    EXPECT_EQ(screens.calls[0].op, "initGamedata");
    EXPECT_EQ(screens.calls[0].args[0]["user"]["gold"], 10);
    EXPECT_EQ(screens.calls[0].servertime, 1000);  // the refill comes after
    EXPECT_EQ(GameManager::getInstance().getUserFightLife(), 10);
    EXPECT_EQ(GameManager::getInstance().getServertime(), 1000 + 5 * 1800);

    screens.calls.clear();
    login_callback_by_http(-28, "");
    ASSERT_EQ(screens.calls.size(), 1u);
    EXPECT_EQ(screens.calls[0].op, "netErr");
}

// Each handler's screen call on success, with the server time already stored.
TEST_F(HttpCallbacksTest, SuccessReachesItsScreenAfterStoringTheTime) {
    struct Case {
        const char* name;
        Handler handler;
        std::string body;
        const char* screen;
        const char* op;
        json args;
    };
    const json rank = json::parse(R"({"stime":5,"rank":[{"sn":1,"role_name":"a","point":9}]})");
    const Case cases[] = {
        {"play_start", play_start_callback_by_http, R"({"gold":3,"stime":5})", "buygoods", "enter",
         json::array({{{"gold", 3}, {"stime", 5}}})},
        {"ranking1", get_ranking1_callback_by_http, rank.dump(), "ranklist", "updataList", json::array({1, rank})},
        {"ranking2", get_ranking2_callback_by_http, rank.dump(), "ranklist", "updataList", json::array({2, rank})},
        {"friend_list", friend_list_callback_by_http, R"({"stime":5,"friends":[{"user_id":1,"role_name":"b","newmsg":0}]})",
         "friendlist", "updataList", json::parse(R"([[{"user_id":1,"role_name":"b","newmsg":0}]])")},
        {"mail_list", mail_list_callback_by_http, R"({"stime":5,"mails":[]})", "friendMes", "updataList",
         json::parse("[[]]")},
        {"mail_send", mail_send_callback_by_http, R"({"stime":5})", "friendMes", "senUpdata", json::array()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screens.calls.clear();
        GameManager::getInstance().setServertime(1);
        c.handler(0, c.body);
        ASSERT_EQ(screens.calls.size(), 1u);
        EXPECT_EQ(screens.calls[0].screen, c.screen);
        EXPECT_EQ(screens.calls[0].op, c.op);
        EXPECT_EQ(screens.calls[0].args, c.args);
        EXPECT_EQ(screens.calls[0].servertime, 5);
        EXPECT_TRUE(screens.shown.empty());
    }
}

TEST_F(HttpCallbacksTest, FailuresShowTheFailureScreenOrOnlyPrint) {
    const std::pair<Handler, bool> cases[] = {
        {play_start_callback_by_http, true},  {play_end_callback_by_http, true},
        {get_ranking1_callback_by_http, true}, {get_ranking2_callback_by_http, true},
        {chat_enter_callback_by_http, true},  {chat_send_callback_by_http, true},
        {chat_getmsg_callback_by_http, true}, {friend_add_callback_by_http, true},
        {friend_del_callback_by_http, true},  {friend_list_callback_by_http, true},
        {mail_list_callback_by_http, true},   {mail_send_callback_by_http, true},
        {get_tower_callback_by_http, false},  {buy_item_callback_by_http, false},
        {buy_gold_callback_by_http, false},   {use_gold_callback_by_http, false},
        {chat_leave_callback_by_http, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        screens.shown.clear();
        screens.calls.clear();
        eng::ConsoleCapture console;
        cases[i].first(404, "not found");
        EXPECT_TRUE(console.contains("_callback_by_http: status 404"));
        EXPECT_EQ(screens.shown, cases[i].second ? std::vector<std::string>{"loginfial"} : std::vector<std::string>{});
        EXPECT_TRUE(screens.calls.empty());
    }
    screens.calls.clear();
    connect_callback_by_http(-7, "");
    ASSERT_EQ(screens.calls.size(), 1u);
    EXPECT_EQ(screens.calls[0].screen, "loginfial");
    EXPECT_EQ(screens.calls[0].op, "connectFial");
}

TEST_F(HttpCallbacksTest, BrokenBodiesAreFailuresNotCrashes) {
    const std::string bodies[] = {"", "not json", "{\"stime\":", "[1,2]", "\"text\"", "null"};
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        screens.calls.clear();
        screens.shown.clear();
        eng::ConsoleCapture console;
        GameManager::getInstance().setServertime(3);
        login_callback_by_http(0, body);
        play_start_callback_by_http(0, body);
        get_tower_callback_by_http(0, body);
        EXPECT_TRUE(console.contains("is not the JSON object it should be"));
        ASSERT_EQ(screens.calls.size(), 1u);
        EXPECT_EQ(screens.calls[0].op, "netErr");
        EXPECT_EQ(screens.shown, std::vector<std::string>{"loginfial"});
        EXPECT_EQ(GameManager::getInstance().getServertime(), 3);
    }
    // A chat-messages reply is a list; an object there is the broken one.
    screens.shown.clear();
    chat_getmsg_callback_by_http(0, R"({"msg":"x"})");
    EXPECT_EQ(screens.shown, std::vector<std::string>{"loginfial"});
}

TEST_F(HttpCallbacksTest, OddFieldsAreTakenCarefully) {
    // A text stime is not a time; a friends field that is no list is empty.
    GameManager::getInstance().setServertime(8);
    friend_list_callback_by_http(0, R"({"stime":"soon","friends":{"a":1}})");
    ASSERT_EQ(screens.calls.size(), 1u);
    EXPECT_EQ(screens.calls[0].args, json::parse("[[]]"));
    EXPECT_EQ(GameManager::getInstance().getServertime(), 8);
    // A login without stime refills nothing.
    GameManager::getInstance().setUserFightLife(4);
    login_callback_by_http(0, R"({"user":{}})");
    EXPECT_EQ(GameManager::getInstance().getUserFightLife(), 4);
}

// A server time outside the calendar is refused whole: no cast from out of
// range, no overflow in the refill, the stored time and stamina kept.
TEST_F(HttpCallbacksTest, ServerTimesOutOfRangeAreRefused) {
    const char* const refused[] = {"1e300", "-1e300", "-9223372036854775808", "18446744073709551615",
                                   "9223372036854775807", "-1", "253402300800"};
    for (const char* stime : refused) {
        SCOPED_TRACE(stime);
        GameManager::getInstance().setServertime(100);
        GameManager::getInstance().setUserFightLife(1);
        eng::ConsoleCapture console;
        login_callback_by_http(0, std::string(R"({"user":{},"stime":)") + stime + "}");
        reg_callback_by_http(0, std::string(R"({"user":{},"stime":)") + stime + "}");
        EXPECT_EQ(GameManager::getInstance().getServertime(), 100);
        EXPECT_EQ(GameManager::getInstance().getUserFightLife(), 1);
        EXPECT_TRUE(console.contains("stime out of range in the reply; the stored server time is kept"));
    }
    // The last second of the year 9999 and a fractional time are still times.
    reg_callback_by_http(0, R"({"user":{},"stime":253402300799})");
    EXPECT_EQ(GameManager::getInstance().getServertime(), 253402300799);
    reg_callback_by_http(0, R"({"user":{},"stime":1700000000.7})");
    EXPECT_EQ(GameManager::getInstance().getServertime(), 1700000000);
}

TEST_F(HttpCallbacksTest, ChatRepliesReachTheChatScreen) {
    const std::string list = R"([{"name":"a","time":1,"msg":"hi"}])";
    chat_getmsg_callback_by_http(0, list);
    ASSERT_EQ(screens.calls.size(), 1u);
    EXPECT_EQ(screens.calls[0].op, "get_chatOver");
    EXPECT_EQ(screens.calls[0].args, json::array({0, json::parse(list)}));

    screens.calls.clear();
    chat_send_callback_by_http(0, list);
    ASSERT_EQ(screens.calls.size(), 2u);
    EXPECT_EQ(screens.calls[0].op, "get_chatOver");
    EXPECT_EQ(screens.calls[1].op, "sendOver");
    EXPECT_EQ(screens.calls[1].args, json::array({0, list}));
}

TEST_F(HttpCallbacksTest, WithoutScreensCallsOnlyPrint) {
    ServiceScreens::setShared(nullptr);
    eng::ConsoleCapture console;
    mail_send_callback_by_http(0, "{}");
    EXPECT_TRUE(console.contains("game service: no screen friendMes for senUpdata"));
    friend_del_callback_by_http(0, "{}");
    EXPECT_TRUE(console.contains("ClientMgr: the game service has no friend list request"));
}

} // namespace
