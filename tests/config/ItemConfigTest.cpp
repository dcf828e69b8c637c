#include "config/ItemConfig.h"

#include "ContentFixture.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

struct ItemRow {
    int id;
    std::string name;
    std::string effect;
    int costtype, dollar, gold;
    std::string png;
    std::vector<double> positional;
    // The descriptive numbers the row carries; every other one is absent.
    std::map<std::string, double> extra;
};

const ItemRow kItems[] = {
    {1, "武器跃升", "本场战斗中全武器伤害提升50%", 1, 2000, 0, "1.png", {2, 3}, {{"FortDamage", 50}, {"FortType", 1}}},
    {2, "铜墙铁壁", "本场战斗中城墙血量提升50%", 1, 2000, 0, "2.png", {}, {{"bloodup", 50}}},
    {3, "收益翻倍", "本场战斗中战斗结算和翻牌奖励翻倍", 1, 1000, 0, "3.png", {}, {{"award", 2}}},
    {4, "急速冷却", "本场战斗中所有武器无冷却时间，只有公共冷却", 2, 0, 50, "4.png", {}, {{"liftcd", 1}}},
    {5, "灭世轰雷", "", 2, 0, 40, "", {}, {{"damage", 300}, {"Range", 727040}, {"cd", 0}, {"type", 1}}},
    {6, "终极武力", "", 2, 0, 40, "", {}, {{"damage", 600}, {"Range", 727040}, {"cd", 0}, {"type", 1}}},
};

std::map<std::string, double> extrasOf(const ItemConfig& c) {
    std::map<std::string, double> out;
    const std::pair<const char*, const std::optional<double>*> fields[] = {
        {"damage", &c.damage}, {"FortDamage", &c.FortDamage}, {"FortType", &c.FortType},
        {"bloodup", &c.bloodup}, {"award", &c.award},           {"liftcd", &c.liftcd},
        {"Range", &c.Range},   {"cd", &c.cd},                   {"type", &c.type}};
    for (const auto& [name, value] : fields) {
        if (value->has_value()) out[name] = **value;
    }
    return out;
}

class ItemConfigTest : public content_test::LoadedTables {};

TEST_F(ItemConfigTest, EveryRowHoldsTheTableValues) {
    EXPECT_EQ(data_itemConfigs.ids(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (const auto& row : kItems) {
        SCOPED_TRACE("item " + std::to_string(row.id));
        const ItemConfig& c = data_itemConfigs[row.id];
        EXPECT_EQ(c.name, row.name);
        // The big-move texts are our own narrative lines; the buffs' are fixed.
        if (!row.effect.empty()) {
            EXPECT_EQ(c.effect, row.effect);
        }
        EXPECT_EQ(c.costtype, row.costtype);
        EXPECT_EQ(c.dollar, row.dollar);
        EXPECT_EQ(c.gold, row.gold);
        EXPECT_EQ(c.png, row.png);
        EXPECT_TRUE(c.item.empty());
        EXPECT_EQ(c.positional.values(), row.positional);
        EXPECT_EQ(extrasOf(c), row.extra);
    }
}

TEST_F(ItemConfigTest, BigMoveTextsHaveTheirLengths) {
    EXPECT_EQ(content_test::chars(data_itemConfigs[5].effect), 22);
    EXPECT_EQ(content_test::chars(data_itemConfigs[6].effect), 20);
}

// Cost type 1 is coins; anything else reads the gem price.
TEST_F(ItemConfigTest, ItemFourIsPricedInGems) {
    const ItemConfig& cooling = data_itemConfigs[4];
    EXPECT_NE(cooling.costtype, 1);
    EXPECT_EQ(cooling.gold, 50);
    for (int id : {1, 2, 3}) EXPECT_EQ(data_itemConfigs[id].costtype, 1) << id;
}

TEST_F(ItemConfigTest, AbsentItemIsAClearError) {
    eng::ConsoleCapture out;
    for (int id : {0, 7}) {
        EXPECT_THROW(data_itemConfigs[id], ContentError);
        EXPECT_TRUE(out.contains("data_itemConfigs has no record " + std::to_string(id)));
    }
}

} // namespace
