/*
 * Forwards node operations to the engine node held in view, adding checks for a missing view.
 * Changes test view and silently do nothing without one; queries call hasView with their own name
 * and answer with an empty optional, null or false. The wrapper caches nothing here, so results
 * come from the node as it is at the time of the call. Tree operations accept either an engine
 * node or another wrapper, and the wrapper forms go through unwrap to reach the node forms.
 */
#include "core/base_layer/NodeEX.h"

#include "engine/Action.h"
#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/GLProgramState.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

// Unlike LayerEX::create, this attaches no view, so one has to be assigned before the forwarding
// calls have an effect.
std::shared_ptr<NodeEX> NodeEX::create() { return std::make_shared<NodeEX>(); }

// Derived constructors run after this one and overwrite type with their own name, which is what
// the printed lines and getDescription show.
NodeEX::NodeEX() { type = "NodeEX"; }

// --- tree -------------------------------------------------------------------------

eng::NodePtr NodeEX::unwrap(const RefEX& node, const char* op) const {
    // The line names this wrapper's type, the operation and the other wrapper's type; the null
    // view is still returned, so the caller has to cope with it.
    if (!node.view) eng::Console::printf("%s:%s of a %s without a view", type.c_str(), op, node.type.c_str());
    return node.view;
}

// All the addChild overloads meet here. An empty localZ or tag means the caller gave none, and
// that picks which engine overload is called.
void NodeEX::addChildNode(const eng::NodePtr& child, std::optional<int> localZ, std::optional<int> tag) {
    if (!view) return;
    if (!child) {
        eng::Console::printf("%s:addChild of nothing", type.c_str());
        return;
    }
    // A tag can reach the engine only together with a z order, so a missing one becomes 0 here.
    if (tag) {
        view->addChild(child, localZ.value_or(0), *tag);
    } else if (localZ) {
        view->addChild(child, *localZ);
    } else {
        // Without a z order the engine's one-argument form decides, which is why no 0 is passed in
        // its place.
        view->addChild(child);
    }
}

void NodeEX::addChild(const eng::NodePtr& child) { addChildNode(child, {}, {}); }
void NodeEX::addChild(const eng::NodePtr& child, int localZ) { addChildNode(child, localZ, {}); }
void NodeEX::addChild(const eng::NodePtr& child, int localZ, int tag) { addChildNode(child, localZ, tag); }

// The view is tested before unwrapping, so a parent without a view stays silent. With a view, a
// child lacking one prints two lines, one from unwrap and one from addChildNode.
void NodeEX::addChild(const RefEX& child) {
    if (view) addChildNode(unwrap(child, "addChild"), {}, {});
}
void NodeEX::addChild(const RefEX& child, int localZ) {
    if (view) addChildNode(unwrap(child, "addChild"), localZ, {});
}
void NodeEX::addChild(const RefEX& child, int localZ, int tag) {
    if (view) addChildNode(unwrap(child, "addChild"), localZ, tag);
}

// A null child is ignored without a line of its own; the wrapper form below has already had unwrap
// print one.
void NodeEX::removeChild(const eng::NodePtr& child, bool cleanup) {
    if (view && child) view->removeChild(child.get(), cleanup);
}
void NodeEX::removeChild(const RefEX& child, bool cleanup) {
    if (view) removeChild(unwrap(child, "removeChild"), cleanup);
}

// Moves the view under another node. A null parent detaches it and leaves it outside the tree, and
// a parent wrapper without a view arrives here as null too.
void NodeEX::setParent(const eng::NodePtr& parent) {
    if (!view) return;
    // Keep the view alive while it moves.
    eng::NodePtr self = view;
    // False asks the engine to detach without cleanup, because the same node goes straight under
    // its new parent.
    if (self->getParent()) self->removeFromParentAndCleanup(false);
    // The node's own z order is passed on, so a node at z 5 is added at z 5 under the new parent.
    if (parent) parent->addChild(self, self->getLocalZOrder());
}
void NodeEX::setParent(const RefEX& parent) {
    if (view) setParent(unwrap(parent, "setParent"));
}

void NodeEX::reorderChild(const eng::NodePtr& child, int localZ) {
    if (view && child) view->reorderChild(child.get(), localZ);
}
void NodeEX::reorderChild(const RefEX& child, int localZ) {
    if (view) reorderChild(unwrap(child, "reorderChild"), localZ);
}

