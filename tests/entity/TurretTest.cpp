// The turret at the defence line: the driver places it at every battle, on
// either line, and nothing ticks it, so in a battle it never fires.
#include "entity/Turret.h"

#include <gtest/gtest.h>

#include <map>

#include "battle/BattleFixture.h"

namespace {

constexpr int kFps = 48;

class TurretTest : public vtest::BattleFixture {};

TEST_F(TurretTest, PlacedOnEitherLineAndNeverFires) {
    struct Case {
        const char* what;
        int line;
        float x, y;
    };
    std::shared_ptr<Turret> first;
    for (const Case c : {Case{"front line", 1, 534, 678}, Case{"wall", 2, 380, 693}}) {
        SCOPED_TRACE(c.what);
        startBattle(3, c.line);
        const auto turret = driver().turret;
        ASSERT_TRUE(turret);
        if (!first) first = turret;
        EXPECT_EQ(turret, first) << "built once, placed again";
        EXPECT_FLOAT_EQ(turret->x, c.x);
        EXPECT_FLOAT_EQ(turret->y, c.y);
        EXPECT_FLOAT_EQ(turret->angel, -100);

        // Zombies held in its reach for two of its series, while the battle
        // runs on with nothing else that shoots.
        for (int i = 0; i < 3; ++i) {
            auto zombie = driver().createMonster(fight()->zombies);
            ASSERT_TRUE(zombie);
            zombie->isPause = true;
            zombie->set_position(300.0f + 20.0f * static_cast<float>(i), 500);
        }
        std::map<int, double> blood;
        int hitAt = -1;
        for (int f = 0; f < 10 * kFps && hitAt < 0; ++f) {
            step();
            for (auto& [id, z] : fight()->zombies) {
                auto [seen, fresh] = blood.emplace(id, z->_blood);
                if (!fresh && z->_blood != seen->second) hitAt = f;
            }
        }
        EXPECT_EQ(hitAt, -1) << "a zombie was hit at that frame";
        EXPECT_EQ(count(turret->sound_fire), 0);
        driver().exit_scene();
    }
}

}  // namespace
