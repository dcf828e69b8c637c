// Every operation of the node wrappers, with and without a view.
#include "core/base_layer/LayerColorEX.h"
#include "core/base_layer/LayerEX.h"
#include "core/base_layer/LayerGradientEX.h"
#include "core/base_layer/LayerMultiplexEX.h"
#include "core/base_layer/NodeEX.h"
#include "core/base_layer/SpriteEX.h"
#include "core/base_layer/WrapperTable.h"

#include "support/EngineFixture.h"

#include <algorithm>
#include <type_traits>

#include "engine/Accelerometer.h"
#include "engine/Component.h"
#include "engine/LayerColor.h"
#include "engine/GLProgramState.h"
#include "engine/IntervalActions.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

namespace {

using vtest::WrapperRow;
using eng::Vec2;

// Adds to the engine fixture a factory that puts each new wrapper's view on the running scene.
// Rows about parents, scenes, running state, and enter or exit callbacks depend on that.
class WrapperTableTest : public vtest::EngineFixture {
protected:
    // A wrapper whose view is on the running scene.
    template <class W>
    std::function<std::shared_ptr<W>()> onScene(std::function<std::shared_ptr<W>()> make) {
        // The returned factory keeps a copy of make but uses the fixture through this, so it must
        // not outlive the test.
        return [this, make] {
            auto w = make();
            // The scene holds its own reference to the node. When the runner drops a wrapper's
            // view, the node therefore stays on the scene, and so do the nodes of earlier rows.
            // Rows must not be disturbed by what those nodes still do.
            scene().addChild(w->view);
            return w;
        };
    }
};

// Short access to the engine node of any wrapper, null when there is no view. The rows use it to
// prepare or inspect the node without going through the wrapper method under test.
eng::Node* v(const RefEX& w) { return w.view.get(); }

// The smallest component the rows can attach; it is looked up and removed by the name given here.
class Probe : public eng::Component {
public:
    Probe() : Component("probe") {}
};

// Rows every node wrapper shares.
template <class W>
std::vector<WrapperRow<W>> nodeRows() {
    using R = WrapperRow<W>;
    // Each check runs once with a view, where it must return true, and once without, where it must
    // return false. A wrapper query that gives an empty optional never equals a value, so those
    // rows fail by themselves without a view. Where the expected state would also hold for an
    // untouched object, the row tests v(w) as well.
    return {
        // tree
        R{"addChild", [](W& w) { auto c = eng::Node::create(); w.addChild(c, 2, 7); return c->getParent() != nullptr; }},
        R{"addChild of a wrapper",
          [](W& w) {
              // NodeEX::create gives no view, and a wrapper without one is refused as a child, so
              // the row supplies a node.
              auto c = NodeEX::create();
              c->view = eng::Node::create();
              w.addChild(*c, 1);
              return c->view->getParent() != nullptr;
          }},
        R{"removeChild", [](W& w) {
              auto c = eng::Node::create();
              // The child is attached directly to the engine node, so only the removal is left to
              // the wrapper. The same preparation is used in the other removal rows.
              if (v(w)) v(w)->addChild(c);
              w.removeChild(c);
              // In the run without a view the child never had a parent; without the v(w) test the
              // row would wrongly come out true there.
              return v(w) && !c->getParent();
          }},
        R{"setParent", [](W& w) { auto p = eng::Node::create(); w.setParent(p); return v(w) && v(w)->getParent() == p.get(); }},
        R{"reorderChild", [](W& w) {
              // A new node does not start at z-order 5, so the value can come only from the
              // wrapper's call, which does nothing without a view.
              auto c = eng::Node::create();
              if (v(w)) v(w)->addChild(c);
              w.reorderChild(c, 5);
              return c->getLocalZOrder() == 5;
          }},
        R{"removeChildByName", [](W& w) {
              auto c = eng::Node::create();
              // The third argument of addChild is either a name or a tag: a string here, the
              // number 9 in the next row.
              if (v(w)) v(w)->addChild(c, 0, std::string("n"));
              w.removeChildByName("n");
              return v(w) && !c->getParent();
          }},
        R{"removeChildByTag", [](W& w) {
              auto c = eng::Node::create();
              if (v(w)) v(w)->addChild(c, 0, 9);
              w.removeChildByTag(9);
              return v(w) && !c->getParent();
          }},
        R{"removeAllChildren", [](W& w) {
              auto c = eng::Node::create();
              // The child makes sure there is something to remove, so a count of 0 afterwards says
              // more than it would for a node that was empty from the start.
              if (v(w)) v(w)->addChild(c);
              w.removeAllChildren();
              return v(w) && v(w)->getChildrenCount() == 0;
          }},
        R{"removeFromParent", [](W& w) { w.removeFromParent(); return v(w) && !v(w)->getParent(); }},
        R{"enumerateChildren", [](W& w) {
              // One child carries the name, so the callback must run exactly once. It captures
              // seen by reference, which is fine because the count is read right after the call in
              // the same scope.
              auto c = eng::Node::create();
              c->setName("x");
              if (v(w)) v(w)->addChild(c);
              int seen = 0;
              w.enumerateChildren("x", [&](eng::Node*) { return ++seen > 0; });
              return seen == 1;
          }},
        R{"getChildren", [](W& w) { return w.getChildren().has_value(); }},
        R{"getChildrenCount", [](W& w) { return w.getChildrenCount().has_value(); }},
        R{"getChildByName", [](W& w) {
              // Without a view nothing is added and the lookup must give null; with one, the
              // lookup must find the child just named.
              if (v(w)) v(w)->addChild(eng::Node::create(), 0, std::string("n"));
              return w.getChildByName("n") != nullptr;
          }},
        R{"getChildByTag", [](W& w) {
              if (v(w)) v(w)->addChild(eng::Node::create(), 0, 3);
              return w.getChildByTag(3) != nullptr;
          }},
        R{"getParent", [](W& w) { return w.getParent() != nullptr; }},
        R{"getScene", [](W& w) { return w.getScene() != nullptr; }},
        R{"getDescription", [](W& w) { return w.getDescription().has_value(); }},
        // transform
        R{"setPosition", [](W& w) {
              // Both forms of setPosition are covered. The first result is stored before the
              // second call overwrites the position, and the two points differ, so neither call
              // can pass for the other.
              w.setPosition(3, 4);
              const bool pair = w.getPosition() == Vec2(3, 4);
              w.setPosition(Vec2(5, 6));
              return pair && w.getPosition() == Vec2(5, 6);
          }},
        R{"setPositionX/Y/Z", [](W& w) {
              // Different values per axis show up a setter that writes to the wrong one.
              w.setPositionX(1);
              w.setPositionY(2);
              w.setPositionZ(3);
              return w.getPositionX() == 1.f && w.getPositionY() == 2.f && w.getPositionZ() == 3.f;
          }},
        R{"setPosition3D", [](W& w) { w.setPosition3D({1, 2, 3}); return w.getPosition3D() == eng::Vec3(1, 2, 3); }},
        R{"setNormalizedPosition", [](W& w) { w.setNormalizedPosition({0.5f, 0.5f}); return w.getNormalizedPosition() == Vec2(0.5f, 0.5f); }},
        R{"setRotation", [](W& w) { w.setRotation(30); return w.getRotation() == 30.f; }},
        R{"setRotation3D", [](W& w) { w.setRotation3D({1, 2, 3}); return w.getRotation3D() == eng::Vec3(1, 2, 3); }},
        R{"setScale", [](W& w) {
              // The two-axis form is checked first and its result kept, since the one-number form
              // then overwrites both axes. For 2 the expected scale is 1 on a sprite wrapper and 2
              // on the others.
              w.setScale(3, 4);
              const bool pair = w.getScaleX() == 3.f && w.getScaleY() == 4.f;
              w.setScale(2);
              // A sprite wrapper halves the one-number scale.
              return pair && w.getScale() == (std::is_base_of_v<SpriteEX, W> ? 1.f : 2.f);
          }},
        R{"setScaleX/Y/Z", [](W& w) {
              // Single-axis setters take the value as given for sprite wrappers too; only the
              // one-number setScale is halved.
              w.setScaleX(2);
              w.setScaleY(3);
              w.setScaleZ(4);
              return w.getScaleX() == 2.f && w.getScaleY() == 3.f && w.getScaleZ() == 4.f;
          }},
        R{"setSkewX/Y", [](W& w) { w.setSkewX(5); w.setSkewY(6); return w.getSkewX() == 5.f && w.getSkewY() == 6.f; }},
        R{"setRotationSkewX/Y", [](W& w) {
              w.setRotationSkewX(7);
              w.setRotationSkewY(8);
              return w.getRotationSkewX() == 7.f && w.getRotationSkewY() == 8.f;
          }},
        R{"setAdditionalTransform", [](W& w) { w.setAdditionalTransform(eng::Affine3::translation(1, 0)); return v(w) && v(w)->hasAdditionalTransform(); }},
        R{"setNodeToParentTransform", [](W& w) {
              // A translation by (5, 6) moves the origin to (5, 6). The optional is tested before
              // it is dereferenced, which keeps the run without a view from reading an empty one.
              w.setNodeToParentTransform(eng::Affine3::translation(5, 6));
              return w.getNodeToParentTransform() && w.getNodeToParentTransform()->apply(Vec2(0, 0)) == Vec2(5, 6);
          }},
        R{"setAnchorPoint", [](W& w) { w.setAnchorPoint({0.2f, 0.3f}); return w.getAnchorPoint() == Vec2(0.2f, 0.3f); }},
        R{"ignoreAnchorPointForPosition", [](W& w) { w.ignoreAnchorPointForPosition(true); return w.isIgnoreAnchorPointForPosition(); }},
        R{"setContentSize", [](W& w) { w.setContentSize({11, 12}); return w.getContentSize() == eng::Size(11, 12); }},
        R{"setLocalZOrder", [](W& w) { w.setLocalZOrder(4); return w.getLocalZOrder() == 4; }},
        R{"getAnchorPointInPoints", [](W& w) { return w.getAnchorPointInPoints().has_value(); }},
        R{"getBoundingBox", [](W& w) { return w.getBoundingBox().has_value(); }},
        R{"transforms", [](W& w) {
              // Only the presence of each transform is checked, not its numbers. One missing
              // result makes the row false.
              return w.getNodeToParentAffineTransform() && w.getParentToNodeTransform() &&
                     w.getParentToNodeAffineTransform() && w.getNodeToWorldTransform() &&
                     w.getNodeToWorldAffineTransform() && w.getWorldToNodeTransform() &&
                     w.getWorldToNodeAffineTransform();
          }},
        R{"conversions", [](W& w) {
              // The two touch conversions need a touch that has begun. As with the transforms, the
              // row asks only that each conversion gives a value.
              eng::Touch t;
              t.begin(1, {1, 1});
              return w.convertToWorldSpace({}) && w.convertToWorldSpaceAR({}) && w.convertToNodeSpace({}) &&
                     w.convertToNodeSpaceAR({}) && w.convertTouchToNodeSpace(t) && w.convertTouchToNodeSpaceAR(t);
          }},
        R{"updateTransform", [](W& w) {
              // It walks the subtree: a changed sprite below is brought up to date.
              auto s = eng::Sprite::create();
              // The sprite is placed below the wrapped node and marked dirty afterwards, so a
              // clean flag at the end shows that the wrapper's call went down to it.
              if (v(w)) v(w)->addChild(s);
              s->setDirty(true);
              w.updateTransform();
              return v(w) && !s->isDirty();
          }},
        // look
        R{"setVisible", [](W& w) { w.setVisible(false); return v(w) && !v(w)->isVisible(); }},
        R{"isVisible", [](W& w) { return w.isVisible(); }},
        R{"setOpacity", [](W& w) { w.setOpacity(9); return w.getOpacity() == uint8_t(9) && w.getDisplayedOpacity(); }},
        R{"setColor", [](W& w) { w.setColor({1, 2, 3}); return w.getColor() == eng::Color3B(1, 2, 3) && w.getDisplayedColor(); }},
        R{"setCascadeOpacityEnabled", [](W& w) { w.setCascadeOpacityEnabled(true); return w.isCascadeOpacityEnabled() == true; }},
        R{"setCascadeColorEnabled", [](W& w) { w.setCascadeColorEnabled(true); return w.isCascadeColorEnabled(); }},
        R{"setOpacityModifyRGB", [](W& w) { w.setOpacityModifyRGB(true); return w.isOpacityModifyRGB() && v(w)->isOpacityModifyRGB(); }},
        R{"updateDisplayedOpacity", [](W& w) { w.updateDisplayedOpacity(51); return w.getDisplayedOpacity() == uint8_t(51); }},
        R{"updateDisplayedColor", [](W& w) { w.updateDisplayedColor({0, 0, 0}); return w.getDisplayedColor() == eng::Color3B(0, 0, 0); }},
        R{"setCameraMask", [](W& w) { w.setCameraMask(2); return w.getCameraMask() == (unsigned short)2; }},
        R{"setName", [](W& w) { w.setName("n"); return w.getName() == std::string("n"); }},
        R{"setTag", [](W& w) { w.setTag(5); return w.getTag() == 5; }},
        R{"setGLProgram by name", [](W& w) { w.setGLProgram("grey"); return w.getGLProgram() && v(w)->drawsGrey(); }},
        R{"setGLProgram", [](W& w) { w.setGLProgram(eng::GLProgram::grey()); return w.getGLProgram() == eng::GLProgram::grey(); }},
        R{"setGLProgramState", [](W& w) {
              // A state made just for this row: getting the same pointer back shows that the node
              // holds this one and not a default.
              auto s = eng::GLProgramState::create(eng::GLProgram::grey());
              w.setGLProgramState(s);
              return w.getGLProgramState() == s;
          }},
        R{"setGlobalZOrder", [](W& w) {
              // The result is saved before the order goes back to 0, because the node stays on the
              // scene after the row.
              w.setGlobalZOrder(2);
              const bool ok = w.getGlobalZOrder() == 2.f;
              w.setGlobalZOrder(0);
              return ok;
          }},
        R{"setOrderOfArrival", [](W& w) { w.setOrderOfArrival(77); return w.getOrderOfArrival() == uint64_t(77); }},
        // components, physics, lifecycle
        R{"addComponent", [](W& w) {
              // addComponent reports success itself, and the lookup by name must then give the
              // same object. Without a view the first call returns false and the lookup is
              // skipped.
              auto p = std::make_shared<Probe>();
              return w.addComponent(p) && w.getComponent("probe") == p.get();
          }},
        R{"removeComponent", [](W& w) {
              auto p = std::make_shared<Probe>();
              // Attached through the engine node, so the component has an owner before the wrapper
              // removes it. Without a view it never gets one, hence the v(w) test below.
              if (v(w)) v(w)->addComponent(p);
              w.removeComponent("probe");
              return v(w) && !p->getOwner();
          }},
        R{"removeComponent by pointer", [](W& w) {
              auto p = std::make_shared<Probe>();
              if (v(w)) v(w)->addComponent(p);
              // Same as the row above, but the component is picked by address and not by name.
              w.removeComponent(p.get());
              return v(w) && !p->getOwner();
          }},
        R{"removeAllComponents", [](W& w) {
              auto p = std::make_shared<Probe>();
              if (v(w)) v(w)->addComponent(p);
              w.removeAllComponents();
              return v(w) && !p->getOwner();
          }},
        R{"setPhysicsBody", [](W& w) {
              // The row needs only an object whose pointer comes back unchanged, so a shared int
              // serves as the body.
              auto body = std::make_shared<int>(1);
              w.setPhysicsBody(body);
              return w.getPhysicsBody() == body;
          }},
        R{"removeFromPhysicsWorld", [](W& w) {
              // The body is set on the engine node and must be gone from it after the wrapper's
              // call.
              if (v(w)) v(w)->setPhysicsBody(std::make_shared<int>(1));
              w.removeFromPhysicsWorld();
              return v(w) && !v(w)->getPhysicsBody();
          }},
        R{"registerScriptHandler", [](W& w) {
              // The counter is shared with the handler because the handler may live on in a node
              // after the row returns. Each run makes its own counter.
              auto heard = std::make_shared<int>(0);
              // The handler gets the event name, and the comparison adds 1 only for exit, so other
              // events sent during the removal do not count.
              w.registerScriptHandler([heard](const std::string& e) { *heard += e == "exit"; });
              w.removeFromParent();
              return *heard == 1;
          }},
        R{"unregisterScriptHandler", [](W& w) {
              auto heard = std::make_shared<int>(0);
              // This handler counts every event, so a single one after unregistering would make
              // the row false.
              if (v(w)) v(w)->registerScriptHandler([heard](const std::string&) { ++*heard; });
              w.unregisterScriptHandler();
              w.removeFromParent();
              return v(w) && *heard == 0;
          }},
        R{"setOnExitCallback / setonExitTransitionDidStartCallback", [](W& w) {
              auto heard = std::make_shared<int>(0);
              w.setOnExitCallback([heard] { ++*heard; });
              // Both callbacks add to one counter, and taking the view off the running scene must
              // fire each of them once: 1 + 1 = 2.
              w.setonExitTransitionDidStartCallback([heard] { ++*heard; });
              w.removeFromParent();
              return *heard == 2;
          }},
        R{"setOnEnterCallback / setonEnterTransitionDidFinishCallback", [](W& w) {
              // The view is already on the scene when the row starts, so its enter events are
              // past. To fire them again, the node is taken off and put back.
              auto heard = std::make_shared<int>(0);
              w.setOnEnterCallback([heard] { ++*heard; });
              w.setonEnterTransitionDidFinishCallback([heard] { ++*heard; });
              auto keep = w.view;
              if (keep && keep->getParent()) {
                  // The parent is read before the removal, since the node no longer has one
                  // afterwards.
                  auto* parent = keep->getParent();
                  // False asks for no cleanup, as the same node goes straight back onto the scene.
                  keep->removeFromParentAndCleanup(false);
                  parent->addChild(keep);
              }
              return *heard == 2;
          }},
        R{"cleanup", [](W& w) {
              auto heard = std::make_shared<int>(0);
              // Only the cleanup event is counted. The node stays on the scene, so the event must
              // come from the wrapper's cleanup call.
              if (v(w)) v(w)->registerScriptHandler([heard](const std::string& e) { *heard += e == "cleanup"; });
              w.cleanup();
              return *heard == 1;
          }},
        // actions, updates, services
        R{"runAction", [](W& w) { w.runAction(eng::MoveBy::create(1, {1, 0})); return w.getNumberOfRunningActions() == size_t(1); }},
        R{"stopAction", [](W& w) {
              // The pointer from runAction goes straight to stopAction, also in the run without a
              // view, so both calls have to cope with an empty wrapper.
              auto* a = w.runAction(eng::MoveBy::create(1, {1, 0}));
              w.stopAction(a);
              return v(w) && v(w)->getNumberOfRunningActions() == 0;
          }},
        R{"stopActionByTag / getActionByTag", [](W& w) {
              auto a = eng::MoveBy::create(1, {1, 0});
              a->setTag(4);
              w.runAction(a);
              // Found is false without a view, and the last line then stops before it uses v(w).
              // The action must be found by tag 4 first, so a count of 0 later means that it was
              // stopped and not that it never ran.
              const bool found = w.getActionByTag(4) != nullptr;
              w.stopActionByTag(4);
              return found && v(w)->getNumberOfRunningActions() == 0;
          }},
        R{"stopAllActionsByTag", [](W& w) {
              auto a = eng::MoveBy::create(1, {1, 0});
              a->setTag(4);
              // Started on the engine node, so the row depends on the wrapper only for stopping by
              // tag.
              if (v(w)) v(w)->runAction(a);
              w.stopAllActionsByTag(4);
              return v(w) && v(w)->getNumberOfRunningActions() == 0;
          }},
        R{"stopAllActions", [](W& w) {
              if (v(w)) v(w)->runAction(eng::MoveBy::create(1, {1, 0}));
              w.stopAllActions();
              return v(w) && v(w)->getNumberOfRunningActions() == 0;
          }},
        R{"pause / resume", [](W& w) {
              w.pause();
              // The scheduler is asked directly, as it is what holds the paused state. Without a
              // view paused is false, so the final line never passes a null node to it.
              const bool paused = v(w) && eng::Director::getInstance().getScheduler().isTargetPaused(v(w));
              w.resume();
              return paused && !eng::Director::getInstance().getScheduler().isTargetPaused(v(w));
          }},
        R{"scheduleUpdateWithPriority / unscheduleUpdate", [](W& w) {
              w.scheduleUpdateWithPriority(0);
              // The engine files the per-frame update under the key __update. The row wants it
              // present after scheduling and absent after unscheduling.
              const bool on = v(w) && v(w)->isScheduled("__update");
              w.unscheduleUpdate();
              return on && !v(w)->isScheduled("__update");
          }},
        R{"isScheduled", [](W& w) { return w.isScheduled("x").has_value(); }},
        R{"isRunning", [](W& w) { return w.isRunning() == true; }},
        R{"setScheduler", [](W& w) {
              // Static, so the scheduler outlives the row: the node is given only its address and
              // stays on the scene. The row hands back nullptr before it ends, so the node does
              // not go on using this one. The next two rows follow the same pattern.
              static eng::Scheduler own;
              w.setScheduler(&own);
              const bool ok = w.getScheduler() == &own;
              w.setScheduler(nullptr);
              return ok;
          }},
        R{"setActionManager", [](W& w) {
              static eng::ActionManager own;
              w.setActionManager(&own);
              // Read before the manager is taken off again; an empty wrapper cannot return this
              // address.
              const bool ok = w.getActionManager() == &own;
              w.setActionManager(nullptr);
              return ok;
          }},
        R{"setEventDispatcher", [](W& w) {
              static eng::EventDispatcher own;
              w.setEventDispatcher(&own);
              // The address must match this row's own dispatcher, so the director's shared one
              // would not pass.
              const bool ok = w.getEventDispatcher() == &own;
              w.setEventDispatcher(nullptr);
              return ok;
          }},
        R{"sortAllChildren", [](W& w) {
              // Added as a with z-order 2, then b with 1, so insertion order is the wrong way
              // round and only sorting puts b in front.
              auto a = eng::Node::create(), b = eng::Node::create();
              if (v(w)) {
                  v(w)->addChild(a, 2);
                  v(w)->addChild(b, 1);
              }
              w.sortAllChildren();
              // Has to come before the next line, which takes a reference to the children of the
              // view.
              if (!v(w)) return false;
              const auto& kids = v(w)->getChildren();
              return std::find(kids.begin(), kids.end(), b) < std::find(kids.begin(), kids.end(), a);
          }},
        R{"visit / draw", [](W& w) {
              auto* r = eng::Director::getInstance().getRenderer();
              // The draw count starts at zero here, so what is counted afterwards comes from this
              // row's two calls.
              r->resetStats();
              if (v(w)) {
                  // A plain node may have nothing of its own to draw; the 5 x 5 filled child makes
                  // sure that visiting produces a draw call. The run without a view adds no child
                  // and must count none, although its former node is still on the scene.
                  auto fill = eng::LayerColor::create({255, 0, 0, 255}, 5, 5);
                  v(w)->addChild(fill);
              }
              w.visit(*r, eng::Affine3::identity());
              w.draw(*r, eng::Affine3::identity());
              return r->drawCallsThisFrame() > 0;
          }},
        R{"setUserObject", [](W& w) {
              // Checked on the engine node and through the wrapper, so a wrapper that merely
              // remembered the object itself would not pass.
              const auto object = std::make_shared<int>(3);
              w.setUserObject(object);
              return v(w) && v(w)->getUserObject() == object && w.getUserObject() == object;
          }},
    };
}

} // namespace

