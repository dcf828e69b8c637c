#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using eng::Armature;
using eng::ArmatureDataManager;
using eng::MovementEventType;

namespace {

// Three bones in a chain, a looping walk (with a timeline for a bone "gun"
// that only code adds), a once shot with events, and a
// clip that turns the root. Frame rate 24: one frame is two steps of 1/48 s.
const char* kFixture = R"({
  "armatures": [{
    "name": "rig", "frameRate": 24,
    "bones": [
      { "name": "hand", "parent": "arm", "x": 0, "y": 5, "z": 3,
        "displays": [ { "image": "rig/hand.png", "anchor": [0, 1] } ] },
      { "name": "root", "parent": "", "x": 100, "y": 50, "rotation": 90,
        "scaleX": 2, "scaleY": 2, "z": 1, "displays": [] },
      { "name": "arm", "parent": "root", "x": 10, "y": 0, "z": 2, "displays": [] }
    ],
    "animations": [
      { "name": "walk", "duration": 6, "loop": true,
        "bones": { "arm": [ { "frame": 0, "x": 10 }, { "frame": 6, "x": 16 } ],
                   "gun": [ { "frame": 0, "y": 10 }, { "frame": 6, "y": 22 } ] } },
      { "name": "shoot", "duration": 12, "loop": false,
        "bones": { "root": [ { "frame": 0, "rotation": 0, "opacity": 255 },
                             { "frame": 0, "y": 40 },
                             { "frame": 12, "rotation": 90, "opacity": 0 } ],
                   "hand": [ { "frame": 0, "display": 0 }, { "frame": 8, "display": -1 } ] },
        "events": [ { "frame": 5, "name": "t1" }, { "frame": 3, "name": "t0" },
                    { "frame": 12, "name": "end" } ] }
    ]
  }]
})";

struct Recorder {
    std::vector<std::pair<int, std::string>> seen;  // step, what
    int step = 0;
    void attach(Armature& a) {
        a.getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType t, const std::string& id) {
                const char* kind = t == MovementEventType::START      ? "start "
                                   : t == MovementEventType::COMPLETE ? "complete "
                                                                      : "loop ";
                seen.emplace_back(step, kind + id);
            });
        a.getAnimation()->setFrameEventCallFunc(
            [this](eng::Bone*, const std::string& e, int, int) { seen.emplace_back(step, "event " + e); });
    }
    // Steps one frame at a time so each report carries the step it came on.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++step;
            eng::Director::getInstance().step(1);
        }
    }
    std::vector<int> stepsOf(const std::string& what) const {
        std::vector<int> out;
        for (auto& [s, w] : seen)
            if (w == what) out.push_back(s);
        return out;
    }
};

class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance().initWindow({.headless = true});
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        oldRoot_ = eng::FileUtils::assetRoot();
        eng::FileUtils::resolveDefaultAssetRoot(nullptr);
        generatedRoot_ = eng::FileUtils::assetRoot();
        dir_ = fs::temp_directory_path() / ("vornhold-skel-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "rigs");
        std::ofstream(dir_ / "rigs" / "rig.json") << kFixture;
        std::ofstream(dir_ / "rigs" / "broken.json") << "{\"armatures\": [";
    }
    void TearDown() override {
        eng::Director::getInstance().resetForTest();
        ArmatureDataManager::getInstance().clear();
        eng::FileUtils::setAssetRoot(oldRoot_);
        fs::remove_all(dir_);
    }
    std::shared_ptr<Armature> makeRig() {
        eng::FileUtils::setAssetRoot(dir_.string());
        eng::ConsoleCapture quiet;  // the fixture's image does not exist
        EXPECT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("rigs/rig"));
        auto a = Armature::create("rig");
        scene_->addChild(a);
        return a;
    }
    // Loads a generated file, or says why not.
    bool loadGenerated(const std::string& path) {
        eng::FileUtils::setAssetRoot(generatedRoot_);
        return eng::FileUtils::exists(path + ".json") &&
               ArmatureDataManager::getInstance().addArmatureFileInfo(path);
    }

    eng::ScenePtr scene_;
    std::string oldRoot_, generatedRoot_;
    fs::path dir_;
};

} // namespace

