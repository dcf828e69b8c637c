/*
 * Launches the game, steps the director by 240, and checks that the tick goes on while both times
 * stay zero.
 */
#include "core/LaunchFixture.h"
#include "core/States.h"

namespace {

class StatesTest : public vtest::LaunchFixture {};

TEST_F(StatesTest, WorldLoadStartsTheTickAndTheWorldTimeStaysZero) {
    launch();
    EXPECT_TRUE(States::getInstance().isTicking());
    director().step(48 * 5);
    EXPECT_EQ(GameWorld::getInstance().game_time(), 0.0);
    EXPECT_EQ(States::getInstance().game_addlife_time, 0.0);
    EXPECT_TRUE(States::getInstance().isTicking());
}

} // namespace