namespace {

// A node that keeps the time of its last update.
class UpdateLogNode : public eng::Node {
public:
    // Only records the time step and does not call the base version, so the update row can see the
    // exact value that arrived.
    void update(float dt) override { lastDt = dt; }
    // Starts at 0, so the 0.5 expected later can come only from an update call.
    float lastDt = 0;
};

} // namespace

// Runs the shared rows on the base wrapper, plus one for update that needs a node able to report
// the call.
TEST_F(WrapperTableTest, NodeEX) {
    auto rows = nodeRows<NodeEX>();
    rows.push_back({"update", [](NodeEX& w) {
                        w.update(0.5f);
                        // A dynamic_cast of a null pointer gives null, so the run without a view
                        // ends in false with no extra test.
                        auto* n = dynamic_cast<UpdateLogNode*>(v(w));
                        return n && n->lastDt == 0.5f;
                    }});
    runWrapperTable<NodeEX>(onScene<NodeEX>([] {
                                auto w = NodeEX::create();
                                // NodeEX::create comes without a view. One has to be set here,
                                // because onScene adds it to the scene right after and the runner
                                // asserts that it is there.
                                w->view = std::make_shared<UpdateLogNode>();
                                return w;
                            }),
                            rows);
}

TEST_F(WrapperTableTest, SpriteEX) {
    auto rows = nodeRows<SpriteEX>();
    using R = WrapperRow<SpriteEX>;
    // Loaded before the rows are built, as the lambdas capture it. If the image cannot be loaded
    // the test stops here and no row runs with a null texture.
    auto tex = eng::Director::getInstance().getTextureCache().addImage("uix/emailNUM.png");
    ASSERT_TRUE(tex);
    rows.insert(rows.end(), {
        R{"setScale halves", [](SpriteEX& w) { w.setScale(2); return w.getScale() == 1.f; }},
        R{"setTexture / getTexture", [tex](SpriteEX& w) { w.setTexture(tex); return w.getTexture() == tex; }},
        R{"setTexture by file", [](SpriteEX& w) { w.setTexture("uix/emailNUM.png"); return w.getTexture() != nullptr; }},
        R{"setSpriteFrame", [tex](SpriteEX& w) {
              // The frame covers 4 x 4 pixels, and the sprite takes its content size from the
              // frame; that is how the row sees that it arrived.
              auto f = eng::SpriteFrame::create(tex, {0, 0, 4, 4});
              w.setSpriteFrame(f);
              return w.getContentSize() == eng::Size(4, 4);
          }},
        R{"setFlippedX/Y", [](SpriteEX& w) {
              w.setFlippedX(true);
              w.setFlippedY(true);
              // The flags are read from the engine sprite itself. The cast gives null without a
              // view, which ends the check early.
              auto* s = dynamic_cast<eng::Sprite*>(v(w));
              return s && s->isFlippedX() && s->isFlippedY();
          }},
        R{"setBlendFunc / getBlendFunc", [](SpriteEX& w) {
              w.setBlendFunc(eng::BlendFunc::additive());
              return w.getBlendFunc() == eng::BlendFunc::additive();
          }},
    });
    // SpriteEX::create already brings a view, so the factory has nothing to add before the node
    // goes on the scene.
    runWrapperTable<SpriteEX>(onScene<SpriteEX>([] { return SpriteEX::create(); }), rows);
}

