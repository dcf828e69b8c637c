#include "manager/LogServerManager.h"

#include "config/LogConfig.h"
#include "config/LogTables.h"
#include "engine/Console.h"
#include "engine/FakeNativeHelper.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "engine/MainQueue.h"
#include "sdk/SdkMgr.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <chrono>
#include <thread>

using nlohmann::json;

namespace {

constexpr int64_t kNow = 1700000000;

class LogStoreTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        eng::MainQueue::clear();
        SdkMgr::getInstance().reset();
        mgr().resetForTest();
        mgr().setClockForTest([] { return kNow; });
        mgr().load();
    }
    void TearDown() override {
        mgr().resetForTest();
        clearLogTables();
        eng::NativeHelper::setCurrent(nullptr);
        eng::MainQueue::clear();
        SdkMgr::getInstance().reset();
        eng::KeyValueStore::setShared(nullptr);
        EngineFixture::TearDown();
    }

    static LogServerManager& mgr() { return LogServerManager::getInstance(); }
    static eng::KeyValueStore& kv() { return eng::KeyValueStore::shared(); }
    static json stored(const std::string& key) { return json::parse(kv().getString(key)); }
    // A restart of the app on the same store.
    static void restart() {
        mgr().resetForTest();
        mgr().setClockForTest([] { return kNow; });
        mgr().load();
    }
    // Steps just past `seconds` of game time.
    static void stepPast(double seconds) { step(framesFor(seconds) + 1); }
    static int ticks(const eng::ConsoleCapture& c) {
        return int(std::count_if(c.lines().begin(), c.lines().end(),
                                 [](const std::string& l) { return l.rfind("sentLog", 0) == 0; }));
    }
};

} // namespace

TEST_F(LogStoreTest, FirstStartMakesEmptyQueuesAndALaterStartReadsThemBack) {
    EXPECT_FALSE(kv().has("first"));
    mgr().init();
    for (const char* key : {"Single", "Single_sented", "Reiteration", "Player"}) EXPECT_EQ(kv().getString(key), "{}") << key;
    for (const char* key : {"Single_indext", "Reiteration_indext", "Player_indext"}) {
        EXPECT_TRUE(kv().has(key));
        EXPECT_EQ(kv().getInt(key, -1), 0) << key;
    }
    EXPECT_TRUE(kv().getBool("first"));

    mgr().addLog("id_31", 1);
    mgr().addLog("id_31", 1);
    mgr().addLog("id_31001", 2500);
    const json rec1 = {{"v", 1}, {"t", kNow}};
    EXPECT_EQ(stored("Reiteration"), (json{{"bid_31", json::array({rec1, rec1})}}));
    EXPECT_EQ(stored("Player"), (json{{"cid_31001", json::array({{{"v", 2500}, {"t", kNow}}})}}));
    EXPECT_EQ(kv().getInt("Reiteration_indext"), 2);
    EXPECT_EQ(kv().getInt("Player_indext"), 1);

    restart();
    mgr().init();
    EXPECT_EQ(stored("Reiteration"), (json{{"bid_31", json::array({rec1, rec1})}})) << "a later start does not empty the queues";
    EXPECT_EQ(mgr().counter("b"), 2);
    EXPECT_EQ(mgr().counter("c"), 1);
    mgr().addLog("id_31", 1);
    EXPECT_EQ(stored("Reiteration")["bid_31"].size(), 3u);
}

TEST_F(LogStoreTest, ASingleRecordIsFiledOnceInTheLifeOfTheInstallation) {
    mgr().init();
    mgr().addLog("id_1", 1);
    eng::ConsoleCapture console;
    mgr().addLog("id_1", 7);
    EXPECT_TRUE(console.contains("log_id:aid_1 已经记录"));
    EXPECT_EQ(stored("Single"), (json{{"aid_1", {{"v", 1}, {"t", kNow}}}}));
    EXPECT_EQ(kv().getInt("Single_indext"), 1);

    restart();
    mgr().init();
    console.clear();
    mgr().addLog("id_1", 1);
    EXPECT_TRUE(console.contains("log_id:aid_1 已经记录"));
    EXPECT_EQ(mgr().counter("a"), 1);
}

TEST_F(LogStoreTest, RowsThatFileNothing) {
    logConfig({"id_odd", "z", 5});
    mgr().init();
    eng::ConsoleCapture console;
    mgr().addLog("id_999", 1);
    EXPECT_TRUE(console.contains("log_id:id_999 配置错误"));
    EXPECT_EQ(mgr().uploadPeriod(), 10) << "a log id without a row keeps the timer's period";
    mgr().addLog("id_odd", 1);
    EXPECT_TRUE(console.contains("logType unknow"));
    for (const char* key : {"Single", "Reiteration", "Player"}) EXPECT_EQ(kv().getString(key), "{}") << key;
    for (const char* type : {"a", "b", "c"}) EXPECT_EQ(mgr().counter(type), 0) << type;
}

