// A batch node draws its child sprites of its texture in one draw, each
// where a plain sprite would land; sprites learn their batch and place in it.
#include "support/EngineFixture.h"
#include "support/ScreenPixel.h"

#include "engine/AnimationCache.h"
#include "engine/Console.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

#include <gtest/gtest.h>

namespace {

class SpriteBatchNodeTest : public vtest::EngineFixture {};

constexpr eng::Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

} // namespace

TEST_F(SpriteBatchNodeTest, ChildrenOfTheTextureAreDrawnAsOneBatch) {
    auto tex = vtest::solidTexture("test/batch-red", kRed);
    auto batch = eng::SpriteBatchNode::createWithTexture(tex);
    scene().addChild(batch);
    std::vector<eng::SpritePtr> sprites;
    for (int i = 0; i < 5; ++i) {
        auto s = eng::Sprite::createWithTexture(tex);
        // The positions run (40, 100), (100, 110) and so on to (280, 140). At 60 apart they leave
        // a gap around x = 70, which the background check below samples.
        s->setPosition(40.f + 60.f * float(i), 100.f + 10.f * float(i));
        // Only the third sprite is turned, so one batch has to hold sprites with different
        // transforms. The colour is sampled at the sprite's own position, the point it turns
        // about, so the check holds for it too.
        s->setRotation(i == 2 ? 45.f : 0.f);
        batch->addChild(s);
        sprites.push_back(s);
    }
    director().drawScene();
    EXPECT_EQ(director().getRenderer()->drawCallsThisFrame(), 1u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 5u);
    for (size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vtest::screenAt(sprites[i]->getPosition()), kRed);
        EXPECT_EQ(sprites[i]->getBatchNode(), batch.get());
        // The place in the atlas follows the order of adding: 0 for the first child, 4 for the
        // last.
        EXPECT_EQ(sprites[i]->getAtlasIndex(), long(i));
        EXPECT_EQ(sprites[i]->getTextureAtlas(), batch->getTextureAtlas());
        // Setting the position made each sprite dirty; drawing the batch has brought its transform
        // up to date.
        EXPECT_FALSE(sprites[i]->isDirty());
    }
    EXPECT_NE(vtest::screenAt({70, 100}), kRed) << "nothing between the sprites";

    // A sprite of another picture is drawn by itself, in its place.
    auto other = eng::Sprite::createWithTexture(vtest::solidTexture("test/batch-blue", kBlue));
    other->setPosition(400, 400);
    batch->addChild(other);
    director().drawScene();
    // One draw for the five red sprites and one for the blue. The count covers a single frame:
    // added to the frame before, it would be 3.
    EXPECT_EQ(director().getRenderer()->drawCallsThisFrame(), 2u);
    EXPECT_EQ(vtest::screenAt({400, 400}), kBlue);
}

TEST_F(SpriteBatchNodeTest, AChangeMakesASpriteDirtyUntilItsTransformIsUpdated) {
    auto s = eng::Sprite::createWithTexture(vtest::solidTexture("test/dirty", kRed));
    // Start from a clean state, so that the flag seen below can only come from setPosition.
    s->updateTransform();
    EXPECT_FALSE(s->isDirty());
    s->setPosition(10, 10);
    EXPECT_TRUE(s->isDirty());
    s->updateTransform();
    EXPECT_FALSE(s->isDirty());
    s->setFlippedX(true);
    EXPECT_TRUE(s->isDirty());
    s->updateTransform();
    // The flag can also be set by hand, with nothing about the sprite changed.
    s->setDirty(true);
    EXPECT_TRUE(s->isDirty());
}

TEST_F(SpriteBatchNodeTest, TheVertexRectIsWhereThePictureIsDrawn) {
    auto s = eng::Sprite::createWithTexture(vtest::solidTexture("test/vertex", kRed));
    // With the anchor in the corner, the 80 by 40 rectangle starts at the scene's origin: (70, 30)
    // lies inside it and (70, 50) is 10 beyond its edge.
    s->setAnchorPoint({0, 0});
    scene().addChild(s);
    s->setVertexRect({0, 0, 80, 40});
    EXPECT_EQ(s->getVertexRect(), eng::Rect(0, 0, 80, 40));
    director().drawScene();
    EXPECT_EQ(vtest::screenAt({70, 30}), kRed);
    EXPECT_NE(vtest::screenAt({70, 50}), kRed);
    // A new texture rectangle ends it.
    s->setTextureRect({0, 0, 20, 20});
    director().drawScene();
    // The picture is 20 by 20 again, so the point that was red before now lies outside it.
    EXPECT_NE(vtest::screenAt({70, 30}), kRed);
}

TEST_F(SpriteBatchNodeTest, ADisplayFrameComesFromANamedAnimation) {
    auto red = eng::SpriteFrame::create(vtest::solidTexture("test/anim-red", kRed), {0, 0, 20, 20});
    auto blue = eng::SpriteFrame::create(vtest::solidTexture("test/anim-blue", kBlue), {0, 0, 20, 20});
    eng::AnimationCache::getInstance().addAnimation(eng::Animation::create({red, blue}, 0.1f), "blink");
    auto s = eng::Sprite::create();
    s->setDisplayFrameWithAnimationName("blink", 1);
    EXPECT_EQ(s->getSpriteFrame(), blue);

    eng::ConsoleCapture console;
    // Frames count from 0, so with two frames index 2 is one past the end. Both this and an
    // unknown name are reported on the console and leave the blue frame in place.
    s->setDisplayFrameWithAnimationName("blink", 2);
    s->setDisplayFrameWithAnimationName("nothing", 0);
    EXPECT_EQ(s->getSpriteFrame(), blue);
    EXPECT_TRUE(console.contains("blink has no frame 2"));
    EXPECT_TRUE(console.contains("no animation named nothing"));
    // The cache is shared by the whole process, so the name is taken out again for later tests.
    eng::AnimationCache::getInstance().removeAnimation("blink");
}