namespace {

template <class W>
std::vector<WrapperRow<W>> layerRows() {
    using R = WrapperRow<W>;
    // Starts from the node rows, so each layer wrapper is also checked as a node. The list is
    // returned by value, and callers add their own rows to their copy.
    auto rows = nodeRows<W>();
    // Gives the engine layer behind the wrapper, or null when there is no view.
    auto touchOf = [](W& w) {
        auto* l = dynamic_cast<eng::Layer*>(v(w));
        return l;
    };
    rows.insert(rows.end(), {
        R{"setTouchEnabled", [](W& w) { w.setTouchEnabled(true); return w.isTouchEnabled(); }},
        R{"setTouchMode", [](W& w) { w.setTouchMode(1); return w.getTouchMode() == 1; }},
        R{"setSwallowsTouches", [](W& w) { return w.isSwallowsTouches(); }},
        R{"setSwallowsTouches(false)", [touchOf](W& w) {
              // The row above shows that a new layer swallows touches, so the false must come from
              // this call. The engine layer is asked because the wrapper also answers false when
              // it has no view.
              w.setSwallowsTouches(false);
              return touchOf(w) && !touchOf(w)->isSwallowsTouches();
          }},
        R{"setKeyboardEnabled", [](W& w) { w.setKeyboardEnabled(true); return w.isKeyboardEnabled(); }},
        R{"setAccelerometerEnabled", [](W& w) {
              w.setAccelerometerEnabled(true);
              // Stored before the accelerometer is switched off. The layer stays on the scene, and
              // later rows send accelerations that it would otherwise still listen for.
              const bool on = w.isAccelerometerEnabled();
              w.setAccelerometerEnabled(false);
              return on;
          }},
        R{"setAccelerometerInterval", [](W& w) {
              // The interval belongs to a shared object and not to the layer. Without this reset,
              // the run without a view would still read the 0.25 left by the run before it and
              // return true.
              eng::Accelerometer::getInstance().setInterval(0);
              w.setAccelerometerInterval(0.25);
              return eng::Accelerometer::getInstance().getInterval() == 0.25;
          }},
        R{"registerScriptTouchHandler", [](W& w) {
              // A new counter per run matters here: the layer from the run with a view stays on
              // the scene with its handler, and what it hears must not count for the run without
              // one.
              auto heard = std::make_shared<int>(0);
              // Returns true because the count is above zero by then, so the layer claims the
              // touch and also gets its end. Began and ended make 2. The arguments after the
              // handler leave the layer in touch mode 1 and swallowing touches.
              w.registerScriptTouchHandler([heard](eng::TouchPhase, const std::vector<eng::Touch*>&) { return ++*heard > 0; },
                                           false, 0, true);
              w.setTouchEnabled(true);
              eng::Director::getInstance().injectTouch(eng::TouchPhase::Began, {5, 5});
              eng::Director::getInstance().injectTouch(eng::TouchPhase::Ended, {5, 5});
              return *heard == 2 && w.getTouchMode() == 1 && w.isSwallowsTouches();
          }},
        R{"unregisterScriptTouchHandler", [](W& w) {
              auto heard = std::make_shared<int>(0);
              if (auto* l = dynamic_cast<eng::Layer*>(v(w))) {
                  // The handler is set on the engine layer and touches are enabled, so the
                  // wrapper's unregister is the only thing left that can silence it.
                  l->setTouchHandler([heard](eng::TouchPhase, const std::vector<eng::Touch*>&) { return ++*heard > 0; });
                  l->setTouchEnabled(true);
              }
              w.unregisterScriptTouchHandler();
              eng::Director::getInstance().injectTouch(eng::TouchPhase::Began, {5, 5});
              eng::Director::getInstance().injectTouch(eng::TouchPhase::Ended, {5, 5});
              return v(w) && *heard == 0;
          }},
        R{"registerScriptKeypadHandler", [](W& w) {
              // One injected key reaches the handler twice, so 2 is the expected count. The
              // handler alone is not enough: the keyboard has to be enabled as well.
              auto heard = std::make_shared<int>(0);
              w.registerScriptKeypadHandler([heard](int, bool) { ++*heard; });
              w.setKeyboardEnabled(true);
              eng::Director::getInstance().injectKey(eng::KEY_BACK);
              return *heard == 2;
          }},
        R{"unregisterScriptKeypadHandler", [](W& w) {
              auto heard = std::make_shared<int>(0);
              if (auto* l = dynamic_cast<eng::Layer*>(v(w))) {
                  // Handler and keyboard are both set up on the engine layer first; the injected
                  // key must then find no handler.
                  l->setKeyHandler([heard](int, bool) { ++*heard; });
                  l->setKeyboardEnabled(true);
              }
              w.unregisterScriptKeypadHandler();
              eng::Director::getInstance().injectKey(eng::KEY_BACK);
              return v(w) && *heard == 0;
          }},
        R{"registerScriptAccelerateHandler", [](W& w) {
              auto heard = std::make_shared<int>(0);
              w.registerScriptAccelerateHandler([heard](const eng::Acceleration&) { ++*heard; });
              w.setAccelerometerEnabled(true);
              // An empty reading is enough, since the row checks only that one dispatch gives one
              // call.
              eng::Director::getInstance().getEventDispatcher().dispatchAcceleration({});
              // Switched off again so that this layer does not react to the dispatch in the next
              // row.
              w.setAccelerometerEnabled(false);
              return *heard == 1;
          }},
        R{"unregisterScriptAccelerateHandler", [](W& w) {
              auto heard = std::make_shared<int>(0);
              if (auto* l = dynamic_cast<eng::Layer*>(v(w))) l->setAccelerationHandler([heard](const eng::Acceleration&) { ++*heard; });
              w.unregisterScriptAccelerateHandler();
              // Listening is switched on after the handler is removed, so the dispatch reaches a
              // layer that is enabled but has nothing to call. The count must stay 0.
              w.setAccelerometerEnabled(true);
              eng::Director::getInstance().getEventDispatcher().dispatchAcceleration({});
              w.setAccelerometerEnabled(false);
              return v(w) && *heard == 0;
          }},
    });
    return rows;
}

template <class W>
std::vector<WrapperRow<W>> blendRows() {
    using R = WrapperRow<W>;
    // Kept apart from the layer rows because a plain LayerEX gives no blend function, so this
    // check would fail for it.
    return {R{"setBlendFunc / getBlendFunc", [](W& w) {
        w.setBlendFunc(eng::BlendFunc::additive());
        return w.getBlendFunc() == eng::BlendFunc::additive();
    }}};
}

template <class W>
std::vector<WrapperRow<W>> colourRows() {
    using R = WrapperRow<W>;
    // Stacks the lists: node rows, layer rows, then blending, then the size changes that the
    // colour and gradient wrappers share.
    auto rows = layerRows<W>();
    auto blend = blendRows<W>();
    rows.insert(rows.end(), blend.begin(), blend.end());
    rows.insert(rows.end(), {
        R{"changeWidthAndHeight", [](W& w) { w.changeWidthAndHeight(3, 4); return w.getContentSize() == eng::Size(3, 4); }},
        R{"changeWidth", [](W& w) { w.changeWidth(3); return w.getContentSize() && w.getContentSize()->width == 3; }},
        R{"changeHeight", [](W& w) { w.changeHeight(4); return w.getContentSize() && w.getContentSize()->height == 4; }},
    });
    return rows;
}

} // namespace

