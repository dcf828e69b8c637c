// The developer's touch test: two taps draw the aiming line and report
// whether the segment meets the yellow square.
#include "app/test.h"

#include "engine/Console.h"
#include "engine/DrawNode.h"
#include "engine/Touch.h"
#include "support/EngineFixture.h"

namespace {

class testTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        test::getInstance().reset();
        test::init(&scene());
    }
    void TearDown() override {
        test::getInstance().reset();
        EngineFixture::TearDown();
    }
    void tap(eng::Vec2 p) {
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
};

TEST_F(testTest, TwoTapsDrawTheLineAndTestItAgainstTheSquare) {
    struct Case {
        const char* what;
        eng::Vec2 first, second;
        bool meets;
    } cases[] = {
        {"straight across the square", {100, 568}, {500, 568}, true},
        {"passing below its lower right corner", {100, 100}, {500, 700}, false},
        {"wholly inside", {300, 550}, {340, 600}, true},
        {"ending on its edge", {200, 518}, {270, 518}, true},
        {"beside it", {100, 700}, {200, 900}, false},
    };
    auto& t = test::getInstance();
    for (const Case& c : cases) {
        eng::ConsoleCapture console;
        tap(c.first);
        EXPECT_FALSE(t.flag) << c.what;
        EXPECT_TRUE(t.connector->imgs.empty()) << c.what << ": the first tap hides the line";
        tap(c.second);
        EXPECT_TRUE(t.flag) << c.what;
        EXPECT_TRUE(console.contains(c.meets ? ">>>>>>>>>>true" : ">>>>>>>>>>false")) << c.what;
        EXPECT_FALSE(console.contains(c.meets ? ">>>>>>>>>>false" : ">>>>>>>>>>true")) << c.what;
        // The line runs from the first point towards the second.
        EXPECT_EQ(t.connector->node->getPosition(), c.first) << c.what;
        EXPECT_EQ(t.connector->imgs.size(),
                  size_t(Connector::segmentCount((c.second - c.first).length())))
            << c.what;
    }
}

TEST_F(testTest, LayerHoldsTheLineTheBadgeAndTheOutline) {
    auto& t = test::getInstance();
    ASSERT_TRUE(t.layer);
    EXPECT_EQ(t.layer->getParent(), &scene());
    EXPECT_EQ(t.layer->getLocalZOrder(), 1000);
    EXPECT_EQ(t.connector->node->getParent(), t.layer.get());
    EXPECT_EQ(t.connector->node->getLocalZOrder(), 10);
    bool outline = false;
    for (const auto& c : t.layer->getChildren())
        if (dynamic_cast<eng::DrawNode*>(c.get())) outline = true;
    EXPECT_TRUE(outline);
    EXPECT_TRUE(t.flag);
    // A touch anywhere is claimed, moves and ends do nothing.
    eng::ConsoleCapture console;
    touch(eng::TouchPhase::Began, {5, 5});
    touch(eng::TouchPhase::Moved, {50, 50});
    touch(eng::TouchPhase::Ended, {50, 50});
    EXPECT_TRUE(console.contains("test touch at 5, 5"));
    EXPECT_FALSE(t.flag);
    EXPECT_FLOAT_EQ(t.touchx, 5);
}

TEST_F(testTest, TouchHandlersLeaveWithTheLayer) {
    // They belong to the test's layer: once it is gone, touches reach it no
    // more (nothing global was replaced).
    auto& t = test::getInstance();
    t.layer->removeFromParent();
    eng::ConsoleCapture console;
    tap({100, 568});
    EXPECT_FALSE(console.contains("test touch"));
    EXPECT_TRUE(t.flag);
}

} // namespace
