/*
 * Tests the layer tree under the scene root and the two ways from the window into it: points
 * turned into world positions, and touches passed on to the event bus. Some tests run the full
 * launch, while the touch tests build a bare scene and call init() on the layer manager
 * themselves. The event bus and the camera manager are not named in the fixture's wipe, so the
 * tests that use them clear them with their own init(). Drawing order is checked on a saved
 * screenshot.
 */
#include "core/CameraManager.h"
#include "core/GameListener.h"
#include "core/LaunchFixture.h"
#include "engine/EventListener.h"
#include "engine/LayerColor.h"

#include <SDL_image.h>

#include <filesystem>

namespace {

using vtest::LaunchFixture;

class LayerManagerTest : public LaunchFixture {
protected:
    static LayerManager& lm() { return LayerManager::getInstance(); }
};

TEST_F(LayerManagerTest, RootHoldsWorldThenUiAndWorldHoldsTerrainModelEffect) {
    launch();
    const auto& root = gsm().get_game_root()->getChildren();
    ASSERT_EQ(root.size(), 2u);
    const auto& world = root[0]->getChildren();
    EXPECT_EQ(root[1], lm().get_layer_ui());
    ASSERT_EQ(world.size(), 3u);
    EXPECT_EQ(world[0], lm().get_layer_terrain());
    EXPECT_EQ(world[1], lm().get_layer_model());
    EXPECT_EQ(world[2], lm().get_layer_effect());
    // With equal z the drawing order rests on the order of adding alone, so the positions checked
    // above are what puts the UI on top.
    for (const auto& n : {root[0], root[1], world[0], world[1], world[2]}) EXPECT_EQ(n->getLocalZOrder(), 0);
}

TEST_F(LayerManagerTest, LaterInitKeepsTheFirstSet) {
    launch();
    auto model = lm().get_layer_model();
    auto other = eng::Scene::create();
    // A second init is ignored even for another scene: the getters keep the first set and the new
    // root gets no children.
    lm().init(other);
    EXPECT_EQ(lm().get_layer_model(), model);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(LayerManagerTest, UiLayerDrawsAboveAnyModelLayerZ) {
    launch();
    // Full-canvas colours: a battle object far up the model layer's z range
    // under a screen at the screens' z.
    lm().get_layer_model()->addChild(eng::LayerColor::create({255, 0, 0, 255}), 100000);
    // 50 stands against 100000, yet blue must win: z is compared only among children of the same
    // parent, and the UI layer itself comes after the world under the root.
    lm().get_layer_ui()->addChild(eng::LayerColor::create({0, 0, 255, 255}), 50);
    director().step(1);
    auto path = (std::filesystem::temp_directory_path() / "vornhold-layer-order.png").string();
    ASSERT_TRUE(director().saveScreenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    // In this format the bytes lie in memory as red, green, blue, alpha on any platform, whatever
    // format the file was loaded in. The checks on px[0] and px[2] rely on that.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    // The pixel at the centre: rows are `pitch` bytes apart, which can be more than the width
    // times 4, and each pixel takes four bytes.
    auto* px = static_cast<uint8_t*>(img->pixels) + (img->h / 2) * img->pitch + (img->w / 2) * 4;
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255);
    SDL_FreeSurface(img);
    std::filesystem::remove(path);
}

TEST_F(LayerManagerTest, WindowPointWithoutCameraIsRoundedUpIntoOneRecord) {
    // Both coordinates are rounded up, not to the nearest: 10.2 gives 11 and 20 stays 20. Below
    // zero this goes towards zero, so -3.5 gives -3.
    const eng::Vec2& a = win_xy_2_position(10.2f, 20.0f);
    EXPECT_EQ(a, eng::Vec2(11, 20));
    // Writes into the same record that `a` refers to, which is why `a` was checked first. A caller
    // who needs a point beyond the next call must copy it.
    const eng::Vec2& b = win_xy_2_position(-3.5f, 600.01f);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b, eng::Vec2(-3, 601));
}

TEST_F(LayerManagerTest, WindowPointGoesThroughTheCurrentFollowCamera) {
    auto cam = CameraManager::getInstance().create_camera();
    cam->set_position(1000, 2000);
    cam->set_offset(5, -5);
    CameraManager::getInstance().set_current_camera(cam);
    // View (1005, 1995); the canvas centre (320, 568) lands on it.
    EXPECT_EQ(win_xy_2_position(320, 568), eng::Vec2(1005, 1995));
    // The distance from the canvas centre is added to the view and then rounded up: 1005 + (0.5 -
    // 320) = 685.5 gives 686, and 1995 + (1136 - 568) = 2563 stays.
    EXPECT_EQ(win_xy_2_position(0.5f, 1136), eng::Vec2(686, 2563));
    // Drops the camera again; left current, it would shift the points in the test that expects
    // none.
    CameraManager::getInstance().init();
}

// Every phase of a touch on the battle canvas reaches the event bus as
// MODEL_LAYER / TOUCH (phase, x, y), and the touch still reaches a listener
// beneath the canvas.
TEST_F(LayerManagerTest, BattleCanvasForwardsEveryTouchPhaseToTheEventBus) {
    auto root = eng::Scene::create();
    director().runWithScene(root);
    GameListener::getInstance().init();
    lm().init(root);
    std::vector<std::string> seen;
    GameListener::getInstance().add_listener(
        GameListener::MAIN_EVENT_MODEL_LAYER, GameListener::SUB_EVENT_TOUCH, "test", [&](const GameEventArgs& a) {
            ASSERT_EQ(a.size(), 3u);
            seen.push_back(std::get<std::string>(a[0]) + " " + std::to_string(int(std::get<double>(a[1]))) + " " +
                           std::to_string(int(std::get<double>(a[2]))));
        });
    // A listener on the terrain layer, which lies beneath the canvas.
    int beneath = 0;
    auto below = eng::EventListenerTouchOneByOne::create();
    // The comma operator counts first and then yields true, by which the listener claims the touch
    // and goes on to get its end.
    below->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++beneath, true; };
    below->onTouchEnded = [&](eng::Touch*, eng::Event*) { ++beneath; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, lm().get_layer_terrain().get());

    director().injectTouch(eng::TouchPhase::Began, {10, 20}, 0);
    director().injectTouch(eng::TouchPhase::Moved, {30, 40}, 0);
    director().injectTouch(eng::TouchPhase::Ended, {50, 60}, 0);
    director().injectTouch(eng::TouchPhase::Began, {1, 2}, 1);
    director().injectTouch(eng::TouchPhase::Cancelled, {3, 4}, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 10 20", "moved 30 40", "ended 50 60", "began 1 2",
                                              "cancelled 3 4"}));
    // Two beginnings and one end. The second touch is cancelled, and this listener has no callback
    // for that, nor for moves.
    EXPECT_EQ(beneath, 3);
    // The callback refers to the local `seen`, so it must leave the bus before the test returns.
    GameListener::getInstance().init();
}

TEST_F(LayerManagerTest, TouchesOnTheCanvasWithNobodyListeningDoNothing) {
    auto root = eng::Scene::create();
    director().runWithScene(root);
    GameListener::getInstance().init();
    lm().init(root);
    director().injectTouch(eng::TouchPhase::Began, {10, 20}, 0);
    director().injectTouch(eng::TouchPhase::Ended, {10, 20}, 0);
    // The touches were forwarded to a pair without a list, and firing must not have created one.
    EXPECT_FALSE(GameListener::getInstance().has_list(GameListener::MAIN_EVENT_MODEL_LAYER,
                                                      GameListener::SUB_EVENT_TOUCH));
}

} // namespace
