/*
 * Checks how a model turns a named action of its table into an animation and plays it on a sprite.
 * Most tests build a model on the "zombie" table, hang it under a node in the scene, start an
 * action and step frames until an end flag is set or the running actions can be counted. Others
 * build animations directly to check frame ranges, sharing and what happens when a table or a
 * sheet changes. The fixture at the end writes a small table of its own, with a gap in its frame
 * numbers.
 */
#include "core/Model.h"

#include "core/Effect.h"
#include "engine/Animate.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/ModelTable.h"
#include "support/EngineFixture.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

class ModelTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        layer_ = eng::Node::create();
        scene().addChild(layer_);
    }

    // Frames stepped until the flag is set; -1 when it stays clear for max frames.
    static int framesUntil(const bool& flag, int max = 500) {
        // The flag is read after the step, so an end that comes during the first frame gives 1.
        // The caller's variable is read by reference, which lets a callback set it in between.
        for (int n = 1; n <= max; ++n) {
            step();
            if (flag) return n;
        }
        return -1;
    }
    // Whole frames an animation of n frames of t seconds takes at 1/48 s.
    static int framesOf(int frames, float t) { return int(std::ceil(float(frames) * t * 48.0f - 1e-4f)); }

    eng::NodePtr layer_;
};

struct ZombieAction {
    const char* name;
    // Number of the action's first frame in the table; the others follow without a gap. An action
    // without frames has 0 for both numbers.
    int first;
    int count;
};

TEST_F(ModelTest, ZombieActionsHoldTheirFrameRangesAndKindThreeHasNoSickFrames) {
    const ZombieAction table[] = {
        {"zombie1_attack", 1, 7},  {"zombie1_die", 8, 6},   {"zombie1_walk", 14, 9},  {"zombie1_sick", 23, 4},
        {"zombie2_attack", 27, 7}, {"zombie2_die", 34, 6},  {"zombie2_walk", 40, 9},  {"zombie2_sick", 49, 4},
        {"zombie3_attack", 53, 7}, {"zombie3_die", 60, 6},  {"zombie3_walk", 66, 5},  {"zombie3_sick", 0, 0},
        {"zombie4_attack", 71, 7}, {"zombie4_die", 78, 6},  {"zombie4_walk", 84, 9},  {"zombie4_sick", 93, 4},
    };
    auto zombies = eng::ModelTable::load("zombie");
    ASSERT_TRUE(zombies);
    for (const auto& a : table) {
        SCOPED_TRACE(a.name);
        auto anim = Model::buildAnimation("zombie", a.name, 0.1f);
        // An action whose frame list is empty still gives an animation, one with no frames, so
        // this holds for zombie3_sick too.
        ASSERT_TRUE(anim);
        ASSERT_EQ(anim->getFrames().size(), size_t(a.count));
        for (int i = 0; i < a.count; ++i) {
            // Frame i of an action is table frame first + i: zombie1_die starts at 8 and has 6
            // frames, so it runs from 8 to 13.
            const eng::ModelFrame* f = zombies->frame(a.first + i);
            ASSERT_TRUE(f);
            const auto& frame = anim->getFrames()[size_t(i)];
            EXPECT_EQ(frame->getRect().origin.x, f->x);
            EXPECT_EQ(frame->getRect().size.width, f->w);
            EXPECT_EQ(frame->getOffset().x, f->offsetX);
            EXPECT_EQ(frame->getOffset().y, f->offsetY);
        }
    }

    // The first zombie frame, as drawn: its rectangle, offset and untrimmed size.
    auto attack = Model::buildAnimation("zombie", "zombie1_attack", 0.1f);
    const auto& first = attack->getFrames().front();
    EXPECT_EQ(first->getTexture()->getKey(), "models/zombie_1.png");
    EXPECT_EQ(first->getRect(), eng::Rect(0, 0, 30, 60));
    EXPECT_FALSE(first->isRotated());
    EXPECT_EQ(first->getOffset(), eng::Vec2(1, -5));
    EXPECT_EQ(first->getOriginalSize(), eng::Size(30, 60));
}

TEST_F(ModelTest, EmptyActionLoopsWithoutFramesAndLeavesTheSpriteAlone) {
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    model->play("zombie3_sick");
    const auto& sprite = model->get_real_sprite();
    ASSERT_EQ(sprite->getNumberOfRunningActions(), 1u);
    step(10);
    // There is no frame to show, yet the loop goes on running and does not end by itself.
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);

    // A once-play of it ends on its first frame.
    bool ended = false;
    model->play("zombie3_sick", true, [&] { ended = true; });
    EXPECT_EQ(framesUntil(ended, 5), 1);
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
}