TEST_F(LogStoreTest, TheTickComesTheLatestRecordsIntervalAfterIt) {
    mgr().init();
    EXPECT_EQ(mgr().uploadPeriod(), 10);
    eng::ConsoleCapture console;
    step(framesFor(10) - 2);
    EXPECT_EQ(ticks(console), 0);
    step(3);
    EXPECT_EQ(ticks(console), 1) << "10 seconds before any record";

    // A screen visit (15 s), then a second later a coin change (60 s).
    console.clear();
    mgr().addLog("id_31", 1);
    EXPECT_EQ(mgr().uploadPeriod(), 15);
    step(framesFor(1));
    mgr().addLog("id_31001", 2000);
    EXPECT_EQ(mgr().uploadPeriod(), 60);
    step(framesFor(60) - 2);
    EXPECT_EQ(ticks(console), 0) << "the coin change postponed the tick";
    step(3);
    EXPECT_EQ(ticks(console), 1);
    step(framesFor(60) - 3);
    EXPECT_EQ(ticks(console), 1);
    step(5);
    EXPECT_EQ(ticks(console), 2) << "then every 60 seconds";
}

TEST_F(LogStoreTest, NothingIsSentWhileTheUploadIsOff) {
    ASSERT_EQ(mgr().api_url(), "") << "tests run with the upload off";
    mgr().init();
    mgr().addLog("id_31", 1);
    stepPast(15);
    EXPECT_EQ(eng::HttpClient::shared().pending(), 0u);
    EXPECT_EQ(mgr().counter("b"), 1);
    EXPECT_EQ(kv().getInt("Reiteration_indext"), 1);
}

// With nowhere to send them, the list queues keep their newest records only,
// and a filing rewrites only its own queue.
TEST_F(LogStoreTest, WithoutAServerTheListQueuesKeepTheirNewestRecords) {
    int64_t clock = 0;
    mgr().setClockForTest([&clock] { return ++clock; });
    mgr().init();
    mgr().addLog("id_31001", 7);
    const std::string player = kv().getString("Player");
    const size_t cap = LogServerManager::kMaxUnsentRecords;
    eng::ConsoleCapture console;
    // Two names, the first filed early and then again at the end.
    mgr().addLog("id_31", 1);
    for (size_t i = 0; i < cap + 5; ++i) mgr().addLog("id_32", int(i));
    mgr().addLog("id_31", 2);

    const json queue = stored("Reiteration");
    ASSERT_EQ(queue["bid_31"].size() + queue["bid_32"].size(), cap);
    EXPECT_EQ(queue["bid_31"], json::array({{{"v", 2}, {"t", clock}}})) << "the first bid_31 was the oldest";
    EXPECT_EQ(queue["bid_32"].front()["v"], 6) << "the oldest bid_32 records went";
    EXPECT_EQ(queue["bid_32"].back()["v"], int(cap + 4));
    EXPECT_EQ(std::count_if(console.lines().begin(), console.lines().end(),
                            [](const std::string& l) { return l.find("no log server is set") != std::string::npos; }),
              1);
    EXPECT_EQ(kv().getString("Player"), player) << "another queue's filing leaves this one's text as it was";

    // Once a server is set the records wait for it, however many.
    mgr().setServer("http://127.0.0.1:9");
    for (int i = 0; i < 10; ++i) mgr().addLog("id_32", 0);
    EXPECT_EQ(stored("Reiteration")["bid_32"].size(), cap - 1 + 10);
}

