/*
 * Runs the Game3DScene singleton inside a scene managed by LayerManager and checks the ground
 * picture, the 3D camera and the nodes added to the layer. The fixture initialises the layer and
 * camera managers first and leaves Game3DScene reset, so a test decides itself when init runs.
 * Console lines go into a vector, which lets the last test count the reports of calls that had
 * nothing to work on.
 */
#include "manager/Game3DScene.h"

#include "core/Camera3DManager.h"
#include "core/LayerManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr auto kUser1 = static_cast<unsigned short>(eng::CameraFlag::USER1);

class Game3DSceneTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LayerManager::getInstance().resetForTest();
        LayerManager::getInstance().init(scenePtr());
        Camera3DManager::getInstance().init();
        Game3DScene::getInstance().resetForTest();
        lines_ = std::make_shared<std::vector<std::string>>();
        // The lambda takes this local copy, so the sink shares ownership of the vector and does
        // not depend on the fixture object.
        auto lines = lines_;
        oldSink_ = eng::Console::setSink([lines](const std::string& l) { lines->push_back(l); });
    }
    void TearDown() override {
        // The old sink goes back before the resets, so nothing they print is collected.
        eng::Console::setSink(oldSink_);
        Game3DScene::getInstance().resetForTest();
        LayerManager::getInstance().resetForTest();
        EngineFixture::TearDown();
    }

    static Game3DScene& g3d() { return Game3DScene::getInstance(); }

    std::shared_ptr<std::vector<std::string>> lines_;
    eng::Console::Sink oldSink_;
};

TEST_F(Game3DSceneTest, LayerGroundAndCamera) {
    g3d().init();
    const auto& model = LayerManager::getInstance().get_layer_model();
    ASSERT_FALSE(model->getChildren().empty());
    EXPECT_EQ(model->getChildren().front(), g3d().get3DLayer());
    EXPECT_EQ(g3d().get3DLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(g3d().get3DLayer()->getOpacity(), 0);

    ASSERT_TRUE(g3d().map);
    EXPECT_EQ(g3d().map->getPosition(), (eng::Vec2{320, 568}));
    const eng::Vec3 tilt = g3d().map->getRotation3D();
    EXPECT_FLOAT_EQ(tilt.x, -37);
    EXPECT_FLOAT_EQ(tilt.y, 45);
    EXPECT_FLOAT_EQ(tilt.z, 0);
    EXPECT_EQ(g3d().map->getCameraMask(), kUser1);

    ASSERT_TRUE(g3d()._camera);
    const auto& cam = g3d()._camera->get_Camera3D();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->getParent(), g3d().get3DLayer().get());
    EXPECT_EQ(cam->getCameraFlag(), kUser1);
    EXPECT_FLOAT_EQ(cam->getViewWidth(), 640);
    EXPECT_FLOAT_EQ(cam->getViewHeight(), 1136);
    EXPECT_FLOAT_EQ(cam->getNearPlane(), -2000);
    EXPECT_FLOAT_EQ(cam->getFarPlane(), 2000);
    const eng::Vec3 eye = g3d()._camera->getPosition3D();
    EXPECT_FLOAT_EQ(eye.x, 640);
    EXPECT_FLOAT_EQ(eye.y, 418);
    EXPECT_FLOAT_EQ(eye.z, 772);
    const eng::Vec3 target = cam->getLookTarget();
    // The target is the eye minus (1, 1, 1), for example 640 - 1 = 639, so the camera looks along
    // the diagonal (-1, -1, -1).
    EXPECT_FLOAT_EQ(target.x, 639);
    EXPECT_FLOAT_EQ(target.y, 417);
    EXPECT_FLOAT_EQ(target.z, 771);

    // A second init makes nothing new.
    auto camera = g3d()._camera;
    const size_t children = g3d().get3DLayer()->getChildrenCount();
    g3d().init();
    EXPECT_EQ(g3d()._camera, camera);
    EXPECT_EQ(g3d().get3DLayer()->getChildrenCount(), children);
}

TEST_F(Game3DSceneTest, FrontLineThenWallLeavesTheGroundCentred) {
    g3d().init();
    g3d().changeMap("uix/bg2.jpg", -60);
    // 568 - 60 = 508. The next call passes no offset and must return to 568, which shows that
    // offsets count from the centre and do not add up.
    EXPECT_EQ(g3d().map->getPosition(), (eng::Vec2{320, 508}));
    g3d().changeMap("uix/bg1.jpg");
    EXPECT_EQ(g3d().map->getPosition(), (eng::Vec2{320, 568}));
    // Re-textured, never rebuilt.
    int grounds = 0;
    for (const auto& child : g3d().get3DLayer()->getChildren()) grounds += child == g3d().map;
    EXPECT_EQ(grounds, 1);
}

TEST_F(Game3DSceneTest, AddedNodesAreDrawnByThe3DCamera) {
    g3d().init();
    auto plain = eng::Node::create();
    auto high = eng::Node::create();
    g3d().addChild3D(plain);
    g3d().addChild3D(high, 7);
    EXPECT_EQ(plain->getParent(), g3d().get3DLayer().get());
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    EXPECT_EQ(high->getLocalZOrder(), 7);
    EXPECT_EQ(plain->getCameraMask(), kUser1);
    EXPECT_EQ(high->getCameraMask(), kUser1);
}

TEST_F(Game3DSceneTest, CallsBeforeInitReportAndAddNothing) {
    auto node = eng::Node::create();
    g3d().addChild3D(node);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(g3d().get3DLayer(), nullptr);
    g3d().init();
    g3d().addChild3D(nullptr);
    // The count covers the whole test: the early add, the early layer query and the null node
    // share these three lines, and a line printed by init would fail it too.
    EXPECT_EQ(lines_->size(), 3u);
}

} // namespace
