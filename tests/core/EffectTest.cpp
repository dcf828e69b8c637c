/*
 * Checks the life of an Effect: a sprite under a parent node that plays a named animation from its
 * model's table. A play loops or runs once, and a single run ends in one of three ways: it calls
 * the given function, hides the sprite, or destroys the effect. The tests advance the scene frame
 * by frame and watch visibility, children and weak pointers to see which end came and when. A
 * parent is set before playing, because changing it stops what runs.
 */
#include "core/Effect.h"

#include "engine/Animate.h"
#include "engine/Console.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <stdexcept>

namespace {

class EffectTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        layer_ = eng::Node::create();
        scene().addChild(layer_);
    }
    // Steps before it asks, so the result is the number of frames taken, at least 1. It returns -1
    // if the condition does not come true within max frames, which is why callers check for a
    // value above 0.
    static int framesUntil(const std::function<bool()>& done, int max = 500) {
        for (int n = 1; n <= max; ++n) {
            step();
            if (done()) return n;
        }
        return -1;
    }
    eng::NodePtr layer_;
};

TEST_F(EffectTest, BigBoomTakesSheetOneUpToFrameElevenAndSheetTwoFromTwelve) {
    auto boom = Effect::create("eff_bigboom");
    boom->set_parent(layer_);
    // The last argument hides the sprite at the end instead of destroying the effect, so the
    // sprite is still there for the loop below, which stops once it is invisible.
    boom->play("playeffect", true, std::nullopt, true);
    auto anim = boom->getCachedAnimation("playeffect");
    ASSERT_TRUE(anim);
    ASSERT_EQ(anim->getFrames().size(), 18u);
    EXPECT_EQ(anim->getFrames()[12]->getRect(), eng::Rect(0, 0, 312, 316));
    EXPECT_EQ(anim->getFrames()[12]->getOffset(), eng::Vec2(4, -22));

    // Step through the play and read the sheet the sprite shows each time
    // its frame changes.
    const auto& sprite = boom->get_real_sprite();
    std::vector<std::string> sheets;
    eng::SpriteFramePtr shown;
    for (int n = 0; n < 200 && sprite->isVisible(); ++n) {
        step();
        // shown starts out null, so the first frame counts as a change as well and 18 frames give
        // 18 entries.
        if (sprite->getSpriteFrame() != shown) {
            shown = sprite->getSpriteFrame();
            ASSERT_TRUE(shown->getTexture());
            sheets.push_back(shown->getTexture()->getKey());
        }
    }
    ASSERT_EQ(sheets.size(), 18u);
    for (size_t i = 0; i < sheets.size(); ++i)
        EXPECT_EQ(sheets[i], i < 12 ? "models/eff_bigboom_1.png" : "models/eff_bigboom_2.png") << "frame " << i;
}

TEST_F(EffectTest, OneShotWithoutEndOrHideDestroysItself) {
    std::weak_ptr<Effect> watch;
    std::weak_ptr<eng::Sprite> sprite;
    {
        // Fire and forget: nobody keeps the effect.
        auto blood = Effect::create("criticalBlood");
        blood->set_parent(layer_);
        blood->play("playeffect2", true);
        watch = blood;
        sprite = blood->get_real_sprite();
    }
    // The block dropped the last outside reference, so what keeps the effect alive now is its own
    // running play.
    ASSERT_FALSE(watch.expired());
    // At 48 steps a second, 0.4 s is 19.2 steps, so the end comes on step 20. The small amount
    // taken off keeps a rounding error just above a whole number from adding a step.
    const int frames = framesUntil([&] { return layer_->getChildren().empty(); });
    // Four frames of 0.1 s.
    EXPECT_EQ(frames, int(std::ceil(0.4 * 48 - 1e-4)));
    step(2);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(sprite.expired());
}

TEST_F(EffectTest, OneShotDestroyedWhileItsOwnerStillHoldsIt) {
    auto boom = Effect::create("crash");
    boom->set_parent(layer_);
    boom->play("playeffect", true);
    EXPECT_GT(framesUntil([&] { return boom->isDestroyed(); }), 0);
    // The object itself still exists because boom holds it, but its sprite, its place in the layer
    // and its cached animation are gone.
    EXPECT_EQ(boom->get_real_sprite(), nullptr);
    EXPECT_TRUE(layer_->getChildren().empty());
    EXPECT_EQ(boom->getCachedAnimation("playeffect"), nullptr);
    // Later calls do nothing.
    boom->play("playeffect", true);
    boom->set_parent(layer_);
    boom->set_position(1, 2);
    boom->set_scale(2);
    boom->destroy();
    EXPECT_TRUE(layer_->getChildren().empty());
}

TEST_F(EffectTest, HideOnlyHidesAndPlaysAgain) {
    auto fire = Effect::create("eff_fire");
    fire->set_parent(layer_, 7);
    // The value is the time of one frame in seconds, so a larger one plays more slowly.
    fire->setAnimationPlaySpeed(0.0618f);
    fire->play("playeffect2", true, std::nullopt, true);
    const auto& sprite = fire->get_real_sprite();
    EXPECT_GT(framesUntil([&] { return !sprite->isVisible(); }), 0);
    EXPECT_FALSE(fire->isDestroyed());
    // Hiding leaves the sprite under its parent with its order of 7, so the next play needs no new
    // set_parent().
    EXPECT_EQ(sprite->getParent(), layer_.get());
    EXPECT_EQ(sprite->getLocalZOrder(), 7);

    fire->play("playeffect2", true, 30.0f, true);
    EXPECT_TRUE(sprite->isVisible());
    step();
    EXPECT_FLOAT_EQ(sprite->getRotation(), 30);
    EXPECT_GT(framesUntil([&] { return !sprite->isVisible(); }), 0);
}

