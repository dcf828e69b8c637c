/*
 * Attaches a scroll bar to a scroll view and checks where its thumb goes and when it shows. The
 * view has a 400 high window over 1200 of content, so the inner container runs from -800 at the
 * top to 0 at the bottom. Scrolling moves the thumb, while touches on the view fade the bar in and
 * out over stepped frames.
 */
#include "ui/component/ScrollBar.h"

#include "support/EngineFixture.h"
#include "ui/ComponentUtil.h"

#include <gtest/gtest.h>

namespace {

class ScrollBarTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sv_ = eng::ui::ScrollView::create();
        sv_->setContentSize({200, 400});
        sv_->setPosition(100, 300);
        sv_->setInnerContainerSize({200, 1200});
        scene().addChild(sv_);
        bar_ = ComponentUtil::createScrollBar(sv_);
        bar_->view->setPosition(310, 300);
        scene().addChild(bar_->view);
        step();
    }
    // Runs a frame after the move, before the thumb is read.
    void scrollTo(float y) {
        sv_->setInnerContainerPosition({0, y});
        step();
    }
    std::shared_ptr<eng::ui::ScrollView> sv_;
    std::unique_ptr<ScrollBar> bar_;
};

TEST_F(ScrollBarTest, TheThumbFollowsTheInnerContainerAfterTheFirstScroll) {
    ASSERT_NEAR(bar_->barHeight(), 400, 0.01);
    const float thumbH = bar_->thumbHeight();
    ASSERT_GT(thumbH, 0);
    const float start = bar_->thumb()->getPosition().y;
    scrollTo(-300);  // the first scroll is ignored
    EXPECT_EQ(bar_->thumb()->getPosition().y, start);

    struct Case {
        float innerY, thumbY;
    };
    // The distance scrolled is scaled to the bar and the thumb's height added: at -600 that is 600
    // / 1200 * 400 = 200 plus thumbH.
    const Case cases[] = {
        {-300, 0},  // unchanged: no event
        {-600, 600.0f / 1200 * 400 + thumbH},
        {-150, 150.0f / 1200 * 400 + thumbH},
        {0, thumbH},                  // kept above the bottom
        {-800, 800.0f / 1200 * 400 + thumbH},
    };
    for (const auto& c : cases) {
        // A 0 marks a row to skip; the container is already at -300, so setting it again would
        // tell nothing.
        if (c.thumbY == 0) continue;
        scrollTo(c.innerY);
        EXPECT_NEAR(bar_->thumb()->getPosition().y, std::min(std::max(c.thumbY, thumbH), 400 - thumbH), 0.01)
            << c.innerY;
    }
    // A tall thumb is kept below the top.
    bar_->setProportion(0.5f);
    scrollTo(-700);
    EXPECT_NEAR(bar_->thumb()->getPosition().y, 400 - bar_->thumbHeight(), 0.01);
}

TEST_F(ScrollBarTest, FadesInOnATouchInsideAndOutASecondAfterItEnds) {
    // Left of and below the view, so the bar stays hidden.
    touch(eng::TouchPhase::Began, {20, 20});
    EXPECT_FALSE(bar_->view->isVisible());

    touch(eng::TouchPhase::Began, {200, 500});
    EXPECT_TRUE(bar_->view->isVisible());
    step(framesFor(0.51) + 1);
    EXPECT_EQ(bar_->bar()->getOpacity(), 255);
    EXPECT_EQ(bar_->thumb()->getOpacity(), 255);
    // The view still had the touch.
    touch(eng::TouchPhase::Moved, {200, 560});
    EXPECT_TRUE(sv_->isDragging());
    touch(eng::TouchPhase::Ended, {200, 560});
    // A second after the release the bar is still at full opacity; the fade comes after that.
    step(framesFor(1.0));
    EXPECT_EQ(bar_->bar()->getOpacity(), 255);
    step(framesFor(1.1) + 1);
    EXPECT_FALSE(bar_->view->isVisible());
}

TEST_F(ScrollBarTest, ACancelledTouchHidesAtOnceAndProportionScalesTheThumb) {
    touch(eng::TouchPhase::Began, {200, 500});
    step(5);
    // Sent while the fade-in is under way, and checked without another frame: the bar must hide in
    // the call itself.
    touch(eng::TouchPhase::Cancelled, {200, 500});
    EXPECT_FALSE(bar_->view->isVisible());
    EXPECT_EQ(bar_->bar()->getOpacity(), 0);

    bar_->setProportion(0.25f);
    // A quarter of the bar's 400.
    EXPECT_NEAR(bar_->thumbHeight(), 100, 0.01);
}

} // namespace
