// 3D meshes: loading the generated gun models, drawing a mesh through the
// battle camera, back-to-front order, timed animation ranges and nodes hung
// on a mesh node.
#include "engine/Animate3D.h"
#include "engine/Camera.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/Mesh3D.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite3D.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include <cmath>
#include <cstring>

using namespace eng;

namespace {

constexpr unsigned short kUser1 = static_cast<unsigned short>(CameraFlag::USER1);
constexpr float kPi = 3.14159265f;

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

std::string vertex(Vec3 p, Color4B c) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "[%g,%g,%g,0,0,%g,%g,%g,1]", double(p.x), double(p.y),
                  double(p.z), c.r / 255.0, c.g / 255.0, c.b / 255.0);
    return buf;
}

// A mesh of one node "name" holding one triangle per entry.
std::string triangleMesh(const std::vector<std::pair<std::array<Vec3, 3>, Color4B>>& tris) {
    std::string verts, idx;
    int n = 0;
    for (auto& [p, c] : tris) {
        for (auto& q : p) verts += (verts.empty() ? "" : ",") + vertex(q, c);
        idx += (idx.empty() ? "" : ",") + ("[" + std::to_string(n) + "," + std::to_string(n + 1) +
                                           "," + std::to_string(n + 2) + "]");
        n += 3;
    }
    return R"({"nodes":[{"name":"tris","parent":"","vertices":[)" + verts +
           R"(],"triangles":[)" + idx + "]}]}";
}

// A turning arm with a tip ten units out along x: the arm turns from 0 to
// 90 degrees about z over one second.
const char* kArm = R"({
  "nodes": [
    {"name": "arm", "parent": "", "translate": [0, 0, 0], "rotate": [0, 0, 0], "scale": [1, 1, 1],
     "vertices": [], "triangles": []},
    {"name": "tip", "parent": "arm", "translate": [10, 0, 0], "rotate": [0, 0, 0], "scale": [1, 1, 1],
     "vertices": [], "triangles": []}
  ],
  "animation": {"duration": 1.0, "tracks": {"arm": [
    {"t": 0.0, "rotate": [0, 0, 0]}, {"t": 1.0, "rotate": [0, 0, 90]}]}}
})";

class Sprite3DTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& d = Director::getInstance();
        if (!d.hasWindow()) {
            ASSERT_TRUE(d.initWindow({.headless = true}));
        }
    }
    void SetUp() override {
        // The generated models, from VORNHOLD_ASSETS.
        FileUtils::resolveDefaultAssetRoot(nullptr);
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
    static bool isGreen(Color4B c) { return c.g > 200 && c.r < 60 && c.b < 60; }

    ScenePtr scene_;
    NodePtr layer_;
};

