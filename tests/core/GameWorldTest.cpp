/*
 * Checks what the world object offers after a launch: the other singletons, handed out by
 * reference, and a camera that becomes current only when it is passed in.
 */
#include "core/LaunchFixture.h"

#include "core/Camera.h"
#include "core/CameraManager.h"
#include "core/GameListener.h"
#include "core/GameManager.h"
#include "core/MapManager.h"

namespace {

class GameWorldTest : public vtest::LaunchFixture {
protected:
    static GameWorld& world() { return GameWorld::getInstance(); }
};

TEST_F(GameWorldTest, AfterStartUpTheIdleFrameworkIsOfferedAndStandsStill) {
    // A value for the start-up to clear; without it the 0 below would be found even if init() had
    // never run.
    GameManager::getInstance().setUInum(9);
    launch();
    EXPECT_EQ(&world().game_manager(), &GameManager::getInstance());
    EXPECT_EQ(GameManager::getInstance().getUInum(), 0) << "init ran at load";
    EXPECT_EQ(&world().game_listener(), &GameListener::getInstance());
    EXPECT_EQ(&world().game_gamemap(), &MapManager::getInstance());
    EXPECT_EQ(world().camera(), nullptr);
    EXPECT_TRUE(world().armatures().empty());
    EXPECT_EQ(world().game_time(), 0.0);
}

TEST_F(GameWorldTest, CameraIsMadeCurrentOnlyWhenGiven) {
    launch();
    auto cam = world().create_camera();
    ASSERT_TRUE(cam);
    EXPECT_EQ(world().camera(), nullptr) << "a new camera is not current";
    EXPECT_EQ(world().camera(cam), cam);
    // Passing null therefore cannot clear the current camera; it only reads it.
    EXPECT_EQ(world().camera(nullptr), cam) << "no camera given: the current one stays";
    // The camera set through the world must be the one that the camera manager reports, since
    // win_xy_2_position() works with that one.
    EXPECT_EQ(CameraManager::getInstance().get_current_camera(), cam);
}

} // namespace
