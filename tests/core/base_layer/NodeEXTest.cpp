/*
 * Runs the node wrappers against a headless engine and compares what a wrapper reports with the
 * engine node held in its public view. Tests start with a reset director and a fresh running
 * scene, build wrappers through their create functions, and then either act through the wrapper
 * and read the engine node, or the other way round. A wrapper whose view is null is a valid state:
 * operations on it are ignored and queries give an empty optional, null, false or zero. Several
 * tests also capture the engine console, because a refused call is expected to leave a line there.
 */
#include "core/base_layer/NodeEX.h"

#include "core/base_layer/LayerColorEX.h"
#include "core/base_layer/LayerEX.h"
#include "core/base_layer/LayerGradientEX.h"
#include "core/base_layer/LayerMultiplexEX.h"
#include "core/base_layer/SpriteEX.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace {

// The window is opened once for the whole suite, while the director is reset before and after each
// test, so a scene or setting from one test does not reach the next.
class NodeEXTest : public ::testing::Test {
protected:
    // ASSERT_TRUE returns from the enclosing function on failure, so it can stand only in a
    // function that returns void, as this one does.
    static void SetUpTestSuite() { ASSERT_TRUE(eng::Director::getInstance().initWindow({.headless = true})); }
    void SetUp() override {
        eng::Director::getInstance().resetForTest();
        eng::Director::getInstance().runWithScene(eng::Scene::create());
    }
    void TearDown() override { eng::Director::getInstance().resetForTest(); }
};

} // namespace

TEST_F(NodeEXTest, EachCreateNamesItsOwnType) {
    // The derived wrappers are stored as pointers to RefEX, so both type and view are read through
    // the base class.
    const std::vector<std::pair<std::shared_ptr<RefEX>, std::string>> cases = {
        {RefEX::create(), "RefEX"},
        {NodeEX::create(), "NodeEX"},
        {LayerEX::create(), "LayerEX"},
        {LayerColorEX::create(eng::Color4B(255, 255, 255, 0)), "LayerColorEX"},
        {LayerGradientEX::create({0, 0, 0, 255}, {255, 255, 255, 255}), "LayerGradientEX"},
        {LayerMultiplexEX::create(), "LayerMultiplexEX"},
        {SpriteEX::create(), "SpriteEX"},
    };
    for (const auto& [wrapper, type] : cases) {
        EXPECT_EQ(wrapper->type, type);
        // Only the two root creates come without a view.
        EXPECT_EQ(wrapper->view == nullptr, type == "RefEX" || type == "NodeEX") << type;
    }
}

TEST_F(NodeEXTest, AddChildUnwrapsWrappersAndTakesPlainNodes) {
    auto holder = LayerColorEX::create(eng::Color4B(255, 255, 255, 0));
    auto sprite = SpriteEX::create();
    auto plain = eng::Node::create();
    // The dereferenced wrapper selects the overload that hangs the wrapper's view on the holder,
    // here at z-order 3. The plain node goes in as it is, with z-order 1 and tag 42.
    holder->addChild(*sprite, 3);
    holder->addChild(plain, 1, 42);
    ASSERT_EQ(holder->view->getChildrenCount(), 2u);
    EXPECT_EQ(sprite->view->getParent(), holder->view.get());
    EXPECT_EQ(sprite->view->getLocalZOrder(), 3);
    EXPECT_EQ(holder->getChildByTag(42), plain);

    holder->removeChild(*sprite);
    EXPECT_EQ(sprite->view->getParent(), nullptr);
    holder->reorderChild(plain, 7);
    EXPECT_EQ(plain->getLocalZOrder(), 7);
}

