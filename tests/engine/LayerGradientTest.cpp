// A gradient layer's direction and interpolation decide its corner colours.
#include "support/EngineFixture.h"
#include "support/ScreenPixel.h"

#include "engine/LayerGradient.h"

#include <gtest/gtest.h>

namespace {

class LayerGradientTest : public vtest::EngineFixture {};

constexpr eng::Color4B kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

} // namespace

TEST_F(LayerGradientTest, TheVectorTurnsTheGradient) {
    struct Case {
        const char* name;
        eng::Vec2 vector;
        // Red of the drawn pixel near each side's middle.
        bool leftDark, bottomDark;
        // Picks the axis that must change; the other one must stay level within 3, and its dark
        // flag is not read.
        bool horizontal;
    };
    const Case cases[] = {
        {"up (the default): start at the bottom", {0, 1}, false, true, false},
        {"down: start at the top", {0, -1}, false, false, false},
        {"right: start at the left", {1, 0}, true, false, true},
        {"left: start at the right", {-1, 0}, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene().removeAllChildren();
        auto g = eng::LayerGradient::create(kBlack, kWhite);
        g->setContentSize({200, 200});
        // The first case leaves the vector alone, so the getter check below proves that (0, 1) is
        // the default.
        if (c.vector != eng::Vec2(0, 1)) g->setVector(c.vector);
        EXPECT_EQ(g->getVector(), c.vector);
        scene().addChild(g);
        director().drawScene();
        // Samples lie 5 units inside a side of 200. A black to white ramp is near 6 there and near
        // 249 at the far end, so a difference above 200 shows almost the full range.
        const auto left = vtest::screenAt({5, 100}), right = vtest::screenAt({195, 100});
        const auto bottom = vtest::screenAt({100, 5}), top = vtest::screenAt({100, 195});
        if (c.horizontal) {
            EXPECT_NEAR(top.r, bottom.r, 3);
            EXPECT_EQ(left.r < right.r, c.leftDark) << int(left.r) << " " << int(right.r);
            EXPECT_GT(std::abs(int(left.r) - int(right.r)), 200);
        } else {
            EXPECT_NEAR(left.r, right.r, 3);
            EXPECT_EQ(bottom.r < top.r, c.bottomDark) << int(bottom.r) << " " << int(top.r);
            EXPECT_GT(std::abs(int(bottom.r) - int(top.r)), 200);
        }
    }
}

TEST_F(LayerGradientTest, CompressedInterpolationReachesBothColoursAtTheCorners) {
    auto g = eng::LayerGradient::create(kBlack, kWhite, {1, 1});
    // Filled in the order bottom left, bottom right, top left, top right.
    eng::Color4B c[4];
    EXPECT_TRUE(g->isCompressedInterpolation());
    g->cornerColors(c);
    // Start at the bottom left, end at the top right.
    EXPECT_EQ(c[0].r, 0);
    EXPECT_EQ(c[3].r, 255);
    // The bottom right corner lies halfway along the diagonal, so it gets half of 255.
    EXPECT_NEAR(c[1].r, 128, 1);

    g->setCompressedInterpolation(false);
    g->cornerColors(c);
    EXPECT_EQ(c[0].r, 0);
    EXPECT_EQ(c[3].r, 255);
    // A straight one spans the diagonal of the square around the layer.
    g->setVector({0, 1});
    g->cornerColors(c);
    // With a side of 1 the span is 1.414 long and centred on the layer, so the bottom edge lies
    // 0.207 into it. That is 0.146 of the way, or 37 of 255; the top edge mirrors it at 218.
    EXPECT_NEAR(c[0].r, 37, 1);
    EXPECT_NEAR(c[2].r, 218, 1);
    g->setCompressedInterpolation(true);
    g->cornerColors(c);
    EXPECT_EQ(c[0].r, 0);
    EXPECT_EQ(c[2].r, 255);
}

TEST_F(LayerGradientTest, OpacityModifyRgbDarkensTheColours) {
    auto g = eng::LayerGradient::create({200, 200, 200, 255}, {200, 200, 200, 255});
    g->setOpacity(128);
    eng::Color4B c[4];
    g->cornerColors(c);
    // Without the flag, opacity leaves red, green and blue as they were.
    EXPECT_EQ(c[0].r, 200);
    g->setOpacityModifyRGB(true);
    g->cornerColors(c);
    // 200 * 128 / 255 is about 100. The alpha still carries the opacity of 128 as well.
    EXPECT_EQ(c[0].r, 100);
    EXPECT_EQ(c[0].a, 128);
}
