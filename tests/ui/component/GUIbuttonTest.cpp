/*
 * Wraps a layout button in a GUIbutton and checks what touches, sound switches, the number badge
 * and the disabled state do to it. The fixture owns the plain button and counts clicks and
 * cancels; most cases get their wrapper from wrap, which binds both counters. Colours are checked
 * on pixels drawn off screen, the rest through the counters, the recorded sounds and the printed
 * lines. The last case covers lookups that find no widget.
 */
#include "ui/component/GUIbutton.h"

#include "engine/GreyTexture.h"
#include "engine/IntervalActions.h"
#include "engine/ui/LayoutReader.h"
#include "engine/RenderTexture.h"
#include "engine/ui/Button.h"
#include "support/ScreenFixture.h"
#include "ui/ComponentUtil.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

const eng::Vec2 kAt{320, 568};
// Well clear of the button, so a release here counts as a cancel.
const eng::Vec2 kOutside{20, 20};

class GUIbuttonTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        button_ = eng::ui::Button::create("uix/common/btn_green.png");
        button_->setPosition(kAt);
        scene().addChild(button_);
    }
    // The press effect is optional; the click and cancel counters are bound in any case.
    std::unique_ptr<GUIbutton> wrap(GUIbutton::ActionPtr press = nullptr) {
        return ComponentUtil::createGUIbutton(button_.get(), [this] { ++clicks_; }, std::move(press), nullptr,
                                              [this] { ++cancels_; });
    }
    void tap(eng::Vec2 from, eng::Vec2 to) {
        touch(eng::TouchPhase::Began, from);
        touch(eng::TouchPhase::Moved, to);
        touch(eng::TouchPhase::Ended, to);
    }
    // The colour at the button's centre, drawn alone into a render texture.
    SDL_Color centrePixel() {
        auto rt = eng::RenderTexture::create(200, 200);
        auto pos = button_->getPosition();
        button_->setPosition(100, 100);
        // This pair only clears the target to transparent, so a pixel the button does not cover
        // reads as alpha 0.
        rt->beginWithClear({0, 0, 0, 0});
        rt->end();
        rt->render(button_.get());
        button_->setPosition(pos);
        auto tex = rt->toTexture();
        SDL_Surface* s = tex->getSurface();
        SDL_LockSurface(s);
        // The pitch is in bytes and a pixel takes 4, so pitch / 4 is the row length in pixels;
        // this picks row 100, column 100. It holds only for a 32-bit surface.
        Uint32 px = static_cast<Uint32*>(s->pixels)[100 * (s->pitch / 4) + 100];
        SDL_Color c;
        SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
        SDL_UnlockSurface(s);
        return c;
    }

    eng::ui::ButtonPtr button_;
    int clicks_ = 0;
    int cancels_ = 0;
};

} // namespace

TEST_F(GUIbuttonTest, ReleaseInsideClicksAndReleaseOutsideCancelsAfterThePressEffect) {
    // Lasts a full second and no frame is stepped here, so the effect is still running when it is
    // counted. Two presses leave one action, not two.
    auto b = wrap(eng::ScaleTo::create(1.0f, 3.0f));
    tap(kAt, kAt);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(cancels_, 0);
    tap(kAt, kOutside);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(cancels_, 1);
    // The press effect ran on the touch's beginning.
    EXPECT_EQ(button_->getNumberOfRunningActions(), 1u);
}

TEST_F(GUIbuttonTest, WithoutAClickActionNoListenerIsBound) {
    // The wrapper exists, but a release outside calls no cancel and the press makes no sound.
    auto b = ComponentUtil::createGUIbutton(button_.get(), nullptr, nullptr, nullptr, [this] { ++cancels_; });
    ASSERT_TRUE(b);
    tap(kAt, kOutside);
    EXPECT_EQ(cancels_, 0);
    EXPECT_TRUE(audio_->effectsPlayed().empty());
}

