// Grey nodes: the luma of each texel with its alpha, whatever tint and
// opacity are set on the node or its parts while grey; turned back, the
// node shows those again.
#include "support/EngineFixture.h"
#include "support/ScreenPixel.h"

#include "engine/Console.h"
#include "engine/GreyTexture.h"
#include "engine/Sprite.h"
#include "ui/component/Gray_node.h"

#include <gtest/gtest.h>

namespace {

class Gray_nodeTest : public vtest::EngineFixture {
protected:
    void TearDown() override {
        // The instance is shared by the whole process, so its state is reset before the engine
        // goes down and the next test starts afresh.
        Gray_node::getInstance().resetForTest();
        EngineFixture::TearDown();
    }
};

constexpr eng::Color4B kTeal{20, 180, 160, 255};

} // namespace

TEST_F(Gray_nodeTest, AGreyNodeIgnoresTintAndOpacityUntilTurnedBack) {
    auto parent = eng::Sprite::createWithTexture(vtest::solidTexture("test/teal", kTeal, 40, 40));
    // Same colour at half alpha, so its luma equals the parent's and only the blending differs.
    auto child = eng::Sprite::createWithTexture(vtest::solidTexture("test/teal-half", {20, 180, 160, 128}));
    parent->setPosition(100, 100);
    child->setPosition(300, 300);
    scene().addChild(parent);
    scene().addChild(child);
    // An empty part, there for the last check: turning the parent back must leave its children not
    // grey as well.
    parent->addChild(eng::Sprite::create());
    auto& grey = Gray_node::getInstance();
    grey.Normal_to_Gray(parent.get());
    grey.Normal_to_Gray(child.get());
    EXPECT_TRUE(grey.isGray(parent.get()));

    // Set while grey: these must not show yet, but they are kept for the turn back.
    parent->setColor({255, 0, 0});
    parent->setOpacity(40);
    child->setColor({0, 0, 255});
    director().drawScene();
    const uint8_t y = eng::GreyTexture::luma(kTeal.r, kTeal.g, kTeal.b);
    EXPECT_EQ(vtest::screenAt({100, 100}), eng::Color4B(y, y, y, 255));
    // The picture's own alpha still blends it over the black ground.
    const auto half = vtest::screenAt({300, 300});
    EXPECT_NEAR(half.r, y * 128 / 255, 2);
    // Equal red and blue show that the blue tint had no effect.
    EXPECT_EQ(half.r, half.b);

    grey.Gray_to_Normal(parent.get());
    EXPECT_FALSE(grey.isGray(parent.get()));
    // The 40 set while grey would now apply, so full opacity is put back to make the pixel exact.
    parent->setOpacity(255);
    director().drawScene();
    // The red tint kept from before multiplies the teal (20, 180, 160), leaving only its red of
    // 20.
    EXPECT_EQ(vtest::screenAt({100, 100}), eng::Color4B(20, 0, 0, 255));
    EXPECT_FALSE(parent->getChildren()[0]->drawsGrey());
}

TEST_F(Gray_nodeTest, TurningBackRestoresADrawModeSetBefore) {
    auto& grey = Gray_node::getInstance();
    // Makes the programs, since one is needed before anything has been turned grey.
    grey.init();
    auto sprite = eng::Sprite::create();
    auto state = eng::GLProgramState::create(grey.Normal_glprogram);
    sprite->setGLProgramState(state);
    grey.Normal_to_Gray(sprite.get());
    EXPECT_EQ(sprite->getGLProgram(), grey.Gray_glprogram);
    grey.Gray_to_Normal(sprite.get());
    // Compares the state object, not just its program: the very one set before must come back.
    EXPECT_EQ(sprite->getGLProgramState(), state);

    eng::ConsoleCapture console;
    grey.Normal_to_Gray(nullptr);
    EXPECT_TRUE(console.contains("Gray_node: Normal_to_Gray has no node to turn grey"));
}
