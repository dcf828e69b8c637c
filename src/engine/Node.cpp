/*
 * Implements a scene graph node: a tree of shared children with cached local transforms, cascading
 * opacity and colour, enter and exit events, and drawing in z order. Changes to the placement mark
 * the local transform dirty and getNodeToParentTransform() rebuilds it on demand, while opacity
 * and colour are pushed down the tree at once. Adding a child to a running node enters it;
 * detaching runs its exit, then its cleanup. Actions and timers live in managers that know the
 * node by its address, so they are paused, resumed and dropped along with it. Optional state sits
 * in Extras.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/GLProgramState.h"
#include "engine/GreyTexture.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// The numbers start at 1 and grow across all nodes, so a child added or reordered later sorts
// after its siblings of the same z.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
// Scheduler keys of the node's own callbacks. They share one key space with the callers' keys on
// this node, so unscheduling either name from outside stops that callback.
const char* kUpdateKey = "__update";
const char* kComponentsKey = "__components";
} // namespace

// Created by the first setter that needs it. Readers must therefore check extras_ for null and
// fall back to a default instead of calling extras(), which would allocate.
struct Node::Extras {
    GLProgramStatePtr programState;
    // The grey copy of the picture last drawn grey, and that picture.
    mutable TexturePtr greyCopy;
    // Serial of the picture greyCopy was made from; drawTexture() compares it to see whether the
    // copy is stale.
    mutable uint64_t greyOf = 0;
    std::shared_ptr<void> physicsBody;
    std::shared_ptr<void> userObject;
    std::vector<std::shared_ptr<Component>> components;
    std::function<void(const std::string&)> scriptHandler;
    std::function<void()> onEnter, onExit, onEnterTransitionDidFinish, onExitTransitionDidStart;
    // Null in these three means no override, and the getters fall back to the shared services.
    // They are not owned: an override must outlive the node, because the destructor still calls
    // it.
    Scheduler* scheduler = nullptr;
    ActionManager* actions = nullptr;
    EventDispatcher* events = nullptr;
};

Node::Extras& Node::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() : orderOfArrival_(nextArrival()) {}

Node::~Node() {
    // The managers take the raw node address, so an entry left behind would name a dead node. The
    // shared managers are cleared here and the node's own overrides below; current() may be null,
    // hence the checks.
    if (auto* am = ActionManager::current()) am->removeAllActionsFromTarget(this);
    if (auto* s = Scheduler::current()) {
        s->unscheduleAllForTarget(this);
        // Forget the paused mark too, or the list grows with every freed node.
        s->resumeTarget(this);
    }
    if (extras_) {
        if (extras_->actions) extras_->actions->removeAllActionsFromTarget(this);
        if (extras_->scheduler) {
            extras_->scheduler->unscheduleAllForTarget(this);
            extras_->scheduler->resumeTarget(this);
        }
        if (extras_->events) extras_->events->removeEventListenersForNode(this);
        for (auto& c : extras_->components) c->owner_ = nullptr;
    }
    // Keeps the count of nodes with a non-zero global z in step with setGlobalZOrder().
    if (globalZ_ != 0) --globalZNodes_;
    // A child may outlive this node through another owner, and its parent_ is a plain pointer that
    // would dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

// --- tree ---------------------------------------------------------------------

void Node::addChild(const NodePtr& child) { addChild(child, child ? child->localZ_ : 0); }

// Links the child first, then gives it the cascaded look, and enters it last, so that code in its
// onEnter() already sees its parent, z and displayed colour. A refused child is not linked and
// only a console line tells of it.
void Node::addChild(const NodePtr& child, int localZ) {
    if (!child) {
        Console::print("addChild: child is null");
        return;
    }
    if (child->parent_) {
        Console::print("addChild: child already has a parent");
        return;
    }
    // The child has no parent at this point, so it can only be an ancestor as the root of this
    // very tree. Linking it would close a loop, and the walks up parent_ and down children_ would
    // never end.
    if (child.get() == this || child->isAncestorOf(this)) {
        Console::print("addChild: a node cannot be its own descendant");
        return;
    }
    insertChild(child, localZ);
    // 255 and white are the neutral factors: they leave the child's own opacity and colour as they
    // are when this node does not cascade.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(const NodePtr& child, int localZ, int tag) {
    // Set before the add, so that the child's onEnter() can already read its tag.
    if (child) child->tag_ = tag;
    addChild(child, localZ);
}

void Node::addChild(const NodePtr& child, int localZ, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZ);
}

void Node::insertChild(const NodePtr& child, int localZ) {
    child->parent_ = this;
    child->localZ_ = localZ;
    child->orderOfArrival_ = nextArrival();
    child->transformDirty_ = true;
    // Only now is there a parent whose size can turn a normalized position into a real one.
    child->resolveNormalizedPosition();
    children_.push_back(child);
    // The list is sorted lazily, by getChildren() or visit(), so adding many children costs one
    // sort.
    childrenSorted_ = false;
}

bool Node::isAncestorOf(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(size_t index, bool doCleanup) {
    NodePtr child = children_[index];
    // Keep the child alive to the end of the frame: it may be removing itself
    // from inside one of its own callbacks.
    Director::getInstance().releaseLater(child);
    // The child is still in the list and keeps its parent_ while the exit callbacks and cleanup
    // run, so handlers can reach the parent. The unlinking comes last.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers stay registered, paused by onExit(), and go on when
    // the node is added to a running parent again.
    if (doCleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + long(index));
}

void Node::removeChild(Node* child, bool doCleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, doCleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    // Takes out the first match only. The shared pointer in c keeps the child alive during the
    // call.
    if (auto c = getChildByTag(tag)) removeChild(c.get(), doCleanup);
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
    if (auto c = getChildByName(name)) removeChild(c.get(), doCleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Children leave in reverse list order; taking them from the back means an erase shifts no others.
void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, doCleanup);
}

// The new arrival number is given even when z is unchanged, so the child moves behind its equals
// in the list and is drawn over them. setLocalZOrder() returns early for an unchanged z and so
// keeps the child's place.
void Node::reorderChild(Node* child, int localZ) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = localZ;
    child->orderOfArrival_ = nextArrival();
    childrenSorted_ = false;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZ_ = z;
    }
}

// Searches the list as it stands, without sorting it first. When several children share the tag,
// the first in the present order wins.
NodePtr Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

NodePtr Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Sorts despite being const, so callers see drawing order. The reference is to the live list:
// adding or removing children while iterating over it breaks the iteration, so copy it first if
// that can happen.
const std::vector<NodePtr>& Node::getChildren() const {
    const_cast<Node*>(this)->sortAllChildren();
    return children_;
}

void Node::sortAllChildren() {
    if (childrenSorted_) return;
    // Local z, then arrival: no two children are equal, so any sort gives the
    // same order. The list is usually sorted but for the few children whose z
    // changed this frame, which insertion sort settles in one pass; a list
    // that turns out badly out of order goes to std::sort instead.
    const auto before = [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    };
    const size_t n = children_.size();
    // Ten children allow 96 shifts before the fallback to std::sort, so a nearly sorted list never
    // reaches it and a shuffled long one does not cost quadratic time.
    size_t budget = 8 * n + 16;
    for (size_t i = 1; i < n; ++i) {
        if (!before(children_[i].get(), children_[i - 1].get())) continue;
        // Moving the pointer out leaves a null slot that the shifts carry downwards. The inner
        // loop compares only slots below it, so before() never gets a null. With z values 0, 5, 3
        // the 3 is lifted out, 5 moves up one slot, and 3 lands between them.
        NodePtr moving = std::move(children_[i]);
        size_t j = i;
        for (; j > 0 && before(moving.get(), children_[j - 1].get()); --j) {
            children_[j] = std::move(children_[j - 1]);
            if (budget > 0) --budget;
        }
        children_[j] = std::move(moving);
        // Tested only after the lifted child is back in its slot, since std::sort would otherwise
        // compare a null pointer.
        if (budget == 0) {
            std::sort(children_.begin(), children_.end(),
                      [&](const NodePtr& a, const NodePtr& b) { return before(a.get(), b.get()); });
            break;
        }
    }
    childrenSorted_ = true;
}

// --- transform ----------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    // An explicit position cancels a normalized one; otherwise the next resize of the parent would
    // overwrite it.
    usesNormalized_ = false;
    markTransformDirty();
}
void Node::setPositionZ(float z) {
    positionZ_ = z;
    markTransformDirty();
}
void Node::setPosition3D(Vec3 p) {
    usesNormalized_ = false;
    position_ = {p.x, p.y};
    positionZ_ = p.z;
    markTransformDirty();
}
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float s) { setScale(s, scaleY_); }
void Node::setScaleY(float s) { setScale(scaleX_, s); }
void Node::setScaleZ(float s) {
    scaleZ_ = s;
    markTransformDirty();
}
// rotation3D_.z is the turn of the y axis and rotationSkewY_ that of the x axis. Setting both to
// the same value makes a plain rotation; setRotationSkewX() and setRotationSkewY() change just one
// of them.
void Node::setRotation(float deg) {
    rotation3D_.z = deg;
    rotationSkewY_ = deg;
    markTransformDirty();
}
void Node::setRotation3D(Vec3 r) {
    rotation3D_ = r;
    rotationSkewY_ = r.z;
    markTransformDirty();
}
void Node::setRotationSkewX(float deg) {
    rotation3D_.z = deg;
    markTransformDirty();
}
void Node::setRotationSkewY(float deg) {
    rotationSkewY_ = deg;
    markTransformDirty();
}
void Node::setSkewX(float deg) {
    skewX_ = deg;
    markTransformDirty();
}
void Node::setSkewY(float deg) {
    skewY_ = deg;
    markTransformDirty();
}
void Node::setNormalizedPosition(Vec2 n) {
    normalizedPosition_ = n;
    usesNormalized_ = true;
    resolveNormalizedPosition();
}
// Scales the fraction by the parent's size: (0.5, 0.5) in a parent of 800 by 600 gives (400, 300).
// Without a parent the fraction waits until insertChild() calls this again, and setContentSize()
// of the parent calls it after a resize.
void Node::resolveNormalizedPosition() {
    if (!usesNormalized_ || !parent_) return;
    const Size s = parent_->contentSize_;
    position_ = {normalizedPosition_.x * s.width, normalizedPosition_.y * s.height};
    markTransformDirty();
}
void Node::setAdditionalTransform(const Affine3& t) {
    additional_ = t;
    hasAdditional_ = true;
    markTransformDirty();
}
void Node::clearAdditionalTransform() {
    additional_ = Affine3::identity();
    hasAdditional_ = false;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
    for (auto& c : children_) c->resolveNormalizedPosition();
}

// Returns the cached matrix unless something marked it dirty. Factors are multiplied on the right,
// so a point passes through the last one first. Take position (100, 50), scale 2 and an anchor at
// (20, 10) points: the corner (0, 0) goes to (-20, -10), then (-40, -20), then (60, 30).
Affine3 Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    Vec2 ap = getAnchorPointInPoints();
    // Position names where the anchor lands in the parent; a node that ignores
    // its anchor puts its bottom left there and still turns about the anchor.
    Vec2 pos = ignoreAnchor_ ? position_ + Vec2(ap.x * scaleX_, ap.y * scaleY_) : position_;
    // parent <- translate <- turn (z with its two skews, then y, x) <- scale
    //        <- skew <- anchor off <- additional transform
    Affine3 t = Affine3::translation(pos.x, pos.y, positionZ_);
    // Unequal angles turn the two axes separately, which is no longer a pure rotation and needs
    // its own matrix.
    if (rotation3D_.z != rotationSkewY_) {
        // Clockwise turns of the y axis (skew X) and of the x axis (skew Y).
        const float rx = -rotation3D_.z * float(M_PI) / 180.f, ry = -rotationSkewY_ * float(M_PI) / 180.f;
        Affine3 r;
        // Column 0 is where the x axis goes and column 1 where the y axis goes. With z at 30 and
        // skew Y at 0, the x axis stays (1, 0) and the y axis becomes (0.5, 0.87), leaning right.
        r.m[0][0] = std::cos(ry); r.m[1][0] = std::sin(ry);
        r.m[0][1] = -std::sin(rx); r.m[1][1] = std::cos(rx);
        t = t * r;
    } else if (rotation3D_.z != 0) {
        // Negated because a positive angle turns clockwise, as in the branch above.
        t = t * Affine3::rotationZ(-rotation3D_.z);
    }
    if (rotation3D_.y != 0) t = t * Affine3::rotationY(rotation3D_.y);
    if (rotation3D_.x != 0) t = t * Affine3::rotationX(rotation3D_.x);
    if (scaleX_ != 1 || scaleY_ != 1 || scaleZ_ != 1) t = t * Affine3::scale(scaleX_, scaleY_, scaleZ_);
    if (skewX_ != 0 || skewY_ != 0) {
        Affine3 k;
        // Skew X moves a point sideways by its height times the tangent: at 45 degrees (0, 10)
        // goes to (10, 10).
        k.m[0][1] = std::tan(skewX_ * float(M_PI) / 180.f);
        k.m[1][0] = std::tan(skewY_ * float(M_PI) / 180.f);
        t = t * k;
    }
    if (ap.x != 0 || ap.y != 0) t = t * Affine3::translation(-ap.x, -ap.y);
    if (hasAdditional_) t = t * additional_;
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

// Replaces the cached matrix but not the position, scale or rotation fields. It holds until a
// setter or insertChild() marks the transform dirty, after which the matrix is rebuilt from those
// fields.
void Node::setNodeToParentTransform(const Affine3& t) {
    transform_ = t;
    transformDirty_ = false;
}

Affine3 Node::getNodeToWorldTransform() const {
    Affine3 t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left up to the root. Only the local matrices are cached,
    // so the cost grows with the depth on every call.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

// The inverse is worked out afresh on each call. To convert many points, keep the matrix instead
// of calling convertToNodeSpace() for each.
Affine3 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(Vec2 p) const { return getNodeToWorldTransform().apply(p); }
Vec2 Node::convertToNodeSpace(Vec2 p) const { return getWorldToNodeTransform().apply(p); }
// The AR variants measure from the anchor, not the bottom left. With the anchor at (20, 10)
// points, (0, 0) here means the local point (20, 10).
Vec2 Node::convertToWorldSpaceAR(Vec2 p) const {
    return convertToWorldSpace(p + getAnchorPointInPoints());
}
Vec2 Node::convertToNodeSpaceAR(Vec2 p) const {
    return convertToNodeSpace(p) - getAnchorPointInPoints();
}

// The upright box, in the parent's space, around the four transformed corners; children are not
// counted. A node of 40 by 20 turned by 90 degrees gives a box of 20 by 40.
Rect Node::getBoundingBox() const {
    const Affine3 t = getNodeToParentTransform();
    Vec2 p[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(contentSize_.width, 0)),
                 t.apply(Vec2(0, contentSize_.height)),
                 t.apply(Vec2(contentSize_.width, contentSize_.height))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- look ---------------------------------------------------------------------

void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    // A parent that does not cascade counts as fully opaque.
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

// The product is computed as int, so it cannot overflow, and the division rounds down: 128 under a
// parent at 128 shows as 64. The walk stops at a node that does not cascade, as nothing below it
// depends on this value.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = uint8_t(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (auto& c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(Color3B c) {
    color_ = c;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(Color3B p) {
    displayedColor_ = {uint8_t(color_.r * p.r / 255), uint8_t(color_.g * p.g / 255),
                       uint8_t(color_.b * p.b / 255)};
    if (cascadeColor_)
        for (auto& c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Children are refreshed both ways: switching off passes 255, which brings back their own
    // opacity.
    for (auto& c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (auto& c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3B::white());
}

// The mask is copied once. Children added later keep their own mask.
void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    cameraMask_ = mask;
    if (applyChildren)
        for (auto& c : children_) c->setCameraMask(mask, true);
}

// --- lifecycle ----------------------------------------------------------------

void Node::onEnter() {
    // Runs while running_ is still false, so actions and timers started in the callback are added
    // paused; resume() below then sets them going.
    if (extras_ && extras_->onEnter) extras_->onEnter();
    running_ = true;
    resume();
    // Copy: a child's onEnter may change the list.
    auto kids = children_;
    // Skips a child that has left meanwhile, and one already entered: running_ is true by now, so
    // addChild() enters new children itself.
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
    if (extras_) {
        auto parts = extras_->components;
        for (auto& p : parts) p->onEnter();
        fire("enter");
    }
}

// These two run on every add and removal: no copy of the child list (a
// child that leaves during them is kept alive to the end of the frame).
void Node::onEnterTransitionDidFinish() {
    if (extras_ && extras_->onEnterTransitionDidFinish) extras_->onEnterTransitionDidFinish();
    for (size_t i = 0; i < children_.size(); ++i) {
        const NodePtr c = children_[i];
        c->onEnterTransitionDidFinish();
    }
    fire("enterTransitionFinish");
}

void Node::onExitTransitionDidStart() {
    if (extras_ && extras_->onExitTransitionDidStart) extras_->onExitTransitionDidStart();
    for (size_t i = 0; i < children_.size(); ++i) {
        const NodePtr c = children_[i];
        c->onExitTransitionDidStart();
    }
    fire("exitTransitionStart");
}

void Node::onExit() {
    if (extras_ && extras_->onExit) extras_->onExit();
    // Cleared before the children exit, so a child added from their callbacks is not entered and
    // an action started there on this node is added paused.
    running_ = false;
    pause();
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    if (extras_) {
        auto parts = extras_->components;
        for (auto& p : parts) p->onExit();
        fire("exit");
    }
}

// Drops the actions and timers of the whole subtree, where onExit() only pauses them. Children are
// cleaned before this node's script hears of it.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    auto kids = children_;
    for (auto& c : kids) c->cleanup();
    fire("cleanup");
}

void Node::fire(const char* event) {
    if (!extras_ || !extras_->scriptHandler) return;
    // Copy: the handler may unregister itself.
    auto handler = extras_->scriptHandler;
    handler(event);
}

void Node::registerScriptHandler(std::function<void(const std::string&)> handler) {
    // There is one handler per node: a second registration replaces the first.
    extras().scriptHandler = std::move(handler);
}
void Node::unregisterScriptHandler() {
    if (extras_) extras_->scriptHandler = nullptr;
}
void Node::setOnEnterCallback(std::function<void()> fn) { extras().onEnter = std::move(fn); }
void Node::setOnExitCallback(std::function<void()> fn) { extras().onExit = std::move(fn); }
void Node::setonEnterTransitionDidFinishCallback(std::function<void()> fn) {
    extras().onEnterTransitionDidFinish = std::move(fn);
}
void Node::setonExitTransitionDidStartCallback(std::function<void()> fn) {
    extras().onExitTransitionDidStart = std::move(fn);
}

// --- components ---------------------------------------------------------------

bool Node::addComponent(const std::shared_ptr<Component>& c) {
    if (!c) return false;
    if (c->owner_) {
        Console::print("addComponent: " + c->getName() + " already belongs to a node");
        return false;
    }
    // Names must be unique within a node, because lookup and removal by name take the first match.
    if (getComponent(c->getName())) {
        Console::print("addComponent: the node already has a component named " + c->getName());
        return false;
    }
    auto& parts = extras().components;
    parts.push_back(c);
    c->owner_ = this;
    c->onAdd();
    // One timer serves all components. It starts with the first and removeComponent() stops it
    // with the last.
    if (parts.size() == 1) schedule([this](float dt) { updateComponents(dt); }, 0, kComponentsKey);
    // On a node that is not running yet, onEnter() does this later.
    if (running_) c->onEnter();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    if (!extras_) return nullptr;
    for (auto& c : extras_->components)
        if (c->getName() == name) return c.get();
    return nullptr;
}

bool Node::removeComponent(const std::string& name) { return removeComponent(getComponent(name)); }

bool Node::removeComponent(Component* c) {
    if (!c || !extras_) return false;
    auto& parts = extras_->components;
    auto it = std::find_if(parts.begin(), parts.end(), [c](auto& p) { return p.get() == c; });
    if (it == parts.end()) return false;
    // Holds the component through its last callbacks. It is already out of the list when they run,
    // but owner_ is cleared only afterwards, so onExit() and onRemove() can still use the node.
    auto kept = *it;
    parts.erase(it);
    if (running_) kept->onExit();
    kept->onRemove();
    kept->owner_ = nullptr;
    if (parts.empty()) unschedule(kComponentsKey);
    return true;
}

void Node::removeAllComponents() {
    while (extras_ && !extras_->components.empty()) removeComponent(extras_->components.back().get());
}

void Node::updateComponents(float dt) {
    if (!extras_) return;
    // A component's update may add or remove others, so the loop runs over a copy. The owner test
    // skips those removed earlier in the same round.
    auto parts = extras_->components;
    for (auto& p : parts)
        if (p->owner_ == this) p->update(dt);
}

// --- physics ------------------------------------------------------------------

void Node::setUserObject(std::shared_ptr<void> object) { extras().userObject = std::move(object); }
std::shared_ptr<void> Node::getUserObject() const { return extras_ ? extras_->userObject : nullptr; }

void Node::setPhysicsBody(std::shared_ptr<void> body) { extras().physicsBody = std::move(body); }
std::shared_ptr<void> Node::getPhysicsBody() const { return extras_ ? extras_->physicsBody : nullptr; }
// Drops this node's reference only; the body lives on if something else holds it.
void Node::removeFromPhysicsWorld() {
    if (extras_) extras_->physicsBody = nullptr;
}

// --- services -----------------------------------------------------------------

Scheduler* Node::getScheduler() const {
    // The node's override comes first, then the shared scheduler. The result can be null, so
    // callers test it; the same holds for getActionManager().
    if (extras_ && extras_->scheduler) return extras_->scheduler;
    return Scheduler::current();
}
ActionManager* Node::getActionManager() const {
    if (extras_ && extras_->actions) return extras_->actions;
    return ActionManager::current();
}
EventDispatcher* Node::getEventDispatcher() const {
    if (extras_ && extras_->events) return extras_->events;
    return &Director::getInstance().getEventDispatcher();
}

// Pending timers are not carried over to the new scheduler: they are dropped, and callers must
// schedule them again, scheduleUpdate() included. Passing null returns the node to the shared
// scheduler.
void Node::setScheduler(Scheduler* s) {
    if (s == getScheduler()) return;
    unscheduleAllCallbacks();
    // The override is not stored yet, so this still reaches the old scheduler and takes the node's
    // paused mark out of it.
    if (auto* old = getScheduler()) old->resumeTarget(this);
    extras().scheduler = s;
    // The components' update moves with the node.
    if (!extras_->components.empty())
        schedule([this](float dt) { updateComponents(dt); }, 0, kComponentsKey);
}
void Node::setActionManager(ActionManager* am) {
    if (am == getActionManager()) return;
    // Running actions end here; they do not move to the new manager.
    stopAllActions();
    if (auto* old = getActionManager()) old->resumeTarget(this);
    extras().actions = am;
}
void Node::setEventDispatcher(EventDispatcher* d) {
    if (d == getEventDispatcher()) return;
    // Must come before the override is stored, while the getter still returns the old dispatcher.
    // Listeners are not moved either.
    getEventDispatcher()->removeEventListenersForNode(this);
    extras().events = d;
}

// --- draw program -------------------------------------------------------------

void Node::setGLProgram(const std::shared_ptr<GLProgram>& program) {
    setGLProgramState(GLProgramState::create(program));
}
void Node::setGLProgram(const std::string& name) { setGLProgram(GLProgram::getProgram(name)); }
std::shared_ptr<GLProgram> Node::getGLProgram() const {
    return extras_ && extras_->programState ? extras_->programState->getGLProgram() : GLProgram::plain();
}
void Node::setGLProgramState(const std::shared_ptr<GLProgramState>& state) {
    // Null becomes a default state, so programState is never left null and the next line can use
    // it directly.
    extras().programState = state ? state : GLProgramState::create(nullptr);
    grey_ = extras_->programState->getGLProgram()->getKind() == GLProgram::Kind::Grey;
    // Leaving grey frees the copy, which nothing would use any more.
    if (!grey_) {
        extras_->greyCopy = nullptr;
        extras_->greyOf = 0;
    }
}
std::shared_ptr<GLProgramState> Node::getGLProgramState() const {
    // The state made here is not stored in the node, so changing it has no effect on drawing; pass
    // it to setGLProgramState() to keep it.
    if (!extras_ || !extras_->programState) return GLProgramState::create(nullptr);
    return extras_->programState;
}

Color4B Node::drawColor() const {
    // A grey node ignores its displayed colour and opacity.
    if (grey_) return {255, 255, 255, 255};
    const Color3B c = displayedColor_;
    if (!opacityModifyRGB_) return {c.r, c.g, c.b, displayedOpacity_};
    // The colour is multiplied by the opacity here: red 200 at opacity 128 gives 100.
    const int a = displayedOpacity_;
    return {uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), displayedOpacity_};
}

Texture* Node::drawTexture(Texture* t) const {
    if (!grey_ || !t || !extras_) return t;
    // A new copy is made only when the picture changes or no copy exists, so drawing the same
    // picture again costs one comparison.
    if (extras_->greyOf != t->getSerial() || !extras_->greyCopy) {
        // The copy is kept per node: pictures made in code have no cache key.
        TexturePtr src(std::shared_ptr<Texture>{}, t);
        // src points at the texture without owning it, so letting go of it does not free the
        // caller's picture.
        extras_->greyCopy = GreyTexture::make(src);
        extras_->greyOf = t->getSerial();
    }
    // When no grey copy could be made, the picture is drawn in its own colours.
    return extras_->greyCopy ? extras_->greyCopy.get() : t;
}

// --- global order -------------------------------------------------------------

void Node::setGlobalZOrder(float z) {
    if (z == globalZ_) return;
    // Only a step away from or back to zero changes the count: 0 to 3 adds one, 3 to 5 changes
    // nothing, 5 to 0 takes one off.
    if (globalZ_ == 0) ++globalZNodes_;
    if (z == 0) --globalZNodes_;
    globalZ_ = z;
}

void Node::setOrderOfArrival(uint64_t order) {
    orderOfArrival_ = order;
    if (parent_) parent_->childrenSorted_ = false;
}

void Node::updateTransform() {
    // Called for its side effect: it refreshes the cached matrix.
    getNodeToParentTransform();
    for (auto& c : children_) c->updateTransform();
}

// --- actions ------------------------------------------------------------------

Action* Node::runAction(const std::shared_ptr<Action>& action) {
    if (!action) return nullptr;
    auto* am = getActionManager();
    if (!am) am = &Director::getInstance().getActionManager();
    // On a node that is not running the action is added paused and starts with onEnter(). The
    // returned pointer does not own the action, so keep the shared pointer to use it after it may
    // have ended.
    am->addAction(action, this, !running_);
    return action.get();
}

void Node::stopAction(Action* a) {
    if (auto* am = getActionManager()) am->removeAction(a);
}
void Node::stopActionByTag(int tag) {
    if (auto* am = getActionManager()) am->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    if (auto* am = getActionManager()) am->removeAllActionsByTag(tag, this);
}
void Node::stopAllActions() {
    if (auto* am = getActionManager()) am->removeAllActionsFromTarget(this);
}
Action* Node::getActionByTag(int tag) const {
    auto* am = getActionManager();
    return am ? am->getActionByTag(tag, this) : nullptr;
}
size_t Node::getNumberOfRunningActions() const {
    auto* am = getActionManager();
    return am ? am->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- scheduler ----------------------------------------------------------------

void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, 0, kUpdateKey);
}
void Node::unscheduleUpdate() { unschedule(kUpdateKey); }
void Node::setUpdateIdle(bool idle) {
    if (auto* s = getScheduler()) s->setIdle(kUpdateKey, this, idle);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, -1, 0, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, int repeat, float delay,
                    const std::string& key) {
    auto* s = getScheduler();
    if (!s) s = &Director::getInstance().getScheduler();
    // The weak pointer does not keep the node alive for a pending timer. It is empty inside a
    // constructor, where no shared_ptr owns the node yet.
    s->schedule(std::move(fn), this, weak_from_this(), interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    schedule(std::move(fn), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (auto* s = getScheduler()) s->unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    auto* s = getScheduler();
    return s && s->isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() {
    if (auto* s = getScheduler()) s->unscheduleAllForTarget(this);
}

// Affects this node alone. onExit() reaches the children by calling their own onExit().
void Node::pause() {
    if (auto* s = getScheduler()) s->pauseTarget(this);
    if (auto* am = getActionManager()) am->pauseTarget(this);
}

void Node::resume() {
    if (auto* s = getScheduler()) s->resumeTarget(this);
    if (auto* am = getActionManager()) am->resumeTarget(this);
}

// --- drawing ------------------------------------------------------------------

void Node::visit(Renderer& r, const Affine3& parentTransform) {
    // A hidden node hides its whole subtree, since the children are reached only from here.
    if (!visible_) return;
    const Affine3 world = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    size_t i = 0;
    // Needs the sorted list. Children with negative z are drawn before the node and so appear
    // behind it: with z values -1, 0 and 2 the order is -1, the node, 0, 2.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(r, world);
    // The mask decides only about the node's own picture; children are visited either way and test
    // their own.
    if (cameraMask_ & r.currentCameraFlag()) {
        if (r.globalZPass() == Renderer::GlobalZPass::Off) draw(r, world);
        else r.drawInGlobalOrder(*this, world);
    }
    for (; i < children_.size(); ++i) children_[i]->visit(r, world);
}

// A plain node has no picture of its own and serves to group and place its children.
void Node::draw(Renderer&, const Affine3&) {}

} // namespace eng
