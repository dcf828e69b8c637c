/*
 * Builds stretchable panels from named frames of a sprite sheet and checks their borders and
 * sizes. The middle rectangle given to create becomes the four borders around it, and
 * setContentSize then changes the panel while the frame keeps its own size. A frame that cannot be
 * found is reported, and the panel made without it can still be sized and drawn.
 */
#include "ui/component/ExtScale9Sprite.h"

#include "ui/ComponentUtil.h"
#include "ui/component/UISheetFixture.h"

#include <gtest/gtest.h>

namespace {

class ExtScale9SpriteTest : public vtest::UISheetFixture {};

TEST_F(ExtScale9SpriteTest, ThePanelIsFrame13WithTenPointCorners) {
    auto panel = ComponentUtil::createScale9Sprite1();
    ASSERT_TRUE(panel && panel->view && panel->sprite());
    EXPECT_EQ(panel->view.get(), panel->sprite());
    const auto& frame = panel->sprite()->getSpriteFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getTexture()->getKey(), "ui/common_1.png");
    EXPECT_EQ(frame->getRect().origin, eng::Vec2(64, 40));
    // A 41 x 41 middle at (10, 10) of a 61 x 61 frame leaves 10 on every side.
    EXPECT_EQ(panel->sprite()->getCapInsets(), (eng::CapInsets{10, 10, 10, 10}));
    EXPECT_EQ(panel->getContentSize().width, 61);
    EXPECT_EQ(panel->getContentSize().height, 61);
    EXPECT_TRUE(lines_->empty());
}

// The borders stand in the order near x, near y, far x, far y. For the middle at (5, 20) of 30 x
// 10 the far ones are 61 - 5 - 30 = 26 and 61 - 20 - 10 = 31.
TEST_F(ExtScale9SpriteTest, TheMiddleGivenBecomesTheFourBorders) {
    struct Case {
        eng::Rect middle;
        eng::CapInsets borders;
    };
    // Frame 13 is 61 x 61.
    const Case cases[] = {
        {{10, 10, 41, 41}, {10, 10, 10, 10}},
        {{5, 20, 30, 10}, {5, 20, 26, 31}},
        {{0, 0, 61, 61}, {0, 0, 0, 0}},
        // A middle past the frame's edge leaves that side no border.
        {{30, 30, 50, 50}, {30, 30, 0, 0}},
        {{-4, -4, 10, 10}, {0, 0, 51, 51}},
    };
    // A far border below zero becomes 0, as in 61 - 30 - 50 = -19. A start below zero is raised to
    // 0 before the far side is worked out, so the last case gives 61 - 0 - 10 = 51 and not 55.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.middle.origin.x << "," << c.middle.origin.y << " "
                                        << c.middle.size.width << "x" << c.middle.size.height);
        auto panel = ExtScale9Sprite::create("common", "13", c.middle);
        EXPECT_EQ(panel->sprite()->getCapInsets(), c.borders);
    }
}

TEST_F(ExtScale9SpriteTest, SetContentSizeStretchesThePanelNotItsFrame) {
    auto panel = ComponentUtil::createScale9Sprite1();
    // The two borders of 10 use up a width of 20 and do not fit into 0, yet the panel takes both
    // sizes as given.
    const eng::Size sizes[] = {{200, 80}, {20, 300}, {0, 0}};
    for (const auto& s : sizes) {
        panel->setContentSize(s);
        EXPECT_EQ(panel->getContentSize().width, s.width);
        EXPECT_EQ(panel->getContentSize().height, s.height);
        EXPECT_EQ(panel->sprite()->getOriginalSize().width, 61);
    }
    scene().addChild(panel->view);
    // The last size set was 0 x 0, so this draws a panel smaller than its corners.
    director().drawScene();
}

TEST_F(ExtScale9SpriteTest, AMissingFrameIsReportedAndGivesAnEmptyPanel) {
    // A known sheet without the frame and an unknown sheet end in the same message.
    const std::pair<const char*, const char*> cases[] = {{"common", "99"}, {"nosuch", "13"}};
    for (const auto& [sheet, frame] : cases) {
        SCOPED_TRACE(std::string(sheet) + " " + frame);
        auto panel = ExtScale9Sprite::create(sheet, frame, {10, 10, 41, 41});
        ASSERT_TRUE(panel && panel->sprite());
        EXPECT_EQ(panel->sprite()->getSpriteFrame(), nullptr);
        EXPECT_TRUE(printed("ExtScale9Sprite: sheet " + std::string(sheet) + " has no frame " + frame));
        panel->setContentSize({100, 50});
        EXPECT_EQ(panel->getContentSize().width, 100);
        scene().addChild(panel->view);
    }
    // Both panels without a frame are in the scene now, so drawing has to cope with a null frame.
    director().drawScene();
}

} // namespace
