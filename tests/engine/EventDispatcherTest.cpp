/*
 * Sends touches and keys through the director's dispatcher and compares the exact order in which
 * listeners hear them. The fixture's three nodes write to one shared log, so a single comparison
 * shows both who was called and when. A listener claims a touch by returning true from
 * onTouchBegan, and the takes flag of its Target sets that answer at any time. Most touch tests
 * set flags or change the scene, then call tap() for one complete touch.
 */
#include "support/EngineFixture.h"

#include "engine/EventDispatcher.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

// Three stacked nodes, each with one touch listener that writes what it is
// offered into one log ("top:began", ...).
class EventDispatcherTest : public vtest::EngineFixture {
protected:
    struct Target {
        NodePtr node;
        std::shared_ptr<EventListenerTouchOneByOne> listener;
        // Shared with the listener, so copies of the target steer it too.
        std::shared_ptr<bool> takes = std::make_shared<bool>(true);
    };

    void SetUp() override {
        EngineFixture::SetUp();
        bottom = add("bottom", 0);
        middle = add("middle", 1);
        top = add("top", 2);
    }

    // With no parent given, the node goes straight onto the running scene. New targets take
    // touches until their flag is cleared.
    Target add(const std::string& name, int z, Node* parent = nullptr) {
        Target t{Node::create(), EventListenerTouchOneByOne::create()};
        (parent ? *parent : scene()).addChild(t.node, z);
        listen(t, name);
        return t;
    }

    void listen(Target& t, const std::string& name) {
        // The handler keeps its own reference to the flag, since the Target passed in may be a
        // local that is gone before the first touch.
        std::shared_ptr<bool> takes = t.takes;
        t.listener->onTouchBegan = [this, name, takes](Touch*, Event*) {
            log.push_back(name + ":began");
            return *takes;
        };
        t.listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        t.listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        dispatcher().addEventListenerWithSceneGraphPriority(t.listener, t.node.get());
    }

    static EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    // Sends one whole touch and returns a copy of the log. No frame is stepped in between, so the
    // handlers have to run inside touch() itself. The log is cleared first; tests that call
    // touch() directly do that themselves.
    std::vector<std::string> tap() {
        log.clear();
        touch(TouchPhase::Began, {5, 5});
        touch(TouchPhase::Moved, {6, 6});
        touch(TouchPhase::Ended, {6, 6});
        return log;
    }

