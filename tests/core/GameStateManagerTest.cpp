/*
 * Tests the state machine that leads a launch from loading through login to scene, and the
 * one-second tick that runs beside the states. history() records each entering and leaving as
 * text, and the state tests compare that list. The tick is driven either by stepping the director,
 * 48 frames to the second, or by calling game_tick() and connect_check() directly. On it hang the
 * count of seconds, the connection watchdog and the clean-up of resources.
 */
#include "core/LaunchFixture.h"

#include "engine/SystemMessageBox.h"

#include <algorithm>

namespace {

using vtest::LaunchFixture;
using Strings = std::vector<std::string>;

class GameStateManagerTest : public LaunchFixture {};

TEST_F(GameStateManagerTest, OneLaunchPassesLoadingAndLoginAndEndsInScene) {
    EXPECT_FALSE(gsm().get_state().has_value());
    launch();
    EXPECT_EQ(gsm().history(),
              (Strings{"loading entered", "loading left", "login entered", "login left", "scene entered"}));
    EXPECT_EQ(gsm().get_state(), "scene");
    EXPECT_EQ(gsm().get_game_root().get(), director().getRunningScene());
}

TEST_F(GameStateManagerTest, UnknownStateIsRefusedAndSceneStaysCurrent) {
    launch();
    const Strings before = gsm().history();
    // Names must match exactly: another case, a trailing blank and the empty name are all refused
    // with false and a console line, and the history does not grow.
    for (const std::string name : {"menu", "", "Scene", "loading "}) {
        eng::ConsoleCapture out;
        EXPECT_FALSE(gsm().set_state(name)) << name;
        EXPECT_TRUE(out.contains("GameStateManager has not this state:" + name)) << name;
        EXPECT_EQ(gsm().get_state(), "scene");
    }
    EXPECT_EQ(gsm().history(), before);
}

TEST_F(GameStateManagerTest, SettingTheCurrentStateLeavesAndEntersItAgain) {
    // There has been no launch, so "choose" is entered from no state and nothing is left before
    // it. The second call is not skipped as a repeat but runs leave and enter again.
    gsm().set_state("choose");
    gsm().set_state("choose");
    EXPECT_EQ(gsm().history(), (Strings{"choose entered", "choose left", "choose entered"}));
    EXPECT_EQ(gsm().get_state(), "choose");
}

TEST_F(GameStateManagerTest, UpdateLeadsThroughTheStartUpAgainWithTheSameLayers) {
    launch();
    auto ui = LayerManager::getInstance().get_layer_ui();
    EXPECT_TRUE(gsm().set_state("update"));
    // Skips the five entries that the launch itself wrote, so that only the second pass is
    // compared.
    Strings tail(gsm().history().begin() + 5, gsm().history().end());
    EXPECT_EQ(tail, (Strings{"scene left", "update entered", "update left", "loading entered", "loading left",
                             "login entered", "login left", "scene entered"}));
    EXPECT_EQ(gsm().get_state(), "scene");
    EXPECT_EQ(LayerManager::getInstance().get_layer_ui(), ui);
    // Still just the world and UI layers: the second pass must not hang another set under the
    // root.
    EXPECT_EQ(gsm().get_game_root()->getChildrenCount(), 2u);
}

TEST_F(GameStateManagerTest, GameTickCountsWholeSecondsOfSteppedFrames) {
    gsm().start_game_tick();
    // A second start while running adds no second timer.
    gsm().start_game_tick();
    // 144 frames of 1/48 second fire the tick three times; with a second timer running the count
    // would come to 6.
    director().step(48 * 3);
    EXPECT_EQ(gsm().get_total_seconds(), 3);
    EXPECT_NEAR(gsm().get_total_milliseconds(), 3000.0, 1.0);
    gsm().stop_game_tick();
    director().step(48);
    EXPECT_EQ(gsm().get_total_seconds(), 3);
}

TEST_F(GameStateManagerTest, GameTickCountsOneSecondPerFiringAtMost) {
    // 0.5 is less than a second and counts nothing. 2.5 more brings the sum to 3.0, but one call
    // counts one second at most. The rest is kept, so the next call counts another second even
    // with a time step of 0.
    gsm().game_tick(0.5f);
    EXPECT_EQ(gsm().get_total_seconds(), 0);
    gsm().game_tick(2.5f);
    EXPECT_EQ(gsm().get_total_seconds(), 1);
    gsm().game_tick(0.0f);
    EXPECT_EQ(gsm().get_total_seconds(), 2);
}

TEST_F(GameStateManagerTest, WatchdogFiresOnThe71stSecondClosesTheConnectionAndStopsTheTick) {
    eng::ConsoleCapture out;
    Strings boxes;
    // setSink() returns the former sink, which is put back at the end because this lambda refers
    // to the local `boxes`.
    auto old = eng::SystemMessageBox::setSink(
        [&](const std::string& title, const std::string& text) { boxes.push_back(title + "|" + text); });
    gsm().start_game_tick();
    // This is 70.5 seconds, so 70 checks have run. The extra half second keeps the count clear of
    // the border, where rounding of frame times could move a firing to either side; 48 more frames
    // then give exactly the 71st.
    director().step(48 * 70 + 24);
    EXPECT_FALSE(out.contains("连接已经断开！！！！"));
    EXPECT_TRUE(gsm().is_game_tick_running());
    EXPECT_TRUE(boxes.empty());
    director().step(48);
    EXPECT_EQ(std::count(out.lines().begin(), out.lines().end(), "连接已经断开！！！！"), 1);
    // The host hooks' box of a lost connection, once.
    EXPECT_EQ(boxes, Strings{"connect fail!|connect fail!"});
    EXPECT_FALSE(gsm().is_game_tick_running());
    EXPECT_EQ(gsm().get_total_seconds(), 71);
    director().step(48 * 2);
    EXPECT_EQ(gsm().get_total_seconds(), 71);
    EXPECT_EQ(boxes.size(), 1u);
    eng::SystemMessageBox::setSink(old);
}

TEST_F(GameStateManagerTest, WatchdogCountRestartsAfterReset) {
    eng::ConsoleCapture out;
    // Only the 71st check in an unbroken run fires. With 70 before the reset and 70 after it
    // nothing happens, though 140 have run in all; one more reaches the limit.
    for (int i = 0; i < 70; ++i) gsm().connect_check();
    gsm().reset_connect_check_count();
    for (int i = 0; i < 70; ++i) gsm().connect_check();
    EXPECT_FALSE(out.contains("连接已经断开！！！！"));
    gsm().connect_check();
    EXPECT_TRUE(out.contains("连接已经断开！！！！"));
}

TEST_F(GameStateManagerTest, GameTickRunsTheResourceCleanUpOnlyWhenDirty) {
    eng::ConsoleCapture out;
    // 0.1 is far below a second, so the clean-up does not wait for a full one: it depends on the
    // dirty flag alone. The first run clears the flag, which is why two more calls print the line
    // once.
    gsm().game_tick(0.1f);
    EXPECT_FALSE(out.contains("引擎检查资源回收"));
    ResourceManager::getInstance().set_resource_dirty();
    gsm().game_tick(0.1f);
    gsm().game_tick(0.1f);
    EXPECT_EQ(std::count(out.lines().begin(), out.lines().end(), "引擎检查资源回收"), 1);
    EXPECT_FALSE(ResourceManager::getInstance().is_resource_dirty());
}

} // namespace
