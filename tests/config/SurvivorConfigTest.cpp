#include "config/SurvivorConfig.h"

#include "ContentFixture.h"
#include "config/SkillConfig.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

struct SurvivorRow {
    int id;
    std::string name;
    int forcevalue, explorevalue, unlockdollar, unlockgold, skill;
    std::string icon, png, skillpng;
};

// Survivor 2's name is our own; the row leaves it empty.
const SurvivorRow kSurvivors[] = {
    {1, "森达·圣殿雷皇", 100, 20, 0, 100, 1, "1.png", "c1.png", "frame_dazhao4.png"},
    {2, "", 40, 80, 0, 200, 12, "2.png", "c2.png", "frame_dazhao2.png"},
    {3, "凯瑟琳·战火女皇", 80, 40, 0, 300, 23, "3.png", "c3.png", "frame_dazhao1.png"},
    {4, "阿基里斯·秩序之源", 60, 60, 0, 400, 34, "4.png", "c4.png", "frame_dazhao3.png"},
    {6, "卡涅奇·灵能圣徒", 50, 10, 5000, 0, 4, "6.png", "c6.png", "frame_dazhao4.png"},
    {7, "斯沃特·红莲斩流", 20, 40, 15000, 0, 15, "7.png", "c7.png", "frame_dazhao2.png"},
    {8, "菡·独眼猫灵", 40, 20, 45000, 0, 26, "8.png", "c8.png", "frame_dazhao1.png"},
    {9, "安德鲁·神之代行", 30, 30, 135000, 0, 37, "9.png", "c9.png", "frame_dazhao3.png"},
};

class SurvivorConfigTest : public content_test::LoadedTables {};

TEST_F(SurvivorConfigTest, EverySurvivorHoldsTheTableValues) {
    EXPECT_EQ(data_survivorConfigs.ids(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9}));
    for (const auto& row : kSurvivors) {
        SCOPED_TRACE("survivor " + std::to_string(row.id));
        const SurvivorConfig& s = data_survivorConfigs[row.id];
        if (!row.name.empty()) {
            EXPECT_EQ(s.name, row.name);
        }
        EXPECT_EQ(s.forcevalue, row.forcevalue);
        EXPECT_EQ(s.explorevalue, row.explorevalue);
        EXPECT_EQ(s.unlockdollar, row.unlockdollar);
        EXPECT_EQ(s.unlockgold, row.unlockgold);
        EXPECT_EQ(s.skillID.values(), (std::vector<int>{row.skill, 3}));
        EXPECT_EQ(s.icon, row.icon);
        EXPECT_EQ(s.png, row.png);
        EXPECT_EQ(s.skillpng, row.skillpng);
        EXPECT_EQ(s.sound, "");
        // Exactly one of the two prices is set.
        EXPECT_NE(s.unlockdollar == 0, s.unlockgold == 0);
        const int bio = content_test::chars(s.info);
        EXPECT_GE(bio, 33);
        EXPECT_LE(bio, 40);
        // Both skills resolve in the skill table.
        EXPECT_NO_THROW(data_skillConfigs[s.skillID[1]]);
        EXPECT_NO_THROW(data_skillConfigs[s.skillID[2]]);
    }
}

// Three characters, the middle dot, a four-character title.
TEST_F(SurvivorConfigTest, SurvivorTwoIsNamedInTheOthersManner) {
    const std::string& name = data_survivorConfigs[2].name;
    const auto dot = name.find("·");
    ASSERT_NE(dot, std::string::npos);
    EXPECT_EQ(content_test::chars(name.substr(0, dot)), 3);
    EXPECT_EQ(content_test::chars(name.substr(dot + std::string("·").size())), 4);
}

TEST_F(SurvivorConfigTest, BattleSlotsSkipSurvivorFive) {
    const std::pair<int, int> slots[] = {{1, 1}, {4, 4}, {5, 6}, {8, 9}};
    for (const auto& [slot, id] : slots) {
        EXPECT_EQ(survivorIdOfSlot(slot), id) << slot;
        EXPECT_TRUE(data_survivorConfigs.contains(survivorIdOfSlot(slot)));
    }
    eng::ConsoleCapture out;
    EXPECT_THROW(survivorIdOfSlot(9), ContentError);
    EXPECT_TRUE(out.contains("there is no hero slot 9"));
}

TEST_F(SurvivorConfigTest, SurvivorFiveIsAClearError) {
    eng::ConsoleCapture out;
    EXPECT_THROW(data_survivorConfigs[5], ContentError);
    EXPECT_TRUE(out.contains("data_survivorConfigs has no record 5"));
    EXPECT_THROW(data_survivorConfigs[1].skillID[3], ContentError);
    EXPECT_TRUE(out.contains("data_survivorConfigs[1].skillID has no position 3 (it holds 2)"));
}

} // namespace