TEST_F(Sprite3DTest, MeshQuadLandsWhereTheBattleCameraPutsIt) {
    // A plate one unit above its parent node, in the gun models' units.
    const std::string text = R"({"nodes":[
      {"name":"base","parent":"","translate":[0,0,0],"vertices":[],"triangles":[]},
      {"name":"plate","parent":"base","translate":[0,1,0],"vertices":[)" +
                             vertex({-2, 0, -1}, {255, 0, 0, 255}) + "," +
                             vertex({2, 0, -1}, {255, 0, 0, 255}) + "," +
                             vertex({2, 0, 1}, {255, 0, 0, 255}) + "," +
                             vertex({-2, 0, 1}, {255, 0, 0, 255}) +
                             R"(],"triangles":[[0,1,2],[0,2,3]]}]})";
    auto mesh = Mesh3D::fromText(text, "plate");
    ASSERT_TRUE(mesh);
    auto model = Sprite3D::createWithMesh(mesh);
    model->setPosition3D({520, 1150, 0});
    model->setScale(20);
    model->setRotation3D({0, 30, 0});
    layer_->addChild(model);
    layer_->addChild(battleCamera());
    layer_->setCameraMask(kUser1);

    // Corners by hand: scaled 20 in all three directions, then turned 30
    // degrees counter-clockwise about y, then moved.
    const float a = 30 * kPi / 180;
    auto world = [&](Vec3 v) {
        const Vec3 s = (v + Vec3(0, 1, 0)) * 20;
        return Vec3(520 + s.x * std::cos(a) + s.z * std::sin(a), 1150 + s.y,
                    -s.x * std::sin(a) + s.z * std::cos(a));
    };
    const Vec3 corners[4] = {{-2, 0, -1}, {2, 0, -1}, {2, 0, 1}, {-2, 0, 1}};
    Vec2 screen[4], mid;
    for (int i = 0; i < 4; ++i) {
        screen[i] = byHand(world(corners[i]));
        mid += screen[i] * 0.25f;
    }
    EXPECT_TRUE(isRed(pixelAt(mid)));
    for (const Vec2& c : screen) {
        const Vec2 dir = (c - mid) / (c - mid).length();
        EXPECT_TRUE(isRed(pixelAt(c - dir * 4))) << "inside " << c.x << "," << c.y;
        EXPECT_FALSE(isRed(pixelAt(c + dir * 4))) << "outside " << c.x << "," << c.y;
    }
}

TEST_F(Sprite3DTest, NearerTriangleWinsWhateverTheFileOrder) {
    struct Case {
        bool camera;
        bool nearFirst;
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (auto c : cases) {
        SCOPED_TRACE(std::string(c.camera ? "battle camera" : "default camera") +
                     (c.nearFirst ? ", near first" : ", far first"));
        layer_->removeAllChildren();
        // Along the battle camera's line of sight both project to the same place.
        const Vec3 toEye = c.camera ? Vec3(1, 1, 1) * 20 : Vec3(0, 0, 20);
        const std::array<Vec3, 3> far = {Vec3(220, 468, 0), Vec3(420, 468, 0), Vec3(320, 668, 0)};
        std::array<Vec3, 3> nearer;
        for (int i = 0; i < 3; ++i) nearer[size_t(i)] = far[size_t(i)] + toEye;
        const std::pair<std::array<Vec3, 3>, Color4B> n{nearer, {0, 255, 0, 255}},
            f{far, {255, 0, 0, 255}};
        auto mesh = Mesh3D::fromText(c.nearFirst ? triangleMesh({n, f}) : triangleMesh({f, n}), "pair");
        ASSERT_TRUE(mesh);
        auto model = Sprite3D::createWithMesh(mesh);
        layer_->addChild(model);
        Vec2 at{320, 520};
        if (c.camera) {
            layer_->addChild(battleCamera());
            layer_->setCameraMask(kUser1);
            at = byHand({320, 520, 0});
        }
        EXPECT_TRUE(isGreen(pixelAt(at)));
    }
}

TEST_F(Sprite3DTest, GunModelsLoadByNameWithOrWithoutExtension) {
    auto plain = Mesh3D::load("uix/3D/py2");
    ASSERT_TRUE(plain);
    for (const char* name : {"uix/3D/py2.json", "uix/3D/py2.c3b"})
        EXPECT_EQ(Mesh3D::load(name), plain) << name;

    auto gun = Sprite3D::create("uix/3D/py2");
    ASSERT_TRUE(gun->getNodeByName("barrel"));
    const auto& nodes = plain->getNodes();
    const int barrel = plain->findNode("barrel"), body = plain->findNode("body");
    EXPECT_EQ(nodes[size_t(barrel)].parent, body);
    EXPECT_EQ(nodes[size_t(body)].parent, plain->findNode("base"));
    // The gun models are lit in their vertex colours; a model file that
    // names a texture gets it.
    EXPECT_FALSE(gun->getTexture());
    EXPECT_TRUE(Sprite3D::create("uix/3D/boss")->getTexture());

    struct Case {
        const char* name;
        bool animated;
    } cases[] = {{"uix/3D/py2", true}, {"uix/3D/fsq", true}, {"uix/3D/pt1", true},
                 {"uix/3D/pt01", true}, {"uix/3D/boss", false}};
    for (auto c : cases) {
        auto m = Mesh3D::load(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->hasAnimation(), c.animated) << c.name;
    }
    // The recoil clip the machine gun plays is inside its animation.
    EXPECT_GE(plain->getAnimationDuration(), 4.0f / 15.0f);
}

TEST_F(Sprite3DTest, BadFilesGiveAConsoleLineNotACrash) {
    ConsoleCapture log;
    auto missing = Sprite3D::create("uix/3D/no_such_gun");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->getMesh());
    EXPECT_TRUE(log.contains("uix/3D/no_such_gun.json"));
    layer_->addChild(missing);
    pixelAt({0, 0});
    EXPECT_EQ(missing->getAttachNode("Bone001"), nullptr);

    struct Case {
        const char* text;
        bool loads;
        const char* says;
    } cases[] = {
        {"{\"nodes\": [", false, "cannot read"},
        {"{\"nodes\": 3}", false, "no node list"},
        {R"({"nodes":[{"name":"a","vertices":[[0,0,0],[1,0,0],[0,1,0]],"triangles":[[0,1,7]]}]})",
         true, "bad vertex numbers"},
        {R"({"nodes":[{"name":"a","parent":"ghost"}]})", true, "unknown parent"},
        {R"({"nodes":[{"name":"a","parent":"b"},{"name":"b","parent":"a"}]})", true, "loop"},
        // A name of the wrong kind used to throw out of the reader.
        {R"({"nodes":[{"name":7}, {"name":"b","parent":"a"}]})", true, "unknown parent"},
        {R"({"nodes":[{"name":"a","translate":[1e308,0,0],"scale":[-1e308,1,1]}]})", true,
         "2 number(s) out of range read as their defaults"},
    };
    for (auto c : cases) {
        log.clear();
        auto m = Mesh3D::fromText(c.text, "case");
        EXPECT_EQ(bool(m), c.loads) << c.text;
        EXPECT_TRUE(log.contains(c.says)) << c.text;
        if (!m) continue;
        // What loads also draws.
        auto s = Sprite3D::createWithMesh(m);
        layer_->addChild(s);
        pixelAt({0, 0});
        for (auto& n : m->getNodes()) EXPECT_TRUE(n.indices.empty()) << c.text;
    }
}

TEST_F(Sprite3DTest, RecoilClipCompletesAfterItsLengthOverSpeed) {
    struct Case {
        float speed;
        int frames;  // ceil(4/15 / speed * 48)
    } cases[] = {{1, 13}, {2, 7}, {0.5f, 26}};
    for (auto c : cases) {
        SCOPED_TRACE(c.speed);
        auto gun = Sprite3D::create("uix/3D/py2");
        layer_->addChild(gun);
        auto anim = Animate3D::create(gun, 0, 4.0f / 15.0f);
        ASSERT_TRUE(anim);
        anim->setSpeed(c.speed);
        EXPECT_FLOAT_EQ(anim->getDuration(), 4.0f / 15.0f / c.speed);
        bool done = false;
        gun->runAction(Sequence::create(anim, CallFunc::create([&] { done = true; })));
        Director::getInstance().step(c.frames - 1);
        EXPECT_FALSE(done);
        Director::getInstance().step(1);
        EXPECT_TRUE(done);
        gun->removeFromParent();
    }
}

TEST_F(Sprite3DTest, RangeIsSampledBetweenKeys) {
    auto mesh = Mesh3D::fromText(kArm, "arm");
    ASSERT_TRUE(mesh);
    struct Case {
        float from, length, speed;
        int frames;
        float angle;
    } cases[] = {
        {0, 1, 1, 12, 22.5f},      // a quarter of the way
        {0, 1, 1, 48, 90},         // the end
        {0.5f, 0.25f, 1, 6, 56.25f},
        {0, 1, 2, 12, 45},         // twice as fast
        {0.5f, 2, 1, 96, 90},      // past the last key holds it
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.frames);
        auto s = Sprite3D::createWithMesh(mesh);
        layer_->addChild(s);
        auto anim = Animate3D::create(s, c.from, c.length);
        ASSERT_TRUE(anim);
        anim->setSpeed(c.speed);
        s->runAction(anim);
        Director::getInstance().step(c.frames);
        EXPECT_NEAR(s->getNodePose("arm").rotate.z, c.angle, 0.01f);
        // The tip has no track of its own: it keeps its setup pose.
        EXPECT_NEAR(s->getNodePose("tip").translate.x, 10, 1e-5f);
        s->removeFromParent();
    }
}