TEST_F(GUIbuttonTest, TheClickSoundNeedsBothTheMusicAndTheEffectSwitch) {
    struct Case {
        bool music, effects, heard;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    auto b = wrap();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " effects " << c.effects);
        // The music switch is set in the key-value store, the effect switch through AudioManager;
        // a row sets both because the last row's values would otherwise stay.
        eng::KeyValueStore::shared().setBool("BgSong", c.music);
        AudioManager::getInstance().set_play_sound_effect(c.effects);
        audio_->clearCalls();
        touch(eng::TouchPhase::Began, kAt);
        // Heard on the beginning, before any release.
        EXPECT_EQ(audio_->effectsPlayed() == std::vector<std::string>{"sounds/button.mp3"}, c.heard);
        // Ends the touch so that the next row can begin a new one.
        touch(eng::TouchPhase::Ended, kAt);
    }
}

TEST_F(GUIbuttonTest, TheBadgeShowsAtMost99AndHidesAtZero) {
    auto b = wrap();
    EXPECT_FALSE(b->numBg->isVisible());
    struct Case {
        int count;
        bool visible;
        std::string text;
    };
    // 150 is capped to 99, and 99 itself passes unchanged. Zero hides the badge but still writes
    // its text.
    const Case cases[] = {{150, true, "99"}, {7, true, "7"}, {99, true, "99"}, {0, false, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        b->setNUM(c.count);
        EXPECT_EQ(b->numBg->isVisible(), c.visible);
        EXPECT_EQ(b->num->getString(), c.text);
    }
    // The badge hangs on the button itself, so it moves and goes with it.
    EXPECT_EQ(b->numBg->getParent(), button_.get());
}

TEST_F(GUIbuttonTest, ADisabledButtonIsTintedNotGreyAndTakesNoTouchUntilEnabledAgain) {
    auto b = wrap();
    SDL_Color normal = centrePixel();
    // Guards the colour checks below, which would mean nothing on an empty pixel.
    ASSERT_GT(normal.a, 0);
    // The green button is far from grey.
    ASSERT_GT(std::abs(int(normal.g) - int(normal.r)), 40);

    b->setTouchEnabled(false);
    SDL_Color tinted = centrePixel();
    // Each channel darkened by the tint (80, 80, 70); the colours stay.
    EXPECT_NEAR(tinted.r, normal.r * 80 / 255, 2);
    EXPECT_NEAR(tinted.g, normal.g * 80 / 255, 2);
    EXPECT_NEAR(tinted.b, normal.b * 70 / 255, 2);
    // A gap above 40 shrinks by 80 / 255 to about 13, so the colour still shows after the tint; a
    // grey button would have a gap near 0.
    EXPECT_GT(std::abs(int(tinted.g) - int(tinted.r)), 10);
    EXPECT_FALSE(b->button->drawsGrey());
    EXPECT_EQ(tinted.a, normal.a);
    tap(kAt, kAt);
    EXPECT_EQ(clicks_, 0);

    b->setTouchEnabled(true);
    SDL_Color back = centrePixel();
    EXPECT_EQ(back.g, normal.g);
    EXPECT_EQ(back.r, normal.r);
    tap(kAt, kAt);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(GUIbuttonTest, AMissingWidgetPrintsTheLayoutAndNameAndGivesNoWrapper) {
    // A null widget gives a printed line and a null result.
    EXPECT_EQ(ComponentUtil::createGUIbutton(nullptr, [] {}), nullptr);
    EXPECT_TRUE(printed("guiObj is not null .............."));
    auto root = eng::ui::LayoutReader::load("uix/menu.json");
    ASSERT_TRUE(root);
    EXPECT_EQ(ComponentUtil::createGUIbutton(root.get(), "uix/menu.json", "btn_nothere", [] {}), nullptr);
    EXPECT_TRUE(printed("createGUIbutton: layout uix/menu.json has no widget named btn_nothere"));
    // The same layout with a name it does have gives a wrapper, so the failure above is due to the
    // name.
    EXPECT_NE(ComponentUtil::createGUIbutton(root.get(), "uix/menu.json", "btn_shezhi", [] {}), nullptr);
}