// A first-run mark that no longer reads true over stored queues is damaged,
// not a first run: unsent records survive it, and an unreadable queue is set
// aside as at any start.
TEST_F(LogStoreTest, ADamagedFirstRunMarkKeepsTheStoredQueues) {
    json reiteration = json::object(), player = json::object();
    for (int i = 0; i < 46; ++i) reiteration["bid_31"].push_back({{"v", 1}, {"t", i}});
    for (int i = 0; i < 37; ++i) player["cid_31001"].push_back({{"v", 100 + i}, {"t", i}});
    const json single = {{"aid_1", {{"v", 1}, {"t", 1}}}};
    const std::function<void()> damages[] = {
        [] { kv().setString("first", "tru"); },
        [] {},
    };
    for (const auto& damage : damages) {
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        restart();
        kv().setString("Single", single.dump());
        kv().setString("Single_sented", "{}");
        kv().setString("Reiteration", reiteration.dump());
        kv().setString("Player", player.dump());
        kv().setInt("Single_indext", 1);
        kv().setInt("Reiteration_indext", 46);
        kv().setInt("Player_indext", 37);
        damage();
        eng::ConsoleCapture console;
        mgr().init();
        EXPECT_TRUE(console.contains("telemetry: the first-run mark \"first\" does not read but queues are stored "
                                     "(Single, Single_sented, Reiteration, Player); they are kept"));
        EXPECT_EQ(stored("Single"), single);
        EXPECT_EQ(stored("Reiteration"), reiteration);
        EXPECT_EQ(stored("Player"), player);
        EXPECT_EQ(mgr().counter("a"), 1);
        EXPECT_EQ(mgr().counter("b"), 46);
        EXPECT_EQ(mgr().counter("c"), 37);
        EXPECT_TRUE(kv().getBool("first"));
        mgr().addLog("id_31", 1);
        EXPECT_EQ(stored("Reiteration")["bid_31"].size(), 47u);
    }

    // The mark and the counters damaged, one queue unreadable: the readable
    // queue stays and goes at the next tick, the other is set aside.
    eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
    restart();
    kv().setString("first", "?");
    kv().setString("Reiteration", reiteration.dump());
    kv().setString("Player", "not json");
    kv().setString("Reiteration_indext", "4x6");
    eng::ConsoleCapture console;
    mgr().init();
    EXPECT_TRUE(console.contains("queues are stored (Reiteration, Player); they are kept"));
    EXPECT_TRUE(console.contains("telemetry: stored Player is unreadable; the queue starts empty"));
    EXPECT_EQ(kv().getString("Player_unreadable"), "not json");
    EXPECT_EQ(stored("Reiteration"), reiteration);
    EXPECT_EQ(stored("Single"), json::object());
    EXPECT_EQ(mgr().counter("b"), 1) << "kept records without a count go at the next tick";
    EXPECT_EQ(kv().getInt("Reiteration_indext"), 1);
    EXPECT_EQ(mgr().counter("c"), 0);
}

// Dropping the oldest records of a long stored queue costs one pass, not a
// scan of every name per record dropped.
TEST_F(LogStoreTest, TrimmingALongStoredQueueIsOnePass) {
    const int names = 100000;
    json queue = json::object();
    for (int i = 0; i < names; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "bx%06d", (i * 7919) % names);
        // Times run against name order, so neither order alone gives the answer.
        queue[name] = json::array({{{"v", i}, {"t", i}}});
    }
    kv().setBool("first", true);
    kv().setString("Reiteration", queue.dump());
    const auto start = std::chrono::steady_clock::now();
    mgr().init();
    mgr().addLog("id_31", -1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);

    const json kept = stored("Reiteration");
    size_t total = 0;
    int64_t oldest = INT64_MAX;
    for (const auto& [name, list] : kept.items()) {
        total += list.size();
        if (name != "bid_31") oldest = std::min(oldest, list[0]["t"].get<int64_t>());
    }
    EXPECT_EQ(total, LogServerManager::kMaxUnsentRecords);
    ASSERT_TRUE(kept.contains("bid_31")) << "the newest record stays";
    EXPECT_EQ(kept.size(), LogServerManager::kMaxUnsentRecords);
    EXPECT_EQ(oldest, int64_t(names - int(LogServerManager::kMaxUnsentRecords) + 1)) << "exactly the oldest went";
}

// One name with many records is read in one pass, and only its oldest go,
// in one cut.
TEST_F(LogStoreTest, ALongStoredListIsReadAndTrimmedInOnePass) {
    json queue = json::object();
    for (int i = 0; i < 50000; ++i) queue["bid_31"].push_back({{"v", i}, {"t", i}});
    queue["bid_32"] = json::array({{{"v", -2}, {"t", 49990}}});
    kv().setBool("first", true);
    kv().setString("Reiteration", queue.dump());
    const auto start = std::chrono::steady_clock::now();
    mgr().init();
    mgr().addLog("id_31", -1);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
    const json kept = stored("Reiteration");
    ASSERT_EQ(kept["bid_31"].size(), LogServerManager::kMaxUnsentRecords - 1);
    EXPECT_EQ(kept["bid_31"].front()["v"], 50000 - int(LogServerManager::kMaxUnsentRecords) + 2);
    EXPECT_EQ(kept["bid_31"].back()["v"], -1);
    EXPECT_EQ(kept["bid_32"].size(), 1u);
}