TEST_F(Sprite3DTest, HungNodeFollowsTheAnimatedBone) {
    auto model = Sprite3D::createWithMesh(Mesh3D::fromText(kArm, "arm"));
    model->setPosition(100, 200);
    layer_->addChild(model);
    auto bone = model->getAttachNode("tip");
    ASSERT_TRUE(bone);
    EXPECT_EQ(model->getAttachNode("tip"), bone);
    auto hung = Node::create();
    hung->setPosition(0, 5);
    bone->addChild(hung);

    struct Case {
        int frames;  // of a one-second turn from 0 to 90 degrees
        float deg;
    } cases[] = {{0, 0}, {24, 45}, {24, 90}};
    auto anim = Animate3D::create(model, 0, 1);
    ASSERT_TRUE(anim);
    model->runAction(anim);
    for (auto c : cases) {
        Director::getInstance().step(c.frames);
        const float r = c.deg * kPi / 180;
        // The tip turned about the arm's root, and the hung node turned with it.
        const Vec2 tip{100 + 10 * std::cos(r), 200 + 10 * std::sin(r)};
        const Vec2 want = tip + Vec2(-5 * std::sin(r), 5 * std::cos(r));
        const Vec2 got = hung->convertToWorldSpace({0, 0});
        EXPECT_NEAR(got.x, want.x, 0.01f) << c.deg;
        EXPECT_NEAR(got.y, want.y, 0.01f) << c.deg;
    }
    ConsoleCapture log;
    EXPECT_EQ(model->getAttachNode("no_bone"), nullptr);
    EXPECT_TRUE(log.contains("no_bone"));
}