void NodeEX::removeChildByName(const std::string& name, bool cleanup) {
    if (view) view->removeChildByName(name, cleanup);
}
void NodeEX::removeChildByTag(int tag, bool cleanup) {
    if (view) view->removeChildByTag(tag, cleanup);
}
void NodeEX::removeAllChildren() {
    if (view) view->removeAllChildren();
}
void NodeEX::removeFromParent() {
    if (view) view->removeFromParent();
}
void NodeEX::cleanup() {
    if (view) view->cleanup();
}
void NodeEX::sortAllChildren() {
    if (view) view->sortAllChildren();
}

namespace {

// Walks depth first, testing a child before its descendants, and returns true as soon as fn does,
// which ends the walk at every level. The starting node itself is not tested. If A holds B, C
// follows A, and all three have the name, the order is A, B, C; true at B means C is not reached.
bool enumerate(eng::Node& node, const std::string& name, const std::function<bool(eng::Node*)>& fn) {
    // A copy: fn may change the tree.
    const std::vector<eng::NodePtr> children = node.getChildren();
    // The copied pointers keep a child alive even if fn removes it. Such a child is still visited,
    // while one added to this node during the loop is not.
    for (const auto& c : children) {
        // Names are compared whole and with case; no pattern is understood. The test order
        // matters, as fn runs just for a matching child.
        if (c->getName() == name && fn(c.get())) return true;
        // The descent happens whether or not the child matched, and it reads the child's own list
        // after fn has run, so changes fn made below this child are seen.
        if (enumerate(*c, name, fn)) return true;
    }
    return false;
}

} // namespace

// The result of the walk is dropped, so a caller who needs to know whether fn stopped it must
// record that inside fn. An empty fn is refused here because calling it would throw.
void NodeEX::enumerateChildren(const std::string& name, const std::function<bool(eng::Node*)>& fn) {
    if (view && fn) enumerate(*view, name, fn);
}

// The list is returned by value: editing it does not change the tree, but its pointers keep the
// children alive for as long as the caller holds it.
std::optional<std::vector<eng::NodePtr>> NodeEX::getChildren() const {
    if (!hasView("getChildren")) return std::nullopt;
    return view->getChildren();
}
// 0 means a node without children, while an empty optional means there is no view to ask.
std::optional<size_t> NodeEX::getChildrenCount() const {
    if (!hasView("getChildrenCount")) return std::nullopt;
    return view->getChildrenCount();
}
// Null covers both a missing view and a name that was not found.
eng::NodePtr NodeEX::getChildByName(const std::string& name) const {
    if (!hasView("getChildByName")) return nullptr;
    return view->getChildByName(name);
}
eng::NodePtr NodeEX::getChildByTag(int tag) const {
    if (!hasView("getChildByTag")) return nullptr;
    return view->getChildByTag(tag);
}
// The pointer is plain and does not keep the parent alive. Null means either no parent or no view.
eng::Node* NodeEX::getParent() const {
    if (!hasView("getParent")) return nullptr;
    return view->getParent();
}
// Climbs from the view itself, so a view that is a scene returns itself. A node whose chain of
// parents ends without a scene gives null.
eng::Scene* NodeEX::getScene() const {
    if (!hasView("getScene")) return nullptr;
    for (eng::Node* n = view.get(); n; n = n->getParent())
        if (auto* scene = dynamic_cast<eng::Scene*>(n)) return scene;
    return nullptr;
}
// Combines the wrapper's type with the node's tag: a LayerEX whose view has tag 7 gives "<LayerEX
// | Tag = 7>".
std::optional<std::string> NodeEX::getDescription() const {
    if (!hasView("getDescription")) return std::nullopt;
    return "<" + type + " | Tag = " + std::to_string(view->getTag()) + ">";
}

// --- transform --------------------------------------------------------------------

