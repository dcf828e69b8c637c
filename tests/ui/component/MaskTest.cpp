// The older dimming mask: its stencil shapes, the hole that lets touches
// through and calls the began function, and the rest that takes them.
#include "ui/component/Mask.h"

#include "core/Mask.h"
#include "engine/Layer.h"
#include "support/EngineFixture.h"

#include <type_traits>

namespace {

// Both headers declare a Mask; this keeps the two apart as distinct types, and the tests below use
// the one in the namespace.
static_assert(!std::is_same_v<unloaded::Mask, ::Mask>);

class UnloadedMaskTest : public vtest::EngineFixture {
protected:
    // Puts the mask at order 10 above a layer at order 1, so the mask is offered a touch first and
    // the layer counts what it lets through.
    std::shared_ptr<unloaded::Mask> make() {
        unloaded::Mask::Callbacks cb;
        cb.began = [this](eng::Touch*) { seen.push_back("began"); };
        cb.moved = [this](eng::Touch*) { seen.push_back("moved"); };
        cb.ended = [this](eng::Touch*) { seen.push_back("ended"); };
        auto m = unloaded::Mask::create(std::move(cb));
        scene().addChild(m->clip, 10);
        // Something beneath that counts the touches it gets.
        auto under = eng::Layer::create();
        scene().addChild(under, 1);
        auto l = eng::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++beneath;
            return true;
        };
        // Bound to the layer's place in the scene, so the drawing order decides who is asked
        // first.
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, under.get());
        under_ = under;
        return m;
    }
    void tap(eng::Vec2 p) {
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Moved, p + eng::Vec2(1, 0));
        touch(eng::TouchPhase::Ended, p + eng::Vec2(1, 0));
    }
    std::vector<std::string> seen;
    int beneath = 0;
    eng::NodePtr under_;
};

TEST_F(UnloadedMaskTest, DefaultsDimAtAlpha150WithAHoleOffTheRightEdge) {
    auto m = make();
    EXPECT_EQ(m->layer->getOpacity(), 150);
    EXPECT_EQ(m->layer->getColor(), (eng::Color3B{0, 0, 0}));
    EXPECT_TRUE(m->clip->isInverted());
    // 200 steps of 1.8 degrees make the full circle. Point 0 lies at 1000 + 100 = 1100, so the
    // radius is 100.
    ASSERT_EQ(m->points.size(), 200u);
    EXPECT_NEAR(m->points[0].x, 1100, 1e-3);
    EXPECT_NEAR(m->points[50].y, 200, 1e-3);  // 50 steps of 1.8 degrees: straight up
    EXPECT_TRUE(m->isInHole({1000, 100}));
    EXPECT_FALSE(m->isInHole({320, 568}));
}

TEST_F(UnloadedMaskTest, ShapesGiveTheirOutlines) {
    auto m = make();
    // The two sizes are not alike: 40 is half the height, 100 the whole width. Hence y runs from
    // 528 to 608 and x from 270 to 370.
    m->drawRect(eng::Vec2{320, 568}, 40, 100);
    EXPECT_EQ(m->points, (std::vector<eng::Vec2>{{270, 528}, {370, 528}, {370, 608}, {270, 608}}));
    EXPECT_TRUE(m->isInHole({360, 600}));
    EXPECT_FALSE(m->isInHole({380, 568}));
    m->drawPolygon();
    EXPECT_EQ(m->points.size(), 5u);
    EXPECT_TRUE(m->isInHole({950, 200}));
    m->drawCircle();
    EXPECT_TRUE(m->isInHole({0, 0}));
    // About 113 points from the origin, beyond the default circle.
    EXPECT_FALSE(m->isInHole({80, 80}));
    EXPECT_EQ(m->clip->getStencil(), m->stencil);
}

TEST_F(UnloadedMaskTest, HoleLetsTouchesThroughAndTheRestIsTaken) {
    auto m = make();
    m->drawCircle(eng::Vec2{320, 568}, 100);
    tap({320, 568});
    // In the hole the mask calls began but does not take the touch, so no move or end follows and
    // the layer gets it.
    EXPECT_EQ(seen, (std::vector<std::string>{"began"}));
    EXPECT_EQ(beneath, 1);
    seen.clear();
    tap({50, 50});
    // Outside the hole it is the other way round: no began, but the touch is held and its move and
    // end are reported.
    EXPECT_EQ(seen, (std::vector<std::string>{"moved", "ended"}));
    EXPECT_EQ(beneath, 1) << "swallowed";
}

TEST_F(UnloadedMaskTest, DestroyTakesTheListenerAndTheNodes) {
    auto m = make();
    m->destroy();
    EXPECT_FALSE(m->clip);
    tap({50, 50});
    EXPECT_TRUE(seen.empty());
    // With the listener gone the touch reaches the layer that the mask would have kept it from.
    EXPECT_EQ(beneath, 1);
    // A second call must find nothing left to do.
    m->destroy();
}

} // namespace
