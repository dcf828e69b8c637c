#include "manager/LogManager.h"

#include "config/LogTables.h"
#include "config/LogUIConfig.h"
#include "core/GameStartup.h"
#include "core/LaunchFixture.h"
#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "manager/LogServerManager.h"
#include "manager/Telemetry.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>

using nlohmann::json;

namespace {

class LogManagerTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        LogServerManager::getInstance().resetForTest();
        LogServerManager::getInstance().setClockForTest([] { return int64_t(5); });
        LogServerManager::getInstance().load();
        LogServerManager::getInstance().init();
    }
    void TearDown() override {
        LogServerManager::getInstance().resetForTest();
        clearLogTables();
        eng::KeyValueStore::setShared(nullptr);
        EngineFixture::TearDown();
    }

    // Every record filed so far, as name -> values in filing order.
    static std::map<std::string, std::vector<int>> filed() {
        std::map<std::string, std::vector<int>> out;
        auto& kv = eng::KeyValueStore::shared();
        const json single = json::parse(kv.getString("Single"));
        for (const auto& [name, rec] : single.items()) out[name].push_back(rec["v"]);
        for (const char* key : {"Reiteration", "Player"}) {
            const json queue = json::parse(kv.getString(key));
            for (const auto& [name, list] : queue.items())
                for (const auto& rec : list) out[name].push_back(rec["v"]);
        }
        return out;
    }
};

} // namespace

TEST_F(LogManagerTest, ScreensAndEventsFileTheirLogIds) {
    struct Case {
        const char* what;
        bool screen;
        int idOrEvent;
        int kindOrValue;
        std::optional<std::pair<std::string, int>> files; // absent: nothing filed
    };
    const Case cases[] = {
        {"main menu opened", true, 3, 1, {{"bid_31", 1}}},
        {"main menu closed", true, 3, 2, {{"bid_32", 1}}},
        {"loading screen opened", true, 1, 1, {{"aid_1", 1}}},
        {"gift screen with pack 7 opened", true, 15, 1, {{"bid_151", 1}}},
        {"gift screen with pack 7 closed", true, 15, 2, {{"bid_152", 1}}},
        {"a close of any other kind", true, 2, 0, {{"bid_22", 1}}},
        {"a screen without a row", true, 99, 1, std::nullopt},
        {"day 3 lost", false, 103, 3, {{"bid_42003", 3}}},
        {"day 11 lost", false, 111, 11, std::nullopt},
        {"day 1 won", false, 4, 2, {{"cid_41001", 2}}},
        {"coins stored", false, 2, 2000, {{"cid_31001", 2000}}},
        {"survivors unlocked", false, 30, 3, {{"cid_61005", 3}}},
        {"an event without a row", false, 6, 1, std::nullopt},
    };
    auto& front = LogManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = filed();
        eng::ConsoleCapture console;
        if (c.screen)
            front.logUI(c.idOrEvent, c.kindOrValue);
        else
            front.logPlayer(c.idOrEvent, c.kindOrValue);
        auto after = filed();
        if (!c.files) {
            EXPECT_EQ(after, before);
            EXPECT_FALSE(console.lines().empty()) << "a dropped record leaves a console line";
            continue;
        }
        auto want = before;
        want[c.files->first].push_back(c.files->second);
        EXPECT_EQ(after, want);
    }
}

TEST_F(LogManagerTest, AnEmptyLogIdFilesNothing) {
    logUIConfig({7, "", "id_2", "half a row"});
    eng::ConsoleCapture console;
    LogManager::getInstance().logUI(7, 1);
    EXPECT_TRUE(filed().empty());
    EXPECT_TRUE(console.contains("LogManager:logUI screen 7 has no log id for open"));
    LogManager::getInstance().logUI(7, 2);
    EXPECT_EQ(filed(), (std::map<std::string, std::vector<int>>{{"bid_2", {1}}}));
}

namespace {

class LogStartupTest : public vtest::LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
    }
    void TearDown() override {
        LaunchFixture::TearDown();
        clearLogTables();
        eng::KeyValueStore::setShared(nullptr);
    }
};

} // namespace

TEST_F(LogStartupTest, TheLaunchPutsTheFrontEndInBeforeTheProfileLogs) {
    auto watching = Telemetry::record();
    launch();
    EXPECT_EQ(Telemetry::sink().get(), &LogManager::getInstance());
    auto& kv = eng::KeyValueStore::shared();
    EXPECT_TRUE(kv.getBool("first"));
    // The first-run coins of the profile and the loading screen's open.
    const json player = json::parse(kv.getString("Player"));
    EXPECT_TRUE(player.contains("cid_31001")) << player.dump();
    EXPECT_TRUE(json::parse(kv.getString("Single")).contains("aid_1"));
    EXPECT_FALSE(watching->records.empty()) << "a recorder put in before the launch still hears";
    EXPECT_EQ(LogServerManager::getInstance().account(), LogServerManager::placeholderAccount());

    // A reset takes the front end out again.
    GameStartup::resetForTest();
    EXPECT_NE(Telemetry::sink().get(), &LogManager::getInstance());
    EXPECT_EQ(LogServerManager::getInstance().uploadPeriod(), 0);
}
