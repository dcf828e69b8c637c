// The developer's 3D test scene: what it puts on the root, the camera made
// once, the frame counter and the half-speed animation.
#include "app/labelTest.h"

#include "engine/Camera.h"
#include "engine/Console.h"
#include "support/EngineFixture.h"

#include <functional>

namespace {

constexpr auto kUser1 = static_cast<unsigned short>(eng::CameraFlag::USER1);

int countCameras(const eng::Node& n) {
    int count = dynamic_cast<const eng::Camera*>(&n) ? 1 : 0;
    for (const auto& c : n.getChildren()) count += countCameras(*c);
    return count;
}

class labelTestTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        labelTest::getInstance().reset();
    }
    void TearDown() override {
        labelTest::getInstance().reset();
        EngineFixture::TearDown();
    }
};

TEST_F(labelTestTest, BuildsTheTiltedBackdropTheModelsAndTheBattleCamera) {
    eng::ConsoleCapture console;
    labelTest::test(&scene());
    auto& s = labelTest::getInstance();
    ASSERT_TRUE(s.layer && s.model && s.hung && s._camera);
    const eng::NodePtr& layer = s.layer->view;
    EXPECT_EQ(layer->getParent(), &scene());
    EXPECT_EQ(layer->getLocalZOrder(), 1000);
    EXPECT_EQ(layer->getCameraMask(), kUser1);
    // The backdrop: first child, at the centre, turned in 3D.
    const eng::NodePtr& backdrop = layer->getChildren().front();
    EXPECT_EQ(backdrop->getPosition(), eng::Vec2(320, 568));
    EXPECT_EQ(backdrop->getRotation3D(), eng::Vec3(-37, 45, 0));
    EXPECT_EQ(backdrop->getCameraMask(), kUser1);
    // The model, with its mesh loaded.
    ASSERT_TRUE(s.model->getMesh());
    EXPECT_FLOAT_EQ(s.model->getScaleX(), 2);
    EXPECT_EQ(s.model->getRotation3D(), eng::Vec3(0, 45, 0));
    EXPECT_EQ(s.model->getPosition3D(), eng::Vec3(320, 1136, 0));
    // The boss hangs on Bone001, 50 up from it.
    ASSERT_TRUE(s.hung->getMesh());
    EXPECT_EQ(s.hung->getParent(), s.model->getAttachNode("Bone001").get());
    EXPECT_EQ(s.hung->getPosition(), eng::Vec2(0, 50));
    // The camera ends where the battle's stands, looking down the diagonal.
    const auto& cam = s._camera->get_Camera3D();
    ASSERT_TRUE(cam);
    EXPECT_FALSE(cam->isPerspective());
    EXPECT_EQ(cam->getParent(), layer.get());
    EXPECT_EQ(cam->getCameraFlag(), kUser1);
    EXPECT_FLOAT_EQ(cam->getNearPlane(), 1);
    EXPECT_FLOAT_EQ(cam->getFarPlane(), 2000);
    EXPECT_EQ(s._camera->getPosition3D(), eng::Vec3(640, 418, 772));
    EXPECT_EQ(cam->getLookTarget(), eng::Vec3(639, 417, 771));
    EXPECT_FALSE(console.contains("not found"));
}

TEST_F(labelTestTest, RunningTwiceMakesOneCameraOnly) {
    labelTest::test(&scene());
    auto first = labelTest::getInstance()._camera;
    labelTest::test(&scene());
    EXPECT_EQ(labelTest::getInstance()._camera, first);
    EXPECT_EQ(countCameras(scene()), 1);
    // Each run places it again, at the battle's point.
    EXPECT_EQ(first->getPosition3D(), eng::Vec3(640, 418, 772));
}

TEST_F(labelTestTest, TimerCountsFramesAndPrintsTheHungModel) {
    labelTest::test(&scene());
    eng::ConsoleCapture console;
    step(3);
    EXPECT_EQ(labelTest::getInstance().frames, 3);
    EXPECT_TRUE(console.contains("labelTest frame 3: hung model at (0, 50, 0)"));
    // A second run counts from 0 again, with one timer.
    labelTest::test(&scene());
    step(2);
    EXPECT_EQ(labelTest::getInstance().frames, 2);
}

TEST_F(labelTestTest, ModelTurnsAtHalfSpeedForEver) {
    labelTest::test(&scene());
    auto& model = labelTest::getInstance().model;
    // The file turns the base once in 14 s; at half speed 1.75 s of play are
    // 0.875 s of the animation: 22.5 degrees.
    step(framesFor(1.75));
    EXPECT_NEAR(model->getNodePose("base").rotate.y, 22.5, 0.5f);
    step(framesFor(1.75));
    EXPECT_NEAR(model->getNodePose("base").rotate.y, 45, 0.5f);
    // One action, repeating, on the model.
    EXPECT_EQ(model->getNumberOfRunningActions(), 1u);
}

} // namespace