    Target bottom, middle, top;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(EventDispatcherTest, OfferedFromTheTopmostNodeDown) {
    // Everyone declines, so each listener is offered the touch once and the log shows the pure
    // order, with no moves or ends.
    for (auto* t : {&bottom, &middle, &top}) *t->takes = false;
    // A child is drawn after its parent and so sits above it; a negative-z
    // child is drawn before it and sits beneath.
    Target above = add("above", 0, bottom.node.get());
    Target beneath = add("beneath", -1, bottom.node.get());
    *above.takes = false;
    *beneath.takes = false;
    EXPECT_EQ(tap(), (Log{"top:began", "middle:began", "above:began", "bottom:began",
                          "beneath:began"}));
}

TEST_F(EventDispatcherTest, SwallowingTakerHidesTheTouchFromThoseBeneath) {
    // The top node declines and sees only the start. The middle one takes and swallows, so the
    // bottom one is not even offered the touch, though its flag is still true.
    middle.listener->setSwallowTouches(true);
    *top.takes = false;
    EXPECT_EQ(tap(), (Log{"top:began", "middle:began", "middle:moved", "middle:ended"}));
}

TEST_F(EventDispatcherTest, SwallowingListenerThatDeclinesLetsTheTouchThrough) {
    // Swallowing needs both the setting and a true return; here the top node has only the setting,
    // so the touch travels on to the bottom.
    top.listener->setSwallowTouches(true);
    *top.takes = false;
    *middle.takes = false;
    EXPECT_EQ(tap(), (Log{"top:began", "middle:began", "bottom:began", "bottom:moved",
                          "bottom:ended"}));
}

TEST_F(EventDispatcherTest, LaterPhasesGoOnlyToTheListenersThatTookTheTouch) {
    *middle.takes = false;
    // Nobody swallows, so two listeners hold the same touch. Each phase goes to both, topmost
    // first, before the next phase begins.
    EXPECT_EQ(tap(), (Log{"top:began", "middle:began", "bottom:began", "top:moved",
                          "bottom:moved", "top:ended", "bottom:ended"}));
    // A move or an end with no touch down reaches nobody.
    log.clear();
    touch(TouchPhase::Moved, {1, 1});
    touch(TouchPhase::Ended, {1, 1});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, EachFingerIsClaimedOnItsOwn) {
    *top.takes = false;
    *middle.takes = false;
    // Finger 1 falls through to the bottom node. The top node starts taking and swallowing only
    // before finger 2, so each finger ends at a different listener, and claiming the second must
    // not disturb the first.
    touch(TouchPhase::Began, {1, 1}, 1);
    *top.takes = true;
    top.listener->setSwallowTouches(true);
    touch(TouchPhase::Began, {2, 2}, 2);
    log.clear();
    touch(TouchPhase::Ended, {1, 1}, 1);
    touch(TouchPhase::Ended, {2, 2}, 2);
    EXPECT_EQ(log, (Log{"bottom:ended", "top:ended"}));
}

// Covers four ways to be out of reach: removed, never added, on another scene, and disabled. All
// four targets would still take a touch if offered one, so any leak would appear in the log.
TEST_F(EventDispatcherTest, ListenerOffTheRunningSceneTakesNothing) {
    middle.node->removeFromParent();
    Target loose{Node::create(), EventListenerTouchOneByOne::create()};
    listen(loose, "loose"); // never added to a scene
    auto other = Scene::create();
    Target elsewhere{Node::create(), EventListenerTouchOneByOne::create()};
    other->addChild(elsewhere.node);
    listen(elsewhere, "elsewhere"); // on a scene that is not running
    bottom.listener->setEnabled(false);
    *top.takes = false;
    EXPECT_EQ(tap(), Log{"top:began"});
}

TEST_F(EventDispatcherTest, TakerRemovedFromTheSceneGetsNoLaterPhases) {
    *top.takes = false;
    *middle.takes = false;
    log.clear();
    touch(TouchPhase::Began, {5, 5});
    // The bottom node holds the touch at this point. The fixture's own pointer keeps the node
    // alive, so the missing end comes from leaving the scene and not from being freed.
    bottom.node->removeFromParent();
    touch(TouchPhase::Ended, {5, 5});
    EXPECT_EQ(log, (Log{"top:began", "middle:began", "bottom:began"}));
    // Back on the scene, it takes the next touch as before.
    scene().addChild(bottom.node);
    // No listener is registered again: the registration made in SetUp has to survive removal and
    // work once the node is back.
    EXPECT_EQ(tap(), (Log{"top:began", "middle:began", "bottom:began", "bottom:moved",
                          "bottom:ended"}));
}

TEST_F(EventDispatcherTest, HandlerThatRemovesItsOwnNode) {
    Node* raw = top.node.get();
    // The handler captures a raw pointer for the same reason: another shared pointer would keep
    // the node alive past the step below.
    top.node.reset(); // only the scene holds it now
    top.listener->onTouchBegan = [this, raw](Touch*, Event*) {
        log.push_back("top:began");
        raw->removeFromParent();
        raw->setPosition(1, 1); // kept alive to the end of the frame
        return true;
    };
    log.clear();
    touch(TouchPhase::Began, {5, 5});
    touch(TouchPhase::Ended, {5, 5});
    step(1); // the node is freed here
    // Returning true claims nothing for a node that has left the scene, so "top:ended" is absent.
    // The nodes beneath still get their turn in the same dispatch.
    EXPECT_EQ(log, (Log{"top:began", "middle:began", "bottom:began", "middle:ended",
                        "bottom:ended"}));
    EXPECT_EQ(scene().getChildrenCount(), 2u);
    EXPECT_EQ(tap(), (Log{"middle:began", "bottom:began", "middle:moved", "bottom:moved",
                          "middle:ended", "bottom:ended"}));
}

TEST_F(EventDispatcherTest, HandlerThatRemovesANodeBeneathKeepsTheTouchFromIt) {
    *top.takes = false;
    // The fixture still owns the middle node, so this pointer stays valid after the removal. Its
    // flag is still true, so its absence from the log shows that it was skipped, not that it
    // declined.
    Node* victim = middle.node.get();
    top.listener->onTouchBegan = [this, victim](Touch*, Event*) {
        log.push_back("top:began");
        victim->removeFromParent();
        return false;
    };
    EXPECT_EQ(tap(), (Log{"top:began", "bottom:began", "bottom:moved", "bottom:ended"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesAroundTheSceneGraph) {
    for (auto* t : {&bottom, &middle, &top}) *t->takes = false;
    auto fixed = [this](const std::string& name) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            return false;
        };
        return l;
    };
    // Registered out of order on purpose: lower numbers run earlier, negative ones before the
    // scene graph and positive ones after it. The expected order is therefore -10, -1, the three
    // nodes, then 5.
    dispatcher().addEventListenerWithFixedPriority(fixed("after"), 5);
    dispatcher().addEventListenerWithFixedPriority(fixed("first"), -10);
    dispatcher().addEventListenerWithFixedPriority(fixed("second"), -1);
    EXPECT_EQ(tap(), (Log{"first", "second", "top:began", "middle:began", "bottom:began", "after"}));
}

TEST_F(EventDispatcherTest, KeysReachKeyboardListenersOnTheScene) {
    std::vector<std::string> keys;
    auto l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](int k, Event*) { keys.push_back("down " + std::to_string(k)); };
    l->onKeyReleased = [&](int k, Event*) { keys.push_back("up " + std::to_string(k)); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, bottom.node.get());
    // One injected key gives both a press and a release. The second key comes after the node has
    // left the scene, so it must add nothing, even though cleanup was turned off for the removal.
    director().injectKey(KEY_BACK);
    bottom.node->removeFromParentAndCleanup(false);
    director().injectKey(KEY_MENU);
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6"}));
}
