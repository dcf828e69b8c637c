#include "config/SkillConfig.h"

#include "ContentFixture.h"
#include "config/ItemConfig.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

using content_test::Shape;
using content_test::shapeOf;

struct SkillRow {
    int id;
    std::string name;
    double damage, cd;
    std::string Png;
    int Type;
    Shape Range;
    double FortDamage, FortType;
    std::vector<double> positional;
};

const std::vector<double> kPair = {1, 1};

const SkillRow kSkills[] = {
    {1, "雷光波", 500, 1.4, "1.png", 1, kPair, 0, 0, {}},
    {3, "群体加攻", 0, 0, "", 0, 0.0, 50, 1, {2, 3}},
    {4, "离子电击", 100, 4.5, "1.png", 1, kPair, 0, 0, {}},
    {12, "刃光击", 500, 1.2, "2.png", 1, kPair, 0, 0, {}},
    {15, "红莲斩", 100, 4, "", 1, kPair, 0, 0, {}},
    {23, "狂野扫射", 500, 1.2, "", 1, kPair, 0, 0, {}},
    {26, "狙击", 100, 3.5, "", 1, kPair, 0, 0, {}},
    {34, "战神光束", 700, 1, "", 1, 0.0, 0, 0, {}},
    {37, "圣光闪耀", 100, 3, "", 1, 0.0, 0, 0, {}},
};

class SkillConfigTest : public content_test::LoadedTables {};

TEST_F(SkillConfigTest, EverySkillHoldsTheTableValues) {
    EXPECT_EQ(data_skillConfigs.ids(), (std::vector<int>{1, 3, 4, 12, 15, 23, 26, 34, 37}));
    for (const auto& row : kSkills) {
        SCOPED_TRACE("skill " + std::to_string(row.id));
        const SkillConfig& s = data_skillConfigs[row.id];
        EXPECT_EQ(s.name, row.name);
        EXPECT_EQ(s.damage, row.damage);
        EXPECT_EQ(s.cd, row.cd);
        EXPECT_EQ(s.Png, row.Png);
        EXPECT_EQ(s.Type, row.Type);
        EXPECT_EQ(s.skillType, 0);
        EXPECT_EQ(shapeOf(s.Range), row.Range);
        EXPECT_EQ(s.FortDamage, row.FortDamage);
        EXPECT_EQ(s.FortType, row.FortType);
        EXPECT_EQ(s.positional.values(), row.positional);
        for (double zero : {s.FortSpec, s.FortcdLift, s.FortcdReduce, s.FrontUndead, s.Repair, s.SearchAwardDouble,
                            s.SkillcdLift, s.Undead, s.UpBunkerDamage, s.UpSearchforce, s.UpSkillDamage}) {
            EXPECT_EQ(zero, 0);
        }
        const int length = content_test::chars(s.Info);
        EXPECT_GE(length, 14);
        EXPECT_LE(length, 39);
    }
}

TEST_F(SkillConfigTest, SkillOneSharesTheThunderStrikeText) {
    EXPECT_EQ(data_skillConfigs[1].Info, data_itemConfigs[5].effect);
}

TEST_F(SkillConfigTest, AbsentSkillIsAClearError) {
    eng::ConsoleCapture out;
    EXPECT_THROW(data_skillConfigs[2], ContentError);
    EXPECT_TRUE(out.contains("data_skillConfigs has no record 2"));
}

} // namespace