// The plain layer gets the shared rows and one of its own for blending.
TEST_F(WrapperTableTest, LayerEX) {
    auto rows = layerRows<LayerEX>();
    // A plain layer does not blend: the query gives nothing.
    rows.push_back({"getBlendFunc of a plain layer", [](LayerEX& w) {
                        // Setting is accepted and has no effect, and the query stays empty even
                        // with a view. Without a view it is empty too, so v(w) is what tells the
                        // two runs apart.
                        w.setBlendFunc(eng::BlendFunc::additive());
                        return v(w) && !w.getBlendFunc();
                    }});
    runWrapperTable<LayerEX>(onScene<LayerEX>([] { return LayerEX::create(); }), rows);
}

TEST_F(WrapperTableTest, LayerColorEX) {
    // The factory makes the layer 100 x 100, so the sizes 3 and 4 in the colour rows differ from
    // where it starts.
    runWrapperTable<LayerColorEX>(
        onScene<LayerColorEX>([] { return LayerColorEX::create(eng::Color4B(255, 255, 255, 255), 100, 100); }),
        colourRows<LayerColorEX>());
}

TEST_F(WrapperTableTest, LayerGradientEX) {
    auto rows = colourRows<LayerGradientEX>();
    using R = WrapperRow<LayerGradientEX>;
    // Gives the engine gradient, or null without a view. The rows use its result only after a
    // wrapper comparison or v(w) has already failed for an empty wrapper.
    auto grad = [](LayerGradientEX& w) { return dynamic_cast<eng::LayerGradient*>(v(w)); };
    rows.insert(rows.end(), {
        R{"setStartColor / getStartColor", [grad](LayerGradientEX& w) {
              // Only the three colour parts may change: the start colour was made with opacity
              // 255, and the engine gradient must still have it.
              w.setStartColor({1, 2, 3});
              return w.getStartColor() == eng::Color3B(1, 2, 3) && grad(w)->getStartColor().a == 255;
          }},
        R{"setEndColor / getEndColor", [](LayerGradientEX& w) { w.setEndColor({4, 5, 6}); return w.getEndColor() == eng::Color3B(4, 5, 6); }},
        R{"setStartOpacity / getStartOpacity", [grad](LayerGradientEX& w) {
              // The reverse check: the opacity becomes 7 while the red part keeps the 10 it was
              // created with.
              w.setStartOpacity(7);
              return w.getStartOpacity() == uint8_t(7) && grad(w)->getStartColor().r == 10;
          }},
        R{"setEndOpacity / getEndOpacity", [](LayerGradientEX& w) { w.setEndOpacity(8); return w.getEndOpacity() == uint8_t(8); }},
        R{"setVector / getVector", [grad](LayerGradientEX& w) {
              // Both the wrapper and the engine gradient must report the new direction.
              w.setVector({1, 0});
              return w.getVector() == Vec2(1, 0) && grad(w)->getVector() == Vec2(1, 0);
          }},
        R{"setCompressedInterpolation", [grad](LayerGradientEX& w) {
              // The next row shows that a new gradient starts with this switched on, so false
              // proves the call. An empty wrapper would also answer false, hence the v(w) test.
              w.setCompressedInterpolation(false);
              return v(w) && !grad(w)->isCompressedInterpolation();
          }},
        R{"isCompressedInterpolation", [](LayerGradientEX& w) { return w.isCompressedInterpolation(); }},
    });
    runWrapperTable<LayerGradientEX>(
        onScene<LayerGradientEX>([] { return LayerGradientEX::create({10, 20, 30, 255}, {40, 50, 60, 128}); }), rows);
}