TEST_F(ArmatureTest, ParsesBonesDisplaysAndClips) {
    auto a = makeRig();
    const eng::ArmatureData* d = a->getArmatureData();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getFrameRate(), 24);
    ASSERT_EQ(d->getBones().size(), 3u);
    EXPECT_EQ(a->getBone("hand")->getParentBone(), a->getBone("arm"));
    EXPECT_EQ(a->getBone("arm")->getParentBone(), a->getBone("root"));
    EXPECT_EQ(a->getBone("root")->getParentBone(), nullptr);
    EXPECT_EQ(d->getBone("hand")->displays.at(0).anchor, eng::Vec2(0, 1));
    EXPECT_EQ(a->getAnimation()->getMovementNames(), (std::vector<std::string>{"walk", "shoot"}));
    const eng::MovementData* shoot = d->getMovement("shoot");
    ASSERT_NE(shoot, nullptr);
    EXPECT_FALSE(shoot->loop);
    EXPECT_EQ(shoot->duration, 12);
    ASSERT_EQ(shoot->events.size(), 3u);
    EXPECT_EQ(shoot->events[0].name, "t0");
    // Sprites follow bone z.
    EXPECT_EQ(a->getBone("hand")->getDisplayRenderNode()->getLocalZOrder(), 3);
}

TEST_F(ArmatureTest, BoneWorldTransformFollowsTheParentChain) {
    auto a = makeRig();
    // Root at (100, 50), turned 90 degrees clockwise and doubled: its +x runs
    // down and its +y runs right.
    struct Case { const char* bone; eng::Vec2 pos; float rotation; };
    const Case cases[] = {{"root", {100, 50}, 90}, {"arm", {100, 30}, 90}, {"hand", {110, 30}, 90}};
    for (const auto& c : cases) {
        eng::Bone* b = a->getBone(c.bone);
        EXPECT_NEAR(b->getWorldPosition().x, c.pos.x, 1e-3) << c.bone;
        EXPECT_NEAR(b->getWorldPosition().y, c.pos.y, 1e-3) << c.bone;
        EXPECT_NEAR(b->getWorldRotation(), c.rotation, 1e-3) << c.bone;
    }
    // The hand's sprite sits at the bone, turned and scaled with it.
    eng::Sprite* s = a->getBone("hand")->getDisplayRenderNode();
    const eng::Vec2 origin = a->getOriginInNode();
    EXPECT_NEAR(s->getPositionX() - origin.x, 110, 1e-3);
    EXPECT_NEAR(s->getPositionY() - origin.y, 30, 1e-3);
    EXPECT_NEAR(s->getRotation(), 90, 1e-3);
    EXPECT_NEAR(s->getScaleX(), 2, 1e-4);
    EXPECT_EQ(s->getAnchorPoint(), eng::Vec2(0, 1));
}

TEST_F(ArmatureTest, KeyFramesInterpolatePerField) {
    auto a = makeRig();
    a->getAnimation()->play("shoot");
    eng::Director::getInstance().step(12);  // frame 6 of 12
    const eng::BonePose& root = a->getBone("root")->getPose();
    EXPECT_NEAR(root.rotation, 45, 1e-3);
    EXPECT_NEAR(root.opacity, 127.5, 1e-3);
    // A key that leaves a field out does not pin it; a field without keys keeps its setup value.
    EXPECT_NEAR(root.y, 40, 1e-4);
    EXPECT_NEAR(root.x, 100, 1e-4);
    EXPECT_NEAR(a->getBone("hand")->getWorldRotation(), 45, 1e-3);
    EXPECT_TRUE(a->getBone("hand")->getDisplayRenderNode()->isVisible());
    eng::Director::getInstance().step(4);  // frame 8: the hand's image goes
    EXPECT_EQ(a->getBone("hand")->getDisplayIndex(), -1);
    EXPECT_FALSE(a->getBone("hand")->getDisplayRenderNode()->isVisible());
}