TEST_F(Sprite3DTest, NoAnimationMeansNoAction) {
    ConsoleCapture log;
    EXPECT_EQ(Animate3D::create(Sprite3D::create("uix/3D/boss"), 0, 1), nullptr);
    EXPECT_TRUE(log.contains("no animation"));
    EXPECT_EQ(Animate3D::create("uix/3D/no_such_gun", 0, 1), nullptr);
    EXPECT_EQ(Animate3D::create(Sprite3DPtr(), 0, 1), nullptr);

    // The file form plays the file's animation, here for 14 s at half speed.
    auto anim = Animate3D::create("uix/3D/pt01", 0, 14);
    ASSERT_TRUE(anim);
    anim->setSpeed(0.5f);
    EXPECT_FLOAT_EQ(anim->getDuration(), 28);
}

} // namespace

TEST_F(Sprite3DTest, KeyTimesThatAreNotNumbersNeverReadPastTheTrack) {
    // Numbers beyond a float read as infinity, which made the sampled time NaN and the key
    // search run off the end of the track.
    const char* text = R"({"nodes":[{"name":"a"}],
        "animation":{"duration":1e308,"tracks":{"a":[{"t":0,"rotate":[0,0,10]},{"t":1e308,"rotate":[0,0,20]},
                                                  {"t":1,"rotate":[0,0,30]}]}}})";
    ConsoleCapture log;
    auto mesh = Mesh3D::fromText(text, "odd");
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(log.contains("3D mesh odd: 2 number(s) out of range read as their defaults"));
    EXPECT_EQ(mesh->getAnimationDuration(), 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The key at 1e308 reads as time 0: keys at 0, 0 and 1.
    EXPECT_NEAR(mesh->sample(0, nan).rotate.z, 10, 1e-5f);
    EXPECT_NEAR(mesh->sample(0, 0.5f).rotate.z, 25, 1e-4f);
    auto s = Sprite3D::createWithMesh(mesh);
    layer_->addChild(s);
    s->runAction(Animate3D::create(s, 0, 1));
    Director::getInstance().step(3);
    pixelAt({0, 0});
}

