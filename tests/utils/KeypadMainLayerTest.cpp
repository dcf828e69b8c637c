/*
 * Drives the one shared KeypadMainLayer through a headless director. The tests attach the layer to
 * nodes with addKeypadMainLayer, inject key codes, and check either the handlers' counters or the
 * lines caught by ConsoleCapture. Key 6 leads to the back handler and key 15 to the menu handler,
 * while key 7 just prints its release line. Director and keypad are singletons that outlive a
 * test, so the fixture resets the one and initialises the other before each test.
 */
#include "utils/KeypadMainLayer.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace {

class KeypadMainLayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(director().initWindow({.headless = true})); }
    void SetUp() override {
        director().resetForTest();
        scene_ = eng::Scene::create();
        director().runWithScene(scene_);
        // The reset dropped every listener; start the layer over.
        keypad().init();
    }
    void TearDown() override {
        // The reset runs while scene_ still holds its pointer; the fixture lets go of the scene
        // afterwards.
        director().resetForTest();
        scene_.reset();
    }
    static eng::Director& director() { return eng::Director::getInstance(); }
    static KeypadMainLayer& keypad() { return KeypadMainLayer::getInstance(); }

    eng::ScenePtr scene_;
};

} // namespace

TEST_F(KeypadMainLayerTest, WithoutHandlersBackAndMenuPrintTheDefaultLines) {
    auto ui = eng::Node::create();
    scene_->addChild(ui);
    keypad().addKeypadMainLayer(ui);

    eng::ConsoleCapture console;
    // Without handlers a key prints two lines, the release line with its code and then the default
    // line. The trailing + sets that line apart from what init's own handlers print when called
    // directly.
    director().injectKey(6);
    director().injectKey(15);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"KeypadLayer···onKeyReleased:6", "BACK clicked!+",
                                                         "KeypadLayer···onKeyReleased:15",
                                                         "MENU clicked!+"}));
}

TEST_F(KeypadMainLayerTest, HandlersOfTheLastAttachmentAreCalledAndOtherKeysOnlyPrint) {
    auto ui = eng::Node::create();
    auto menu = eng::Node::create();
    scene_->addChild(ui);
    ui->addChild(menu);
    int back = 0, menuKey = 0;
    keypad().addKeypadMainLayer(ui);
    // The second call replaces the parent and the handlers together. A layer left behind on ui
    // would make its child count 2.
    keypad().addKeypadMainLayer(menu, [&] { ++back; }, [&] { ++menuKey; });
    EXPECT_EQ(ui->getChildrenCount(), 1u) << "the layer must have moved off the UI layer";
    EXPECT_EQ(keypad().getKeypadLayer()->getParent(), menu.get());
    EXPECT_EQ(keypad().getParents(), menu);

    eng::ConsoleCapture console;
    director().injectKey(6);
    director().injectKey(15);
    director().injectKey(7);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(menuKey, 1);
    EXPECT_TRUE(console.contains("KeypadLayer···onKeyReleased:7"));
}

TEST_F(KeypadMainLayerTest, KeysStillWorkAfterCleanupAndReattachment) {
    auto menu = eng::Node::create();
    scene_->addChild(menu);
    int back = 0;
    keypad().addKeypadMainLayer(menu, [&] { ++back; });
    menu->removeFromParent();
    director().step(1);
    director().injectKey(6);
    EXPECT_EQ(back, 0) << "off the scene the key reaches no handler";

    scene_->addChild(menu);
    // The layer is not attached again here: putting its parent back on the scene is enough for the
    // first handler to fire.
    director().injectKey(6);
    EXPECT_EQ(back, 1);

    // The layer itself taken off with cleanup and attached again.
    keypad().getKeypadLayer()->removeFromParent();
    // The new handler adds 10, so 1 + 10 = 11 shows that it alone ran; with the old one still
    // attached the sum would be 12.
    keypad().addKeypadMainLayer(menu, [&] { back += 10; });
    director().injectKey(6);
    EXPECT_EQ(back, 11);
}

TEST_F(KeypadMainLayerTest, DetachedLayerHearsNothing) {
    eng::ConsoleCapture console;
    director().injectKey(6);
    EXPECT_TRUE(console.lines().empty());
    // init's own handlers, reached directly.
    keypad().BackClickFun();
    keypad().MenuClickFun();
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"BACK clicked!", "MENU clicked!"}));
}

TEST_F(KeypadMainLayerTest, AHandlerMayReattachTheLayerWhileItRuns) {
    auto a = eng::Node::create();
    auto b = eng::Node::create();
    scene_->addChild(a);
    scene_->addChild(b);
    int calls = 0;
    keypad().addKeypadMainLayer(a, [&] {
        ++calls;
        // Swaps parent and handler while that very handler is executing, so the change must not
        // upset the call in progress. The new attachment has no handlers, hence the default line
        // on the second key.
        keypad().addKeypadMainLayer(b);
    });
    eng::ConsoleCapture console;
    director().injectKey(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(keypad().getKeypadLayer()->getParent(), b.get());
    director().injectKey(6);
    EXPECT_TRUE(console.contains("BACK clicked!+"));
}

TEST_F(KeypadMainLayerTest, AttachingToNothingIsRefusedWithALine) {
    eng::ConsoleCapture console;
    keypad().addKeypadMainLayer(nullptr);
    EXPECT_FALSE(console.lines().empty());
    EXPECT_EQ(keypad().getKeypadLayer()->getParent(), nullptr);
}
