/*
 * Declares a layer between callers and one engine node, which sits in the inherited view. The
 * class adds no data members, so what a caller sets belongs to the node, and two wrappers of the
 * same node share it. Tree calls accept a plain node or another wrapper, and unwrap turns the
 * second kind into the first. Most reads come back as std::optional or a pointer, which keeps a
 * missing view distinct from a real zero. Assign a view before relying on any call, as
 * SpriteEX::create does right after construction.
 */
#pragma once
// A wrapper of an engine node (see RefEX for the rules without a view).
//
// - addChild, removeChild, setParent and reorderChild unwrap their node
//   argument: a wrapper stands for its view. A wrapper without a view, or a
//   null node, is refused with a console line.
// - Queries return std::nullopt (pointers: null) without a view, except
//   isIgnoreAnchorPointForPosition, isVisible, isOpacityModifyRGB and
//   isCascadeColorEnabled, which return false.
#include "core/base_layer/RefEX.h"

#include "engine/Affine3.h"
#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
// Forward declarations are enough because the signatures below use these types just through
// pointers, references and shared_ptr. A caller that dereferences one must include its engine
// header itself.
class Action;
class ActionManager;
class Component;
class GLProgram;
class GLProgramState;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;
} // namespace eng

class NodeEX : public RefEX {
public:
    // Hides RefEX::create, so NodeEX::create() yields a pointer typed as NodeEX. Static functions
    // are not virtual: the class named at the call decides which one runs.
    static std::shared_ptr<NodeEX> create();
    NodeEX();

    // --- tree (unwrapping) ------------------------------------------------------
    void addChild(const eng::NodePtr& child);
    void addChild(const eng::NodePtr& child, int localZ);
    void addChild(const eng::NodePtr& child, int localZ, int tag);
    // Takes a wrapper by reference, so a shared_ptr to a wrapper has to be dereferenced first:
    // addChild(*sprite). RefEX does not derive from eng::Node, so that pointer does not convert to
    // a NodePtr.
    void addChild(const RefEX& child);
    void addChild(const RefEX& child, int localZ);
    void addChild(const RefEX& child, int localZ, int tag);
    void removeChild(const eng::NodePtr& child, bool cleanup = true);
    void removeChild(const RefEX& child, bool cleanup = true);
    // Moves the view under parent (null: off its parent, without cleanup).
    void setParent(const eng::NodePtr& parent);
    void setParent(const RefEX& parent);
    void reorderChild(const eng::NodePtr& child, int localZ);
    void reorderChild(const RefEX& child, int localZ);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeFromParent();
    void cleanup();
    void sortAllChildren();
    // Calls fn for every node of the subtree named `name` until fn returns true.
    void enumerateChildren(const std::string& name, const std::function<bool(eng::Node*)>& fn);

    // The vector is returned by value: adding to it or erasing from it leaves the tree alone,
    // while its elements still refer to the real children. An empty vector means a node without
    // children, std::nullopt a wrapper without a view.
    std::optional<std::vector<eng::NodePtr>> getChildren() const;
    std::optional<size_t> getChildrenCount() const;
    eng::NodePtr getChildByName(const std::string& name) const;
    eng::NodePtr getChildByTag(int tag) const;
    // A raw pointer that holds no reference, unlike the NodePtr of the child lookups. Do not store
    // it beyond the life of the parent.
    eng::Node* getParent() const;
    eng::Scene* getScene() const;
    std::optional<std::string> getDescription() const;

    // --- transform --------------------------------------------------------------
    void setPosition(eng::Vec2 p);
    void setPosition(float x, float y);
    void setPositionX(float x);
    void setPositionY(float y);
    void setPositionZ(float z);
    void setPosition3D(eng::Vec3 p);
    void setNormalizedPosition(eng::Vec2 p);
    void setRotation(float degrees);
    void setRotation3D(eng::Vec3 degrees);
    // Virtual because SpriteEX overrides it. A call through a NodeEX reference to a SpriteEX
    // therefore gives the view half the factor: setScale(1) leaves it at 0.5.
    virtual void setScale(float s);
    // Not virtual, and not overridden by SpriteEX. An override of the single-factor form hides
    // this overload by name, so a derived class needs a using declaration, as SpriteEX has, to
    // keep both callable.
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    void setScaleZ(float s);
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    void setRotationSkewX(float degrees);
    void setRotationSkewY(float degrees);
    void setAdditionalTransform(const eng::Affine3& t);
    void setNodeToParentTransform(const eng::Affine3& t);
    void setAnchorPoint(eng::Vec2 a);
    void ignoreAnchorPointForPosition(bool ignore);
    void setContentSize(eng::Size s);
    void setLocalZOrder(int z);