TEST_F(Sprite3DTest, AModelDrawnAgainShowsItsNewPoseTintAndPlace) {
    // One white triangle, tinted red, hung on a node that the test turns.
    const std::array<Vec3, 3> tri = {Vec3(-60, -40, 0), Vec3(60, -40, 0), Vec3(0, 80, 0)};
    std::string text = triangleMesh({{tri, {255, 255, 255, 255}}});
    auto mesh = Mesh3D::fromText(text, "one");
    ASSERT_TRUE(mesh);
    auto model = Sprite3D::createWithMesh(mesh);
    model->setColor({255, 0, 0});
    model->setPosition(320, 568);
    layer_->addChild(model);
    EXPECT_TRUE(isRed(pixelAt({320, 580})));
    EXPECT_TRUE(isRed(pixelAt({320, 580}))) << "drawn again unchanged";

    // The node turned upside down: its tip now points down.
    MeshPose turned;
    turned.rotate = {0, 0, 180};
    model->setNodePose(0, turned);
    EXPECT_FALSE(isRed(pixelAt({320, 630})));
    EXPECT_TRUE(isRed(pixelAt({320, 510})));

    // Tinted, moved, faded out.
    model->setColor({0, 255, 0});
    EXPECT_TRUE(isGreen(pixelAt({320, 510})));
    model->setPosition(120, 568);
    EXPECT_FALSE(isGreen(pixelAt({320, 510})));
    EXPECT_TRUE(isGreen(pixelAt({120, 510})));
    model->setOpacity(0);
    EXPECT_FALSE(isGreen(pixelAt({120, 510})));
}

TEST_F(Sprite3DTest, AClosedModelLeavesOutTheFacesTurnedFromTheEye) {
    // Counter-clockwise seen from the eye (+z) faces it.
    const std::array<Vec3, 3> facing = {Vec3(-60, -40, 0), Vec3(60, -40, 0), Vec3(0, 80, 0)};
    const std::array<Vec3, 3> turned = {facing[0], facing[2], facing[1]};
    struct Case {
        bool cull, towardEye, mirrored;
    } cases[] = {{false, true, false}, {false, false, false}, {true, true, false},
                 {true, false, false}, {true, true, true},    {true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cull ? "closed" : "open") + (c.towardEye ? ", toward the eye" : ", turned away") +
                     (c.mirrored ? ", mirrored" : ""));
        layer_->removeAllChildren();
        std::string text = triangleMesh({{c.towardEye ? facing : turned, {255, 0, 0, 255}}});
        if (c.cull) text.insert(1, R"("cullBackFaces": true, )");
        auto mesh = Mesh3D::fromText(text, "face");
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->cullsBackFaces(), c.cull);
        auto model = Sprite3D::createWithMesh(mesh);
        model->setPosition(320, 568);
        // A mirror turns the winding on the output over, not the side the
        // face looks to. (A model's x scale also scales its depth: -1 there
        // is a half turn, not a mirror.)
        if (c.mirrored) model->setScaleY(-1);
        layer_->addChild(model);
        EXPECT_EQ(isRed(pixelAt({320, 580})), !c.cull || c.towardEye);
    }

    // Under the battle camera, which looks down: a plate facing up shows, one
    // facing down is its underside.
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "facing up" : "facing down");
        layer_->removeAllChildren();
        const std::string text = R"({"cullBackFaces": true, "nodes":[{"name":"plate","parent":"","vertices":[)" +
                                 vertex({-2, 0, -1}, {255, 0, 0, 255}) + "," + vertex({2, 0, -1}, {255, 0, 0, 255}) +
                                 "," + vertex({2, 0, 1}, {255, 0, 0, 255}) + "," +
                                 vertex({-2, 0, 1}, {255, 0, 0, 255}) + R"(],"triangles":)" +
                                 (up ? "[[0,2,1],[0,3,2]]" : "[[0,1,2],[0,2,3]]") + "}]}";
        auto model = Sprite3D::createWithMesh(Mesh3D::fromText(text, "plate"));
        model->setPosition3D({520, 1150, 0});
        model->setScale(20);
        layer_->addChild(model);
        layer_->addChild(battleCamera());
        layer_->setCameraMask(kUser1);
        EXPECT_EQ(isRed(pixelAt(byHand({520, 1150, 0}))), up);
    }
}

