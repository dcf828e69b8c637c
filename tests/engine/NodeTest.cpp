/*
 * Checks scene graph nodes from the outside: child order and drawing, entering and leaving the
 * scene, cleanup, transforms, global z, lifecycle events and replaceable services. Most tests
 * build a small tree, attach it to the fixture's scene, advance frames with step() or draw once,
 * and compare what was recorded. Drawing order is read from names that nodes push into a log owned
 * by the fixture, while the skew drawing test reads real pixels back from the renderer. Transform
 * tests need no scene, because a node without a parent converts straight to world space.
 */
#include "support/EngineFixture.h"

#include "engine/Console.h"
#include "engine/EventDispatcher.h"
#include "engine/IntervalActions.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"

#include <SDL.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// A node that writes its name into a shared log when it is drawn.
class DrawLogNode : public Node {
public:
    // The log is borrowed, not owned, so it has to outlive every draw of this node.
    DrawLogNode(std::string n, std::vector<std::string>* log) : log_(log) { setName(n); }
    void draw(Renderer&, const Affine3&) override { log_->push_back(getName()); }

private:
    std::vector<std::string>* log_;
};

// A node that records its enter and exit calls.
class LifeNode : public Node {
public:
    // The base call is what marks the node running and passes the event on to its children; the
    // counter only shows how often this node was reached.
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
    // Clears the log first, so the result covers exactly one drawn frame. Nodes of other types
    // leave no name in it, which is why the scene itself is missing from the expected lists.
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
    // Insertion keeps the list sorted by z and stable within a z: the two at 0 come first as b, d,
    // then the two at 1 as a, c.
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
    // The -5 counts only among the children of below2. It puts g before below2 but not before
    // below1, whose whole subtree is drawn earlier as a sibling at -2.
    parent->getChildByName("below2")->addChild(grand, -5);
    EXPECT_EQ(drawOrder(), (Names{"below1", "g", "below2", "P", "above"}));
}

TEST_F(NodeTest, ReorderChildMovesToTheEndOfItsZGroup) {
    auto parent = make("P");
    scene().addChild(parent);
    for (const char* n : {"a", "b", "c"}) parent->addChild(make(n), 0);
    parent->addChild(make("top"), 5);
    Node* a = parent->getChildByName("a").get();
    // The z does not change here, yet a still moves behind b and c: a reorder counts as a fresh
    // arrival in the group.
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
    // The third argument of addChild is either a tag or a name, and each lookup returns null when
    // no child matches.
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

    // Detaching b leaves it without a parent, so the next refusal can only come from the ancestor
    // check. Accepting b under c would close a loop b, c, b.
    a->removeChild(b.get(), false);
    c->addChild(b); // b is c's ancestor
    c->addChild(c); // itself
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    // One console line for each of the three refused calls; the trees stay as they were.
    EXPECT_EQ(cap.lines().size(), 3u);
}

// --- lifecycle ---------------------------------------------------------------

TEST_F(NodeTest, EnterAndExitSpreadToTheSubtree) {
    auto top = std::make_shared<LifeNode>();
    auto mid = std::make_shared<LifeNode>();
    auto leaf = std::make_shared<LifeNode>();
    // The tree is built while detached, so nobody enters yet. Attaching top then has to reach all
    // three levels, each exactly once.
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

    // late was added after the others entered, yet it must leave with them, again once per node.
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
    // An interval of 0 fires every frame, so ticks counts frames for as long as the entry lives.
    child->schedule([&](float) { ++ticks; }, 0, "tick");
    child->runAction(MoveBy::create(1.0f, {100, 0}));
    step(2);
    ASSERT_EQ(ticks, 2);

    // Plain removal includes cleanup, and the cleanup must reach child although only parent was
    // removed.
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Taken after the removal. Had the MoveBy survived, the five frames after the re-add would
    // move child on from here.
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
    // 48 points in one second of 48 frames is one point a frame, so position and tick count can be
    // compared directly: 12 frames give x = 12.
    n->runAction(MoveBy::create(1.0f, {48, 0}));
    step(12);
    ASSERT_EQ(ticks, 12);

    // Passing false keeps the schedule entry and the action registered but paused, so both are
    // still counted while the node is off the scene.
    n->removeFromParentAndCleanup(false);
    EXPECT_TRUE(n->isScheduled("tick"));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(10); // off the scene: nothing moves
    EXPECT_EQ(ticks, 12);
    EXPECT_NEAR(n->getPositionX(), 12, 1e-3);

    scene().addChild(n);
    // 12 frames before the removal and 36 after make 48, the full second: the move ends exactly at
    // 48 and the action drops out of the count. The 10 frames off the scene add nothing.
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
    // The comma expression counts the touch and returns true, which claims it for this listener.
    l->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n.get());

    touch(TouchPhase::Began, {10, 10});
    touch(TouchPhase::Ended, {10, 10});
    ASSERT_EQ(began, 1);

    // Cleanup ends actions and schedules but keeps the listener attached to the node. Off the
    // scene it hears nothing, and after the re-add it works without being registered again.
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
    // Half of 10 x 20 puts the anchor at (5, 10) in the child's own space, the very point
    // converted below.
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(5, 5);
    parent->addChild(child);
    // The child's anchor (its centre) lands at (5,5) in the parent.
    Vec2 w = child->convertToWorldSpace({5, 10});
    // The anchor sits at (5, 5) in the parent; doubled by the parent's scale that is (10, 10),
    // plus the parent's (100, 200) gives (110, 210).
    EXPECT_NEAR(w.x, 110, 1e-4);
    EXPECT_NEAR(w.y, 210, 1e-4);
    child->setRotation(90); // clockwise: node +x points down
    // The AR variants measure from the anchor instead of the bottom left corner. One unit along +x
    // turns to (0, -1), the parent doubles it to (0, -2), and 210 becomes 208.
    w = child->convertToWorldSpaceAR({1, 0});
    EXPECT_NEAR(w.x, 110, 1e-4);
    EXPECT_NEAR(w.y, 208, 1e-4);
    Vec2 back = child->convertToNodeSpaceAR(w);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