TEST_F(LogStoreTest, TheServerSettingKeepsTheLogPath) {
    // Without a setting nothing leaves the machine.
    EXPECT_EQ(LogServerManager::defaultServer(), "");
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/game/log.php"},
        {"https://logs.example.org/", "https://logs.example.org/game/log.php"},
        {"", ""},
    };
    for (const auto& [server, url] : cases) {
        mgr().setServer(server);
        EXPECT_EQ(mgr().api_url(), url) << server;
    }

    // The start line names the server without the user and password it may carry.
    setenv("VORNHOLD_LOG_SERVER", "http://user:secret@127.0.0.1:9", 1);
    eng::ConsoleCapture console;
    restart();
    setenv("VORNHOLD_LOG_SERVER", "", 1);
    EXPECT_EQ(mgr().api_url(), "http://user:secret@127.0.0.1:9/game/log.php");
    EXPECT_TRUE(console.contains("telemetry: log server http://127.0.0.1:9/game/log.php"));
    for (const auto& line : console.lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(LogStoreTest, UnreadableStoredQueuesStartEmptyWithALine) {
    kv().setBool("first", true);
    kv().setString("Player", "not json");
    kv().setString("Reiteration", R"({"bid_31": 5, "bid_32": [{"v": 1, "t": 3}]})");
    kv().setString("Single_sented", "[");
    eng::ConsoleCapture console;
    mgr().init();
    EXPECT_TRUE(console.contains(
        "telemetry: stored Player is unreadable; the queue starts empty (the text is kept under Player_unreadable)"));
    EXPECT_TRUE(console.contains("telemetry: stored Reiteration.bid_31 is not a list of records; left out"));
    mgr().addLog("id_31", 1);
    mgr().addLog("id_31001", 9);
    EXPECT_EQ(stored("Reiteration"),
              (json{{"bid_31", json::array({{{"v", 1}, {"t", kNow}}})}, {"bid_32", json::array({{{"v", 1}, {"t", 3}}})}}));
    EXPECT_EQ(stored("Player"), (json{{"cid_31001", json::array({{{"v", 9}, {"t", kNow}}})}}));
    EXPECT_EQ(kv().getString("Player_unreadable"), "not json");
}

// A queue nested tens of thousands of levels deep, or too long to be one the
// game filed, is set aside unread and the start goes on; a record that is
// merely odd within the bounds is kept.
TEST_F(LogStoreTest, DeepOrHugeStoredTextsAreSetAsideAndTheStartGoesOn) {
    auto nested = [](int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); };
    struct Case {
        const char* name;
        const char* key;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"deep Player", "Player", "{\"cid_31001\":" + nested(40000) + "}",
         "telemetry: stored Player is unreadable (nested deeper than 64 levels); the queue starts empty (the text is "
         "kept under Player_unreadable)"},
        {"deep Single", "Single", "{\"aid_1\":{\"v\":" + nested(65) + ",\"t\":1}}",
         "telemetry: stored Single is unreadable (nested deeper than 64 levels); the queue starts empty (the text is "
         "kept under Single_unreadable)"},
        {"huge Reiteration", "Reiteration",
         "{\"bid_31\":[{\"v\":1,\"t\":1,\"x\":\"" + std::string(size_t(8) << 20, 'x') + "\"}]}",
         "telemetry: stored Reiteration is unreadable (longer than 8 MiB); the queue starts empty (the text is kept "
         "under Reiteration_unreadable)"},
        {"deep sent marks", "Single_sented", "{\"aid_1\":" + nested(100) + "}",
         "telemetry: stored Single_sented is unreadable (nested deeper than 64 levels); unsent marks start empty (the "
         "text is kept under Single_sented_unreadable)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        restart();
        kv().setBool("first", true);
        kv().setString(c.key, c.text);
        eng::ConsoleCapture console;
        mgr().init();
        EXPECT_TRUE(console.contains(c.line)) << (console.lines().empty() ? "" : console.lines()[0]);
        EXPECT_TRUE(kv().getString(std::string(c.key) + "_unreadable") == c.text);
        // Filing goes on, and what is stored is a queue again.
        mgr().addLog("id_1", 1);
        mgr().addLog("id_31", 1);
        mgr().addLog("id_31001", 9);
        EXPECT_EQ(stored("Single"), (json{{"aid_1", {{"v", 1}, {"t", kNow}}}}));
        EXPECT_EQ(stored("Reiteration"), (json{{"bid_31", json::array({{{"v", 1}, {"t", kNow}}})}}));
        EXPECT_EQ(stored("Player"), (json{{"cid_31001", json::array({{{"v", 9}, {"t", kNow}}})}}));
    }

    // Within the bounds a stored queue reads as it is.
    eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
    restart();
    kv().setBool("first", true);
    const json odd = {{"cid_31001", json::array({{{"v", json::parse(nested(60))}, {"t", 1}}})}};
    kv().setString("Player", odd.dump());
    eng::ConsoleCapture console;
    mgr().init();
    EXPECT_FALSE(kv().has("Player_unreadable"));
    mgr().addLog("id_31001", 9);
    json want = odd;
    want["cid_31001"].push_back({{"v", 9}, {"t", kNow}});
    EXPECT_EQ(stored("Player"), want);
}