void NodeEX::setPosition(eng::Vec2 p) {
    if (view) view->setPosition(p);
}
// Builds a vector and goes through the overload above, which makes the view test.
void NodeEX::setPosition(float x, float y) { setPosition(eng::Vec2(x, y)); }
void NodeEX::setPositionX(float x) {
    if (view) view->setPositionX(x);
}
void NodeEX::setPositionY(float y) {
    if (view) view->setPositionY(y);
}
void NodeEX::setPositionZ(float z) {
    if (view) view->setPositionZ(z);
}
void NodeEX::setPosition3D(eng::Vec3 p) {
    if (view) view->setPosition3D(p);
}
void NodeEX::setNormalizedPosition(eng::Vec2 p) {
    if (view) view->setNormalizedPosition(p);
}
void NodeEX::setRotation(float degrees) {
    if (view) view->setRotation(degrees);
}
void NodeEX::setRotation3D(eng::Vec3 degrees) {
    if (view) view->setRotation3D(degrees);
}
void NodeEX::setScale(float s) {
    if (view) view->setScale(s);
}
void NodeEX::setScale(float sx, float sy) {
    if (view) view->setScale(sx, sy);
}
void NodeEX::setScaleX(float s) {
    if (view) view->setScaleX(s);
}
void NodeEX::setScaleY(float s) {
    if (view) view->setScaleY(s);
}
void NodeEX::setScaleZ(float s) {
    if (view) view->setScaleZ(s);
}
void NodeEX::setSkewX(float degrees) {
    if (view) view->setSkewX(degrees);
}
void NodeEX::setSkewY(float degrees) {
    if (view) view->setSkewY(degrees);
}
void NodeEX::setRotationSkewX(float degrees) {
    if (view) view->setRotationSkewX(degrees);
}
void NodeEX::setRotationSkewY(float degrees) {
    if (view) view->setRotationSkewY(degrees);
}
void NodeEX::setAdditionalTransform(const eng::Affine3& t) {
    if (view) view->setAdditionalTransform(t);
}
void NodeEX::setNodeToParentTransform(const eng::Affine3& t) {
    if (view) view->setNodeToParentTransform(t);
}
void NodeEX::setAnchorPoint(eng::Vec2 a) {
    if (view) view->setAnchorPoint(a);
}
void NodeEX::ignoreAnchorPointForPosition(bool ignore) {
    if (view) view->setIgnoreAnchorPointForPosition(ignore);
}
void NodeEX::setContentSize(eng::Size s) {
    if (view) view->setContentSize(s);
}
void NodeEX::setLocalZOrder(int z) {
    if (view) view->setLocalZOrder(z);
}

// From here on the getters separate "no view" from a real value: a node at the origin gives a
// position of (0, 0), not an empty optional.
std::optional<eng::Vec2> NodeEX::getPosition() const {
    if (!hasView("getPosition")) return std::nullopt;
    return view->getPosition();
}
std::optional<float> NodeEX::getPositionX() const {
    if (!hasView("getPositionX")) return std::nullopt;
    return view->getPositionX();
}
std::optional<float> NodeEX::getPositionY() const {
    if (!hasView("getPositionY")) return std::nullopt;
    return view->getPositionY();
}
std::optional<float> NodeEX::getPositionZ() const {
    if (!hasView("getPositionZ")) return std::nullopt;
    return view->getPositionZ();
}
std::optional<eng::Vec3> NodeEX::getPosition3D() const {
    if (!hasView("getPosition3D")) return std::nullopt;
    return view->getPosition3D();
}
std::optional<eng::Vec2> NodeEX::getNormalizedPosition() const {
    if (!hasView("getNormalizedPosition")) return std::nullopt;
    return view->getNormalizedPosition();
}
std::optional<float> NodeEX::getRotation() const {
    if (!hasView("getRotation")) return std::nullopt;
    return view->getRotation();
}
std::optional<eng::Vec3> NodeEX::getRotation3D() const {
    if (!hasView("getRotation3D")) return std::nullopt;
    return view->getRotation3D();
}
std::optional<float> NodeEX::getScale() const {
    if (!hasView("getScale")) return std::nullopt;
    return view->getScale();
}
std::optional<float> NodeEX::getScaleX() const {
    if (!hasView("getScaleX")) return std::nullopt;
    return view->getScaleX();
}
std::optional<float> NodeEX::getScaleY() const {
    if (!hasView("getScaleY")) return std::nullopt;
    return view->getScaleY();
}
std::optional<float> NodeEX::getScaleZ() const {
    if (!hasView("getScaleZ")) return std::nullopt;
    return view->getScaleZ();
}
std::optional<float> NodeEX::getSkewX() const {
    if (!hasView("getSkewX")) return std::nullopt;
    return view->getSkewX();
}
std::optional<float> NodeEX::getSkewY() const {
    if (!hasView("getSkewY")) return std::nullopt;
    return view->getSkewY();
}
std::optional<float> NodeEX::getRotationSkewX() const {
    if (!hasView("getRotationSkewX")) return std::nullopt;
    return view->getRotationSkewX();
}
std::optional<float> NodeEX::getRotationSkewY() const {
    if (!hasView("getRotationSkewY")) return std::nullopt;
    return view->getRotationSkewY();
}
std::optional<eng::Vec2> NodeEX::getAnchorPoint() const {
    if (!hasView("getAnchorPoint")) return std::nullopt;
    return view->getAnchorPoint();
}
std::optional<eng::Vec2> NodeEX::getAnchorPointInPoints() const {
    if (!hasView("getAnchorPointInPoints")) return std::nullopt;
    return view->getAnchorPointInPoints();
}
// The && keeps a null view from being used, but false then means either a switch that is off or no
// view at all.
bool NodeEX::isIgnoreAnchorPointForPosition() const {
    return hasView("isIgnoreAnchorPointForPosition") && view->isIgnoreAnchorPointForPosition();
}
std::optional<eng::Size> NodeEX::getContentSize() const {
    if (!hasView("getContentSize")) return std::nullopt;
    return view->getContentSize();
}
std::optional<eng::Rect> NodeEX::getBoundingBox() const {
    if (!hasView("getBoundingBox")) return std::nullopt;
    return view->getBoundingBox();
}
std::optional<int> NodeEX::getLocalZOrder() const {
    if (!hasView("getLocalZOrder")) return std::nullopt;
    return view->getLocalZOrder();
}