// --- skew, rotation skew, depth scale, additional transform ----------------------

namespace {

// The label is printed on failure, so a table-driven test shows which case broke.
void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// The colour at a design point after drawing the scene.
Color4B pixelAt(Vec2 design) {
    auto& d = Director::getInstance();
    // The frame has to be drawn before the read, since the pixels come from the renderer's current
    // target.
    d.drawScene();
    Renderer* r = d.getRenderer();
    const Vec2 p = r->toPixels(design);
    SDL_Rect rc{int(p.x), int(p.y), 1, 1};
    // Starts as transparent black, so a read that fails yields a colour that isRed() rejects.
    uint8_t px[4] = {0, 0, 0, 0};
    // RGBA32 names the byte order in memory, so px[0] is red on any endianness. The pitch of 4 is
    // one row of one pixel.
    SDL_RenderReadPixels(r->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
}
// The limits leave some slack for blending and rounding instead of asking for exact red.
bool isRed(Color4B c) { return c.r > 200 && c.g < 60 && c.b < 60; }

} // namespace

TEST_F(NodeTest, SkewAndRotationSkewShapeTheTransformAboutTheAnchor) {
    // A 100 x 100 node at (200, 300), anchored at its centre.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the setter lambdas capture nothing.
        void (*set)(Node&);
        Vec2 local, world;
    };
    // Local points are measured from the bottom left while the effects act about the anchor (50,
    // 50). For skew x, (50, 100) is 50 above the anchor, so it shifts 50 right: (200 + 50, 300 +
    // 50) = (250, 350). The point 50 below shifts left instead, to (150, 250).
    const Case cases[] = {
        // skew X 45: x moves by tan 45 = 1 times the height above the anchor.
        {"skew x", [](Node& n) { n.setSkewX(45); }, {50, 100}, {250, 350}},
        {"skew x below the anchor", [](Node& n) { n.setSkewX(45); }, {50, 0}, {150, 250}},
        // skew Y 45: y moves by the distance right of the anchor.
        {"skew y", [](Node& n) { n.setSkewY(45); }, {100, 50}, {250, 350}},
        // Rotation skew Y turns only the x axis clockwise.
        {"rotation skew y, x axis", [](Node& n) { n.setRotationSkewY(90); }, {100, 50}, {200, 250}},
        {"rotation skew y, y axis", [](Node& n) { n.setRotationSkewY(90); }, {50, 100}, {200, 350}},
        // Rotation skew X turns only the y axis clockwise.
        {"rotation skew x, y axis", [](Node& n) { n.setRotationSkewX(90); }, {50, 100}, {250, 300}},
        {"rotation skew x, x axis", [](Node& n) { n.setRotationSkewX(90); }, {100, 50}, {250, 300}},
        // Equal skews are a plain turn.
        {"both skews", [](Node& n) { n.setRotationSkewX(90); n.setRotationSkewY(90); }, {100, 50}, {200, 250}},
        // The additional transform acts in the node's own space, first.
        {"additional", [](Node& n) { n.setAdditionalTransform(Affine3::translation(10, -5)); }, {50, 50}, {210, 295}},
        {"additional then scale",
         [](Node& n) {
             // The order of these two setters does not decide the result. The translation acts
             // before the scale, so its 10 is doubled and the anchor lands at 200 + 20 = 220.
             n.setScale(2);
             n.setAdditionalTransform(Affine3::translation(10, 0));
         },
         {50, 50}, {220, 300}},
    };
    for (const auto& c : cases) {
        // A fresh node for each case, so no skew or offset carries over.
        auto n = Node::create();
        n->setContentSize({100, 100});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(200, 300);
        c.set(*n);
        expectNear(n->convertToWorldSpace(c.local), c.world, c.what);
        // Skews and turns keep the anchor in place.
        if (!n->hasAdditionalTransform()) expectNear(n->convertToWorldSpace({50, 50}), {200, 300}, c.what);
    }
}