TEST_F(ModelTest, FrameTimeCountsWhenTheActionIsBuilt) {
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    bool ended = false;
    model->play("zombie1_die", true, [&] { ended = true; });
    // Six frames of 0.1 s are 0.6 s, or 28.8 steps of 1/48 s, so the end comes on step 29. The
    // small amount framesOf takes off keeps rounding noise from pushing a whole number up by one.
    EXPECT_EQ(framesUntil(ended), framesOf(6, 0.1f));

    model->setAnimationPlaySpeed(0.05f);
    ended = false;
    model->play("zombie1_die", true, [&] { ended = true; });
    // The model has this action's animation from the first play, so the new speed does not reach
    // it and it takes 29 steps again.
    EXPECT_EQ(framesUntil(ended), framesOf(6, 0.1f));
    EXPECT_FLOAT_EQ(model->getCachedAnimation("zombie1_die")->getDelayPerUnit(), 0.1f);

    ended = false;
    model->play("zombie1_attack", true, [&] { ended = true; });
    // This action is first built after the change: 7 x 0.05 s x 48 is 16.8, so 17 steps.
    EXPECT_EQ(framesUntil(ended), framesOf(7, 0.05f));
}

TEST_F(ModelTest, LoopShowsEveryFrameInOrderAndStartsOver) {
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    model->play("zombie3_walk");
    auto walk = model->getCachedAnimation("zombie3_walk");
    ASSERT_EQ(walk->getFrames().size(), 5u);
    const auto& sprite = model->get_real_sprite();
    // 0.1 s a frame is 4.8 frames at 1/48 s: look in the middle of each.
    std::vector<eng::SpriteFramePtr> seen;
    // Ten samples go through the five-frame walk twice, so sample 5 has to equal sample 0. The
    // times are compared with the director's total time, so no frames may be stepped before play
    // is called.
    for (int k = 0; k < 10; ++k) {
        while (director().getTotalTime() < 0.1 * k + 0.05) step();
        seen.push_back(sprite->getSpriteFrame());
    }
    for (int k = 0; k < 10; ++k) EXPECT_EQ(seen[size_t(k)], walk->getFrames()[size_t(k % 5)]) << k;
}

TEST_F(ModelTest, NewPlayStopsThePreviousOneWithoutItsEnd) {
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    int ends = 0;
    model->play("zombie1_die", true, [&] { ++ends; });
    step(5);
    // Adding 10 instead of 1 would show in a failure which of the two ends had run.
    model->play("zombie1_attack", true, [&] { ends += 10; });
    step(3);
    model->play("zombie1_walk");
    // Far longer than either replaced action had left: the two would have ended after 29 and 34
    // steps.
    step(100);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(model->get_real_sprite()->getNumberOfRunningActions(), 1u);

    // A loop is replaced just the same.
    model->play("zombie1_sick");
    EXPECT_EQ(model->get_real_sprite()->getNumberOfRunningActions(), 1u);
}

TEST_F(ModelTest, ActionTheTableLacksPlaysNothingAndStopsNothing) {
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    model->play("zombie2_walk");
    // Kept for comparing identity: the same action has to be current after the failed request.
    eng::Action* walking = model->getCurrentAction();
    ASSERT_TRUE(walking);
    model->play("zombie9_dance", true, [] { FAIL() << "nothing should end"; });
    EXPECT_EQ(model->getCurrentAction(), walking);
    // An action the table does not name gives a null animation, which differs from one listed with
    // no frames.
    EXPECT_EQ(model->getCachedAnimation("zombie9_dance"), nullptr);
    step(60);
    EXPECT_EQ(model->get_real_sprite()->getNumberOfRunningActions(), 1u);
}

TEST_F(ModelTest, ModelNameWithoutTableThrowsFromPlay) {
    eng::ConsoleCapture console;
    auto model = std::make_shared<Model>("no_such_model");
    model->set_parent(layer_);
    // Constructing the model and giving it a parent work without a table; it is looked up when
    // something is played.
    EXPECT_THROW(model->play("walk"), std::runtime_error);
    EXPECT_EQ(model->get_real_sprite()->getNumberOfRunningActions(), 0u);
    // Under the engine's guard the error is a console report, not a crash.
    console.clear();
    // The guard catches the exception, reports it on the console and answers false. The capture
    // was emptied just before, so the line looked for must come from this call.
    EXPECT_FALSE(eng::Console::guarded("touch", [&] { model->play("walk"); }));
    EXPECT_TRUE(console.contains("no model table for model name \"no_such_model\""));
}