TEST_F(ArmatureTest, HiddenArmatureShowsTheCurrentPoseWhenDrawnOrLookedAt) {
    auto a = makeRig();
    auto holder = eng::Node::create();
    scene_->addChild(holder);
    a->removeFromParentAndCleanup(false);
    holder->addChild(a);
    eng::Sprite* hand = a->getBones()[0]->getDisplayRenderNode();
    holder->setVisible(false);
    a->getAnimation()->play("shoot");
    // Frame 8, where the hand's image goes; held there, so no update will
    // pose the bones again.
    eng::Director::getInstance().step(16);
    a->getAnimation()->pause();
    // Shown again: the first frame drawn has the hand gone, not the pose
    // from before it was hidden.
    holder->setVisible(true);
    eng::Director::getInstance().step(1);
    EXPECT_FALSE(hand->isVisible());

    // A bone looked up while hidden carries the pose of the clip's frame.
    holder->setVisible(false);
    a->getAnimation()->play("shoot");
    eng::Director::getInstance().step(12);  // frame 6 of 12
    EXPECT_NEAR(a->getBone("root")->getPose().rotation, 45, 1e-3);
    EXPECT_NEAR(a->getBone("hand")->getWorldRotation(), 45, 1e-3);
}

TEST_F(ArmatureTest, DurationToBlendsFromThePoseShownBefore) {
    auto a = makeRig();
    // The setup pose turns the root 90 degrees; "shoot" starts it at 0 and
    // turns it 7.5 degrees a frame. Blending over 4 frames:
    a->getAnimation()->play("shoot", 4);
    struct Case { int steps; float rotation; };
    for (const Case c : {Case{4, 90 + (15 - 90) * 0.5f}, Case{4, 30}}) {
        eng::Director::getInstance().step(c.steps);
        EXPECT_NEAR(a->getBone("root")->getPose().rotation, c.rotation, 1e-3);
    }
}

TEST_F(ArmatureTest, OnceClipCompletesExactlyWhenItsDurationIsReached) {
    // 12 frames at 24 per second are 0.5 s: 24 steps of 1/48 s at speed 1.
    struct Case { float speed; int steps; };
    for (const Case c : {Case{1, 24}, Case{2, 12}, Case{0.5f, 48}}) {
        auto a = makeRig();
        Recorder rec;
        rec.attach(*a);
        a->getAnimation()->setSpeedScale(c.speed);
        a->getAnimation()->play("shoot");
        rec.run(c.steps - 1);
        EXPECT_TRUE(rec.stepsOf("complete shoot").empty()) << c.speed;
        EXPECT_TRUE(a->getAnimation()->isPlaying());
        rec.run(c.steps + 10);
        EXPECT_EQ(rec.stepsOf("complete shoot"), std::vector<int>{c.steps}) << c.speed;
        EXPECT_EQ(rec.stepsOf("start shoot"), std::vector<int>{1});
        // It stays on its last frame.
        EXPECT_FALSE(a->getAnimation()->isPlaying());
        EXPECT_EQ(a->getAnimation()->getCurrentFrame(), 12);
        EXPECT_NEAR(a->getBone("root")->getPose().rotation, 90, 1e-4);
        a->removeFromParent();
    }
}

// A finished or stopped clip leaves the armature's update idle; every way
// of playing again wakes it, on the very step it is asked.
TEST_F(ArmatureTest, AClipPlaysAgainAfterTheArmatureWentQuiet) {
    auto a = makeRig();
    Recorder rec;
    rec.attach(*a);
    a->getAnimation()->play("shoot");  // 24 steps
    rec.run(40);
    ASSERT_EQ(rec.stepsOf("complete shoot"), std::vector<int>{24});
    EXPECT_TRUE(a->isScheduled("__update"));

    // Played again after a quiet while.
    a->getAnimation()->play("shoot");
    rec.run(24);
    EXPECT_EQ(rec.stepsOf("complete shoot"), (std::vector<int>{24, 64}));
    EXPECT_EQ(rec.stepsOf("start shoot"), (std::vector<int>{1, 41}));

    // Paused half way for a while, then resumed: the rest of the clip.
    a->getAnimation()->play("shoot");
    rec.run(12);
    a->getAnimation()->pause();
    rec.run(30);
    EXPECT_EQ(rec.stepsOf("complete shoot").size(), 2u);
    a->getAnimation()->resume();
    rec.run(12);
    EXPECT_EQ(rec.stepsOf("complete shoot"), (std::vector<int>{24, 64, 118}));

    // Gone to a frame after it ended: plays on from there.
    a->getAnimation()->gotoAndPlay(6);
    rec.run(12);
    EXPECT_EQ(rec.stepsOf("complete shoot"), (std::vector<int>{24, 64, 118, 130}));
    a->removeFromParent();
}

