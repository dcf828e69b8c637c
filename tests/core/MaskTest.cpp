/*
 * Checks a screen mask that lets touches through a hole and takes those outside it. The fixture
 * puts a counting layer at the bottom of the scene and the mask above it, then sends touches
 * through the engine's dispatcher; one counter tells what came through the hole and the other how
 * often the end function ran. The geometry behind the hole is tested directly with fixed outlines.
 */
#include "core/Mask.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "support/EngineFixture.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

// A mask with a square hole over a layer that counts the touches reaching it.
class MaskTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        beneath = eng::Layer::create();
        scene().addChild(beneath, 0);
        auto l = eng::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            // Counts the start of a touch; returning true claims it for this listener.
            ++reached;
            return true;
        };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, beneath.get());
        under = l;
    }
    void TearDown() override {
        // Tests may have dropped the mask themselves, hence the check. A mask still there is taken
        // down before the scene is.
        if (mask) mask->destroy();
        mask.reset();
        EngineFixture::TearDown();
    }

    void makeMask(const std::vector<Vec2>& hole) {
        mask = Mask::create(eng::LayerColor::create({0, 0, 0, 120}));
        mask->drawPolygon(hole);
        // Order 10 puts the mask over the layer at order 0, so it is offered a touch first.
        scene().addChild(mask->clip, 10);
        mask->setOnTouchEndFun([this] { ++ends; });
    }

    static void tap(Vec2 p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }

    const std::vector<Vec2> square{{200, 200}, {400, 200}, {400, 400}, {200, 400}};
    eng::LayerPtr beneath;
    std::shared_ptr<eng::EventListener> under;
    std::shared_ptr<Mask> mask;
    int reached = 0;
    int ends = 0;
};

} // namespace

TEST_F(MaskTest, ATouchInTheHolePassesAndOneOutsideIsTakenAndEndsOnce) {
    makeMask(square);
    tap({300, 300});
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(ends, 0);
    tap({100, 900});
    EXPECT_EQ(reached, 1) << "swallowed";
    EXPECT_EQ(ends, 1);
    // Disarmed: a second outside tap is still taken but runs nothing.
    tap({100, 900});
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(ends, 1);
    // Setting a function arms the mask for one more run.
    mask->setOnTouchEndFun([this] { ++ends; });
    // Begun outside, ended inside: it was taken, so it counts.
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {300, 300});
    touch(TouchPhase::Ended, {300, 300});
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(reached, 1);
}

TEST_F(MaskTest, ACancelledTouchRunsNothingAndStaysArmed) {
    makeMask(square);
    touch(TouchPhase::Began, {50, 50});
    touch(TouchPhase::Cancelled, {50, 50});
    // A cancelled touch does not use up the one run, unlike an ended one.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(mask->isArmed());
}

TEST_F(MaskTest, WithoutAnAreaEveryTouchIsTaken) {
    for (const auto& outline : {std::vector<Vec2>{}, std::vector<Vec2>{{320, 284}}}) {
        makeMask(outline);
        tap({320, 284});
        tap({10, 10});
        EXPECT_EQ(reached, 0) << outline.size() << " points";
        // Two taps were taken, but the function runs once for each time it is set.
        EXPECT_EQ(ends, 1);
        // The old mask has to leave the scene before the next round puts another one in its place.
        mask->destroy();
        ends = 0;
    }
}

TEST_F(MaskTest, TheEndFunctionMayDestroyTheMask) {
    makeMask(square);
    mask->setOnTouchEndFun([this] {
        mask->destroy();
        // This drops the test's pointer to the mask while the mask is still calling the function.
        // The counter after it is reached through the lambda's own capture, so the function object
        // has to outlive the call too.
        mask.reset();
        ++ends;
    });
    tap({10, 10});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(mask, nullptr);
    // Gone from the screen: touches reach the layer beneath.
    tap({10, 10});
    EXPECT_EQ(reached, 1);
}

TEST_F(MaskTest, EvenOddTestFollowsTheStraddleRule) {
    // A triangle with its apex at (300, 400) and a notched square.
    const std::vector<Vec2> tri{{200, 200}, {400, 200}, {300, 400}};
    // At height 75 the notch is open from x 25 to 75, so x 50 is outside and x 20 is inside.
    const std::vector<Vec2> notch{{0, 0}, {100, 0}, {100, 100}, {50, 50}, {0, 100}};
    const struct {
        const std::vector<Vec2>* outline;
        Vec2 p;
        bool inside;
    } cases[] = {
        {&tri, {300, 300}, true},   {&tri, {300, 401}, false}, {&tri, {250, 350}, false},
        // On the base's height nothing lies strictly below: outside.
        {&tri, {300, 200}, false}, {&tri, {300, 201}, true}, {&tri, {300, 400}, false},
        {&notch, {50, 25}, true},   {&notch, {50, 75}, false}, {&notch, {20, 75}, true},
        {&notch, {150, 50}, false},
    };
    // An edge counts when exactly one of its ends lies strictly below the point. For (250, 350)
    // the triangle's sides stand at x 275 and 325, so the point is left of both and outside. At
    // the apex both sides meet at x 300 and cancel out.
    for (const auto& c : cases)
        EXPECT_EQ(Mask::containsPoint(*c.outline, c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(Mask::containsPoint({{1, 1}}, {1, 1}));
}

TEST_F(MaskTest, DefaultShapesSetTheirOutlines) {
    mask = Mask::create();
    // The default circle: 200 points around (320, 578).
    ASSERT_EQ(mask->points.size(), 200u);
    EXPECT_TRUE(Mask::containsPoint(mask->points, {320, 578}));
    EXPECT_FALSE(Mask::containsPoint(mask->points, {320, 690}));
    mask->drawRect(Vec2{100, 100}, 50, 40);
    // The 50 reaches both ways in y, 100 - 50 to 100 + 50, while the 40 is the whole width, 100 -
    // 20 to 100 + 20.
    EXPECT_EQ(mask->points, (std::vector<Vec2>{{80, 50}, {120, 50}, {120, 150}, {80, 150}}));
    mask->drawPolygon();
    EXPECT_EQ(mask->points.size(), 5u);
    EXPECT_FALSE(Mask::containsPoint(mask->points, {320, 568})) << "the default hole lies off the screen";
    EXPECT_EQ(mask->clip->getStencil(), mask->draw);
    // An inverted clip draws its content except where the stencil is, which turns the outline into
    // a hole.
    EXPECT_TRUE(mask->clip->isInverted());
}