TEST_F(ModelTest, ReparentingStopsTheRunningAnimation) {
    auto other = eng::Node::create();
    scene().addChild(other);
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    model->play("zombie1_walk");
    model->set_parent(other);
    EXPECT_EQ(model->get_real_sprite()->getParent(), other.get());
    EXPECT_EQ(model->getParent(), other);
    EXPECT_TRUE(layer_->getChildren().empty());
    // Moving to another parent takes the sprite out of the first one, and its actions stop with
    // that; the caller has to play again.
    EXPECT_EQ(model->get_real_sprite()->getNumberOfRunningActions(), 0u);

    // remove_sprite keeps the recorded parent.
    model->remove_sprite();
    EXPECT_EQ(model->get_real_sprite()->getParent(), nullptr);
    EXPECT_EQ(model->getParent(), other);
}

TEST_F(ModelTest, DestroyedModelIgnoresEveryCall) {
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    model->play("zombie1_walk");
    model->destroy();
    EXPECT_TRUE(model->isDestroyed());
    EXPECT_EQ(model->get_real_sprite(), nullptr);
    EXPECT_TRUE(layer_->getChildren().empty());

    model->play("zombie1_walk");
    model->play("anything", true, [] { FAIL(); });
    model->set_parent(layer_);
    model->set_position(3, 4);
    model->remove_sprite();
    model->set_mrror(true);
    model->setAnimationPlaySpeed(1);
    model->destroy();
    EXPECT_TRUE(layer_->getChildren().empty());
    // Still the starting value: the speed of 1 set above was ignored like the other calls.
    EXPECT_FLOAT_EQ(model->getPlaySpeed(), 0.1f);
    // A few more frames would bring up anything the ignored calls had left scheduled.
    step(5);
}

TEST_F(ModelTest, OnEndMayDestroyTheModelThatCalledIt) {
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    bool ended = false;
    // As the zombie's death: its end takes the body off and lets it go.
    model->play("zombie1_die", true, [&] {
        ended = true;
        model->remove_sprite();
        model->destroy();
        // The test's pointer goes last, since the model, and with it this function, may be
        // released by it. Whatever runs the end has to keep what it still needs alive.
        model.reset();
    });
    // framesUntil gives -1 when the flag stays clear, so a positive count means that the end was
    // reached.
    EXPECT_GT(framesUntil(ended), 0);
    EXPECT_TRUE(layer_->getChildren().empty());
    step(2);
}

TEST_F(ModelTest, MirrorAndUpperEffectSlot) {
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    model->set_mrror(true);
    EXPECT_FLOAT_EQ(model->get_real_sprite()->getScaleX(), -1);
    model->set_mrror(false);
    EXPECT_FLOAT_EQ(model->get_real_sprite()->getScaleX(), 1);

    auto slot = model->get_up_effect_slot();
    ASSERT_TRUE(slot);
    // The slot is made once and handed out again on later calls.
    EXPECT_EQ(model->get_up_effect_slot(), slot);
    EXPECT_EQ(slot->getModelName(), "effect5");
    // The slot's sprite is a child of the model's sprite, so its position and scale are relative
    // to the body.
    EXPECT_EQ(slot->get_real_sprite()->getParent(), model->get_real_sprite().get());
    EXPECT_EQ(slot->get_real_sprite()->getPosition(), eng::Vec2(0, 60));
    EXPECT_FLOAT_EQ(slot->get_real_sprite()->getScale(), 0.7f);
    // No table ships for it.
    eng::ConsoleCapture console;
    EXPECT_THROW(slot->play("playeffect"), std::runtime_error);
}

