/*
 * Checks a line drawn as a row of 60-point segments between two points. Calling show places and
 * turns one node at the start point and fills it with as many segments as the length calls for;
 * hide empties it. While the line is shown, stepping frames makes the segments march along it,
 * with the first and last drawn as progress bars so that they can grow and shrink.
 */
#include "entity/Connector.h"

#include "engine/ProgressTimer.h"
#include "support/EngineFixture.h"

#include <memory>

namespace {

class ConnectorTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        line_ = Connector::create("uix/connector.png");
        line_->addTo(scenePtr(), 1500);
    }
    void TearDown() override {
        // The line goes before the engine fixture is torn down.
        line_.reset();
        EngineFixture::TearDown();
    }
    ConnectorPtr line_;
};

TEST_F(ConnectorTest, SegmentCountRoundsHalvesToEven) {
    struct Case {
        float length;
        size_t segments;
    };
    // 1.5 goes to 2, 2.5 to 2, 3.5 to 4; below 30 points there is no segment.
    for (const Case& c : {Case{29, 0}, Case{30, 0}, Case{60, 1}, Case{90, 2}, Case{150, 2}, Case{210, 4}}) {
        // Empties the line, so that each length builds its segments from nothing.
        line_->hide();
        line_->show(100, 100, 100 + c.length, 100);
        EXPECT_EQ(line_->imgs.size(), c.segments) << c.length << " points";
    }
}

TEST_F(ConnectorTest, SegmentsAreRebuiltOnlyWhenTheirCountChanges) {
    line_->show(0, 0, 100, 0);
    ASSERT_EQ(line_->imgs.size(), 2u);
    // The copy holds on to the old segments, so rebuilt ones cannot reuse their addresses and the
    // later comparison of pointers is sound.
    const auto first = line_->imgs;

    // Same count, another direction: only the node moves and turns.
    line_->show(10, 20, 10, 130);
    EXPECT_EQ(line_->imgs, first);
    EXPECT_EQ(line_->node->getPosition(), eng::Vec2(10, 20));
    // Rotation counts clockwise, so a line pointing straight up is at -90.
    EXPECT_NEAR(line_->node->getRotation(), -90, 1e-3);

    line_->show(0, 0, 200, 0);
    ASSERT_EQ(line_->imgs.size(), 3u);
    EXPECT_NE(line_->imgs[0], first[0]);
    EXPECT_EQ(line_->node->getChildrenCount(), 3u);
    // Segments start 60 points apart, which puts the third at 2 * 60 = 120.
    EXPECT_FLOAT_EQ(line_->imgs[2]->getPositionX(), 120);

    line_->hide();
    EXPECT_TRUE(line_->imgs.empty());
    EXPECT_EQ(line_->node->getChildrenCount(), 0u);
}

TEST_F(ConnectorTest, SegmentsMarchOneStepAndTheEndsGrowAndShrink) {
    line_->show(0, 0, 180, 0);
    ASSERT_EQ(line_->imgs.size(), 3u);
    auto first = std::dynamic_pointer_cast<eng::ProgressTimer>(line_->imgs[0]);
    auto last = std::dynamic_pointer_cast<eng::ProgressTimer>(line_->imgs[2]);
    ASSERT_TRUE(first);
    ASSERT_TRUE(last);
    // Only the two ends are progress bars; the segment between them is a plain one.
    EXPECT_FALSE(std::dynamic_pointer_cast<eng::ProgressTimer>(line_->imgs[1]));

    // 6 frames are 5/8 of a step: 37.5 points along, the first grown and
    // the last shrunk by as much.
    step(6);
    EXPECT_NEAR(line_->imgs[1]->getPositionX(), 97.5, 0.01);
    EXPECT_NEAR(first->getPercentage(), 62.5, 0.01);
    EXPECT_NEAR(last->getPercentage(), 37.5, 0.01);
    // Each whole step jumps back home and marches again.
    step(6);
    // 12 frames make 1.25 steps. The whole step drops out and a quarter remains, which puts the
    // middle segment near 60 + 15 = 75.
    EXPECT_GE(line_->imgs[1]->getPositionX(), 60);
    EXPECT_LT(line_->imgs[1]->getPositionX(), 90);
}

TEST_F(ConnectorTest, OneSegmentLineIsABarThatFills) {
    line_->show(0, 0, 0, -60);
    ASSERT_EQ(line_->imgs.size(), 1u);
    auto bar = std::dynamic_pointer_cast<eng::ProgressTimer>(line_->imgs[0]);
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    // A full step takes 0.2 s, so 0.15 s fills about three quarters of the bar, comfortably over
    // the half that is checked.
    step(framesFor(0.15));
    EXPECT_GT(bar->getPercentage(), 50);
}

} // namespace
