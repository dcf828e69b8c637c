#include "support/EngineFixture.h"

#include "engine/Console.h"
#include "engine/EventDispatcher.h"
#include "engine/IntervalActions.h"
#include "engine/Renderer.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

// A node that writes its name into a shared log when it is drawn.
class DrawLogNode : public Node {
public:
    DrawLogNode(std::string n, std::vector<std::string>* log) : log_(log) { setName(n); }
    void draw(Renderer&, const Affine3&) override { log_->push_back(getName()); }

private:
    std::vector<std::string>* log_;
};

// A node that records its enter and exit calls.
class LifeNode : public Node {
public:
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    int enters = 0, exits = 0;
};

class NodeTest : public vtest::EngineFixture {
protected:
    std::shared_ptr<DrawLogNode> make(const std::string& name) {
        return std::make_shared<DrawLogNode>(name, &drawn);
    }
    std::vector<std::string> drawOrder() {
        drawn.clear();
        director().drawScene();
        return drawn;
    }
    std::vector<std::string> childNames(const Node& n) {
        std::vector<std::string> out;
        for (auto& c : n.getChildren()) out.push_back(c->getName());
        return out;
    }
    std::vector<std::string> drawn;
};

using Names = std::vector<std::string>;

} // namespace

// --- z-order -----------------------------------------------------------------

TEST_F(NodeTest, EqualZKeepsArrivalAndLowerZDrawsFirst) {
    auto parent = make("P");
    scene().addChild(parent);
    parent->addChild(make("a"), 1);
    parent->addChild(make("b"), 0);
    parent->addChild(make("c"), 1);
    parent->addChild(make("d"), 0);
    EXPECT_EQ(childNames(*parent), (Names{"b", "d", "a", "c"}));
    EXPECT_EQ(drawOrder(), (Names{"P", "b", "d", "a", "c"}));
}

TEST_F(NodeTest, NegativeZDrawsBeforeItsParent) {
    auto parent = make("P");
    scene().addChild(parent);
    parent->addChild(make("above"), 0);
    parent->addChild(make("below2"), -1);
    parent->addChild(make("below1"), -2);
    auto grand = make("g");
    parent->getChildByName("below2")->addChild(grand, -5);
    EXPECT_EQ(drawOrder(), (Names{"below1", "g", "below2", "P", "above"}));
}

TEST_F(NodeTest, ReorderChildMovesToTheEndOfItsZGroup) {
    auto parent = make("P");
    scene().addChild(parent);
    for (const char* n : {"a", "b", "c"}) parent->addChild(make(n), 0);
    parent->addChild(make("top"), 5);
    Node* a = parent->getChildByName("a").get();
    parent->reorderChild(a, 0);
    EXPECT_EQ(childNames(*parent), (Names{"b", "c", "a", "top"}));
    // Through setLocalZOrder as well, into another group.
    parent->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(childNames(*parent), (Names{"c", "a", "top", "b"}));
    EXPECT_EQ(drawOrder(), (Names{"P", "c", "a", "top", "b"}));
}

TEST_F(NodeTest, ChildrenFoundByTagAndName) {
    auto parent = Node::create();
    auto x = Node::create();
    auto y = Node::create();
    parent->addChild(x, 0, 7);
    parent->addChild(y, 0, "hero");
    EXPECT_EQ(parent->getChildByTag(7), x);
    EXPECT_EQ(parent->getChildByName("hero"), y);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("villain"), nullptr);
    parent->removeChildByTag(7);
    parent->removeChildByName("hero");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(x->getParent(), nullptr);
}

TEST_F(NodeTest, AddChildRefusesANodeWithAParentAndAnAncestor) {
    ConsoleCapture cap;
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    a->addChild(b);
    b->addChild(c);

    auto other = Node::create();
    other->addChild(c); // c already belongs to b
    EXPECT_EQ(c->getParent(), b.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);

    a->removeChild(b.get(), false);
    c->addChild(b); // b is c's ancestor
    c->addChild(c); // itself
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(cap.lines().size(), 3u);
}

// --- lifecycle ---------------------------------------------------------------

TEST_F(NodeTest, EnterAndExitSpreadToTheSubtree) {
    auto top = std::make_shared<LifeNode>();
    auto mid = std::make_shared<LifeNode>();
    auto leaf = std::make_shared<LifeNode>();
    top->addChild(mid);
    mid->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());

    scene().addChild(top);
    for (auto* n : {top.get(), mid.get(), leaf.get()}) {
        EXPECT_TRUE(n->isRunning());
        EXPECT_EQ(n->enters, 1);
    }
    // A child added under a running node enters at once.
    auto late = std::make_shared<LifeNode>();
    leaf->addChild(late);
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(late->enters, 1);

    top->removeFromParent();
    for (auto* n : {top.get(), mid.get(), leaf.get(), late.get()}) {
        EXPECT_FALSE(n->isRunning());
        EXPECT_EQ(n->exits, 1);
    }
}

// --- cleanup -----------------------------------------------------------------

TEST_F(NodeTest, RemoveWithCleanupEndsActionsAndCallbacksOfTheSubtree) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene().addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0, "tick");
    child->runAction(MoveBy::create(1.0f, {100, 0}));
    step(2);
    ASSERT_EQ(ticks, 2);

    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    const Vec2 at = child->getPosition();
    scene().addChild(parent);
    step(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(child->getPosition(), at);
}

TEST_F(NodeTest, RemoveWithoutCleanupPausesAndReAddResumes) {
    auto n = Node::create();
    scene().addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0, "tick");
    n->runAction(MoveBy::create(1.0f, {48, 0}));
    step(12);
    ASSERT_EQ(ticks, 12);

    n->removeFromParentAndCleanup(false);
    EXPECT_TRUE(n->isScheduled("tick"));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(10); // off the scene: nothing moves
    EXPECT_EQ(ticks, 12);
    EXPECT_NEAR(n->getPositionX(), 12, 1e-3);

    scene().addChild(n);
    step(36);
    EXPECT_EQ(ticks, 48);
    EXPECT_FLOAT_EQ(n->getPositionX(), 48);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, ListenersSurviveCleanupAndTakeTouchesWhenBack) {
    auto n = Node::create();
    scene().addChild(n);
    int began = 0;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n.get());

    touch(TouchPhase::Began, {10, 10});
    touch(TouchPhase::Ended, {10, 10});
    ASSERT_EQ(began, 1);

    n->removeFromParent();
    touch(TouchPhase::Began, {10, 10});
    touch(TouchPhase::Ended, {10, 10});
    EXPECT_EQ(began, 1);

    scene().addChild(n);
    touch(TouchPhase::Began, {10, 10});
    touch(TouchPhase::Ended, {10, 10});
    EXPECT_EQ(began, 2);
}

// --- transform ---------------------------------------------------------------

TEST_F(NodeTest, WorldSpaceFollowsAnchorScaleAndRotation) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    parent->addChild(child);
    // The child's anchor (its centre) lands at (5,5) in the parent.
    Vec2 w = child->convertToWorldSpace({5, 10});
    EXPECT_NEAR(w.x, 110, 1e-4);
    EXPECT_NEAR(w.y, 210, 1e-4);
    child->setRotation(90); // clockwise: node +x points down
    w = child->convertToWorldSpaceAR({1, 0});
    EXPECT_NEAR(w.x, 110, 1e-4);
    EXPECT_NEAR(w.y, 208, 1e-4);
    Vec2 back = child->convertToNodeSpaceAR(w);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}
