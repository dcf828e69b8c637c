#include "core/LaunchFixture.h"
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
    for (const auto& n : {root[0], root[1], world[0], world[1], world[2]}) EXPECT_EQ(n->getLocalZOrder(), 0);
}

TEST_F(LayerManagerTest, LaterInitKeepsTheFirstSet) {
    launch();
    auto model = lm().get_layer_model();
    auto other = eng::Scene::create();
    lm().init(other);
    EXPECT_EQ(lm().get_layer_model(), model);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(LayerManagerTest, UiLayerDrawsAboveAnyModelLayerZ) {
    launch();
    // Full-canvas colours: a battle object far up the model layer's z range
    // under a screen at the screens' z.
    lm().get_layer_model()->addChild(eng::LayerColor::create({255, 0, 0, 255}), 100000);
    lm().get_layer_ui()->addChild(eng::LayerColor::create({0, 0, 255, 255}), 50);
    director().step(1);
    auto path = (std::filesystem::temp_directory_path() / "vornhold-layer-order.png").string();
    ASSERT_TRUE(director().saveScreenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    auto* px = static_cast<uint8_t*>(img->pixels) + (img->h / 2) * img->pitch + (img->w / 2) * 4;
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255);
    SDL_FreeSurface(img);
    std::filesystem::remove(path);
}

TEST_F(LayerManagerTest, WindowPointWithoutCameraIsRoundedUpIntoOneRecord) {
    const eng::Vec2& a = win_xy_2_position(10.2f, 20.0f);
    EXPECT_EQ(a, eng::Vec2(11, 20));
    const eng::Vec2& b = win_xy_2_position(-3.5f, 600.01f);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b, eng::Vec2(-3, 601));
}

} // namespace
