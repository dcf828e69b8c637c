// The orthographic 3D camera: its projection against a frame built by hand,
// its pass following the node's life on the scene, and what it draws.
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

namespace {

constexpr unsigned short kUser1 = static_cast<unsigned short>(CameraFlag::USER1);

// The battle camera's frame, worked out on paper: looking along (-1, -1, -1)
// with up (0, 1, 0), right is (1, 0, -1) / sqrt 2 and up (-1, 2, -1) / sqrt 6.
const Vec3 kEye{640, 418, 772};
Vec2 byHand(Vec3 p) {
    const Vec3 d = p - kEye;
    return {(d.x - d.z) / std::sqrt(2.0f), (-d.x + 2 * d.y - d.z) / std::sqrt(6.0f)};
}

CameraPtr battleCamera() {
    auto cam = Camera::createOrthographic(640, 1136, -2000, 2000);
    cam->setCameraFlag(CameraFlag::USER1);
    cam->setPosition3D(kEye);
    cam->lookAt(kEye - Vec3(1, 1, 1), {0, 1, 0});
    return cam;
}

TexturePtr solidTexture(int w, int h, Color4B c, const std::string& key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return Texture::fromSurface(s, key);
}

class CameraTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& d = Director::getInstance();
        if (!d.hasWindow()) {
            ASSERT_TRUE(d.initWindow({.headless = true}));
        }
    }
    void SetUp() override {
        Director::getInstance().resetForTest();
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
        layer_ = Node::create();
        scene_->addChild(layer_);
    }
    void TearDown() override {
        Director::getInstance().resetForTest();
        scene_.reset();
    }

    // The colour at a design point after drawing the scene.
    static Color4B pixelAt(Vec2 design) {
        auto& d = Director::getInstance();
        d.drawScene();
        Renderer* r = d.getRenderer();
        const Vec2 p = r->toPixels(design);
        SDL_Rect rc{int(p.x), int(p.y), 1, 1};
        uint8_t px[4] = {0, 0, 0, 0};
        SDL_RenderReadPixels(r->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2], px[3]};
    }
    static bool isRed(Color4B c) { return c.r > 200 && c.g < 60 && c.b < 60; }

    ScenePtr scene_;
    NodePtr layer_;
};