TEST_F(NodeEXTest, WithoutAViewOperationsDoNothingAndQueriesGiveNothing) {
    auto empty = NodeEX::create();
    auto plain = eng::Node::create();
    auto sprite = SpriteEX::create();
    empty->addChild(plain);
    empty->addChild(*sprite);
    EXPECT_EQ(plain->getParent(), nullptr);
    EXPECT_EQ(sprite->view->getParent(), nullptr);

    // The capture starts after the two addChild calls, so the line looked for below can come only
    // from the queries.
    eng::ConsoleCapture console;
    EXPECT_FALSE(empty->getPosition());
    EXPECT_FALSE(empty->getChildrenCount());
    EXPECT_FALSE(empty->isRunning());
    EXPECT_EQ(empty->getParent(), nullptr);
    // isVisible answers with a plain bool, so no view means false. For queries that return an
    // optional, such as getPosition, EXPECT_FALSE checks that there is no value.
    EXPECT_FALSE(empty->isVisible());
    EXPECT_FALSE(empty->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(empty->isOpacityModifyRGB());
    EXPECT_FALSE(empty->isCascadeColorEnabled());
    EXPECT_TRUE(console.contains("NodeEX:getPosition has no view"));

    auto layer = LayerEX::create();
    // A layer is created with a view, so dropping the view is how the test gets an empty one.
    layer->view.reset();
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchMode(), 0);

    // A wrapper without a view as the child: refused with a line.
    auto holder = LayerEX::create();
    // Lines left by the queries above are cleared, so a non-empty console can come only from the
    // refused addChild.
    console.clear();
    holder->addChild(*empty);
    EXPECT_EQ(holder->view->getChildrenCount(), 0u);
    EXPECT_FALSE(console.lines().empty());

    // getTexture stays silent.
    sprite->view.reset();
    console.clear();
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(NodeEXTest, SpriteScaleEndsAtHalfTheScaleGiven) {
    auto sprite = SpriteEX::create();
    // One number is halved: 2 gives a view scale of 1 on both axes.
    sprite->setScale(2);
    EXPECT_FLOAT_EQ(sprite->view->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->view->getScaleY(), 1.0f);
    // Through the base class too; the two-axis form takes the scales as given.
    NodeEX& asNode = *sprite;
    // The call goes through a NodeEX reference and must still reach the sprite's halving: 0.5
    // becomes 0.25.
    asNode.setScale(0.5f);
    EXPECT_FLOAT_EQ(*sprite->getScale(), 0.25f);
    sprite->setScale(3, 4);
    EXPECT_FLOAT_EQ(*sprite->getScaleY(), 4.0f);
}

TEST_F(NodeEXTest, CameraMaskReachesTheViewAndItsChildren) {
    auto holder = LayerColorEX::create(eng::Color4B(255, 255, 255, 0));
    auto ground = SpriteEX::create();
    holder->addChild(*ground);
    // The mask is set after the child was added and must reach it too; USER1 reads back as 2 on
    // both.
    holder->setCameraMask(static_cast<unsigned short>(eng::CameraFlag::USER1));
    EXPECT_EQ(holder->getCameraMask(), 2);
    EXPECT_EQ(ground->view->getCameraMask(), 2);
}

TEST_F(NodeEXTest, ColourLayerSizeAndGradientColours) {
    auto layer = LayerColorEX::create(eng::Color4B(0, 0, 0, 255), 100, 50);
    // Only the width changes, so 100 x 50 becomes 30 x 50.
    layer->changeWidth(30);
    EXPECT_EQ(layer->getContentSize(), eng::Size(30, 50));
    layer->changeWidthAndHeight(10, 20);
    EXPECT_EQ(layer->getContentSize(), eng::Size(10, 20));

    auto g = LayerGradientEX::create({10, 20, 30, 255}, {40, 50, 60, 128});
    // Opacity and colour share one four-part value. Setting the start opacity to 7 must leave the
    // colour at 10, 20, 30, and setting the end colour must leave its opacity at 128.
    g->setStartOpacity(7);
    g->setEndColor({1, 2, 3});
    EXPECT_EQ(g->getStartOpacity(), 7);
    EXPECT_EQ(g->getStartColor(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(g->getEndColor(), eng::Color3B(1, 2, 3));
    EXPECT_EQ(g->getEndOpacity(), 128);
}

TEST_F(NodeEXTest, MultiplexShowsOneLayerAtATime) {
    auto a = eng::Layer::create();
    auto b = eng::Layer::create();
    // The first layer given is the one shown, so a has the view as parent at once.
    auto m = LayerMultiplexEX::create({a, b});
    EXPECT_EQ(a->getParent(), m->view.get());
    m->switchTo(1);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), m->view.get());

    eng::ConsoleCapture console;
    // With two layers the valid indexes are 0 and 1. Index 5 is refused with a console line and
    // layer 1 stays enabled.
    m->switchTo(5);
    EXPECT_EQ(m->getEnabledIndex(), 1u);
    EXPECT_FALSE(console.lines().empty());

    // This shows layer 0 and drops layer 1, which was showing. Index 1 can still be selected
    // afterwards, but it has no layer left, so the view ends with no children.
    m->switchToAndReleaseMe(0);
    m->switchTo(1);
    EXPECT_EQ(m->view->getChildrenCount(), 0u) << "the released layer is gone";
}

TEST_F(NodeEXTest, SetParentMovesTheView) {
    auto parent = LayerEX::create();
    auto child = NodeEX::create();
    child->view = eng::Node::create();
    child->setParent(*parent);
    EXPECT_EQ(child->getParent(), parent->view.get());
    // A typed null pointer selects the overload for plain nodes, and means no parent.
    child->setParent(eng::NodePtr());
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeEXTest, NodeGeometryReachesTheViewAndIsEmptyWithoutOne) {
    auto holder = LayerColorEX::create(eng::Color4B(255, 255, 255, 0), 200, 100);
    auto wrapped = NodeEX::create();
    wrapped->view = eng::Node::create();
    holder->addChild(*wrapped);
    wrapped->setSkewX(10);
    wrapped->setSkewY(20);
    wrapped->setRotationSkewX(30);
    wrapped->setRotationSkewY(40);
    wrapped->setScaleZ(2);
    // The position is a share of the parent's size: half of 200 x 100 is (100, 50), and half of
    // 400 x 300 is (200, 150).
    wrapped->setNormalizedPosition({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(*wrapped->getSkewX(), 10);
    EXPECT_FLOAT_EQ(*wrapped->getSkewY(), 20);
    EXPECT_FLOAT_EQ(*wrapped->getRotationSkewX(), 30);
    EXPECT_FLOAT_EQ(*wrapped->getRotationSkewY(), 40);
    EXPECT_FLOAT_EQ(*wrapped->getScaleZ(), 2);
    EXPECT_EQ(*wrapped->getNormalizedPosition(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(*wrapped->getPosition(), eng::Vec2(100, 50));
    // The colour layer grows; the normalized position follows it.
    holder->changeWidthAndHeight(400, 300);
    EXPECT_EQ(*wrapped->getPosition(), eng::Vec2(200, 150));
    // The given transform replaces the one worked out from position, skew and scale, so the origin
    // lands on (5, 6) although the position is (200, 150).
    wrapped->setNodeToParentTransform(eng::Affine3::translation(5, 6));
    EXPECT_EQ(*wrapped->convertToWorldSpace({0, 0}), eng::Vec2(5, 6));
    wrapped->setAdditionalTransform(eng::Affine3::translation(1, 0));
    EXPECT_TRUE(wrapped->view->hasAdditionalTransform());

    auto empty = NodeEX::create();
    empty->setSkewX(10);
    empty->setAdditionalTransform(eng::Affine3::translation(1, 0));
    eng::ConsoleCapture console;
    EXPECT_FALSE(empty->getSkewX());
    EXPECT_FALSE(empty->getSkewY());
    EXPECT_FALSE(empty->getRotationSkewX());
    EXPECT_FALSE(empty->getRotationSkewY());
    EXPECT_FALSE(empty->getScaleZ());
    EXPECT_FALSE(empty->getNormalizedPosition());
    EXPECT_TRUE(console.contains("NodeEX:getScaleZ has no view"));
}

TEST_F(NodeEXTest, RetainAndReleaseHoldAndDropReferencesToTheView) {
    auto w = NodeEX::create();
    w->view = eng::Node::create();
    // The count includes other holders of the node, so the checks compare with this starting value
    // and not with a fixed number.
    const long before = *w->getReferenceCount();
    w->retain();
    w->retain();
    EXPECT_EQ(*w->getReferenceCount(), before + 2);
    w->release();
    EXPECT_EQ(*w->getReferenceCount(), before + 1);
    w->release();
    // One release too many drops nothing it does not hold.
    w->release();
    EXPECT_EQ(*w->getReferenceCount(), before);

    auto empty = NodeEX::create();
    empty->retain();
    eng::ConsoleCapture console;
    EXPECT_FALSE(empty->getReferenceCount());
    EXPECT_TRUE(console.contains("NodeEX:getReferenceCount has no view"));
}
