// Blend pairs on sprites, colour layers and labels: the usual pairs draw
// through SDL's named modes, another pair is composed where the renderer can,
// else drawn with the nearest named mode and one console line.
#include "support/EngineFixture.h"
#include "support/ScreenPixel.h"

#include "engine/Console.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

class BlendFuncTest : public vtest::EngineFixture {
protected:
    // A half-red sprite over a green ground, drawn with `f`.
    eng::Color4B drawnWith(const eng::BlendFunc& f) {
        scene().removeAllChildren();
        scene().addChild(eng::LayerColor::create({0, 200, 0, 255}, 200, 200));
        auto sprite = eng::Sprite::createWithTexture(vtest::solidTexture("test/halfred", {200, 0, 0, 128}));
        sprite->setPosition(100, 100);
        sprite->setBlendFunc(f);
        scene().addChild(sprite);
        director().drawScene();
        return vtest::screenAt({100, 100});
    }
};

} // namespace

TEST_F(BlendFuncTest, NamedPairsChangeTheDrawnPixels) {
    using B = eng::BlendFunc;
    struct Case {
        const char* name;
        B pair;
        eng::Color4B want;
    };
    // Source (200, 0, 0) at alpha 128 over (0, 200, 0).
    const Case cases[] = {
        {"alpha blend", B::alphaBlend(), {100, 100, 0, 255}},
        {"additive", B::additive(), {100, 200, 0, 255}},
        {"replace", B::disable(), {200, 0, 0, 128}},
        {"modulate", {B::DST_COLOR, B::ZERO}, {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = drawnWith(c.pair);
        EXPECT_NEAR(got.r, c.want.r, 2);
        EXPECT_NEAR(got.g, c.want.g, 2);
        EXPECT_NEAR(got.b, c.want.b, 2);
    }
}

TEST_F(BlendFuncTest, APairWithoutANamedModeIsComposedOrDrawnNearestWithOneLine) {
    using B = eng::BlendFunc;
    eng::ConsoleCapture console;
    // One plus one: composed where possible, else additive.
    const auto got = drawnWith({B::ONE, B::ONE});
    EXPECT_NEAR(got.g, 200, 2);
    EXPECT_GE(got.r, 100);
    const bool fellBack = console.contains("blend pair 1/1 cannot be drawn here");
    drawnWith({B::ONE, B::ONE});
    size_t lines = 0;
    for (auto& l : console.lines()) lines += l.find("blend pair 1/1") != std::string::npos;
    EXPECT_EQ(lines, fellBack ? 1u : 0u);
}

TEST_F(BlendFuncTest, ColourLayersAndLabelsBlendTooAndTheRestStayPlain) {
    scene().addChild(eng::LayerColor::create({0, 200, 0, 255}, 300, 300));
    auto red = eng::LayerColor::create({200, 0, 0, 128}, 50, 50);
    red->setBlendFunc(eng::BlendFunc::additive());
    scene().addChild(red);
    // A plain layer after it still blends as usual.
    auto plain = eng::LayerColor::create({200, 0, 0, 128}, 50, 50);
    plain->setPosition(100, 0);
    scene().addChild(plain);
    auto label = eng::Label::createWithTTF("MMMM", "宋体", 40);
    label->setTextColor({200, 0, 0, 255});
    label->setOpacity(128);
    label->setBlendFunc(eng::BlendFunc::additive());
    label->setPosition(150, 200);
    scene().addChild(label);
    director().drawScene();
    auto c = vtest::screenAt({25, 25});
    EXPECT_NEAR(c.r, 100, 2);
    EXPECT_NEAR(c.g, 200, 2);
    c = vtest::screenAt({125, 25});
    EXPECT_NEAR(c.r, 100, 2);
    EXPECT_NEAR(c.g, 100, 2);
    // The added label leaves the ground's green whole wherever it inks.
    bool sawInk = false;
    for (int x = 110; x < 190; ++x) {
        const auto p = vtest::screenAt({float(x), 200});
        if (p.r < 50) continue;
        sawInk = true;
        EXPECT_NEAR(p.g, 200, 2);
    }
    EXPECT_TRUE(sawInk);
}
