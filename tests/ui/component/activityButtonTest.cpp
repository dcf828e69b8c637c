// The older, smaller button wrapper: click on release, press and show
// effects, no badge, no sound, no cancel action; and it stays apart from the
// live GUIbutton.
#include "ui/component/activityButton.h"

#include "engine/IntervalActions.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/ui/Button.h"
#include "support/ScreenFixture.h"
#include "ui/component/GUIbutton.h"

#include <type_traits>

namespace {

static_assert(!std::is_same_v<unloaded::GUIbutton, ::GUIbutton>);

class activityButtonTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        button_ = eng::ui::Button::create("uix/common/btn_green.png");
        button_->setPosition(320, 568);
        scene().addChild(button_);
    }
    eng::ui::ButtonPtr button_;
    int clicks_ = 0;
};

TEST_F(activityButtonTest, ReleaseClicksAndAPressRunsTheEffect) {
    auto b = unloaded::GUIbutton::create(button_.get(), [this] { ++clicks_; }, eng::ScaleTo::create(0.1f, 1.2f),
                                         eng::FadeIn::create(0.2f));
    ASSERT_TRUE(b);
    const size_t childrenBefore = button_->getChildren().size();
    touch(eng::TouchPhase::Began, {320, 568});
    EXPECT_EQ(button_->getNumberOfRunningActions(), 1u);
    touch(eng::TouchPhase::Ended, {320, 568});
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(audio_->effectsPlayed().empty()) << "no click sound";
    // Released outside: a cancel, and nothing to run for it.
    touch(eng::TouchPhase::Began, {320, 568});
    touch(eng::TouchPhase::Moved, {20, 20});
    touch(eng::TouchPhase::Ended, {20, 20});
    EXPECT_EQ(clicks_, 1);
    // No badge was added to the button.
    EXPECT_EQ(button_->getChildren().size(), childrenBefore);
    b->onEnter();
    EXPECT_EQ(button_->getNumberOfRunningActions(), 1u);
    b->setTouchEnabled(false);
    EXPECT_EQ(button_->getColor(), (eng::Color3B{80, 80, 70}));
    touch(eng::TouchPhase::Began, {320, 568});
    touch(eng::TouchPhase::Ended, {320, 568});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(unloaded::GUIbutton::create(nullptr, nullptr), nullptr);
}

TEST_F(activityButtonTest, GoneWrapperLeavesTheButtonQuiet) {
    auto b = unloaded::GUIbutton::create(button_.get(), [this] { ++clicks_; });
    b.reset();
    touch(eng::TouchPhase::Began, {320, 568});
    touch(eng::TouchPhase::Ended, {320, 568});
    EXPECT_EQ(clicks_, 0);
}

} // namespace
