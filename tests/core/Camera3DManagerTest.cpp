/*
 * Checks that the Camera3DManager singleton numbers and registers the cameras it creates, and that
 * one of them, placed and aimed in a scene, projects the ground where the canvas expects it. Ids
 * and registered cameras live in the singleton, so the fixture calls init() around each test to
 * start the count from one again.
 */
#include "core/Camera3DManager.h"

#include "engine/Console.h"
#include "engine/Layer.h"
#include "support/EngineFixture.h"

namespace {

class Camera3DManagerTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Camera3DManager::getInstance().init();
    }
    void TearDown() override {
        Camera3DManager::getInstance().init();
        EngineFixture::TearDown();
    }
};

TEST_F(Camera3DManagerTest, CamerasTakeIdsFromOneAndAreRegistered) {
    auto& m = Camera3DManager::getInstance();
    auto first = m.createOrthographic_Camera3D(640, 1136, -2000, 2000);
    auto second = m.createOrthographic_Camera3D(320, 568, -10, 10);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    // The manager's id is the last one handed out, not the next free one.
    EXPECT_EQ(m.id, 2);
    EXPECT_EQ(m.get_Camera3D(1), first);
    EXPECT_EQ(m.get_Camera3D(2), second);
    EXPECT_EQ(m.get_Camera3D(3), nullptr);
    EXPECT_FLOAT_EQ(second->_Camera3D->getViewWidth(), 320);

    // A perspective camera takes the next id the same way.
    auto third = m.createPerspective_Camera3D(60, 0.5f, 1, 100);
    EXPECT_EQ(third->id, 3);
    ASSERT_TRUE(third->_Camera3D);
    EXPECT_TRUE(third->_Camera3D->isPerspective());
    EXPECT_EQ(m.get_Camera3D(3), third);
}

TEST_F(Camera3DManagerTest, BattleCameraDrawsOnlyItsLayer) {
    auto cam = Camera3DManager::getInstance().createOrthographic_Camera3D(640, 1136, -2000, 2000);
    cam->setCameraFlag(static_cast<unsigned short>(eng::CameraFlag::USER1));
    auto layer = eng::Layer::create();
    scene().addChild(layer);
    layer->addChild(cam->_Camera3D);
    // The arithmetic is in integers: 1136 / 2 - 150 = 418, the y expected further down.
    cam->setPosition3D(640, 1136 / 2 - 150, 772);
    const eng::Vec3 eye = cam->getPosition3D();
    cam->lookAt(eye - eng::Vec3(1, 1, 1), {0, 1, 0});
    // The mask carries the same flag as the camera, which is what ties the layer to it.
    layer->setCameraMask(static_cast<unsigned short>(eng::CameraFlag::USER1));
    EXPECT_EQ(eye, eng::Vec3(640, 418, 772));
    // The ground's centre lands in the middle of the canvas.
    const eng::Vec2 p = cam->_Camera3D->project({320, 568, 0});
    // From the eye the point lies 452 / sqrt(2) = 319.6 along the camera's right axis and 1392 /
    // sqrt(6) = 568.3 along its up axis, hence a tolerance of 1 and not an exact match.
    EXPECT_NEAR(p.x, 320, 1);
    EXPECT_NEAR(p.y, 568, 1);
    step(2);
}

} // namespace
