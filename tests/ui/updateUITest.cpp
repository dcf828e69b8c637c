/*
 * Drives the update screen inside a launched application: its first look, its progress display,
 * its two buttons and its removal. The screen is one shared instance, so the fixture resets it
 * before and after every test to keep state from crossing over. Touches are injected through the
 * director at a widget's place in the world, with press and release apart. What the close button
 * sets off is read from the scene history, by comparing it with its length before the touch.
 */
#include "ui/updateUI.h"

#include "core/LaunchFixture.h"
#include "engine/Touch.h"
#include "engine/ui/LayoutAnimationAction.h"
#include "engine/ui/LayoutReader.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

class updateUITest : public vtest::LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        updateUI::resetForTest();
    }
    void TearDown() override {
        // Set-up in reverse: the screen goes first, while what the base provides is still there.
        updateUI::resetForTest();
        LaunchFixture::TearDown();
    }

    // A press and its release, apart, so that a test can look in between.
    static void touchOn(eng::ui::Widget* w, eng::TouchPhase phase) {
        ASSERT_NE(w, nullptr);
        director().injectTouch(phase, w->convertToWorldSpaceAR({0, 0}));
    }
    static void press(eng::ui::Widget* w) { touchOn(w, eng::TouchPhase::Began); }
    static void release(eng::ui::Widget* w) { touchOn(w, eng::TouchPhase::Ended); }
    static void tap(eng::ui::Widget* w) {
        press(w);
        release(w);
    }
};

TEST_F(updateUITest, FreshScreenShowsZeroOnAnEmptyBarAndPlaysItsAnimation) {
    launch();
    // Asking whether it exists must not create it; the first getInstance does.
    EXPECT_FALSE(updateUI::exists());
    auto& ui = updateUI::getInstance();
    EXPECT_TRUE(updateUI::exists());
    ASSERT_NE(ui.view, nullptr);
    EXPECT_EQ(ui.view->getColor(), eng::Color3B(255, 44, 44));
    EXPECT_EQ(ui.view->getOpacity(), 40);
    EXPECT_EQ(ui.view->getChildByTag(updateUI::kRootTag), ui._widget);
    ASSERT_NE(ui.loadingtext, nullptr);
    ASSERT_NE(ui.loanding, nullptr);
    ASSERT_NE(ui.okbtn, nullptr);
    ASSERT_NE(ui.closebtn, nullptr);
    EXPECT_EQ(ui.loadingtext->getString(), "0%");
    EXPECT_EQ(ui.loanding->getPercent(), 0);
    // Centred on the canvas centre.
    EXPECT_EQ(ui._widget->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    const eng::Vec2 centre = ui._widget->convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(centre.x, 320, 0.01f);
    EXPECT_NEAR(centre.y, 568, 0.01f);

    // "Animation0" turns the cog once every two seconds, in a loop.
    EXPECT_EQ(eng::ui::LayoutReader::animationNames(updateUI::kLayout), Strings{"Animation0"});
    ui.show();
    auto* cog = eng::ui::LayoutReader::seekWidgetByName(ui._widget.get(), "Image_cog");
    ASSERT_NE(cog, nullptr);
    // One turn in two seconds is 180 degrees a second, so 90 degrees are half a second, or 24
    // steps.
    director().step(24);
    EXPECT_NEAR(cog->getRotation(), 90, 0.5f);
    // 96 steps are two seconds, one whole turn, which brings the cog back to the same angle. An
    // animation that played just once would have stopped at its end instead.
    director().step(96);
    EXPECT_NEAR(cog->getRotation(), 90, 0.5f);
}

TEST_F(updateUITest, UpdataShowsThePercentAndMovesTheBar) {
    auto& ui = updateUI::getInstance();
    const struct {
        int percent;
        // The text repeats the number as given while the bar stops at its end: 130 reads "130%" on
        // a bar of 100. The 0 after the 100 shows that the bar can also go back.
        const char* text;
        float bar;
    } cases[] = {{45, "45%", 45}, {100, "100%", 100}, {0, "0%", 0}, {130, "130%", 100}};
    for (const auto& c : cases) {
        ui.Updata(c.percent);
        EXPECT_EQ(ui.loadingtext->getString(), c.text);
        EXPECT_EQ(ui.loanding->getPercent(), c.bar);
    }
}

TEST_F(updateUITest, ButtonsActOnReleaseAndASecondShowLeavesTheScreenRunning) {
    launch();
    auto& ui = updateUI::getInstance();
    ui.show();
    director().step(6);
    // Taken off and put back, the layer would lose its running animation.
    ui.show();
    const auto& root = gsm().get_game_root();
    EXPECT_EQ(ui.view->getParent(), root.get());
    EXPECT_EQ(ui.view->getLocalZOrder(), updateUI::kZOrder);
    // The running animation is found by its tag, so a null here would mean that the second show
    // had ended it.
    EXPECT_NE(ui._widget->getActionByTag(eng::ui::LayoutAnimationAction::kTag), nullptr);
    EXPECT_EQ(ui.view->getPosition(), eng::Vec2(320, 568));

    // The confirm button does nothing until it is given an action.
    const size_t before = gsm().history().size();
    tap(ui.okbtn);
    int confirmed = 0;
    ui.setok_fun([&] { ++confirmed; });
    press(ui.okbtn);
    EXPECT_EQ(confirmed, 0);
    release(ui.okbtn);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(gsm().history().size(), before);

    press(ui.closebtn);
    EXPECT_EQ(gsm().history().size(), before);
    release(ui.closebtn);
    // Takes the entries added since the mark was set, so the history of the launch does not
    // matter. The order is part of the check: the old scene is left before loading and login run,
    // and the new one is entered last.
    Strings tail(gsm().history().begin() + long(before), gsm().history().end());
    EXPECT_EQ(tail, (Strings{"scene left", "loading entered", "loading left", "login entered", "login left",
                             "scene entered"}));
    // Closing moves the scenes on but leaves the screen attached; taking it off is the work of
    // distroy.
    EXPECT_EQ(ui.view->getParent(), root.get());
    EXPECT_EQ(confirmed, 1);
}

TEST_F(updateUITest, DistroyTakesItAllOffAndLaterCallsDoNothing) {
    launch();
    auto& ui = updateUI::getInstance();
    ui.show();
    // These copies keep the nodes reachable, since the call below clears the screen's own fields.
    auto widget = ui._widget;
    auto view = ui.view;
    ui.distroy();
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(widget->getParent(), nullptr);
    EXPECT_EQ(widget->getActionByTag(eng::ui::LayoutAnimationAction::kTag), nullptr);
    EXPECT_EQ(ui.okbtn, nullptr);
    EXPECT_EQ(ui.loanding, nullptr);
    // The reference stays valid after the removal, but the widgets behind it are gone. Each of
    // these calls has to notice that and return.
    ui.Updata(50);
    ui.show();
    ui.distroy();
    EXPECT_EQ(view->getParent(), nullptr);
}

} // namespace