TEST_F(NodeTest, SetRotationResetsBothSkewsAndTheTransformCacheFollowsEveryValue) {
    auto n = Node::create();
    n->setContentSize({10, 10});
    n->setRotationSkewX(30);
    n->setRotationSkewY(60);
    // With unequal skews getRotation() reports the X one, 30 rather than 60.
    EXPECT_FLOAT_EQ(n->getRotation(), 30);
    n->setRotation(45);
    EXPECT_FLOAT_EQ(n->getRotationSkewX(), 45);
    EXPECT_FLOAT_EQ(n->getRotationSkewY(), 45);
    // The z part of a 3D rotation is the same turn as the plain rotation, so it overwrites the
    // skews as well.
    n->setRotation3D({0, 0, 20});
    EXPECT_FLOAT_EQ(n->getRotationSkewY(), 20);

    // Each setter invalidates the kept transform.
    auto m = Node::create();
    // This first conversion fills the cache; without it the later checks would pass even if a
    // setter forgot to invalidate it.
    const Vec2 before = m->convertToWorldSpace({0, 10});
    m->setSkewX(45);
    EXPECT_NE(m->convertToWorldSpace({0, 10}).x, before.x);
    m->setAdditionalTransform(Affine3::translation(3, 0));
    // The offset goes first: (0, 10) becomes (3, 10), then the 45 degree skew adds the height 10
    // to x, giving 13. Clearing it brings back the 10 of the skew alone.
    EXPECT_NEAR(m->convertToWorldSpace({0, 10}).x, 13, 1e-3);
    m->clearAdditionalTransform();
    EXPECT_FALSE(m->hasAdditionalTransform());
    EXPECT_NEAR(m->convertToWorldSpace({0, 10}).x, 10, 1e-3);
}

TEST_F(NodeTest, ScaleZStretchesDepthOnly) {
    auto n = Node::create();
    n->setScaleZ(3);
    EXPECT_FLOAT_EQ(n->getScaleZ(), 3);
    // Only z is multiplied, 5 * 3 = 15; x and y pass through.
    const Vec3 p = n->getNodeToParentTransform().apply(Vec3(2, 4, 5));
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    EXPECT_NEAR(p.z, 15, 1e-4);
    // Turned about y, the stretched depth shows in x.
    n->setRotation3D({0, 90, 0});
    // A quarter turn about y carries the depth axis onto the x axis, so the scaled length 3
    // appears there. The absolute value leaves the direction of the turn open.
    EXPECT_NEAR(std::abs(n->getNodeToParentTransform().apply(Vec3(0, 0, 1)).x), 3, 1e-3);
}

TEST_F(NodeTest, SetNodeToParentTransformHoldsUntilAValueChanges) {
    auto n = Node::create();
    // A transform set directly replaces the computed one until a property changes. The move then
    // rebuilds it from the node's values, so the result is (1, 1) and not (8, 9).
    n->setNodeToParentTransform(Affine3::translation(7, 8));
    expectNear(n->convertToWorldSpace({0, 0}), {7, 8}, "ready transform");
    n->setPosition(1, 1);
    expectNear(n->convertToWorldSpace({0, 0}), {1, 1}, "after a move");
}

TEST_F(NodeTest, NormalizedPositionFollowsTheParentsSize) {
    auto parent = Node::create();
    parent->setContentSize({200, 100});
    auto child = Node::create();
    // Without a parent the node stays put until it is added.
    child->setNormalizedPosition({0.5f, 0.25f});
    EXPECT_EQ(child->getPosition(), Vec2(0, 0));
    parent->addChild(child);
    // The fractions are multiplied by the parent's size: 0.5 * 200 = 100 and 0.25 * 100 = 25. The
    // later resize to 400 x 400 recomputes them to (200, 100) without any call on the child.
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));
    parent->setContentSize({400, 400});
    EXPECT_EQ(child->getPosition(), Vec2(200, 100));
    EXPECT_EQ(child->getNormalizedPosition(), Vec2(0.5f, 0.25f));
    // A plain position ends it.
    child->setPosition(3, 4);
    EXPECT_FALSE(child->usesNormalizedPosition());
    parent->setContentSize({10, 10});
    EXPECT_EQ(child->getPosition(), Vec2(3, 4));
}

