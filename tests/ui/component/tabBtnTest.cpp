/*
 * Drives a row of three tabs with simulated touches and checks where the tabs and the marker
 * stand, and when the click action runs. A tap both moves the marker and calls the action with the
 * tab's number, counted from 1, while a change made in code moves the marker only. The last test
 * drops the tab object but keeps its view on screen, where touches must no longer reach the
 * action.
 */
#include "ui/component/tabBtn.h"

#include "support/ScreenFixture.h"
#include "ui/ComponentUtil.h"

#include <gtest/gtest.h>

namespace {

class tabBtnTest : public vtest::ScreenFixture {};

TEST_F(tabBtnTest, TabsStandInARowAndTheMarkerFollowsAClick) {
    auto tabs = ComponentUtil::createTabBtn("uix/common/btn_green.png", "uix/common/btn_blue.png",
                                            {"武器", "英雄", "商店"});
    tabs->setPosition(100, 500);
    scene().addChild(tabs->view);
    ASSERT_EQ(tabs->count(), 3);
    const float w = tabs->tab(1)->getContentSize().width;
    // Tabs stand 10 points apart: tab 1 at 0, tab 2 at w + 10, tab 3 at twice that.
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(tabs->tab(i)->getPosition().x, (w + 10) * float(i - 1)) << i;
    EXPECT_EQ(tabs->getMaker(), 1);

    std::vector<int> clicked;
    tabs->setClickFun([&](int i) { clicked.push_back(i); });
    // A tap on the third tab's centre.
    eng::Vec2 third{100 + (w + 10) * 2, 500};
    touch(eng::TouchPhase::Began, third);
    touch(eng::TouchPhase::Ended, third);
    EXPECT_EQ(tabs->getMaker(), 3);
    EXPECT_FLOAT_EQ(tabs->marker()->getPosition().x, (w + 10) * 2);
    EXPECT_EQ(clicked, std::vector<int>{3});

    // Set in code: the marker moves, the action does not run; a tab that is
    // not there changes nothing.
    tabs->setMaker(2);
    tabs->setMaker(9);
    tabs->tabFunCall(0);
    EXPECT_EQ(tabs->getMaker(), 2);
    EXPECT_EQ(clicked, std::vector<int>{3});
}

TEST_F(tabBtnTest, TabsDroppedWhileTheirViewStaysTakeNoMoreTouches) {
    auto tabs = ComponentUtil::createTabBtn("uix/common/btn_green.png", "uix/common/btn_blue.png", {"武器", "英雄"});
    tabs->setPosition(100, 500);
    scene().addChild(tabs->view);
    int clicks = 0;
    tabs->setClickFun([&](int) { ++clicks; });
    // This second reference keeps the nodes alive for the check after the reset.
    auto view = tabs->view;
    tabs.reset();
    touch(eng::TouchPhase::Began, {100, 500});
    touch(eng::TouchPhase::Ended, {100, 500});
    EXPECT_EQ(clicks, 0);
    // Dropping the tabs leaves their view attached to the scene.
    EXPECT_EQ(view->getParent(), &scene());
}

} // namespace