TEST_F(ArmatureTest, LoopingClipReportsEveryWrap) {
    auto a = makeRig();
    Recorder rec;
    rec.attach(*a);
    a->getAnimation()->play("walk");  // 6 frames: 12 steps a round
    rec.run(60);
    EXPECT_EQ(rec.stepsOf("loop walk"), (std::vector<int>{12, 24, 36, 48, 60}));
    EXPECT_TRUE(rec.stepsOf("complete walk").empty());
    EXPECT_TRUE(a->getAnimation()->isPlaying());

    // loop = 1 makes a once clip loop, loop = 0 plays a looping clip once.
    rec.seen.clear();
    a->getAnimation()->play("shoot", -1, 1);
    rec.run(48);
    EXPECT_EQ(rec.stepsOf("loop shoot").size(), 2u);
    a->getAnimation()->play("walk", -1, 0);
    rec.run(24);
    EXPECT_EQ(rec.stepsOf("complete walk").size(), 1u);
}

TEST_F(ArmatureTest, FrameEventsFireOncePerPassInOrder) {
    struct Case { float speed; int stepsForT1; };
    // At speed 20 one step covers 10 frames and jumps over both t0 and t1.
    for (const Case c : {Case{1, 10}, Case{20, 1}}) {
        auto a = makeRig();
        Recorder rec;
        rec.attach(*a);
        a->getAnimation()->setSpeedScale(c.speed);
        a->getAnimation()->play("shoot", -1, 1);
        rec.run(c.stepsForT1);
        EXPECT_EQ(rec.stepsOf("event t1"), std::vector<int>{c.stepsForT1}) << c.speed;
        EXPECT_EQ(rec.stepsOf("event t0").size(), 1u);
        a->removeFromParent();
    }
    // Two rounds of the looping shot: each event once a round, the end
    // event before the wrap.
    auto a = makeRig();
    Recorder rec;
    rec.attach(*a);
    a->getAnimation()->play("shoot", -1, 1);
    rec.run(48);
    std::vector<std::string> order;
    for (auto& [s, w] : rec.seen) order.push_back(w);
    EXPECT_EQ(order, (std::vector<std::string>{"start shoot", "event t0", "event t1", "event end",
                                               "loop shoot", "event t0", "event t1", "event end",
                                               "loop shoot"}));
}

TEST_F(ArmatureTest, PlayWithIndexAndBadNames) {
    auto a = makeRig();
    a->getAnimation()->playWithIndex(1);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "shoot");
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 2);

    eng::ConsoleCapture cap;
    a->getAnimation()->stop();
    a->getAnimation()->play("dance");
    EXPECT_TRUE(cap.contains("no clip named 'dance'"));
    a->getAnimation()->playWithIndex(7);
    EXPECT_TRUE(cap.contains("no clip with index 7"));
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "shoot");

    // An unknown armature is an empty one that plays nothing.
    auto ghost = Armature::create("ghost");
    EXPECT_TRUE(cap.contains("armature not found: ghost"));
    ghost->getAnimation()->play("walk");
    EXPECT_FALSE(ghost->getAnimation()->isPlaying());
    EXPECT_EQ(ghost->getAnimation()->getMovementCount(), 0);

    const std::pair<const char*, const char*> files[] = {{"rigs/missing", "rigs/missing"},
                                                         {"rigs/broken.json", "rigs/broken"}};
    for (const auto& [path, shown] : files) {
        cap.clear();
        EXPECT_FALSE(ArmatureDataManager::getInstance().addArmatureFileInfo(path));
        EXPECT_TRUE(cap.contains(std::string("armature file not loaded: ") + shown)) << path;
    }
}

TEST_F(ArmatureTest, FileIsReadOnceWithOrWithoutItsExtension) {
    auto a = makeRig();
    auto first = ArmatureDataManager::getInstance().getArmatureData("rig");
    std::ofstream(dir_ / "rigs" / "rig.json") << "{}";
    EXPECT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("rigs/rig.json"));
    EXPECT_EQ(ArmatureDataManager::getInstance().getArmatureData("rig"), first);
}