TEST_F(Sprite3DTest, AClosedModelTurnsItsFacesAgainWhenOnlyTheProjectionChanges) {
    // A wall right of the line of sight, leaning a little away from the eye:
    // looking straight along -z it is turned away, but the eye of a
    // perspective camera in the same place sees its front from the side.
    const Vec3 eye{320, 568, 1000};
    const Color4B red{255, 0, 0, 255};
    const Vec3 p0{500, 468, 0}, p1{500, 668, 0}, p2{450, 668, 500}, p3{450, 468, 500};
    const std::string text = R"({"cullBackFaces": true, "nodes":[{"name":"wall","parent":"","vertices":[)" +
                             vertex(p0, red) + "," + vertex(p1, red) + "," + vertex(p2, red) + "," +
                             vertex(p3, red) + R"(],"triangles":[[0,2,1],[0,3,2]]}]})";
    auto model = Sprite3D::createWithMesh(Mesh3D::fromText(text, "wall"));
    ASSERT_TRUE(model);
    layer_->addChild(model);
    layer_->setCameraMask(kUser1);
    // The same eye and frame, so that the two views differ in the divide alone.
    auto place = [&](const CameraPtr& cam) {
        cam->setCameraFlag(CameraFlag::USER1);
        cam->setPosition3D(eye);
        cam->lookAt({320, 568, 0}, {0, 1, 0});
        return cam;
    };
    auto flat = place(Camera::createOrthographic(640, 1136, -2000, 2000));
    auto deep = place(Camera::createPerspective(60, 640.0f / 1136.0f, 10, 5000));
    const Affine3 flatView = flat->getViewProjection(), deepView = deep->getViewProjection();
    ASSERT_EQ(std::memcmp(&flatView, &deepView, sizeof(Affine3)), 0);
    // Where each camera puts the wall's middle: the orthographic one maps the
    // eye to the bottom left corner.
    const Vec2 flatSpot{155, 50}, deepSpot{536, 568};

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        layer_->addChild(flat);
        EXPECT_FALSE(isRed(pixelAt(flatSpot)));
        EXPECT_FALSE(isRed(pixelAt(deepSpot)));
        flat->removeFromParent();
        layer_->addChild(deep);
        EXPECT_TRUE(isRed(pixelAt(deepSpot)));
        deep->removeFromParent();
    }
}

TEST_F(Sprite3DTest, ABadBackFaceSettingDrawsEveryFace) {
    eng::ConsoleCapture cap;
    auto mesh = Mesh3D::fromText(R"({"cullBackFaces": "yes", "nodes": []})", "odd");
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->cullsBackFaces());
    EXPECT_TRUE(cap.contains("3D mesh odd: cullBackFaces is not true or false; every face is drawn"));
}