std::optional<eng::Affine3> NodeEX::getNodeToParentTransform() const {
    if (!hasView("getNodeToParentTransform")) return std::nullopt;
    return view->getNodeToParentTransform();
}
// Same matrix and same type as getNodeToParentTransform; the two differ only in the name given to
// hasView.
std::optional<eng::Affine3> NodeEX::getNodeToParentAffineTransform() const {
    if (!hasView("getNodeToParentAffineTransform")) return std::nullopt;
    return view->getNodeToParentTransform();
}
// Inverted afresh on each call, so it matches the node's present transform. If the node is merely
// moved by (100, 50), the parent's point (110, 70) maps to (10, 20).
std::optional<eng::Affine3> NodeEX::getParentToNodeTransform() const {
    if (!hasView("getParentToNodeTransform")) return std::nullopt;
    return view->getNodeToParentTransform().inverse();
}
std::optional<eng::Affine3> NodeEX::getParentToNodeAffineTransform() const {
    if (!hasView("getParentToNodeAffineTransform")) return std::nullopt;
    return view->getNodeToParentTransform().inverse();
}
// Asks the view directly, unlike the parent-to-node pair above, which does its own inversion.
std::optional<eng::Affine3> NodeEX::getNodeToWorldTransform() const {
    if (!hasView("getNodeToWorldTransform")) return std::nullopt;
    return view->getNodeToWorldTransform();
}
std::optional<eng::Affine3> NodeEX::getNodeToWorldAffineTransform() const {
    if (!hasView("getNodeToWorldAffineTransform")) return std::nullopt;
    return view->getNodeToWorldTransform();
}
std::optional<eng::Affine3> NodeEX::getWorldToNodeTransform() const {
    if (!hasView("getWorldToNodeTransform")) return std::nullopt;
    return view->getWorldToNodeTransform();
}
std::optional<eng::Affine3> NodeEX::getWorldToNodeAffineTransform() const {
    if (!hasView("getWorldToNodeAffineTransform")) return std::nullopt;
    return view->getWorldToNodeTransform();
}
std::optional<eng::Vec2> NodeEX::convertToWorldSpace(eng::Vec2 p) const {
    if (!hasView("convertToWorldSpace")) return std::nullopt;
    return view->convertToWorldSpace(p);
}
std::optional<eng::Vec2> NodeEX::convertToWorldSpaceAR(eng::Vec2 p) const {
    if (!hasView("convertToWorldSpaceAR")) return std::nullopt;
    return view->convertToWorldSpaceAR(p);
}
std::optional<eng::Vec2> NodeEX::convertToNodeSpace(eng::Vec2 p) const {
    if (!hasView("convertToNodeSpace")) return std::nullopt;
    return view->convertToNodeSpace(p);
}
std::optional<eng::Vec2> NodeEX::convertToNodeSpaceAR(eng::Vec2 p) const {
    if (!hasView("convertToNodeSpaceAR")) return std::nullopt;
    return view->convertToNodeSpaceAR(p);
}
// Takes the touch's location and converts it as convertToNodeSpace would. It calls the view and
// not that wrapper method, so hasView gets this query's own name.
std::optional<eng::Vec2> NodeEX::convertTouchToNodeSpace(const eng::Touch& touch) const {
    if (!hasView("convertTouchToNodeSpace")) return std::nullopt;
    return view->convertToNodeSpace(touch.getLocation());
}
std::optional<eng::Vec2> NodeEX::convertTouchToNodeSpaceAR(const eng::Touch& touch) const {
    if (!hasView("convertTouchToNodeSpaceAR")) return std::nullopt;
    return view->convertToNodeSpaceAR(touch.getLocation());
}