TEST_F(NodeTest, ASkewedLayerIsDrawnSkewed) {
    // A red 100 x 100 square at (270, 518)..(370, 618), anchored at its bottom
    // left; skewed by 45 in x its top edge moves right by 100 and its bottom stays.
    auto red = LayerColor::create({255, 0, 0, 255}, 100, 100);
    red->setAnchorPoint({0, 0});
    red->setPosition(270, 518);
    scene().addChild(red);
    // Two probes near the top edge, one inside the square and one 70 to its right, so the skew has
    // to swap their results.
    EXPECT_TRUE(isRed(pixelAt({280, 610})));
    EXPECT_FALSE(isRed(pixelAt({440, 610})));
    // At y = 610, 92 above the anchor, the row now spans x 362 to 462: 280 falls out and 440 falls
    // in. At y = 522 it has shifted by only 4, so 280 stays covered.
    red->setSkewX(45);
    EXPECT_FALSE(isRed(pixelAt({280, 610}))) << "the top left corner moved right";
    EXPECT_TRUE(isRed(pixelAt({440, 610})));
    EXPECT_TRUE(isRed(pixelAt({280, 522}))) << "the bottom edge stays";
    // The skew is cleared first so that the next shape comes from the rotation skew alone.
    red->setSkewX(0);
    // The x axis turned 45 counter-clockwise: the bottom edge climbs to the
    // right and the square leans into a parallelogram.
    red->setRotationSkewY(-45);
    // From the corner (270, 518) this point is (60, 122) away. The edge has climbed 60 at that x,
    // leaving 62 of the 100 height, so it is inside. The last probe, (90, 22), lies below the
    // climbing edge.
    EXPECT_TRUE(isRed(pixelAt({330, 640})));
    EXPECT_TRUE(isRed(pixelAt({280, 600})));
    EXPECT_FALSE(isRed(pixelAt({360, 540})));
}

// --- global z ----------------------------------------------------------------

TEST_F(NodeTest, GlobalZOrdersDrawingAcrossTheTree) {
    auto a = make("a"), b = make("b"), c = make("c"), deep = make("deep");
    scene().addChild(a);
    scene().addChild(b);
    scene().addChild(c);
    a->addChild(deep);
    // The flag is shared by all nodes, so this also requires that no node from elsewhere still
    // holds a global z.
    EXPECT_FALSE(Node::anyGlobalZOrder());
    EXPECT_EQ(drawOrder(), (Names{"a", "deep", "b", "c"}));

    struct Case {
        const char* name;
        float za, zb, zc, zdeep;
        Names want;
    };
    const Case cases[] = {
        {"a child above its parent's later siblings", 0, 0, 0, 1, {"a", "b", "c", "deep"}},
        {"below everything at zero", 0, 0, -1, 0, {"c", "a", "deep", "b"}},
        {"higher drawn later, equal keep tree order", 2, 1, 1, 0, {"deep", "b", "c", "a"}},
    };
    // Each case sets all four values, so nothing is left over from the one before. In the last,
    // deep at 0 is drawn first although its parent a, at 2, comes last.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        a->setGlobalZOrder(k.za);
        b->setGlobalZOrder(k.zb);
        c->setGlobalZOrder(k.zc);
        deep->setGlobalZOrder(k.zdeep);
        EXPECT_TRUE(Node::anyGlobalZOrder());
        EXPECT_EQ(drawOrder(), k.want);
    }
    // Setting zero again takes a node out of the count, and with none left drawing returns to
    // plain tree order.
    for (auto* n : {a.get(), b.get(), c.get(), deep.get()}) n->setGlobalZOrder(0);
    EXPECT_FALSE(Node::anyGlobalZOrder());
    EXPECT_EQ(drawOrder(), (Names{"a", "deep", "b", "c"}));
}

// The node dies with its global z still set, so its destruction has to take it out of the shared
// count. Otherwise the flag would stay on for good.
TEST_F(NodeTest, ANodeFreedWithAGlobalZNoLongerCounts) {
    {
        auto n = make("n");
        n->setGlobalZOrder(3);
        EXPECT_TRUE(Node::anyGlobalZOrder());
    }
    EXPECT_FALSE(Node::anyGlobalZOrder());
}