TEST_F(ModelTest, AnAnimationInUseIsSharedUntilItsSheetChanges) {
    auto die = Model::buildAnimation("zombie", "zombie2_die", 0.1f);
    ASSERT_TRUE(die);
    // The same model name, action and frame time give the same object, not an equal copy.
    EXPECT_EQ(Model::buildAnimation("zombie", "zombie2_die", 0.1f), die);
    // Another frame time or action is another animation.
    EXPECT_NE(Model::buildAnimation("zombie", "zombie2_die", 0.05f), die);
    EXPECT_NE(Model::buildAnimation("zombie", "zombie2_walk", 0.1f), die);
    // Every zombie of the kind dies with it.
    auto model = std::make_shared<Model>("zombie");
    model->set_parent(layer_);
    model->play("zombie2_die", true);
    EXPECT_EQ(model->getCachedAnimation("zombie2_die"), die);

    // A sheet the texture cache let go of and loads again: the frames are
    // built again on the new image.
    const std::string sheet = die->getFrames()[0]->getTexture()->getKey();
    // The cache lets go of the sheet, but the frames of the animation held here keep the old
    // texture alive. That is why the old and the new texture can be compared below.
    director().getTextureCache().removeTextureForKey(sheet);
    auto again = Model::buildAnimation("zombie", "zombie2_die", 0.1f);
    ASSERT_NE(again, die);
    ASSERT_EQ(again->getFrames().size(), die->getFrames().size());
    EXPECT_EQ(again->getFrames()[0]->getTexture(), director().getTextureCache().getTextureForKey(sheet));
    EXPECT_NE(again->getFrames()[0]->getTexture(), die->getFrames()[0]->getTexture());
    for (size_t i = 0; i < die->getFrames().size(); ++i)
        EXPECT_EQ(again->getFrames()[i]->getRect(), die->getFrames()[i]->getRect()) << i;

    // Sharing holds nothing: once no one plays it, it is gone.
    std::weak_ptr<eng::Animation> watch = again;
    again.reset();
    // Whatever the sharing is built on may hold weak references alone; a strong one would keep the
    // animation and its texture alive here.
    EXPECT_TRUE(watch.expired());
}

class ModelHoleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        oldRoot_ = eng::FileUtils::assetRoot();
        dir_ = fs::temp_directory_path() / ("vornhold-model-hole-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "models");
        // Copied from the real root before the switch, so that the made-up table has an image
        // behind it.
        fs::copy_file(fs::path(oldRoot_) / "models" / "zombie_1.png", dir_ / "models" / "holey_1.png",
                      fs::copy_options::overwrite_existing);
        // Frame 3 is left out on purpose while the action lists it. The second to fifth numbers
        // are the rectangle: frame 2 reads as (10, 0, 10, 10). The stream is a temporary, so the
        // file is closed before the root changes.
        std::ofstream(dir_ / "models" / "holey.json") << R"({
            "frames": {"1": [1, 0, 0, 10, 10, 0, 0], "2": [1, 10, 0, 10, 10, 0, 0],
                       "4": [1, 30, 0, 10, 10, 0, 0]},
            "action_map": {"run": [1, 2, 3, 4]}})";
        eng::FileUtils::setAssetRoot(dir_.string());
    }
    void TearDown() override {
        eng::FileUtils::setAssetRoot(oldRoot_);
        // Tables stay cached by model name, so the made-up one has to be dropped or a later test
        // could still get it.
        eng::ModelTable::clearCache();
        director().getTextureCache().removeTextureForKey("models/holey_1.png");
        fs::remove_all(dir_);
        ModelTest::TearDown();
    }
    std::string oldRoot_;
    fs::path dir_;
};

TEST_F(ModelHoleTest, ATableReadAgainGivesItsOwnFrames) {
    // Held to the end of the test, so the old animation is still in use when the table changes and
    // could be shared by mistake.
    auto before = Model::buildAnimation("holey", "run", 0.1f);
    ASSERT_TRUE(before);
    ASSERT_EQ(before->getFrames().size(), 2u);
    std::ofstream(dir_ / "models" / "holey.json") << R"({
        "frames": {"1": [1, 0, 0, 10, 10, 0, 0], "2": [1, 10, 0, 10, 10, 0, 0], "3": [1, 20, 0, 10, 10, 0, 0]},
        "action_map": {"run": [1, 2, 3]}})";
    // Without this the table in memory would answer and the rewritten file would not be read.
    eng::ModelTable::clearCache();
    auto after = Model::buildAnimation("holey", "run", 0.1f);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    ASSERT_EQ(after->getFrames().size(), 3u);
    EXPECT_EQ(after->getFrames()[2]->getRect(), eng::Rect(20, 0, 10, 10));
}

TEST_F(ModelHoleTest, MissingFrameEndsTheFrameList) {
    auto run = Model::buildAnimation("holey", "run", 0.1f);
    ASSERT_TRUE(run);
    // The action lists 1, 2, 3, 4. The list is cut at the missing 3, so frame 4 is left out
    // although the table has it.
    ASSERT_EQ(run->getFrames().size(), 2u);
    EXPECT_EQ(run->getFrames()[1]->getRect(), eng::Rect(10, 0, 10, 10));
    EXPECT_EQ(run->getFrames()[0]->getTexture(), run->getFrames()[1]->getTexture());
}

} // namespace