// --- look -------------------------------------------------------------------------

void NodeEX::setVisible(bool v) {
    if (view) view->setVisible(v);
}
// The value is a uint8_t, so an int argument outside 0 to 255 wraps before it arrives: 256 becomes
// 0.
void NodeEX::setOpacity(uint8_t o) {
    if (view) view->setOpacity(o);
}
void NodeEX::setColor(eng::Color3B c) {
    if (view) view->setColor(c);
}
void NodeEX::setCascadeOpacityEnabled(bool on) {
    if (view) view->setCascadeOpacityEnabled(on);
}
void NodeEX::setCascadeColorEnabled(bool on) {
    if (view) view->setCascadeColorEnabled(on);
}
void NodeEX::setOpacityModifyRGB(bool on) {
    if (view) view->setOpacityModifyRGB(on);
}
void NodeEX::updateDisplayedOpacity(uint8_t parentOpacity) {
    if (view) view->updateDisplayedOpacity(parentOpacity);
}
void NodeEX::updateDisplayedColor(eng::Color3B parentColor) {
    if (view) view->updateDisplayedColor(parentColor);
}
void NodeEX::setCameraMask(unsigned short mask, bool applyChildren) {
    if (view) view->setCameraMask(mask, applyChildren);
}
void NodeEX::setName(const std::string& name) {
    if (view) view->setName(name);
}
void NodeEX::setTag(int tag) {
    if (view) view->setTag(tag);
}

// False does not tell a hidden node from a wrapper without a view.
bool NodeEX::isVisible() const { return hasView("isVisible") && view->isVisible(); }
std::optional<uint8_t> NodeEX::getOpacity() const {
    if (!hasView("getOpacity")) return std::nullopt;
    return view->getOpacity();
}
std::optional<uint8_t> NodeEX::getDisplayedOpacity() const {
    if (!hasView("getDisplayedOpacity")) return std::nullopt;
    return view->getDisplayedOpacity();
}
std::optional<eng::Color3B> NodeEX::getColor() const {
    if (!hasView("getColor")) return std::nullopt;
    return view->getColor();
}
std::optional<eng::Color3B> NodeEX::getDisplayedColor() const {
    if (!hasView("getDisplayedColor")) return std::nullopt;
    return view->getDisplayedColor();
}
// Test the value, not the optional: an optional holding false still counts as true in a condition.
// The colour counterpart below returns a plain bool instead.
std::optional<bool> NodeEX::isCascadeOpacityEnabled() const {
    if (!hasView("isCascadeOpacityEnabled")) return std::nullopt;
    return view->isCascadeOpacityEnabled();
}
bool NodeEX::isCascadeColorEnabled() const {
    return hasView("isCascadeColorEnabled") && view->isCascadeColorEnabled();
}
bool NodeEX::isOpacityModifyRGB() const { return hasView("isOpacityModifyRGB") && view->isOpacityModifyRGB(); }
std::optional<unsigned short> NodeEX::getCameraMask() const {
    if (!hasView("getCameraMask")) return std::nullopt;
    return view->getCameraMask();
}
std::optional<std::string> NodeEX::getName() const {
    if (!hasView("getName")) return std::nullopt;
    return view->getName();
}
std::optional<int> NodeEX::getTag() const {
    if (!hasView("getTag")) return std::nullopt;
    return view->getTag();
}

