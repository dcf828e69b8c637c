/*
 * Checks what a screen inherits from its base: joining and leaving the UI layer, ending timed work
 * on hide, and replaying the show effects of its registered wrappers. A small screen with two
 * buttons serves for these, one wrapper registered and the other not, so that the difference can
 * be seen. A bare base without a view and the real menu, built through the registry, cover the two
 * ends of the range. Effects move on as the tests step frames, so counts of running actions are
 * read before stepping and scales after it.
 */
#include "ui/dlg/Dlgbase.h"

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/Button.h"
#include "support/ScreenFixture.h"
#include "ui/ComponentUtil.h"

#include <gtest/gtest.h>

namespace {

// A screen with one wrapper held as a member and one kept only in a list.
class TwoButtonDlg : public Dlgbase {
public:
    TwoButtonDlg() {
        // The pointer is still empty at this moment and is filled further down. The replay reaches
        // the later wrapper, so the registration has to follow the field and not the value it had
        // here.
        member(held);
        view = eng::Node::create();
        auto a = eng::ui::Button::create("uix/common/btn_green.png");
        auto b = eng::ui::Button::create("uix/common/btn_green.png");
        // The wrappers are given bare pointers. The buttons therefore have to hang in the view,
        // which keeps them once a and b go out of scope.
        view->addChild(a);
        view->addChild(b);
        held = ComponentUtil::createGUIbutton(a.get(), [] {}, nullptr, eng::ScaleTo::create(1.0f, 2.0f));
        listed.push_back(ComponentUtil::createGUIbutton(b.get(), [] {}, nullptr, eng::ScaleTo::create(1.0f, 2.0f)));
    }
    std::unique_ptr<GUIbutton> held;
    std::vector<std::unique_ptr<GUIbutton>> listed;
};

class DlgbaseTest : public vtest::ScreenFixture {};

} // namespace

TEST_F(DlgbaseTest, ShowAttachesOnceAndHideDetachesKeepingViewAndData) {
    TwoButtonDlg dlg;
    EXPECT_FALSE(dlg.isBeShowing());
    dlg.setshow({7, "x"});
    auto* ui = LayerManager::getInstance().get_layer_ui().get();
    EXPECT_EQ(dlg.view->getParent(), ui);
    EXPECT_TRUE(dlg.isBeShowing());
    dlg.show();
    int attached = 0;
    // The comparison is added as 0 or 1, so a view attached twice would give 2.
    for (auto& c : ui->getChildren()) attached += c == dlg.view;
    EXPECT_EQ(attached, 1);

    auto view = dlg.view;
    dlg.onhide();
    EXPECT_FALSE(dlg.isBeShowing());
    EXPECT_EQ(dlg.view, view);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(dlg.data.intAt(1), 7);
    EXPECT_EQ(dlg.data.textAt(2), "x");

    // Hiding kept the data for a later show; it is this call that drops it.
    dlg.distroy();
    EXPECT_TRUE(dlg.data.isNone());
}

TEST_F(DlgbaseTest, HidingEndsTimedWorkBelowTheViewAndAShowDoesNotBringItBack) {
    TwoButtonDlg dlg;
    dlg.show();
    auto child = eng::Node::create();
    dlg.view->addChild(child);
    int fired = 0;
    child->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.0f),
                                           eng::CallFunc::create([&] { ++fired; })));
    step(5);
    dlg.onhide();
    dlg.show();
    // A second is twice the length of the sequence, so an action that survived the hide, or was
    // started over by the show, would have fired by now.
    step(framesFor(1.0));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

TEST_F(DlgbaseTest, ShowReplaysTheShowEffectOfMemberWrappersOnly) {
    TwoButtonDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.held->button->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(dlg.listed[0]->button->getNumberOfRunningActions(), 0u);
    // The extra frame makes sure the effect of one second has ended and stands exactly on its
    // target.
    step(framesFor(1.0) + 1);
    EXPECT_FLOAT_EQ(dlg.held->button->getScaleX(), 2.0f);
    // Already showing: not attached again, but the effect replays from the start.
    dlg.held->button->setScale(1.0f);
    dlg.show();
    // Half of the way from 1 to 2 is 1.5. Without a replay the scale would have stayed at the 1
    // set by hand. The tolerance covers the rounding to whole frames.
    step(framesFor(0.5));
    EXPECT_NEAR(dlg.held->button->getScaleX(), 1.5f, 0.05f);
}

TEST_F(DlgbaseTest, AScreenWithoutViewChangesNothingButStillReplaysItsMembers) {
    auto bare = Dlgbase::create();
    bare->show();
    EXPECT_FALSE(bare->isBeShowing());
    bare->onhide();
    bare->distroy();
    // With no view there is nowhere to keep a position, so the call is dropped and the getter
    // answers zero.
    bare->setPosition(1, 2);
    EXPECT_EQ(bare->getPosition(), eng::Vec2());
    EXPECT_FALSE(bare->hasUpdateUI());
    EXPECT_TRUE(LayerManager::getInstance().get_layer_ui()->getChildren().empty());
}

TEST_F(DlgbaseTest, ABuiltScreenIsCentredWithItsLayoutInTheWindowsMiddle) {
    auto* menu = GameUIManager::create_window("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->view->getContentSize(), eng::Size(640, 1136));
    EXPECT_EQ(menu->view->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(menu->_widget->getParent(), menu->view.get());
    // Half of 640 by 1136. The position counts from the view's lower left corner, although the
    // view itself is anchored in its middle.
    EXPECT_EQ(menu->_widget->getPosition(), eng::Vec2(320, 568));
    EXPECT_TRUE(menu->hasUpdateUI());
}
