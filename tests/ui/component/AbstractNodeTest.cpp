/*
 * Drives an AbstractNode's four touch callbacks, both by touches sent through the scene and by
 * direct onTap calls. The fixture puts the wrapper's view into the scene and then registers the
 * tap handler. Each callback appends its phase to log_, which the tests compare with what they
 * sent. The later tests drop the wrapper or register it again, to fix how long its listener lives.
 */
#include "ui/component/AbstractNode.h"

#include "engine/LayerColor.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const eng::Vec2 kAt{320, 568};

// A wrapper over a full-screen layer whose tap handler logs every phase.
class AbstractNodeTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        node_ = AbstractNode::create();
        node_->view = eng::LayerColor::create({0, 0, 0, 0});
        node_->setTouchBeganFun([this](AbstractNode*, eng::Vec2) { log_.push_back("began"); });
        node_->setTouchMovedFun([this](AbstractNode*, eng::Vec2) { log_.push_back("moved"); });
        node_->setTouchEndedFun([this](AbstractNode*, eng::Vec2) { log_.push_back("ended"); });
        node_->setTouchCancelFun([this](AbstractNode*, eng::Vec2) { log_.push_back("cancelled"); });
        scene().addChild(node_->view);
        node_->registerScriptTapHandler();
    }
    // A unique_ptr, so that a test can drop the wrapper while the scene still holds the view.
    std::unique_ptr<AbstractNode> node_;
    std::vector<std::string> log_;
};

TEST_F(AbstractNodeTest, TheTapHandlerTakesThePhasesByTheirNames) {
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Moved, {kAt.x + 5, kAt.y});
    touch(eng::TouchPhase::Ended, kAt);
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Cancelled, kAt);
    EXPECT_EQ(log_, (std::vector<std::string>{"began", "moved", "ended", "began", "cancelled"}));

    log_.clear();
    // The four phase names answer true though no return value was set. Any other name, such as
    // "click" below, answers nullopt and runs no callback.
    for (const char* name : {"began", "moved", "ended", "cancelled"}) EXPECT_EQ(node_->onTap(name, kAt), true);
    EXPECT_EQ(node_->onTap("click", kAt), std::nullopt);
    EXPECT_EQ(log_, (std::vector<std::string>{"began", "moved", "ended", "cancelled"}));
}

TEST_F(AbstractNodeTest, AWrapperDroppedWhileItsViewStaysTakesNoMoreTouches) {
    auto view = node_->view;
    node_.reset();
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Ended, kAt);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(view->getParent(), &scene());
}

// The callback destroys the wrapper whose tap is still running, so nothing of the wrapper may be
// used once the callback returns. The log holds a single "began" because the second one finds no
// wrapper to take it.
TEST_F(AbstractNodeTest, AHandlerThatDropsItsWrapperAnswersNothing) {
    node_->setTouchBeganFun([this](AbstractNode*, eng::Vec2) {
        log_.push_back("began");
        node_.reset();
    });
    auto view = node_->view;
    touch(eng::TouchPhase::Began, kAt);
    touch(eng::TouchPhase::Ended, kAt);
    touch(eng::TouchPhase::Began, kAt);
    EXPECT_EQ(log_, std::vector<std::string>{"began"});
}

// SetUp has registered once already. A second listener beside the first would log "began" twice
// for one touch.
TEST_F(AbstractNodeTest, RegisteringAgainReplacesTheListener) {
    node_->registerScriptTapHandler();
    touch(eng::TouchPhase::Began, kAt);
    EXPECT_EQ(log_, std::vector<std::string>{"began"});
}

} // namespace