TEST_F(ArmatureTest, CallbacksMayPauseReplayOrRemoveTheArmature) {
    // Pausing at the first frame from the event, like a strike that holds
    // its bolt: later events and the completion of that pass do not come.
    {
        auto a = makeRig();
        Recorder rec;
        rec.attach(*a);
        a->getAnimation()->setFrameEventCallFunc([&](eng::Bone* b, const std::string& e, int, int) {
            rec.seen.emplace_back(rec.step, "event " + e);
            EXPECT_EQ(b->getArmature(), a.get());
            if (e == "t0") a->getAnimation()->gotoAndPause(0);
        });
        a->getAnimation()->setSpeedScale(20);
        a->getAnimation()->play("shoot");
        rec.run(5);
        EXPECT_EQ(rec.stepsOf("event t1").size(), 0u);
        EXPECT_EQ(rec.stepsOf("complete shoot").size(), 0u);
        EXPECT_EQ(a->getAnimation()->getCurrentFrame(), 0);
        EXPECT_NEAR(a->getBone("root")->getPose().rotation, 0, 1e-4);
        a->removeFromParent();
    }
    // Replaying from COMPLETE, then removing and dropping the armature from
    // its own callback.
    int completes = 0;
    std::weak_ptr<Armature> watch;
    {
        auto a = makeRig();
        watch = a;
        a->getAnimation()->setMovementEventCallFunc(
            [&](Armature* self, MovementEventType t, const std::string&) {
                if (t != MovementEventType::COMPLETE) return;
                if (++completes < 3) self->getAnimation()->play("shoot");
                else self->removeFromParent();
            });
        a->getAnimation()->play("shoot");
    }
    eng::Director::getInstance().step(24 * 4);
    EXPECT_EQ(completes, 3);
    EXPECT_TRUE(watch.expired());
}

TEST_F(ArmatureTest, PausedNodeHoldsItsClip) {
    auto a = makeRig();
    a->getAnimation()->play("shoot");
    eng::Director::getInstance().step(4);
    a->pause();
    eng::Director::getInstance().step(10);
    EXPECT_FLOAT_EQ(a->getAnimation()->getCurrentFrame(), 2);
    a->resume();
    a->getAnimation()->pause();
    eng::Director::getInstance().step(10);
    EXPECT_FLOAT_EQ(a->getAnimation()->getCurrentFrame(), 2);
    a->getAnimation()->resume();
    eng::Director::getInstance().step(2);
    EXPECT_FLOAT_EQ(a->getAnimation()->getCurrentFrame(), 3);
}

TEST_F(ArmatureTest, GeneratedLightningAndHeroes) {
    if (!loadGenerated("uix/Armature/shandian") || !loadGenerated("uix/Armature/vhld_rw"))
        GTEST_SKIP() << "generated armatures not in " << generatedRoot_;
    auto bolt = Armature::create("shandian");
    scene_->addChild(bolt);
    Recorder rec;
    rec.attach(*bolt);
    bolt->getAnimation()->play("dg_5");
    rec.run(30);
    // t1 at frame 5 of a 12-frame once clip.
    EXPECT_EQ(rec.stepsOf("event t1"), std::vector<int>{10});
    EXPECT_EQ(rec.stepsOf("complete dg_5"), std::vector<int>{24});

    auto hero = Armature::create("vhld_rw");
    for (int n = 1; n <= 8; ++n) {
        const std::string idle = "rw" + std::to_string(n) + "_1", attack = "rw" + std::to_string(n) + "_2";
        const eng::MovementData* i = hero->getArmatureData()->getMovement(idle);
        const eng::MovementData* k = hero->getArmatureData()->getMovement(attack);
        ASSERT_TRUE(i && k) << n;
        EXPECT_TRUE(i->loop);
        EXPECT_FALSE(k->loop);
    }
    // Every bone image of the hero loads.
    for (const auto& b : hero->getBones())
        EXPECT_NE(b->getDisplayRenderNode()->getSpriteFrame(), nullptr) << b->getName();
}