TEST_F(NodeTest, OrderOfArrivalOrdersEqualZ) {
    auto a = make("a"), b = make("b");
    scene().addChild(a);
    scene().addChild(b);
    // Both have z 0 and a arrived first; a number one above b's makes it the later arrival.
    a->setOrderOfArrival(b->getOrderOfArrival() + 1);
    EXPECT_EQ(drawOrder(), (Names{"b", "a"}));
}

// --- lifecycle events ----------------------------------------------------------

TEST_F(NodeTest, HandlerAndCallbacksHearEnterExitTransitionsAndCleanup) {
    // Shared: the node may hear its last events after the test.
    auto log = std::make_shared<Names>();
    Names& events = *log;
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    // The handlers capture the shared pointer by value, so the log lives as long as a handler
    // does. A reference to a local would dangle, because the last re-add leaves the tree in the
    // scene.
    child->registerScriptHandler([log](const std::string& e) { log->push_back(e); });
    child->setOnEnterCallback([log] { log->push_back("on enter"); });
    child->setOnExitCallback([log] { log->push_back("on exit"); });
    child->setonEnterTransitionDidFinishCallback([log] { log->push_back("on entered"); });
    child->setonExitTransitionDidStartCallback([log] { log->push_back("on exiting"); });

    scene().addChild(parent);
    // For each stage the dedicated callback runs before the script handler's event.
    EXPECT_EQ(events, (Names{"on enter", "enter", "on entered", "enterTransitionFinish"}));
    events.clear();
    scene().removeChild(parent.get());
    // "cleanup" comes last and reaches only the script handler, as no callback is set for it.
    EXPECT_EQ(events, (Names{"on exiting", "exitTransitionStart", "on exit", "exit", "cleanup"}));

    events.clear();
    child->unregisterScriptHandler();
    scene().addChild(parent);
    EXPECT_EQ(events, (Names{"on enter", "on entered"}));
}

// --- services ----------------------------------------------------------------

TEST_F(NodeTest, ANodeRunsOnTheSchedulerAndActionManagerSetOnIt) {
    Scheduler ownScheduler;
    ActionManager ownActions;
    auto node = Node::create();
    scene().addChild(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0, "tick");
    // Replacing the scheduler drops entries made on the former one rather than moving them, so
    // "tick" has to be scheduled again below.
    node->setScheduler(&ownScheduler);
    node->setActionManager(&ownActions);
    EXPECT_EQ(node->getScheduler(), &ownScheduler);
    EXPECT_EQ(node->getActionManager(), &ownActions);
    // The entry on the director's scheduler ended with the change.
    step(2);
    EXPECT_EQ(calls, 0);
    node->schedule([&](float) { ++calls; }, 0, "tick");
    node->runAction(MoveBy::create(1, {48, 0}));
    step(2);
    EXPECT_EQ(calls, 0) << "the director does not step the node's own scheduler";
    // The two services advance separately: one scheduler update fires the zero-interval callback
    // once, and half of the one-second move gives x = 24.
    ownScheduler.update(1.0f / 48);
    ownActions.update(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 24, 0.01);
    // The scene still holds the node after both local services are destroyed, so null hands it
    // back to the director's before they go.
    node->setScheduler(nullptr);
    node->setActionManager(nullptr);
    EXPECT_EQ(node->getScheduler(), &director().getScheduler());
}

TEST_F(NodeTest, ALayerListensOnTheDispatcherSetOnIt) {
    EventDispatcher own;
    auto layer = Layer::create();
    scene().addChild(layer);
    // Set before touch is enabled, so the listener is registered on this dispatcher from the
    // start.
    layer->setEventDispatcher(&own);
    EXPECT_EQ(layer->getEventDispatcher(), &own);
    layer->setTouchMode(Layer::TouchMode::ONE_BY_ONE);
    int touches = 0;
    layer->setTouchHandler([&](TouchPhase, const std::vector<Touch*>&) { return ++touches > 0; });
    layer->setTouchEnabled(true);
    EXPECT_EQ(own.listenerCount(), 1u);
    touch(TouchPhase::Began, {10, 10});
    EXPECT_EQ(touches, 0);
    own.dispatchTouch(TouchPhase::Began, 1, {10, 10});
    EXPECT_EQ(touches, 1);
    // Back on the director's dispatcher, still listening.
    layer->setEventDispatcher(nullptr);
    EXPECT_EQ(own.listenerCount(), 0u);
    EXPECT_TRUE(layer->isTouchEnabled());
    touch(TouchPhase::Began, {10, 10});
    EXPECT_EQ(touches, 2);
}