TEST_F(Sprite3DTest, GunModelsCoverTheSamePixelsWithTheirTurnedAwayFacesLeftOut) {
    // A face wound the wrong way round would be left out although it faces
    // the eye: the gun would show a hole where the whole model covers.
    auto& director = Director::getInstance();
    const Vec3 at{-247, 0, -568};  // lands at the screen's middle
    const Vec2 mid = byHand(at);
    auto covered = [&](const Mesh3DPtr& mesh, float turn, float t) {
        layer_->removeAllChildren();
        auto gun = Sprite3D::createWithMesh(mesh);
        gun->setPosition3D(at);
        gun->setScale(20);
        gun->setRotation3D({0, turn, 0});
        for (int n = 0; n < int(mesh->getNodes().size()); ++n) gun->setNodePose(n, mesh->sample(n, t));
        layer_->addChild(gun);
        layer_->addChild(battleCamera());
        layer_->setCameraMask(kUser1);
        director.drawScene();
        Renderer* r = director.getRenderer();
        const Vec2 p = r->toPixels({mid.x - 120, mid.y + 120});
        SDL_Rect rc{int(p.x), int(p.y), int(r->toPixels({mid.x + 120, 0}).x - p.x), 0};
        rc.h = rc.w;
        std::vector<uint8_t> px(size_t(rc.w) * size_t(rc.h) * 4);
        SDL_RenderReadPixels(r->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px.data(), rc.w * 4);
        std::vector<bool> on(size_t(rc.w) * size_t(rc.h));
        // Anything but the colour the frame is cleared to; its corners are
        // always clear.
        for (size_t i = 0; i < on.size(); ++i)
            on[i] = std::memcmp(&px[i * 4], px.data(), 3) != 0;
        return on;
    };
    for (const char* name : {"uix/3D/py2", "uix/3D/fsq", "uix/3D/pt1", "uix/3D/pt01"}) {
        auto closed = Mesh3D::load(name);
        ASSERT_TRUE(closed) << name;
        ASSERT_TRUE(closed->cullsBackFaces()) << name;
        auto doc = nlohmann::json::parse(*FileUtils::readText(Mesh3D::fileFor(name), FileKind::Table));
        doc["cullBackFaces"] = false;
        auto whole = Mesh3D::fromText(doc.dump(), name);
        ASSERT_TRUE(whole);
        // At rest and in the middle of its clip (the launcher's cover open).
        for (float t : {0.f, 0.15f})
            for (float turn = 0; turn < 360; turn += 45) {
                const auto all = covered(whole, turn, t), front = covered(closed, turn, t);
                // Along a silhouette seen edge-on a face turned away may have
                // filled a pixel here and there; a gap in the model shows as a
                // run of them.
                const int side = int(std::lround(std::sqrt(double(all.size()))));
                auto hole = [&](int x, int y) {
                    const size_t i = size_t(y) * size_t(side) + size_t(x);
                    return all[i] && !front[i];
                };
                int shown = 0, holes = 0, longest = 0;
                for (int y = 0; y < side; ++y)
                    for (int x = 0, across = 0, down = 0; x < side; ++x) {
                        shown += all[size_t(y) * size_t(side) + size_t(x)];
                        holes += hole(x, y);
                        across = hole(x, y) ? across + 1 : 0;
                        down = 0;
                        for (int k = y; k < side && hole(x, k); ++k) ++down;
                        longest = std::max({longest, across, down});
                    }
                EXPECT_GT(shown, 500) << name << " turned " << turn << " at " << t << " s";
                EXPECT_LE(longest, 3) << name << " turned " << turn << " at " << t << " s";
                EXPECT_LE(holes * 100, shown) << name << " turned " << turn << " at " << t << " s: " << holes
                                              << " of " << shown << " pixels";
            }
    }
}