    // Test the result before dereferencing it: std::nullopt means no view, while a node at the
    // origin gives a present (0, 0). Reading an empty optional with * is undefined behaviour. The
    // same holds for the optional getters below.
    std::optional<eng::Vec2> getPosition() const;
    std::optional<float> getPositionX() const;
    std::optional<float> getPositionY() const;
    std::optional<float> getPositionZ() const;
    std::optional<eng::Vec3> getPosition3D() const;
    std::optional<eng::Vec2> getNormalizedPosition() const;
    std::optional<float> getRotation() const;
    std::optional<eng::Vec3> getRotation3D() const;
    // SpriteEX does not override this getter, though its setScale passes on half the factor. After
    // setScale(3) on a SpriteEX the view has been given 1.5, so do not expect to read back the
    // argument.
    std::optional<float> getScale() const;
    std::optional<float> getScaleX() const;
    std::optional<float> getScaleY() const;
    std::optional<float> getScaleZ() const;
    std::optional<float> getSkewX() const;
    std::optional<float> getSkewY() const;
    std::optional<float> getRotationSkewX() const;
    std::optional<float> getRotationSkewY() const;
    std::optional<eng::Vec2> getAnchorPoint() const;
    std::optional<eng::Vec2> getAnchorPointInPoints() const;
    // A plain bool, so false has two meanings: the flag is off, or there is no view. Check view
    // where the difference matters.
    bool isIgnoreAnchorPointForPosition() const;
    std::optional<eng::Size> getContentSize() const;
    std::optional<eng::Rect> getBoundingBox() const;
    std::optional<int> getLocalZOrder() const;

    // The plain and Affine spellings below share one return type, eng::Affine3, so switching
    // between them needs no conversion.
    std::optional<eng::Affine3> getNodeToParentTransform() const;
    std::optional<eng::Affine3> getNodeToParentAffineTransform() const;
    std::optional<eng::Affine3> getParentToNodeTransform() const;
    std::optional<eng::Affine3> getParentToNodeAffineTransform() const;
    std::optional<eng::Affine3> getNodeToWorldTransform() const;
    std::optional<eng::Affine3> getNodeToWorldAffineTransform() const;
    std::optional<eng::Affine3> getWorldToNodeTransform() const;
    std::optional<eng::Affine3> getWorldToNodeAffineTransform() const;
    std::optional<eng::Vec2> convertToWorldSpace(eng::Vec2 p) const;
    std::optional<eng::Vec2> convertToWorldSpaceAR(eng::Vec2 p) const;
    std::optional<eng::Vec2> convertToNodeSpace(eng::Vec2 p) const;
    std::optional<eng::Vec2> convertToNodeSpaceAR(eng::Vec2 p) const;
    std::optional<eng::Vec2> convertTouchToNodeSpace(const eng::Touch& touch) const;
    std::optional<eng::Vec2> convertTouchToNodeSpaceAR(const eng::Touch& touch) const;

    // --- look -------------------------------------------------------------------
    void setVisible(bool v);
    // The parameter holds 0 to 255, and a larger integer wraps silently in the conversion: 256
    // arrives as 0 and 300 as 44. Clamp computed values before the call.
    void setOpacity(uint8_t o);
    void setColor(eng::Color3B c);
    void setCascadeOpacityEnabled(bool on);
    void setCascadeColorEnabled(bool on);
    void setOpacityModifyRGB(bool on);
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(eng::Color3B parentColor);
    void setCameraMask(unsigned short mask, bool applyChildren = true);
    void setName(const std::string& name);
    void setTag(int tag);

    bool isVisible() const;
    std::optional<uint8_t> getOpacity() const;
    std::optional<uint8_t> getDisplayedOpacity() const;
    std::optional<eng::Color3B> getColor() const;
    std::optional<eng::Color3B> getDisplayedColor() const;
    // An optional bool used directly as a condition tests whether a value is present, not what it
    // is: a present false still enters the branch. Compare with true or use value_or(false).
    // isCascadeColorEnabled below is a plain bool and has no such trap.
    std::optional<bool> isCascadeOpacityEnabled() const;
    bool isCascadeColorEnabled() const;
    bool isOpacityModifyRGB() const;
    std::optional<unsigned short> getCameraMask() const;
    std::optional<std::string> getName() const;
    std::optional<int> getTag() const;

