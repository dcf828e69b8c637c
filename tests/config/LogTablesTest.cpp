#include "config/LogTables.h"

#include "config/ContentFixture.h"
#include "config/LogConfig.h"
#include "config/LogPlayerConfig.h"
#include "config/LogUIConfig.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class LogTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadLogTables()); }
    void TearDown() override { clearLogTables(); }
};

} // namespace

TEST_F(LogTablesTest, LogIdsGroupedByTypeAndInterval) {
    std::map<std::pair<std::string, double>, std::set<std::string>> groups;
    for (const auto& [id, row] : data_logConfigs) {
        EXPECT_EQ(id, row.id);
        groups[{row.logType, row.logInterval}].insert(id);
    }
    const std::map<std::pair<std::string, double>, std::set<std::string>> want = {
        {{"a", 10}, {"id_1"}},
        {{"b", 10}, {"id_2"}},
        {{"b", 15}, {"id_21",    "id_22",    "id_31",    "id_32",    "id_101",   "id_102",   "id_111",   "id_112",
                     "id_121",   "id_122",   "id_131",   "id_132",   "id_141",   "id_142",   "id_151",   "id_152",
                     "id_161",   "id_162",   "id_72001", "id_72002", "id_72003", "id_72004", "id_72005", "id_72006"}},
        {{"b", 20}, {"id_42001", "id_42002"}},
        {{"b", 25}, {"id_42003", "id_42004"}},
        {{"b", 30}, {"id_42005", "id_42006"}},
        {{"b", 35}, {"id_42007", "id_42008"}},
        {{"b", 40}, {"id_42009", "id_42010"}},
        {{"c", 15}, {"id_21001"}},
        {{"c", 30}, {"id_31002", "id_41001", "id_41002"}},
        {{"c", 35}, {"id_41003", "id_41004", "id_41005", "id_41006", "id_41007"}},
        {{"c", 40}, {"id_51001", "id_51002", "id_51003", "id_51004", "id_51005"}},
        {{"c", 50}, {"id_61001", "id_61005"}},
        {{"c", 60}, {"id_31001", "id_31003"}},
    };
    EXPECT_EQ(groups, want);
    EXPECT_EQ(data_logConfigs.size(), 54u);
}

TEST_F(LogTablesTest, EveryScreenAndEventLogIdHasALogRow) {
    std::map<int, std::pair<std::string, std::string>> screens;
    for (const auto& [uid, row] : data_logUIConfigs) screens[uid] = {row.logID_o, row.logID_c};
    const std::map<int, std::pair<std::string, std::string>> wantScreens = {
        {1, {"id_1", "id_2"}},       {2, {"id_21", "id_22"}},     {3, {"id_31", "id_32"}},
        {11, {"id_111", "id_112"}},  {12, {"id_121", "id_122"}},  {13, {"id_131", "id_132"}},
        {14, {"id_141", "id_142"}},  {15, {"id_151", "id_152"}},  {16, {"id_161", "id_162"}},
    };
    EXPECT_EQ(screens, wantScreens);

    std::map<int, std::string> events;
    for (const auto& [event, row] : data_logPlayerConfigs) events[event] = row.logID_o;
    std::map<int, std::string> wantEvents = {
        {1, "id_21001"},  {2, "id_31001"},  {3, "id_31002"},  {4, "id_41001"},  {5, "id_31003"},
        {11, "id_41002"}, {12, "id_41003"}, {16, "id_41004"}, {17, "id_41005"}, {21, "id_51001"},
        {22, "id_51002"}, {23, "id_51003"}, {30, "id_61005"}, {35, "id_72005"}, {36, "id_72006"},
    };
    for (int i = 1; i <= 4; ++i) wantEvents[30 + i] = "id_7200" + std::to_string(i);
    for (int day = 1; day <= 10; ++day) wantEvents[100 + day] = "id_420" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    EXPECT_EQ(events, wantEvents);

    for (const auto& [uid, ids] : screens) {
        EXPECT_TRUE(findLogConfig(ids.first)) << ids.first;
        EXPECT_TRUE(findLogConfig(ids.second)) << ids.second;
    }
    for (const auto& [event, id] : events) EXPECT_TRUE(findLogConfig(id)) << id;
}

TEST(LogTablesFaults, AMissingFileLeavesItsTableEmptyAndTheOthersLoad) {
    content_test::TempDataRoot root;
    root.copyShipped("data_logUIConfig.json");
    root.copyShipped("data_logPlayerConfig.json");
    eng::ConsoleCapture console;
    EXPECT_FALSE(loadLogTables());
    EXPECT_TRUE(console.contains("log表格读取出错，查看文件"));
    EXPECT_TRUE(data_logConfigs.empty());
    EXPECT_EQ(data_logUIConfigs.size(), 9);
    EXPECT_FALSE(data_logPlayerConfigs.empty());
    clearLogTables();
}

TEST(LogTablesFaults, BrokenRowsAreLeftOutAndTheRestLoad) {
    content_test::TempDataRoot root;
    root.write("data_logConfig.json", R"([
        {"id": "id_1", "logType": "a", "logInterval": 10},
        {"id": "id_2", "logType": "b", "logInterval": 0},
        {"id": "id_3", "logType": "b"},
        {"id": 4, "logType": "b", "logInterval": 10},
        "id_5",
        {"id": "id_6", "logType": "c", "logInterval": 2.5}
    ])");
    root.write("data_logUIConfig.json", R"([{"id": 1, "logID_o": "id_1"}, {"id": "x"}, {"id": 3, "logID_c": 7}])");
    root.write("data_logPlayerConfig.json", "{ not json");
    eng::ConsoleCapture console;
    EXPECT_FALSE(loadLogTables());

    std::set<std::string> ids;
    for (const auto& [id, row] : data_logConfigs) ids.insert(id);
    EXPECT_EQ(ids, (std::set<std::string>{"id_1", "id_6"}));
    EXPECT_EQ(findLogConfig("id_6")->logInterval, 2.5);
    EXPECT_TRUE(console.contains("data/data_logConfig.json: record 2 has no positive `logInterval`, left out"));

    ASSERT_EQ(data_logUIConfigs.ids(), std::vector<int>{1});
    EXPECT_EQ(data_logUIConfigs[1].logID_o, "id_1");
    EXPECT_EQ(data_logUIConfigs[1].logID_c, "");
    EXPECT_TRUE(data_logPlayerConfigs.empty());
    clearLogTables();
}
