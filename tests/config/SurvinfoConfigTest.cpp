#include "config/SurvinfoConfig.h"

#include "ContentFixture.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

struct SurvinfoRow {
    int id;
    std::string name, info, png;
};

const SurvinfoRow kRows[] = {
    {1, "攻击提升", "每个英雄都能叠加提升所有武器的攻击力", "ico_gongjili.png"},
    {2, "英雄参战", "每个英雄都能参与到战斗中进行攻击", "ico_yinxiong.png"},
    {3, "探索翻牌", "英雄探索值能让你战斗结束后能翻牌或者更多奖励", "ico_fanpai.png"},
    {4, "城墙修复", "战斗结束后英雄会通过探索值为你回复城墙血量", "ico_chengqiang.png"},
};

class SurvinfoConfigTest : public content_test::LoadedTables {};

TEST_F(SurvinfoConfigTest, EveryRowHoldsTheTableValues) {
    EXPECT_EQ(data_survinfoConfigs.ids(), (std::vector<int>{1, 2, 3, 4}));
    for (const auto& row : kRows) {
        const SurvinfoConfig& s = data_survinfoConfigs[row.id];
        EXPECT_EQ(s.name, row.name) << row.id;
        EXPECT_EQ(s.info, row.info) << row.id;
        EXPECT_EQ(s.png, row.png) << row.id;
    }
    eng::ConsoleCapture out;
    EXPECT_THROW(data_survinfoConfigs[5], ContentError);
    EXPECT_TRUE(out.contains("data_survinfoConfigs has no record 5"));
}

} // namespace
