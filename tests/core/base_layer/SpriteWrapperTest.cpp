/*
 * Tests a wrapper that holds one engine sprite and passes calls on to it, with the sprite present
 * and absent. The first tests go through single behaviours with textures built in memory; the last
 * one hands a table of operations to runWrapperTable, which runs each row on a wrapper with a
 * sprite and on one whose view was dropped. Sprites are made by the static createWith functions
 * and handed over with setSprite, since create with no arguments leaves the wrapper empty. Query
 * results are optionals or pointers, so an empty wrapper gives no value.
 */
#include "core/base_layer/SpriteWrapper.h"

#include "core/base_layer/WrapperTable.h"
#include "support/EngineFixture.h"

#include "engine/AnimationCache.h"

#include <SDL.h>

namespace {

// The base fixture supplies the engine; this class adds only the texture helper.
class SpriteWrapperTest : public vtest::EngineFixture {
protected:
    // Gives a solid red texture of the asked size without reading a file, so the sizes in the
    // tests are exact. A null rectangle makes SDL fill the whole surface, and the colour is first
    // mapped to the surface's own pixel format.
    static eng::TexturePtr texture(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        return eng::Texture::fromSurface(s, "test/sprite-wrapper");
    }
};

TEST_F(SpriteWrapperTest, AddChildHangsTheOwnSpriteOnTheParent) {
    auto w = SpriteWrapper::create();
    w->setSprite(SpriteWrapper::createWithTexture(texture(64, 32)));
    ASSERT_TRUE(w->getSprite());
    auto parent = eng::Node::create();
    // The direction is the reverse of a node's addChild: the argument is the parent, and the
    // wrapper's sprite becomes its child.
    w->addChild(parent);
    EXPECT_EQ(w->getSprite()->getParent(), parent.get());
    // None given: the sprite stays.
    auto kept = w->getSprite();
    w->setSprite(nullptr);
    EXPECT_EQ(w->getSprite(), kept);
}

TEST_F(SpriteWrapperTest, ForwardsFrameQueriesToTheSprite) {
    auto w = SpriteWrapper::create();
    w->setSprite(SpriteWrapper::createWithTexture(texture(64, 32)));
    // The rectangle is the right-hand part of the 64 x 32 texture starting at x 16, and the
    // sprite's content size follows it to 32 x 32.
    w->setTextureRect({16, 0, 32, 32});
    EXPECT_EQ(*w->getTextureRect(), eng::Rect(16, 0, 32, 32));
    EXPECT_EQ(w->getSprite()->getContentSize(), eng::Size(32, 32));
    EXPECT_FALSE(*w->isTextureRectRotated());
    EXPECT_TRUE(*w->isFrameDisplayed(w->getSpriteFrame()));
    // The dereference matters: with a sprite, a null frame gives a definite false, while an empty
    // wrapper gives no value at all.
    EXPECT_FALSE(*w->isFrameDisplayed(nullptr));
    EXPECT_EQ(*w->getOffsetPosition(), eng::Vec2(0, 0));
    w->setFlippedX(true);
    EXPECT_TRUE(*w->isFlippedX());
    EXPECT_FALSE(*w->isFlippedY());
    auto child = eng::Node::create();
    w->getSprite()->addChild(child);
    w->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(w->getSprite()->getChildrenCount(), 0u);
}

TEST_F(SpriteWrapperTest, AnEmptyWrapperDoesNothingAndAnswersNothing) {
    // Made with no file: no sprite. Forwarding to it must not fail.
    auto w = SpriteWrapper::create();
    EXPECT_FALSE(w->getSprite());
    auto parent = eng::Node::create();
    w->addChild(parent);
    w->setTexture(texture(8, 8));
    w->setTextureRect({0, 0, 4, 4});
    w->setFlippedY(true);
    w->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(w->getTexture());
    EXPECT_FALSE(w->getSpriteFrame());
    EXPECT_FALSE(w->isFlippedX());
    EXPECT_FALSE(w->getTextureRect());
    EXPECT_FALSE(w->isFrameDisplayed(nullptr));
    EXPECT_FALSE(w->getOffsetPosition());
    // An unknown frame name gives a null sprite, which setSprite would then ignore.
    EXPECT_FALSE(SpriteWrapper::createWithSpriteFrameName("no such frame"));
}

TEST_F(SpriteWrapperTest, EveryOperationWithAndWithoutASprite) {
    using R = vtest::WrapperRow<SpriteWrapper>;
    auto tex = texture(64, 32);
    auto frame = eng::SpriteFrame::create(tex, {0, 0, 8, 8});
    // The animation goes into a shared cache under a name, because the
    // setDisplayFrameWithAnimationName row looks it up there. The last line of the test takes it
    // out again.
    eng::AnimationCache::getInstance().addAnimation(eng::Animation::create({frame}, 0.1f), "wrapper-anim");
    auto batch = eng::SpriteBatchNode::createWithTexture(tex);
    auto fromFrame = SpriteWrapper::createWithSpriteFrame(frame);
    ASSERT_TRUE(fromFrame);
    EXPECT_EQ(fromFrame->getSpriteFrame(), frame);
    // A row must return false when the view is gone. Comparing an empty optional with a value
    // gives false, so most rows need no test for a view; those that use the view directly check it
    // first.
    const std::vector<R> rows = {
        R{"addChild", [](SpriteWrapper& w) {
              // A new parent for each call, so a count of 1 can come only from this wrapper.
              auto p = eng::Node::create();
              w.addChild(p);
              return p->getChildrenCount() == 1;
          }},
        R{"getSprite", [](SpriteWrapper& w) { return w.getSprite() != nullptr; }},
        R{"setSpriteFrame / getSpriteFrame", [frame](SpriteWrapper& w) { w.setSpriteFrame(frame); return w.getSpriteFrame() == frame; }},
        R{"setTexture / getTexture", [tex](SpriteWrapper& w) { w.setTexture(tex); return w.getTexture() == tex; }},
        R{"setTexture by file", [](SpriteWrapper& w) { w.setTexture("uix/emailNUM.png"); return w.getTexture() != nullptr; }},
        R{"setFlippedX / isFlippedX", [](SpriteWrapper& w) { w.setFlippedX(true); return w.isFlippedX() == true; }},
        R{"setFlippedY / isFlippedY", [](SpriteWrapper& w) { w.setFlippedY(true); return w.isFlippedY() == true; }},
        R{"setTextureRect / getTextureRect", [](SpriteWrapper& w) {
              w.setTextureRect({1, 2, 3, 4});
              return w.getTextureRect() == eng::Rect(1, 2, 3, 4);
          }},
        R{"isTextureRectRotated", [](SpriteWrapper& w) { return w.isTextureRectRotated().has_value(); }},
        R{"isFrameDisplayed", [](SpriteWrapper& w) { return w.isFrameDisplayed(w.getSpriteFrame()) == true; }},
        R{"getOffsetPosition", [](SpriteWrapper& w) { return w.getOffsetPosition().has_value(); }},
        R{"removeAllChildrenWithCleanup", [](SpriteWrapper& w) {
              auto c = eng::Node::create();
              // The child is added through the view, so the row depends on the wrapper only for
              // the removal.
              if (w.view) w.view->addChild(c);
              w.removeAllChildrenWithCleanup(true);
              // Without a view the child never had a parent, so the parent check alone would pass;
              // testing the view makes the row false.
              return w.view && !c->getParent();
          }},
        R{"setBatchNode / getBatchNode", [batch](SpriteWrapper& w) {
              // The wrapper is given a raw pointer; the captured batch keeps the node alive while
              // the rows run. Once set, the atlas reported is the batch node's.
              w.setBatchNode(batch.get());
              return w.getBatchNode() == batch.get() && w.getTextureAtlas() == batch->getTextureAtlas();
          }},
        R{"setTextureAtlas / getTextureAtlas", [tex](SpriteWrapper& w) {
              auto atlas = eng::TextureAtlas::create(tex, 4);
              w.setTextureAtlas(atlas);
              return w.getTextureAtlas() == atlas;
          }},
        R{"setAtlasIndex / getAtlasIndex", [](SpriteWrapper& w) { w.setAtlasIndex(3); return w.getAtlasIndex() == 3L; }},
        R{"setDirty / isDirty", [](SpriteWrapper& w) {
              // Updating first clears the dirty flag, so the true read below must come from
              // setDirty.
              w.updateTransform();
              w.setDirty(true);
              return w.isDirty() == true;
          }},
        R{"updateTransform clears dirty", [](SpriteWrapper& w) {
              // The flag is raised on the view itself, so only updateTransform can explain the
              // false.
              if (w.view) w.view->setDirty(true);
              w.updateTransform();
              return w.isDirty() == false;
          }},
        R{"setVertexRect", [](SpriteWrapper& w) {
              w.setVertexRect({0, 0, 5, 6});
              return w.view && w.view->getVertexRect() == eng::Rect(0, 0, 5, 6);
          }},
        R{"setDisplayFrameWithAnimationName", [frame](SpriteWrapper& w) {
              w.setDisplayFrameWithAnimationName("wrapper-anim", 0);
              return w.getSpriteFrame() == frame;
          }},
    };
    // The runner calls this twice per row, once for the wrapper it tests with a view and once for
    // the one whose view it drops, so no state passes between the two runs.
    vtest::runWrapperTable<SpriteWrapper>([tex] {
        auto w = SpriteWrapper::create();
        w->setSprite(SpriteWrapper::createWithTexture(tex));
        return w;
    }, rows);
    eng::AnimationCache::getInstance().removeAnimation("wrapper-anim");
}

} // namespace
