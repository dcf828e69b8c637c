/*
 * Taps a menu item placed at kAt and counts its clicks. A click needs an enabled item and a touch
 * that both begins and ends on it. The stored "EffSong" switch decides whether the click sounds,
 * and the distance moved decides whether the item still counts as down. The item is held apart
 * from its view, so tests can drop it while the view stays in the scene, even from inside its own
 * click handler.
 */
#include "ui/component/ExMenuItemImage.h"

#include "engine/KeyValueStore.h"
#include "support/ScreenFixture.h"
#include "ui/ComponentUtil.h"

#include <gtest/gtest.h>

namespace {

const eng::Vec2 kAt{320, 568};

class ExMenuItemImageTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        item_ = ComponentUtil::createMenuItemImage("uix/common/btn_green.png", "uix/common/btn_blue.png",
                                                   "uix/common/btn_disabled.png");
        item_->setPosition(kAt.x, kAt.y);
        item_->setTouchClickFun([this](AbstractNode*, eng::Vec2) { ++clicks_; });
        scene().addChild(item_->view);
    }
    std::unique_ptr<ExtMenuItemImage> item_;
    int clicks_ = 0;
};

TEST_F(ExMenuItemImageTest, ATapOnTheItemClicksAndSoundsOnlyWithTheEffectSwitch) {
    ASSERT_GT(item_->getContentSize().width, 20);
    // "EffSong" never written reads off.
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(audio_->effectsPlayed().empty());

    eng::KeyValueStore::shared().setBool("EffSong", true);
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(audio_->effectsPlayed(), std::vector<std::string>{"sounds/key.wav"});
}

TEST_F(ExMenuItemImageTest, IsDownUntilTheTouchMovesMoreThanTenPoints) {
    // The limit itself is still down: 10 passes and 10.5 does not.
    const std::pair<float, bool> cases[] = {{0, true}, {6, true}, {10, true}, {10.5f, false}, {40, false}};
    for (const auto& [dx, down] : cases) {
        SCOPED_TRACE(dx);
        touch(eng::TouchPhase::Began, kAt);
        EXPECT_TRUE(item_->getisdown());
        // The factors 0.6 and 0.8 make dx the straight-line distance: 10 becomes a move of (6, 8),
        // whose length is 10. At 10.5 the move is (6.3, 8.4), under 10 on both axes, so a check of
        // each axis alone would fail this case.
        touch(eng::TouchPhase::Moved, {kAt.x + dx * 0.6f, kAt.y + dx * 0.8f});
        EXPECT_EQ(item_->getisdown(), down);
        touch(eng::TouchPhase::Ended, {kAt.x + dx * 0.6f, kAt.y + dx * 0.8f});
    }
}

TEST_F(ExMenuItemImageTest, ReleaseOffTheItemOrADisabledItemDoesNotClick) {
    const auto size = item_->getContentSize();
    touch(eng::TouchPhase::Began, kAt);
    // Since kAt lies on the item, a point one full width away is past its edge.
    touch(eng::TouchPhase::Moved, {kAt.x + size.width, kAt.y});
    touch(eng::TouchPhase::Ended, {kAt.x + size.width, kAt.y});
    EXPECT_EQ(clicks_, 0);

    // The other way round: a touch that began off the item does not click by ending on it.
    touch(eng::TouchPhase::Began, {kAt.x + size.width, kAt.y});
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_EQ(clicks_, 0);

    item_->setEnabled(false);
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ExMenuItemImageTest, TheTapAnswersTheClickValueOnceSet) {
    // activate() runs the click handler without a touch, so the two calls here make clicks_ 2. An
    // answer of false differs from nullopt, which means that no value was set.
    EXPECT_EQ(item_->activate(), std::nullopt);
    item_->setTouchClickReturnValue(false);
    EXPECT_EQ(item_->activate(), false);
    EXPECT_EQ(clicks_, 2);
}

TEST_F(ExMenuItemImageTest, AnItemDroppedWhileItsViewStaysTakesNoMoreTouches) {
    auto view = item_->view;
    item_.reset();
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(view->getParent(), &scene());
}

TEST_F(ExMenuItemImageTest, AHandlerThatDropsItsItemDuringTheTapIsSafe) {
    // With a value set, the tap still has something to answer after the handler has destroyed the
    // item, and by then it can no longer read that value from the item. The second tap must find
    // no listener, so clicks_ stays at 1.
    item_->setTouchClickReturnValue(true);
    item_->setTouchClickFun([this](AbstractNode*, eng::Vec2) {
        ++clicks_;
        item_.reset();
    });
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_EQ(clicks_, 1);
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ExMenuItemImageTest, ItemsFromSpritesTakeTheNormalSpritesSize) {
    auto normal = eng::Sprite::create("uix/common/btn_green.png");
    auto item = ComponentUtil::createMenuItemImageWithFrame(normal, eng::Sprite::create("uix/common/btn_blue.png"));
    EXPECT_EQ(item->getContentSize().width, normal->getContentSize().width);
    item->setID(4);
    EXPECT_EQ(item->getID(), 4);
}

} // namespace