TEST_F(CameraTest, ProjectsLikeTheFrameBuiltByHand) {
    auto cam = battleCamera();
    layer_->addChild(cam);
    const Vec3 points[] = {{320, 568, 0}, {0, 0, 0}, {520, 1150, 0}, {640, 418, 772},
                           {100, -50, 300}, {-200, 900, -400}};
    for (Vec3 p : points) {
        const Vec2 got = cam->project(p), want = byHand(p);
        EXPECT_NEAR(got.x, want.x, 0.01f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(got.y, want.y, 0.01f) << p.x << "," << p.y << "," << p.z;
    }
    // The eye sits on the canvas origin and the battle ground's centre lands
    // on the canvas centre.
    EXPECT_NEAR(cam->project(kEye).x, 0, 0.01f);
    EXPECT_NEAR(cam->project({320, 568, 0}).x, 320, 1.0f);
    EXPECT_NEAR(cam->project({320, 568, 0}).y, 568, 1.0f);
    // Depth grows towards the eye.
    const Affine3 vp = cam->getViewProjection();
    EXPECT_GT(vp.apply(Vec3(0, 0, 0) + Vec3(1, 1, 1)).z, vp.apply({0, 0, 0}).z);
}

TEST_F(CameraTest, ParentTransformMovesTheEye) {
    auto cam = battleCamera();
    layer_->setPosition(100, 50);
    layer_->addChild(cam);
    // The whole rig moved by (100, 50): a point moved with it projects the same.
    const Vec2 got = cam->project({420, 618, 0}), want = byHand({320, 568, 0});
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

TEST_F(CameraTest, PassFollowsTheNodeOnTheScene) {
    auto red = Sprite::createWithTexture(solidTexture(200, 100, {255, 0, 0, 255}, "test/red"));
    red->setPosition(320, 568);
    red->setCameraMask(kUser1);
    scene_->addChild(red);
    // Nothing with the USER1 flag draws the sprite yet.
    EXPECT_FALSE(isRed(pixelAt({320, 568})));

    auto cam = Camera::createOrthographic(640, 1136, -2000, 2000);
    cam->setCameraFlag(CameraFlag::USER1);
    cam->setPosition3D({0, 0, 500});
    cam->lookAt({0, 0, 0}, {0, 1, 0});
    EXPECT_FALSE(isRed(pixelAt({320, 568}))) << "a camera off the scene draws nothing";
    layer_->addChild(cam);
    EXPECT_TRUE(isRed(pixelAt({320, 568})));
    cam->removeFromParent();
    EXPECT_FALSE(isRed(pixelAt({320, 568})));
    layer_->addChild(cam);
    EXPECT_TRUE(isRed(pixelAt({320, 568})));
    // Leaving with its parent ends the pass too.
    layer_->removeFromParent();
    EXPECT_FALSE(isRed(pixelAt({320, 568})));
}

TEST_F(CameraTest, DepthOrdersThePasses) {
    // The USER1 sprite lies under a blue layer drawn by the default camera.
    auto red = Sprite::createWithTexture(solidTexture(200, 100, {255, 0, 0, 255}, "test/red"));
    red->setPosition(320, 568);
    red->setCameraMask(kUser1);
    layer_->addChild(red);
    auto blue = LayerColor::create({0, 0, 255, 255});
    scene_->addChild(blue, 1);
    auto cam = Camera::createOrthographic(640, 1136, -2000, 2000);
    cam->setPosition3D({0, 0, 500});
    cam->lookAt({0, 0, 0});
    layer_->addChild(cam);

    struct Case {
        int depth;
        bool redOnTop;
    } cases[] = {{-1, false}, {1, true}, {-5, false}};
    for (auto c : cases) {
        cam->setDepth(c.depth);
        EXPECT_EQ(isRed(pixelAt({320, 568})), c.redOnTop) << "depth " << c.depth;
    }
    EXPECT_EQ(Camera::createOrthographic(640, 1136, 1, 2)->getDepth(), -1);
}

TEST_F(CameraTest, TiltedGroundLandsAsAnAffineQuad) {
    auto ground = Sprite::createWithTexture(solidTexture(200, 100, {255, 0, 0, 255}, "test/red"));
    ground->setPosition(320, 568);
    ground->setRotation3D({-37, 45, 0});
    layer_->addChild(ground);
    auto cam = battleCamera();
    layer_->addChild(cam);
    layer_->setCameraMask(kUser1);

    // Corners about the sprite's centre, turned by hand: first -37 degrees
    // about x, then 45 degrees about y.
    const float ax = -37 * 3.14159265f / 180, ay = 45 * 3.14159265f / 180;
    auto turned = [&](float x, float y) {
        const float y1 = y * std::cos(ax), z1 = y * std::sin(ax);
        return Vec3(320 + x * std::cos(ay) + z1 * std::sin(ay), 568 + y1,
                    -x * std::sin(ay) + z1 * std::cos(ay));
    };
    const Vec2 local[4] = {{0, 0}, {200, 0}, {0, 100}, {200, 100}};
    Vec2 screen[4];
    const Affine3 world = ground->getNodeToWorldTransform();
    for (int i = 0; i < 4; ++i) {
        screen[i] = cam->project(world.apply(Vec3(local[i].x, local[i].y, 0)));
        const Vec2 want = byHand(turned(local[i].x - 100, local[i].y - 50));
        EXPECT_NEAR(screen[i].x, want.x, 0.05f) << "corner " << i;
        EXPECT_NEAR(screen[i].y, want.y, 0.05f) << "corner " << i;
    }
    // Opposite corners share a midpoint: a parallelogram.
    EXPECT_NEAR(screen[0].x + screen[3].x, screen[1].x + screen[2].x, 0.01f);
    EXPECT_NEAR(screen[0].y + screen[3].y, screen[1].y + screen[2].y, 0.01f);

    // On screen: red at the centre and just inside each corner, not just outside.
    const Vec2 mid = (screen[0] + screen[3]) * 0.5f;
    EXPECT_TRUE(isRed(pixelAt(mid)));
    for (const Vec2& c : screen) {
        const Vec2 dir = (c - mid) / (c - mid).length();
        EXPECT_TRUE(isRed(pixelAt(c - dir * 6))) << c.x << "," << c.y;
        EXPECT_FALSE(isRed(pixelAt(c + dir * 6))) << c.x << "," << c.y;
    }
}

// A perspective camera straight above the canvas centre, 1000 points back.
CameraPtr overheadPerspective(float fov = 60) {
    auto cam = Camera::createPerspective(fov, 640.0f / 1136.0f, 10, 5000);
    cam->setCameraFlag(CameraFlag::USER1);
    cam->setPosition3D({320, 568, 1000});
    cam->lookAt({320, 568, 0}, {0, 1, 0});
    return cam;
}

TEST_F(CameraTest, PerspectiveProjectsThroughTheFieldOfView) {
    auto cam = overheadPerspective();
    layer_->addChild(cam);
    EXPECT_TRUE(cam->isPerspective());
    EXPECT_FLOAT_EQ(cam->getFieldOfView(), 60);
    // With a 60 degree field of view the canvas's half height (568) covers
    // tan 30 of the distance: 100 points up at distance 1000 land
    // 568 * 100 / (1000 * tan 30) = 98.38 above the centre; at distance 500,
    // twice that. x scales the same, as the aspect is the canvas's.
    const float k = 568.0f / std::tan(30 * 3.14159265f / 180);
    struct Case {
        Vec3 world;
        Vec2 want;
    } cases[] = {
        {{320, 568, 0}, {320, 568}},
        {{320, 668, 0}, {320, 568 + k * 100 / 1000}},
        {{320, 668, 500}, {320, 568 + k * 100 / 500}},
        {{220, 468, 0}, {320 - k * 100 / 1000, 568 - k * 100 / 1000}},
    };
    for (const Case& c : cases) {
        const Vec2 got = cam->project(c.world);
        EXPECT_NEAR(got.x, c.want.x, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(got.y, c.want.y, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
    }
    // The renderer's projection for this pass agrees, and leaves out what
    // lies behind the eye.
    Renderer* r = Director::getInstance().getRenderer();
    r->setCamera(kUser1, cam->getViewProjection(), cam->getPerspective());
    Vec3 out;
    ASSERT_TRUE(r->project({320, 668, 500}, out));
    EXPECT_NEAR(out.y, 568 + k * 100 / 500, 0.05f);
    EXPECT_FALSE(r->project({320, 568, 1500}, out));
    EXPECT_FALSE(r->project({320, 568, 995}, out)) << "nearer than the near plane";
    r->setCamera(1, Affine3::identity());
    EXPECT_FALSE(r->currentPerspective().on);
    // An orthographic camera has no divide.
    EXPECT_FALSE(battleCamera()->getPerspective().on);

    // A square view stretched over the tall canvas: x spreads by the half
    // width over tan 30 instead, y as before.
    auto square = Camera::createPerspective(60, 1, 10, 5000);
    square->setPosition3D({320, 568, 1000});
    square->lookAt({320, 568, 0}, {0, 1, 0});
    const float kx = 320.0f / std::tan(30 * 3.14159265f / 180);
    const Vec2 got = square->project({420, 668, 0});
    EXPECT_NEAR(got.x, 320 + kx * 100 / 1000, 0.05f);
    EXPECT_NEAR(got.y, 568 + k * 100 / 1000, 0.05f);
    r->setCamera(kUser1, square->getViewProjection(), square->getPerspective());
    ASSERT_TRUE(r->project({420, 668, 0}, out));
    EXPECT_NEAR(out.x, 320 + kx * 100 / 1000, 0.05f);
    r->setCamera(1, Affine3::identity());
}

TEST_F(CameraTest, PerspectiveDrawsThroughTheSameCameraPass) {
    // A 100 x 100 red square at the canvas centre: seen from 1000 points it
    // covers 98 points, from 500 points (moved up towards the eye) 197.
    auto red = Sprite::createWithTexture(solidTexture(100, 100, {255, 0, 0, 255}, "test/red100"));
    red->setPosition(320, 568);
    layer_->addChild(red);
    layer_->setCameraMask(kUser1);
    auto cam = overheadPerspective();
    layer_->addChild(cam);
    EXPECT_TRUE(isRed(pixelAt({320, 568})));
    EXPECT_TRUE(isRed(pixelAt({320 + 45, 568})));
    EXPECT_FALSE(isRed(pixelAt({320 + 55, 568})));
    red->setPositionZ(500);
    EXPECT_TRUE(isRed(pixelAt({320 + 90, 568})));
    EXPECT_FALSE(isRed(pixelAt({320 + 105, 568})));
    // Behind the eye it is not drawn at all, not drawn mirrored.
    red->setPositionZ(1500);
    EXPECT_FALSE(isRed(pixelAt({320, 568})));
    // Off the scene the pass ends, as for an orthographic camera.
    red->setPositionZ(0);
    cam->removeFromParent();
    EXPECT_FALSE(isRed(pixelAt({320, 568})));
}

TEST_F(CameraTest, PerspectiveMendsUnusableSettings) {
    ConsoleCapture console;
    auto cam = Camera::createPerspective(0, -1, 0, 100);
    EXPECT_FLOAT_EQ(cam->getFieldOfView(), 60);
    EXPECT_NEAR(cam->getAspectRatio(), 640.0f / 1136.0f, 1e-5f);
    EXPECT_FLOAT_EQ(cam->getNearPlane(), 1);
    EXPECT_TRUE(console.contains("field of view"));
    // A point at the eye projects to the centre, never to infinity.
    cam->setPosition3D({0, 0, 0});
    cam->lookAt({0, 0, -1});
    const Vec2 p = cam->project({0, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 320);
    EXPECT_FLOAT_EQ(p.y, 568);
}

} // namespace