TEST_F(ArmatureTest, GeneratedGuideArrowSitsOnItsBottomLeft) {
    if (!loadGenerated("armature/guide/jt")) GTEST_SKIP() << "generated arrow not in " << generatedRoot_;
    auto arrow = Armature::create("jt");
    // The arrow's image covers (0, 0) to (60, 80) of bone space, so the
    // default anchor (the origin) is the box's bottom left.
    EXPECT_EQ(arrow->getContentSize(), eng::Size(60, 80));
    EXPECT_EQ(arrow->getAnchorPoint(), eng::Vec2(0, 0));
    arrow->setPosition(200, 300);
    scene_->addChild(arrow);
    const eng::Rect box = arrow->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 200);
    EXPECT_FLOAT_EQ(box.getMinY(), 300);
    arrow->getAnimation()->playWithIndex(0);
    eng::Director::getInstance().step(24);  // half the bob: the arrow at its lowest
    EXPECT_NEAR(arrow->getBone("arrow")->getPose().y, 40, 1e-3);
}

TEST_F(ArmatureTest, BonesAddedInCodeHangOnTheirParentAndFollowClips) {
    auto a = makeRig();
    // The walk runs before the bone exists, so its timelines are looked up.
    a->getAnimation()->play("walk");
    eng::Director::getInstance().step(2);

    eng::BoneData gun;
    gun.name = "gun";
    gun.y = 10;
    gun.z = 7;
    gun.displays.push_back({"rig/gun.png", {}, {0.5f, 0}});
    eng::Bone* b = nullptr;
    {
        eng::ConsoleCapture quiet;  // the image does not exist
        b = a->addBone(gun, "hand");
    }
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getBone("gun"), b);
    EXPECT_EQ(b->getParentBone(), a->getBone("hand"));
    EXPECT_EQ(a->getBones().back().get(), b);
    // Its sprite is made, on the armature, at its z.
    ASSERT_NE(b->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(b->getDisplayRenderNode()->getParent(), a.get());
    EXPECT_EQ(b->getDisplayRenderNode()->getLocalZOrder(), 7);
    EXPECT_EQ(b->getDisplayRenderNode()->getAnchorPoint(), eng::Vec2(0.5f, 0));

    // The walk moves it from its own timeline: y from 10 to 22 over 6 frames,
    // through the chain (root turned 90 degrees clockwise and doubled, so
    // bone y runs right, twice as far). Frame 3 of the walk: y 16, the arm
    // at x 13.
    eng::Director::getInstance().step(4);
    EXPECT_NEAR(b->getPose().y, 16, 1e-3);
    const eng::Vec2 hand = a->getBone("hand")->getWorldPosition();
    EXPECT_NEAR(hand.x, 110, 1e-3);
    EXPECT_NEAR(hand.y, 24, 1e-3);
    EXPECT_NEAR(b->getWorldPosition().x, hand.x + 2 * 16, 1e-3);
    EXPECT_NEAR(b->getWorldPosition().y, hand.y, 1e-3);
    EXPECT_NEAR(b->getWorldRotation(), 90, 1e-3);

    // A bone hung on the added one is updated after it.
    eng::BoneData tip;
    tip.name = "tip";
    tip.x = 5;
    eng::Bone* t = a->addBone(tip, "gun");
    ASSERT_NE(t, nullptr);
    eng::Director::getInstance().step(2);
    EXPECT_NEAR(t->getWorldPosition().x, b->getWorldPosition().x, 1e-3);
    EXPECT_NEAR(t->getWorldPosition().y, b->getWorldPosition().y - 10, 1e-3);
}

TEST_F(ArmatureTest, AddedBoneWithATakenNameOrUnknownParent) {
    auto a = makeRig();
    eng::ConsoleCapture console;
    eng::BoneData same;
    same.name = "arm";
    EXPECT_EQ(a->addBone(same, "root"), nullptr);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"armature rig: a bone arm is there already"});
    EXPECT_EQ(a->getBones().size(), 3u);

    eng::BoneData stray;
    stray.name = "stray";
    stray.x = 4;
    eng::Bone* b = a->addBone(stray, "nowhere");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(console.lines().back(), "armature rig: no bone nowhere to hang stray on; it becomes a root");
    EXPECT_EQ(b->getParentBone(), nullptr);
    EXPECT_TRUE(b->getBoneData().parent.empty());
    // A root in bone space: at its own offset.
    EXPECT_NEAR(b->getWorldPosition().x, 4, 1e-3);

    // An armature made from nothing takes bones too.
    auto empty = Armature::create("no-such-rig");
    eng::BoneData only;
    only.name = "only";
    ASSERT_NE(empty->addBone(only), nullptr);
    EXPECT_EQ(empty->getBones().size(), 1u);
}
