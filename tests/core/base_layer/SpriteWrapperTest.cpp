#include "core/base_layer/SpriteWrapper.h"

#include "support/EngineFixture.h"

#include <SDL.h>

namespace {

class SpriteWrapperTest : public vtest::EngineFixture {
protected:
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
    w->setTextureRect({16, 0, 32, 32});
    EXPECT_EQ(*w->getTextureRect(), eng::Rect(16, 0, 32, 32));
    EXPECT_EQ(w->getSprite()->getContentSize(), eng::Size(32, 32));
    EXPECT_FALSE(*w->isTextureRectRotated());
    EXPECT_TRUE(*w->isFrameDisplayed(w->getSpriteFrame()));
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
    EXPECT_FALSE(SpriteWrapper::createWithSpriteFrameName("no such frame"));
}

} // namespace
