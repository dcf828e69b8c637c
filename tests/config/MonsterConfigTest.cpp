#include "config/MonsterConfig.h"

#include "ContentFixture.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

namespace {

struct MonsterRow {
    int id;
    double moveSpeed, blood, damage, scale, animateSpeed, Rrewarddollar, attackTime, attackType;
};

const MonsterRow kMonsters[] = {
    {1, 3, 100, 1, 1.2, 0.08, 2, 1, 0},   {2, 3, 120, 1, 1.4, 0.1, 5, 1, 0},
    {3, 4, 80, 1, 1, 0.12, 4, 1, 0},      {4, 2, 500, 5, 2, 0.11, 20, 2, 0},
    {5, 1, 100, 2, 1, 0.618, 200, 1, 1},
};

class MonsterConfigTest : public content_test::LoadedTables {};

TEST_F(MonsterConfigTest, EveryKindHoldsTheTableValues) {
    EXPECT_EQ(data_monsterConfigs.ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    for (const auto& row : kMonsters) {
        SCOPED_TRACE("kind " + std::to_string(row.id));
        const MonsterConfig& m = data_monsterConfigs[row.id];
        EXPECT_EQ(m.monsterType, "StupidZombie");
        EXPECT_EQ(m.moveSpeed, row.moveSpeed);
        EXPECT_EQ(m.blood, row.blood);
        EXPECT_EQ(m.damage, row.damage);
        EXPECT_EQ(m.scale, row.scale);
        EXPECT_EQ(m.animateSpeed, row.animateSpeed);
        EXPECT_EQ(m.Rrewarddollar, row.Rrewarddollar);
        EXPECT_EQ(m.attackTime, row.attackTime);
        EXPECT_EQ(m.attackType, row.attackType);
        EXPECT_EQ(m.Rrewardgold, 0);
        EXPECT_EQ(m.monsterColor, 0);
        EXPECT_FALSE(m.name.empty());
        for (const std::string* text : {&m.attcksound, &m.deathsound, &m.bulletmod, &m.info, &m.model}) {
            EXPECT_EQ(*text, "");
        }
        EXPECT_EQ(m.dropItemID.values(), (std::vector<double>{0, 0, 0}));
    }
}

TEST_F(MonsterConfigTest, AbsentKindIsAClearError) {
    eng::ConsoleCapture out;
    EXPECT_THROW(data_monsterConfigs[6], ContentError);
    EXPECT_TRUE(out.contains("data_monsterConfigs has no record 6"));
}

} // namespace