    // Draw mode ("plain", "grey"; an unknown name draws plain) and its state.
    void setGLProgram(const std::shared_ptr<eng::GLProgram>& program);
    // A string literal selects this overload, since a shared_ptr does not convert from text. A
    // bare nullptr fits both overloads equally and does not compile; pass a typed null pointer
    // instead.
    void setGLProgram(const std::string& name);
    std::shared_ptr<eng::GLProgram> getGLProgram() const;
    void setGLProgramState(const std::shared_ptr<eng::GLProgramState>& state);
    std::shared_ptr<eng::GLProgramState> getGLProgramState() const;
    void setGlobalZOrder(float z);
    std::optional<float> getGlobalZOrder() const;
    void setOrderOfArrival(uint64_t order);
    std::optional<uint64_t> getOrderOfArrival() const;
    void updateTransform();

    // --- components, physics, lifecycle -------------------------------------------
    // False without a view.
    bool addComponent(const std::shared_ptr<eng::Component>& component);
    // The result is a non-owning pointer, although addComponent takes a shared_ptr. It can be
    // handed to the pointer overload of removeComponent, after which it should no longer be used.
    eng::Component* getComponent(const std::string& name) const;
    void removeComponent(const std::string& name);
    void removeComponent(eng::Component* component);
    void removeAllComponents();
    // shared_ptr<void> erases the type but keeps the deleter of the original pointer, so the
    // object is still destroyed correctly. Whoever reads it back has to cast to the very type that
    // was stored, as nothing checks it.
    void setPhysicsBody(std::shared_ptr<void> body);
    std::shared_ptr<void> getPhysicsBody() const;
    void removeFromPhysicsWorld();
    // The handler hears "enter", "exit", "enterTransitionFinish",
    // "exitTransitionStart" and "cleanup".
    void registerScriptHandler(std::function<void(const std::string& event)> handler);
    void unregisterScriptHandler();
    void setOnEnterCallback(std::function<void()> fn);
    void setOnExitCallback(std::function<void()> fn);
    void setonEnterTransitionDidFinishCallback(std::function<void()> fn);
    void setonExitTransitionDidStartCallback(std::function<void()> fn);

    // --- actions, updates, services ---------------------------------------------
    eng::Action* runAction(const std::shared_ptr<eng::Action>& action);
    // Identifies the action by the raw pointer type that runAction and getActionByTag return, so
    // no shared_ptr has to be kept just to stop it.
    void stopAction(eng::Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    eng::Action* getActionByTag(int tag) const;
    std::optional<size_t> getNumberOfRunningActions() const;
    void pause();
    void resume();
    // The engine runs every per-frame update in one order; the priority is not used.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Not virtual: an update declared in a derived wrapper hides this one and is not reached
    // through a NodeEX reference.
    void update(float dt);
    // The result has three states: no view, not scheduled and scheduled. Look at the value, not
    // just at its presence.
    std::optional<bool> isScheduled(const std::string& key) const;
    std::optional<bool> isRunning() const;
    eng::Scheduler* getScheduler() const;
    eng::ActionManager* getActionManager() const;
    eng::EventDispatcher* getEventDispatcher() const;
    void setScheduler(eng::Scheduler* s);
    void setActionManager(eng::ActionManager* am);
    void setEventDispatcher(eng::EventDispatcher* d);

    void visit(eng::Renderer& r, const eng::Affine3& parentTransform);
    void draw(eng::Renderer& r, const eng::Affine3& transform);

    // A value the owner hangs on the view.
    void setUserObject(std::shared_ptr<void> object);
    // Returns shared ownership, so the object outlives the view for as long as the caller keeps
    // the result.
    std::shared_ptr<void> getUserObject() const;

protected:
    // The view of a wrapper argument, or null with a console line.
    eng::NodePtr unwrap(const RefEX& node, const char* op) const;
    // Both numbers are optional so that an argument the caller left out stays distinct from an
    // explicit 0.
    void addChildNode(const eng::NodePtr& child, std::optional<int> localZ, std::optional<int> tag);
};