// --- actions, updates, services -----------------------------------------------------

eng::Action* NodeEX::runAction(const std::shared_ptr<eng::Action>& action) {
    if (!view || !action) return nullptr;
    return view->runAction(action);
}
// A null action is filtered out here, so passing on the null result of runAction or getActionByTag
// is harmless.
void NodeEX::stopAction(eng::Action* action) {
    if (view && action) view->stopAction(action);
}
void NodeEX::stopActionByTag(int tag) {
    if (view) view->stopActionByTag(tag);
}
void NodeEX::stopAllActionsByTag(int tag) {
    if (view) view->stopAllActionsByTag(tag);
}
void NodeEX::stopAllActions() {
    if (view) view->stopAllActions();
}
eng::Action* NodeEX::getActionByTag(int tag) const {
    if (!hasView("getActionByTag")) return nullptr;
    return view->getActionByTag(tag);
}
// 0 means a node with nothing running; an empty optional means no view.
std::optional<size_t> NodeEX::getNumberOfRunningActions() const {
    if (!hasView("getNumberOfRunningActions")) return std::nullopt;
    return view->getNumberOfRunningActions();
}
void NodeEX::pause() {
    if (view) view->pause();
}
void NodeEX::resume() {
    if (view) view->resume();
}
// The priority is dropped and the plain update is scheduled, so calls with 5 and -5 have the same
// effect.
void NodeEX::scheduleUpdateWithPriority(int /*priority*/) {
    if (view) view->scheduleUpdate();
}
void NodeEX::unscheduleUpdate() {
    if (view) view->unscheduleUpdate();
}
// Runs the view's update at once with the given dt, with no look at whether updates are scheduled
// or paused.
void NodeEX::update(float dt) {
    if (view) view->update(dt);
}
std::optional<bool> NodeEX::isScheduled(const std::string& key) const {
    if (!hasView("isScheduled")) return std::nullopt;
    return view->isScheduled(key);
}
// As with isCascadeOpacityEnabled, a stopped node yields an optional holding false, which is
// itself true in a condition.
std::optional<bool> NodeEX::isRunning() const {
    if (!hasView("isRunning")) return std::nullopt;
    return view->isRunning();
}
// This getter and the two after it return plain pointers that the caller does not own; null is the
// answer without a view.
eng::Scheduler* NodeEX::getScheduler() const {
    if (!hasView("getScheduler")) return nullptr;
    return view->getScheduler();
}
eng::ActionManager* NodeEX::getActionManager() const {
    if (!hasView("getActionManager")) return nullptr;
    return view->getActionManager();
}
eng::EventDispatcher* NodeEX::getEventDispatcher() const {
    if (!hasView("getEventDispatcher")) return nullptr;
    return view->getEventDispatcher();
}
// Only the view is tested here and in the next two setters, so a null service goes on to the node
// as it is.
void NodeEX::setScheduler(eng::Scheduler* s) {
    if (view) view->setScheduler(s);
}
void NodeEX::setActionManager(eng::ActionManager* am) {
    if (view) view->setActionManager(am);
}
void NodeEX::setEventDispatcher(eng::EventDispatcher* d) {
    if (view) view->setEventDispatcher(d);
}

// --- draw mode, order -------------------------------------------------------------

