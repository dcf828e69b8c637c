/*
 * Checks a stretchable button that takes its size from its title. A title comes either as text
 * with a font or from a row of the languages table, and a language change is picked up in onEnter,
 * which fits the button again. The other cases press and release the button with the effect switch
 * unset and set, and write its number badge.
 */
#include "ui/component/Scale9GUIbutton.h"

#include "engine/IntervalActions.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "support/ScreenFixture.h"
#include "ui/ComponentUtil.h"
#include "ui/component/languages.h"

#include <gtest/gtest.h>

namespace {

const eng::Vec2 kAt{320, 568};
// Used for both languages, so a change of width comes from the text alone.
constexpr const char* kFont = "uix/font/fzdh_20.fnt";

class Scale9GUIbuttonTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        button_ = eng::ui::Button::create("uix/common/btn_green.png");
        button_->setCapInsets(10, 10, 10, 10);
        button_->setContentSize({120, 60});
        button_->setPosition(kAt);
        scene().addChild(button_);
    }
    void TearDown() override {
        languages::clear();
        ScreenFixture::TearDown();
    }
    eng::ui::ButtonPtr button_;
    int clicks_ = 0;
};

TEST_F(Scale9GUIbuttonTest, TheButtonFitsItsTitle) {
    auto b = Scale9GUIbutton::create(button_.get(), [this] { ++clicks_; }, kFont, "开始游戏");
    ASSERT_TRUE(b);
    auto t = b->title->getContentSize();
    ASSERT_GT(t.width, 0);
    // Guards the height check below: a title up to 15 lower than the button leaves its height at
    // 60. The second button has just 10 to spare and so has to grow.
    ASSERT_LE(t.height, 60 - 15);
    EXPECT_EQ(button_->getContentSize(), eng::Size(t.width + 100, 60));
    // Centred across, and 5 above the middle: 60 / 2 + 5 = 35. The fixed size below gives 80 / 2 +
    // 5 = 45 in the same way.
    EXPECT_EQ(b->title->getPosition(), eng::Vec2((t.width + 100) / 2, 30 + 5));

    // A layout button too low for its title grows to the title's height + 40.
    auto low = eng::ui::Button::create("uix/common/btn_green.png");
    low->setCapInsets(10, 10, 10, 10);
    low->setContentSize({120, t.height + 10});
    auto lb = Scale9GUIbutton::create(low.get(), nullptr, kFont, "开始游戏");
    EXPECT_EQ(low->getContentSize(), eng::Size(t.width + 100, t.height + 40));

    // A fixed size stays; the title is centred in it.
    b->setButtonSize({300, 80});
    EXPECT_EQ(b->title->getPosition(), eng::Vec2(150, 45));
}

TEST_F(Scale9GUIbuttonTest, PressSoundsWithTheEffectSwitchAndReleaseClicks) {
    auto b = Scale9GUIbutton::create(button_.get(), [this] { ++clicks_; }, kFont, "OK", "key.wav");
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_EQ(clicks_, 1);
    // The effect switch has not been set yet, so the press is silent though the click runs.
    EXPECT_TRUE(audio_->effectsPlayed().empty());
    eng::KeyValueStore::shared().setBool("EffSong", true);
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Moved, {20, 20});
    touch(eng::TouchPhase::Ended, {20, 20});  // released off: a cancel, nothing runs
    EXPECT_EQ(clicks_, 1);
    // The name given at creation is played from the sounds folder. The list holds one entry, so
    // the earlier silent press was not made up for.
    EXPECT_EQ(audio_->effectsPlayed(), std::vector<std::string>{"sounds/key.wav"});

    b->setNUM(150);
    EXPECT_TRUE(b->numBg->isVisible());
    EXPECT_EQ(b->num->getString(), "99");
    // Zero hides the badge again after it has been shown.
    b->setNUM(0);
    EXPECT_FALSE(b->numBg->isVisible());
}

TEST_F(Scale9GUIbuttonTest, TitleFromTheLanguageTableFollowsALanguageChange) {
    languages::set(3, 0, {"开始", kFont});
    languages::set(3, 1, {"Start the long game now", kFont});
    auto b = ComponentUtil::createScale9GUIbutton(button_.get(), [this] { ++clicks_; }, 3);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->title->getString(), "开始");
    // Kept to compare with the width after the longer text.
    const float w0 = button_->getContentSize().width;
    languages::setCurrent(1);
    b->onEnter();
    EXPECT_EQ(b->title->getString(), "Start the long game now");
    EXPECT_GT(button_->getContentSize().width, w0);
    // The same margin of 100 as at creation, now around the new title.
    EXPECT_EQ(button_->getContentSize().width, b->title->getContentSize().width + 100);
    EXPECT_EQ(ComponentUtil::createScale9GUIbutton(nullptr, nullptr, 3), nullptr);
}

} // namespace
