// Timed scrolls of the scroll view, stepped frame by frame, and the scroll
// listener.
#include "engine/ui/ScrollView.h"

#include "support/EngineFixture.h"

#include <algorithm>
#include <vector>

using eng::ui::ScrollView;

namespace {

// The listener stores into one events vector for the whole fixture, so with two views made in the
// same test a count is the sum of both.
class ScrollViewTest : public vtest::EngineFixture {
protected:
    // A 200 x 100 window onto a 1000 x 400 container: 800 points of
    // horizontal range, 300 of vertical.
    std::shared_ptr<ScrollView> makeView(ScrollView::Direction d) {
        auto v = ScrollView::create();
        v->setContentSize({200, 100});
        v->setDirection(d);
        v->setInnerContainerSize({1000, 400});
        scene().addChild(v);
        v->addEventListener([this](ScrollView*, ScrollView::EventType t) { events.push_back(t); });
        return v;
    }
    int count(ScrollView::EventType t) const { return int(std::count(events.begin(), events.end(), t)); }
    std::vector<ScrollView::EventType> events;
};

TEST_F(ScrollViewTest, TimedScrollArrivesAfterItsTimeAndThenStops) {
    auto v = makeView(ScrollView::Direction::HORIZONTAL);
    // 50 % of the 800-point range puts the target at x = -400, and 0.5 s lasts 24 frames because
    // the engine steps 48 frames a second.
    v->scrollToPercentHorizontal(50, 0.5f, false);
    EXPECT_TRUE(v->isAutoScrolling());
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().x, 0) << "nothing moves before a frame";
    // Without easing: 12 of 24 frames are half the way to -400.
    step(12);
    EXPECT_NEAR(v->getInnerContainerPosition().x, -200, 0.5f);
    EXPECT_NEAR(v->getScrolledPercentHorizontal(), 25, 0.1f);
    step(12);
    EXPECT_NEAR(v->getInnerContainerPosition().x, -400, 0.01f);
    EXPECT_FALSE(v->isAutoScrolling());
    EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
    // One event per moving frame, with the arriving frame counted too.
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING), 24);
    step(10);
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING), 24) << "at rest, no more events";
}

TEST_F(ScrollViewTest, AttenuatedScrollLeadsThenSettlesOnTheSamePoint) {
    auto v = makeView(ScrollView::Direction::HORIZONTAL);
    auto plain = makeView(ScrollView::Direction::HORIZONTAL);
    v->scrollToRight(0.5f, true);
    // Both scrolls start in the same frame and differ only in easing. After 6 frames the plain one
    // is at -200 and the eased one near -462.5, and more negative means further along.
    plain->scrollToRight(0.5f, false);
    step(6);
    // A quarter of the time: eased out it has come 1 - 0.75^3 = 58 % of the way.
    EXPECT_NEAR(v->getInnerContainerPosition().x, -800 * (1 - 0.421875f), 1);
    EXPECT_LT(v->getInnerContainerPosition().x, plain->getInnerContainerPosition().x);
    step(18);
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().x, -800);
    EXPECT_FLOAT_EQ(plain->getInnerContainerPosition().x, -800);
}

TEST_F(ScrollViewTest, VerticalPercentCountsFromTheTop) {
    auto v = makeView(ScrollView::Direction::VERTICAL);
    // At the top the container sits at its lowest, -300.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -300);
    EXPECT_FLOAT_EQ(v->getScrolledPercentVertical(), 0);
    // The expected y is -300 * (1 - percent / 100), so 50 gives -150. Percents outside 0..100 are
    // held at the nearer end: 150 lands on 0 and -20 on -300. The cases share one view, so a
    // scroll starts where the last one ended.
    struct Case {
        float percent, y;
    } cases[] = {{100, 0}, {50, -150}, {0, -300}, {150, 0}, {-20, -300}};
    for (const Case& c : cases) {
        v->scrollToPercentVertical(c.percent, 0.25f, true);
        step(12);
        EXPECT_NEAR(v->getInnerContainerPosition().y, c.y, 0.01f) << c.percent;
        EXPECT_FALSE(v->isAutoScrolling());
    }
    // No time: at once, no timed scroll.
    v->scrollToBottom(0, false);
    // The last case left the container at -300, so reading 0 without a step in between shows that
    // the move was immediate.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(v->isAutoScrolling());
}

TEST_F(ScrollViewTest, ANewScrollAJumpOrADragEndsTheRunningOne) {
    auto v = makeView(ScrollView::Direction::HORIZONTAL);
    v->scrollToRight(1, false);
    step(12);
    // The first scroll has covered 12 of its 48 frames and stands at -200. The new one takes over
    // from there and needs 12 frames to reach 0.
    v->scrollToLeft(0.25f, false);
    step(12);
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().x, 0);
    // The replaced scroll sends no end event; only the one that arrived does.
    EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);

    v->scrollToRight(1, false);
    step(6);
    v->jumpToLeft();
    EXPECT_FALSE(v->isAutoScrolling());
    // These frames would pull the container away from 0 again if the old scroll were still
    // running.
    step(6);
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().x, 0);

    v->setPosition(100, 100);
    v->scrollToRight(1, false);
    step(6);
    const float before = v->getInnerContainerPosition().x;
    touch(eng::TouchPhase::Began, {150, 150});
    // The press alone stops the scroll, before the finger has moved.
    EXPECT_FALSE(v->isAutoScrolling());
    touch(eng::TouchPhase::Moved, {140, 150});
    touch(eng::TouchPhase::Ended, {140, 150});
    step(6);
    // The container follows the 10-point drag to the left and then stays: the interrupted scroll
    // does not resume in the 6 frames after release.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().x, before - 10);
}

TEST_F(ScrollViewTest, ScrollOfARemovedViewStops) {
    auto v = makeView(ScrollView::Direction::HORIZONTAL);
    v->scrollToRight(0.5f, false);
    step(3);
    // The local pointer keeps the view alive outside the scene, so its position can still be read.
    v->removeFromParent();
    const float at = v->getInnerContainerPosition().x;
    // Only 21 of the 24 frames were left, so 30 would have carried a live scroll to its end.
    step(30);
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().x, at);
}

} // namespace