void NodeEX::setGLProgram(const std::shared_ptr<eng::GLProgram>& program) {
    if (view) view->setGLProgram(program);
}
// The name is handed to the view as it stands; this wrapper neither looks it up nor reports an
// unknown one.
void NodeEX::setGLProgram(const std::string& name) {
    if (view) view->setGLProgram(name);
}
// Returned as a shared pointer, so the program stays alive while the caller holds it, even if the
// node is given another.
std::shared_ptr<eng::GLProgram> NodeEX::getGLProgram() const {
    if (!hasView("getGLProgram")) return nullptr;
    return view->getGLProgram();
}
void NodeEX::setGLProgramState(const std::shared_ptr<eng::GLProgramState>& state) {
    if (view) view->setGLProgramState(state);
}
std::shared_ptr<eng::GLProgramState> NodeEX::getGLProgramState() const {
    if (!hasView("getGLProgramState")) return nullptr;
    return view->getGLProgramState();
}
// A float, where the local z order is an int, so values such as 0.5 are kept.
void NodeEX::setGlobalZOrder(float z) {
    if (view) view->setGlobalZOrder(z);
}
std::optional<float> NodeEX::getGlobalZOrder() const {
    if (!hasView("getGlobalZOrder")) return std::nullopt;
    return view->getGlobalZOrder();
}
void NodeEX::setOrderOfArrival(uint64_t order) {
    if (view) view->setOrderOfArrival(order);
}
std::optional<uint64_t> NodeEX::getOrderOfArrival() const {
    if (!hasView("getOrderOfArrival")) return std::nullopt;
    return view->getOrderOfArrival();
}
void NodeEX::updateTransform() {
    if (view) view->updateTransform();
}

// --- components, physics, lifecycle -----------------------------------------------

bool NodeEX::addComponent(const std::shared_ptr<eng::Component>& component) {
    return view && view->addComponent(component);
}
eng::Component* NodeEX::getComponent(const std::string& name) const {
    if (!hasView("getComponent")) return nullptr;
    return view->getComponent(name);
}
void NodeEX::removeComponent(const std::string& name) {
    if (view) view->removeComponent(name);
}
// Takes a component by pointer where the overload above takes its name; a null pointer is not
// filtered out here.
void NodeEX::removeComponent(eng::Component* component) {
    if (view) view->removeComponent(component);
}
void NodeEX::removeAllComponents() {
    if (view) view->removeAllComponents();
}
// The body travels as a shared void pointer, which still destroys it as its real type. Whoever
// reads it back must cast to that same type, as nothing here can check it.
void NodeEX::setPhysicsBody(std::shared_ptr<void> body) {
    if (view) view->setPhysicsBody(std::move(body));
}
std::shared_ptr<void> NodeEX::getPhysicsBody() const {
    if (!hasView("getPhysicsBody")) return nullptr;
    return view->getPhysicsBody();
}
void NodeEX::removeFromPhysicsWorld() {
    if (view) view->removeFromPhysicsWorld();
}
// The handler is moved into the node and not kept here. Without a view it is simply destroyed on
// return, so registering must come after the view is set, and a replaced view does not take it
// along.
void NodeEX::registerScriptHandler(std::function<void(const std::string&)> handler) {
    if (view) view->registerScriptHandler(std::move(handler));
}
void NodeEX::unregisterScriptHandler() {
    if (view) view->unregisterScriptHandler();
}
// This and the three callbacks below follow the same rule as registerScriptHandler: they go to the
// view held at the time of the call.
void NodeEX::setOnEnterCallback(std::function<void()> fn) {
    if (view) view->setOnEnterCallback(std::move(fn));
}
void NodeEX::setOnExitCallback(std::function<void()> fn) {
    if (view) view->setOnExitCallback(std::move(fn));
}
void NodeEX::setonEnterTransitionDidFinishCallback(std::function<void()> fn) {
    if (view) view->setonEnterTransitionDidFinishCallback(std::move(fn));
}
void NodeEX::setonExitTransitionDidStartCallback(std::function<void()> fn) {
    if (view) view->setonExitTransitionDidStartCallback(std::move(fn));
}

// The renderer and the parent's transform pass through unchanged; the wrapper adds no transform of
// its own and draws nothing without a view.
void NodeEX::visit(eng::Renderer& r, const eng::Affine3& parentTransform) {
    if (view) view->visit(r, parentTransform);
}
void NodeEX::draw(eng::Renderer& r, const eng::Affine3& transform) {
    if (view) view->draw(r, transform);
}

// Stored on the node and not in the wrapper, so two wrappers of one view see the same object. It
// is untyped like the physics body and must be cast back to the type it was stored as.
void NodeEX::setUserObject(std::shared_ptr<void> object) {
    if (view) view->setUserObject(std::move(object));
}
// Null means either no view or no object set; the shared pointer keeps the object alive while the
// caller holds it.
std::shared_ptr<void> NodeEX::getUserObject() const {
    if (!hasView("getUserObject")) return nullptr;
    return view->getUserObject();
}