TEST_F(LogStoreTest, TheNativeHelperGivesTheSwitchesAndTheAccount) {
    struct Case {
        const char* reply;
        bool more;
        std::optional<bool> music; // absent: left as it was
        std::optional<std::string> account;
    };
    const Case cases[] = {
        {"1,1,123_abc", true, true, "123_abc"},
        {"0,2,a b&c=d", false, false, "a b&c=d"},
        {"1,3,", true, std::nullopt, std::nullopt},
        {"", false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        eng::FakeNativeHelper fake;
        eng::NativeHelper::setCurrent(&fake);
        kv().setBool("BgSong", true);
        kv().setBool("more", !c.more);
        restart();
        mgr().init();
        ASSERT_EQ(fake.callCount(), 1u);
        EXPECT_EQ(fake.calls()[0].kind, "Pay");
        EXPECT_EQ(fake.calls()[0].text, "getmore,music,getaccount");
        EXPECT_FALSE(mgr().account()) << "no account before the reply";

        ASSERT_TRUE(fake.replyTo(0, {c.reply}));
        step(1);
        EXPECT_EQ(kv().getBool("more"), c.more);
        EXPECT_EQ(kv().getBool("BgSong"), c.music.value_or(true));
        EXPECT_EQ(mgr().account(), c.account);
        ASSERT_EQ(fake.callCount(), 2u);
        EXPECT_EQ(fake.calls()[1].kind, "Stat");
        EXPECT_EQ(fake.calls()[1].text, "activate");
        eng::NativeHelper::setCurrent(nullptr);
        SdkMgr::getInstance().reset();
    }
    restart();
    EXPECT_EQ(mgr().account(), LogServerManager::placeholderAccount()) << "the desktop asks nothing";
    EXPECT_EQ(LogServerManager::placeholderAccount().size(), 22u);
}

#ifdef VORNHOLD_HAVE_HTTPLIB
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <set>

namespace {

// A loopback log server that keeps what it was sent. Requests can be held
// back and let go one by one to order the replies.
class LogUploadTest : public LogStoreTest {
protected:
    struct Got {
        std::string path;
        std::string account;
        json data;
        size_t line = 0; // the request line's length
        int status = 0;  // what the server answered
    };

    void SetUp() override {
        LogStoreTest::SetUp();
        server_.Get("/game/log.php", [this](const httplib::Request& req, httplib::Response& res) {
            size_t index;
            const size_t line = std::string("GET ").size() + req.target.size() + std::string(" HTTP/1.1").size();
            // A server with a limit on the request line answers 414 past it.
            const bool tooLong = lineLimit_ != 0 && line > lineLimit_;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                index = got_.size();
                got_.push_back({req.path, req.get_param_value("account"),
                                json::parse(req.get_param_value("data"), nullptr, false), line,
                                tooLong ? 414 : status_.load()});
            }
            if (tooLong) {
                res.status = 414;
                return;
            }
            for (int i = 0; i < 2000 && !stopping_ && holdFrom_ <= int(index) && released_.load() != int(index); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.status = status_;
            res.set_content("ok", "text/plain");
        });
        // One request per connection, so stopping never waits on an idle one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_.is_running());
        useServer();
    }
    void TearDown() override {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
        // Whatever is still under way reports to a store that is gone.
        pollUntil([] { return eng::HttpClient::shared().pending() == 0; });
        LogStoreTest::TearDown();
    }

    void useServer() { mgr().setServer("http://127.0.0.1:" + std::to_string(port_)); }

    // Real network I/O: poll with short pauses, a bounded number of times,
    // without moving the game's clock.
    static void pollUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2500 && !done(); ++i) {
            eng::HttpClient::shared().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void settle() { pollUntil([] { return eng::HttpClient::shared().pending() == 0; }); }
    size_t received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return got_.size();
    }
    void waitReceived(size_t n) {
        pollUntil([&] { return received() >= n; });
        ASSERT_EQ(received(), n);
    }
    std::vector<Got> got() {
        std::lock_guard<std::mutex> lock(mutex_);
        return got_;
    }
    // The data of requests [from, to) in any order of arrival.
    std::multiset<std::string> sent(size_t from, size_t to) {
        std::multiset<std::string> out;
        const auto all = got();
        for (size_t i = from; i < to && i < all.size(); ++i) out.insert(all[i].data.dump());
        return out;
    }
    // The request whose data holds a record named `name`.
    std::optional<Got> carrying(const std::string& name) {
        for (const auto& g : got())
            if (g.data.contains(name)) return g;
        return std::nullopt;
    }

    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Got> got_;
    std::atomic<int> status_{200};
    std::atomic<size_t> lineLimit_{0};
    // Requests from this index on wait until `released_` names them.
    std::atomic<int> holdFrom_{1 << 30};
    std::atomic<int> released_{-1};
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

} // namespace

TEST_F(LogUploadTest, EachQueueIsSentAndKeepsWhatItKeeps) {
    mgr().init();
    mgr().addLog("id_1", 1);
    mgr().addLog("id_31", 1);
    mgr().addLog("id_31001", 2000);
    stepPast(60);
    waitReceived(3);
    settle();

    const json rec = {{"v", 1}, {"t", kNow}};
    const json coins = {{"v", 2000}, {"t", kNow}};
    for (const auto& g : got()) {
        EXPECT_EQ(g.path, "/game/log.php");
        EXPECT_EQ(g.account, LogServerManager::placeholderAccount());
    }
    ASSERT_TRUE(carrying("aid_1") && carrying("bid_31") && carrying("cid_31001"));
    EXPECT_EQ(carrying("aid_1")->data, (json{{"aid_1", rec}}));
    EXPECT_EQ(carrying("bid_31")->data, (json{{"bid_31", json::array({rec})}}));
    EXPECT_EQ(carrying("cid_31001")->data, (json{{"cid_31001", json::array({coins})}}));

    EXPECT_EQ(kv().getString("Reiteration"), "{}");
    EXPECT_EQ(stored("Player"), (json{{"cid_31001", json::array({coins})}}));
    EXPECT_EQ(stored("Single"), (json{{"aid_1", rec}}));
    EXPECT_EQ(stored("Single_sented"), (json{{"aid_1", 1}}));
    for (const char* key : {"Single_indext", "Reiteration_indext", "Player_indext"}) EXPECT_EQ(kv().getInt(key), 0) << key;

    // The next coin change sends the whole history of the Player queue, and
    // nothing of the queues that were emptied or marked.
    mgr().addLog("id_31001", 2100);
    stepPast(60);
    waitReceived(4);
    settle();
    EXPECT_EQ(got()[3].data, (json{{"cid_31001", json::array({coins, {{"v", 2100}, {"t", kNow}}})}}));
}

TEST_F(LogUploadTest, AFailedUploadGoesAgainAtTheNextTickAndAfterARestart) {
    status_ = 500;
    mgr().init();
    mgr().addLog("id_31", 1);
    mgr().addLog("id_1", 1);
    stepPast(10);
    waitReceived(2);
    settle();
    EXPECT_EQ(mgr().counter("a"), 1);
    EXPECT_EQ(mgr().counter("b"), 1);
    EXPECT_EQ(kv().getInt("Reiteration_indext"), 1) << "the stored counter is kept for a restart";
    stepPast(10);
    waitReceived(4);
    settle();
    EXPECT_EQ(sent(2, 4), sent(0, 2)) << "the next tick sends the same";

    // The app closes with the uploads failed; the next start sends the same.
    status_ = 200;
    restart();
    useServer();
    mgr().init();
    stepPast(10);
    waitReceived(6);
    settle();
    EXPECT_EQ(sent(4, 6), sent(0, 2));
    EXPECT_EQ(kv().getString("Reiteration"), "{}");
    EXPECT_EQ(stored("Single_sented"), (json{{"aid_1", 1}}));
    EXPECT_EQ(kv().getInt("Single_indext"), 0);
    EXPECT_EQ(kv().getInt("Reiteration_indext"), 0);
}

TEST_F(LogUploadTest, ARepliedRequestTakesOnlyTheRecordsItCarried) {
    // Request A carries r1; r2 is filed; request B carries r1 and r2; r3 is
    // filed; B is answered before A.
    holdFrom_ = 0;
    mgr().setClockForTest([] { return int64_t(1); });
    mgr().init();
    mgr().addLog("id_31", 1);
    stepPast(15);
    waitReceived(1);
    mgr().setClockForTest([] { return int64_t(2); });
    mgr().addLog("id_31", 1);
    stepPast(15);
    waitReceived(2);
    mgr().setClockForTest([] { return int64_t(3); });
    mgr().addLog("id_31", 1);
    auto rec = [](int t) { return json{{"v", 1}, {"t", t}}; };
    EXPECT_EQ(got()[0].data, (json{{"bid_31", json::array({rec(1)})}}));
    EXPECT_EQ(got()[1].data, (json{{"bid_31", json::array({rec(1), rec(2)})}}));

    released_ = 1;
    pollUntil([] { return eng::HttpClient::shared().pending() == 1; });
    EXPECT_EQ(stored("Reiteration"), (json{{"bid_31", json::array({rec(3)})}}));
    released_ = 0;
    settle();
    EXPECT_EQ(stored("Reiteration"), (json{{"bid_31", json::array({rec(3)})}})) << "the late reply must not take r3";
    EXPECT_EQ(mgr().counter("b"), 1);
    EXPECT_EQ(kv().getInt("Reiteration_indext"), 1) << "r3 still has to go, also after a restart";

    holdFrom_ = 1 << 30;
    stepPast(15);
    waitReceived(3);
    settle();
    EXPECT_EQ(got()[2].data, (json{{"bid_31", json::array({rec(3)})}}));
    EXPECT_EQ(kv().getString("Reiteration"), "{}");
    EXPECT_EQ(kv().getInt("Reiteration_indext"), 0);
}

TEST_F(LogUploadTest, ALongQueueGoesInSeveralRequestsOfWholeNames) {
    mgr().init();
    // 24 screen-visit ids at 15 s, 20 records each: well past one request.
    std::vector<std::string> ids;
    for (const auto& [id, row] : data_logConfigs)
        if (row.logType == "b" && row.logInterval == 15) ids.push_back(id);
    ASSERT_EQ(ids.size(), 24u);
    for (int round = 0; round < 20; ++round)
        for (const auto& id : ids) mgr().addLog(id, round);
    const json queue = stored("Reiteration");
    ASSERT_GT(eng::HttpClient::percentEncode(queue.dump()).size(), 2 * LogServerManager::kMaxRequestLineBytes);

    stepPast(15);
    pollUntil([&] { return eng::HttpClient::shared().pending() == 0; });
    const auto all = got();
    ASSERT_GE(all.size(), 3u);
    json together = json::object();
    for (const auto& g : all) {
        EXPECT_LE(g.line, LogServerManager::kMaxRequestLineBytes);
        for (const auto& [name, records] : g.data.items()) {
            EXPECT_FALSE(together.contains(name)) << name << " was cut";
            together[name] = records;
        }
    }
    EXPECT_EQ(together, queue);
    EXPECT_EQ(kv().getString("Reiteration"), "{}");
    EXPECT_EQ(kv().getInt("Reiteration_indext"), 0);
}

// Days of coin changes under one name are far more than one request line
// that servers take: the history goes in pieces, in filing order.
TEST_F(LogUploadTest, ALongHistoryOfOneNameGoesInPiecesWithinTheRequestLine) {
    lineLimit_ = LogServerManager::kMaxRequestLineBytes;
    mgr().init();
    for (int i = 0; i < 500; ++i) mgr().addLog("id_31001", 1000 + i);
    const json history = stored("Player")["cid_31001"];
    ASSERT_GT(eng::HttpClient::percentEncode(history.dump()).size(), 2 * LogServerManager::kMaxRequestLineBytes);
    stepPast(60);
    waitReceived(3);
    settle();
    // The requests run side by side and may arrive in any order; each holds
    // a run of the history in filing order.
    std::vector<json> pieces;
    for (const auto& g : got()) {
        EXPECT_EQ(g.status, 200);
        EXPECT_LE(g.line, LogServerManager::kMaxRequestLineBytes);
        ASSERT_EQ(g.data.size(), 1u);
        ASSERT_FALSE(g.data["cid_31001"].empty());
        pieces.push_back(g.data["cid_31001"]);
    }
    std::sort(pieces.begin(), pieces.end(), [](const json& a, const json& b) { return a[0]["v"] < b[0]["v"]; });
    json joined = json::array();
    for (const auto& piece : pieces)
        for (const auto& r : piece) joined.push_back(r);
    EXPECT_EQ(joined, history);
    EXPECT_EQ(kv().getInt("Player_indext"), 0);
    EXPECT_EQ(stored("Player")["cid_31001"], history) << "the history stays for the next upload";
}

// A server whose limit is below ours answers 414: the records go again in
// smaller requests, and no refused request is ever sent again. A long run of
// list records delivered in pieces leaves the queue once every piece is in.
TEST_F(LogUploadTest, ARequestFoundTooLongGoesAgainSmallerNeverTheSame) {
    lineLimit_ = 3000;
    mgr().init();
    for (int i = 0; i < 200; ++i) mgr().addLog("id_31001", i);
    for (int i = 0; i < 200; ++i) mgr().addLog("id_31", i);
    const json player = stored("Player")["cid_31001"];
    const json visits = stored("Reiteration")["bid_31"];
    for (int tick = 0; tick < 8 && (kv().getInt("Player_indext") != 0 || kv().getInt("Reiteration_indext") != 0);
         ++tick) {
        stepPast(60);
        pollUntil([&] { return received() > 0 && eng::HttpClient::shared().pending() == 0; });
    }
    EXPECT_EQ(kv().getInt("Player_indext"), 0);
    EXPECT_EQ(kv().getInt("Reiteration_indext"), 0);
    EXPECT_EQ(kv().getString("Reiteration"), "{}");

    std::set<std::string> refused;
    std::set<std::string> delivered;
    json visitsIn = json::array();
    for (const auto& g : got()) {
        const std::string data = g.data.dump();
        EXPECT_EQ(refused.count(data), 0u) << "a refused request went again";
        if (g.status == 414) {
            refused.insert(data);
            continue;
        }
        for (const auto& r : g.data.value("cid_31001", json::array())) delivered.insert(r.dump());
        for (const auto& r : g.data.value("bid_31", json::array())) visitsIn.push_back(r);
    }
    EXPECT_FALSE(refused.empty());
    for (const auto& r : player) EXPECT_EQ(delivered.count(r.dump()), 1u) << r.dump();
    // Each visit arrived once, whatever was refused on the way (the pieces
    // of one round each hold a run in filing order).
    std::vector<json> arrived(visitsIn.begin(), visitsIn.end());
    std::sort(arrived.begin(), arrived.end(), [](const json& a, const json& b) { return a["v"] < b["v"]; });
    EXPECT_EQ(json(arrived), visits);
}

// A record the server refuses even alone is not sent again this run, though
// later uploads of its queue carry the records filed after it; it stays in
// the store for a later run.
TEST_F(LogUploadTest, ARecordRefusedAloneIsNotSentAgainThisRun) {
    mgr().init();
    settle();
    const size_t before = received();
    lineLimit_ = 1;
    mgr().addLog("id_31001", 1);
    mgr().addLog("id_31", 1);
    stepPast(60);
    pollUntil([&] { return received() >= before + 2 && eng::HttpClient::shared().pending() == 0; });
    lineLimit_ = 0;
    mgr().addLog("id_31001", 2);
    mgr().addLog("id_31", 2);
    for (int tick = 0; tick < 3; ++tick) {
        stepPast(60);
        settle();
    }

    std::set<std::string> refused;
    // Delivered records as value and queue: 201 is record 2 of Player.
    std::multiset<int> delivered;
    for (size_t i = before; i < got().size(); ++i) {
        const Got g = got()[i];
        const std::string data = g.data.dump();
        EXPECT_EQ(refused.count(data), 0u) << "a refused request went again: " << data;
        if (g.status == 414) {
            refused.insert(data);
            continue;
        }
        for (const char* name : {"cid_31001", "bid_31"}) {
            for (const auto& r : g.data.value(name, json::array()))
                delivered.insert(r["v"].get<int>() * 100 + (name[0] == 'c' ? 1 : 0));
        }
    }
    EXPECT_FALSE(refused.empty());
    // Record 2 of each queue arrived; record 1 of neither.
    EXPECT_EQ(delivered.count(201), 1u);
    EXPECT_EQ(delivered.count(200), 1u);
    EXPECT_EQ(delivered.count(101), 0u);
    EXPECT_EQ(delivered.count(100), 0u);
    EXPECT_EQ(stored("Player")["cid_31001"][0]["v"], 1) << "the refused record is kept";
    EXPECT_EQ(stored("Reiteration")["bid_31"][0]["v"], 1) << "the refused record is kept";
}

TEST_F(LogUploadTest, NothingGoesBeforeTheNativeAccountAndItArrivesIntact) {
    eng::FakeNativeHelper fake;
    eng::NativeHelper::setCurrent(&fake);
    restart();
    useServer();
    mgr().init();
    mgr().addLog("id_31", 1);
    stepPast(15);
    settle();
    EXPECT_EQ(received(), 0u);
    EXPECT_EQ(mgr().counter("b"), 1) << "the records wait for the account";

    ASSERT_TRUE(fake.replyTo(0, {"1,1,007 a&b=c+d"}));
    stepPast(15);
    waitReceived(1);
    settle();
    EXPECT_EQ(got()[0].account, "007 a&b=c+d");
    EXPECT_EQ(kv().getString("Reiteration"), "{}");
}
#endif
