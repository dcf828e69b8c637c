// Draw modes: the grey mode draws a picture's luma with its own alpha and
// ignores the node's tint and opacity; an unknown mode draws plain.
#include "support/EngineFixture.h"
#include "support/ScreenPixel.h"

#include "engine/Console.h"
#include "engine/GLProgramState.h"
#include "engine/GreyTexture.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

class GLProgramTest : public vtest::EngineFixture {};

constexpr eng::Color4B kOrange{240, 120, 30, 255};

} // namespace

TEST_F(GLProgramTest, GreyDrawsTheLumaAndIgnoresTintAndOpacity) {
    auto sprite = eng::Sprite::createWithTexture(vtest::solidTexture("test/orange", kOrange));
    sprite->setPosition(100, 100);
    scene().addChild(sprite);
    const uint8_t y = eng::GreyTexture::luma(kOrange.r, kOrange.g, kOrange.b);

    sprite->setGLProgram(eng::GLProgram::GREY);
    EXPECT_EQ(sprite->getGLProgram()->getName(), "grey");
    // Tint and opacity set while grey do not show.
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(60);
    director().drawScene();
    EXPECT_EQ(vtest::screenAt({100, 100}), eng::Color4B(y, y, y, 255));

    // Back to plain: the tint and opacity set on the node apply again.
    sprite->setGLProgram(eng::GLProgram::PLAIN);
    sprite->setOpacity(255);
    director().drawScene();
    EXPECT_EQ(vtest::screenAt({100, 100}), eng::Color4B(240, 0, 0, 255));
}

TEST_F(GLProgramTest, AGreyLabelIsGreyAndAnUnknownModeDrawsPlain) {
    auto label = eng::Label::createWithTTF("MMMM", "宋体", 40);
    label->setTextColor({0, 0, 255, 255});
    label->setPosition(200, 200);
    scene().addChild(label);
    label->setGLProgram(eng::GLProgram::GREY);
    director().drawScene();
    // Somewhere on the glyphs: grey, never blue.
    bool sawInk = false;
    for (int x = 170; x < 230; ++x) {
        const auto c = vtest::screenAt({float(x), 200});
        if (c.r == 0 && c.g == 0 && c.b == 0) continue;
        sawInk = true;
        EXPECT_EQ(c.r, c.b);
        EXPECT_EQ(c.g, c.b);
    }
    EXPECT_TRUE(sawInk);

    eng::ConsoleCapture console;
    label->setGLProgram("sepia");
    EXPECT_TRUE(console.contains("no draw program named sepia"));
    EXPECT_EQ(label->getGLProgram()->getName(), "plain");
    EXPECT_FALSE(label->drawsGrey());
}

TEST_F(GLProgramTest, AStateCarriesItsModeAndValues) {
    auto node = eng::LayerColor::create({200, 40, 40, 255}, 50, 50);
    scene().addChild(node);
    EXPECT_EQ(node->getGLProgramState()->getGLProgram()->getName(), "plain");
    auto state = eng::GLProgramState::create(eng::GLProgram::grey());
    state->setUniformFloat("level", 0.5f);
    node->setGLProgramState(state);
    EXPECT_EQ(node->getGLProgramState(), state);
    EXPECT_EQ(node->getGLProgram()->getName(), "grey");
    EXPECT_EQ(node->getGLProgramState()->getUniformFloat("level"), 0.5f);
    director().drawScene();
    const uint8_t y = eng::GreyTexture::luma(200, 40, 40);
    EXPECT_EQ(vtest::screenAt({25, 25}), eng::Color4B(y, y, y, 255));
}