TEST_F(WrapperTableTest, LayerMultiplexEX) {
    // Layer rows and two more for switching. The factory starts with one layer at index 0, so a
    // layer added in a row gets index 1.
    auto rows = layerRows<LayerMultiplexEX>();
    using R = WrapperRow<LayerMultiplexEX>;
    rows.insert(rows.end(), {
        R{"addLayer / switchTo", [](LayerMultiplexEX& w) {
              auto a = eng::Layer::create();
              w.addLayer(a);
              w.switchTo(1);
              // Without a view both sides of the first comparison are null and therefore equal.
              // The index is what makes the row false then, as an empty wrapper has none to give.
              return a->getParent() == v(w) && w.getEnabledIndex() == size_t(1);
          }},
        R{"switchToAndReleaseMe", [](LayerMultiplexEX& w) {
              w.addLayer(eng::Layer::create());
              // Layer 0 is released while 1 is shown. The index stays 1, so releasing a layer does
              // not move the later ones down.
              w.switchToAndReleaseMe(1);
              return v(w) && w.getEnabledIndex() == size_t(1);
          }},
    });
    // The inner layer is created inside the lambda, so each run gets its own; a shared one would
    // already have a parent in the second run.
    runWrapperTable<LayerMultiplexEX>(
        onScene<LayerMultiplexEX>([] { return LayerMultiplexEX::create({eng::Layer::create()}); }), rows);
}