TEST_F(EffectTest, OnEndRunsInsteadOfHideOrDestroyAndMayDestroyTheEffect) {
    auto boom = Effect::create("eff_bigboom");
    boom->set_parent(layer_);
    boom->setAnimationPlaySpeed(0.085f);
    int ends = 0;
    std::weak_ptr<Effect> watch = boom;
    // With an end function given, the effect neither hides nor destroys itself: the sprite is
    // still visible inside the call. The function drops the last outside reference, so the effect
    // has to stay alive until it returns.
    boom->play("playeffect", true, std::nullopt, false, [&] {
        ++ends;
        EXPECT_TRUE(boom->get_real_sprite()->isVisible());
        // The owner lets it go from inside its own end.
        boom->destroy();
        boom.reset();
    });
    // 18 frames of 0.085 s at 48 steps a second make 73.44 steps, so the end falls on step 74.
    EXPECT_EQ(framesUntil([&] { return ends > 0; }), int(std::ceil(18 * 0.085 * 48 - 1e-3)));
    step(2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(layer_->getChildren().empty());
}

TEST_F(EffectTest, MissingActionOnAFreshEffectShowsTheEmptySpriteAndRunsNothing) {
    auto fx = Effect::create("eff_fire");
    fx->set_parent(layer_);
    fx->get_real_sprite()->setVisible(false);
    // An unknown action still shows the sprite, though it has no frame to draw. Nothing runs, so
    // no end is reached and even a single play does not destroy the effect.
    fx->play("no_such_action", true);
    const auto& sprite = fx->get_real_sprite();
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    step(100);
    EXPECT_FALSE(fx->isDestroyed());
}

TEST_F(EffectTest, NewPlayStopsThePreviousOneShotWithoutItsEnd) {
    auto fx = Effect::create("criticalBlood");
    fx->set_parent(layer_);
    int ends = 0;
    fx->play("playeffect", true, std::nullopt, false, [&] { ++ends; });
    step(10);
    // Looping fire at a given angle replaces it.
    fx->play("playeffect2", false, 45.0f);
    EXPECT_FLOAT_EQ(fx->get_real_sprite()->getRotation(), 45);
    step(200);
    // The replaced play was cut off, so its end function never runs, and its automatic end does
    // not destroy the effect either. The single running action is the loop.
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(fx->isDestroyed());
    EXPECT_EQ(fx->get_real_sprite()->getNumberOfRunningActions(), 1u);
}

TEST_F(EffectTest, CacheKeepsAnAnimationOnlyWhileItRuns) {
    auto fx = Effect::create("eff_fire");
    fx->set_parent(layer_);
    fx->play("playeffect");
    // This second reference would keep the animation alive, so it is released below before the
    // cache is asked again.
    auto loop = fx->getCachedAnimation("playeffect");
    ASSERT_TRUE(loop);
    fx->play("playeffect2", true, std::nullopt, true);
    loop.reset();
    // The frames let the replaced action go; with it the animation disappears, since the cache
    // itself does not hold it.
    step(2);
    EXPECT_EQ(fx->getCachedAnimation("playeffect"), nullptr);
    // Built again, with the frame time of now.
    fx->setAnimationPlaySpeed(0.0618f);
    // An animation still in the cache would have kept its old frame time. This one had to be built
    // anew, so it takes 0.0618.
    fx->play("playeffect");
    EXPECT_FLOAT_EQ(fx->getCachedAnimation("playeffect")->getDelayPerUnit(), 0.0618f);
}

TEST_F(EffectTest, ReparentingStopsTheRunningAnimation) {
    auto other = eng::Node::create();
    scene().addChild(other);
    auto fx = Effect::create("eff_fire");
    fx->set_parent(layer_);
    fx->play("playeffect");
    // The move carries the sprite over but not its actions, so the caller has to play again
    // afterwards.
    fx->set_parent(other, 3);
    EXPECT_EQ(fx->get_real_sprite()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(fx->get_real_sprite()->getParent(), other.get());
    EXPECT_EQ(fx->getParent(), other);
}

TEST_F(EffectTest, ModelNameWithoutTableThrowsAfterShowing) {
    eng::ConsoleCapture console;
    auto fx = Effect::create("effect5");
    fx->set_parent(layer_);
    // Hidden first, so that the check after the throw proves the sprite is shown before the
    // missing table is noticed. A caller that catches the exception is left with a visible sprite.
    fx->get_real_sprite()->setVisible(false);
    EXPECT_THROW(fx->play("playeffect", true), std::runtime_error);
    EXPECT_TRUE(fx->get_real_sprite()->isVisible());
    EXPECT_TRUE(console.contains("effect5"));
}

} // namespace
