#pragma once
// The scene-graph node. A node owns its children (shared pointers) and, through
// the action manager and scheduler, its actions and updates: removing a node
// with cleanup ends them. Removal is always safe inside a callback of the node
// being removed: the removed node is kept alive until the end of the frame.
#include "engine/Affine3.h"
#include "engine/BlendFunc.h"
#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Action;
class ActionManager;
class Component;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Renderer;
class Scheduler;
class Texture;
class Node;
using NodePtr = std::shared_ptr<Node>;

// Camera flags: a node is drawn by each camera whose flag is in its mask.
enum class CameraFlag : unsigned short { DEFAULT = 1, USER1 = 2, USER2 = 4, USER3 = 8 };

class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree -----------------------------------------------------------------
    // Children with equal local z keep their order of arrival.
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int localZ);
    void addChild(const NodePtr& child, int localZ, int tag);
    void addChild(const NodePtr& child, int localZ, const std::string& name);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZ);
    NodePtr getChildByTag(int tag) const;
    NodePtr getChildByName(const std::string& name) const;
    // Children in drawing order (sorted by local z, then arrival).
    const std::vector<NodePtr>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    NodePtr getShared() { return shared_from_this(); }
    bool isAncestorOf(const Node* other) const;

    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // --- transform ------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    void setPositionZ(float z);
    float getPositionZ() const { return positionZ_; }
    void setPosition3D(Vec3 p);
    Vec3 getPosition3D() const { return {position_.x, position_.y, positionZ_}; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Depth scale: matters only under 3D rotation or for 3D content.
    void setScaleZ(float s);
    float getScaleZ() const { return scaleZ_; }
    // Degrees, clockwise. Sets both rotation skews.
    void setRotation(float deg);
    float getRotation() const { return rotation3D_.z; }
    // Degrees about x, y and z (z clockwise as setRotation, both skews).
    void setRotation3D(Vec3 r);
    Vec3 getRotation3D() const { return rotation3D_; }
    // Rotation skew: the node's y axis turns clockwise by X degrees and its
    // x axis by Y degrees; equal values are a plain rotation.
    void setRotationSkewX(float deg);
    float getRotationSkewX() const { return rotation3D_.z; }
    void setRotationSkewY(float deg);
    float getRotationSkewY() const { return rotationSkewY_; }
    // Skew in degrees: x' = x + tan(X)·y, y' = y + tan(Y)·x, about the anchor.
    void setSkewX(float deg);
    float getSkewX() const { return skewX_; }
    void setSkewY(float deg);
    float getSkewY() const { return skewY_; }
    // A position as a fraction of the parent's content size, followed when
    // the parent is resized or the node moves to another parent; setPosition
    // ends it. Without a parent the node stays where it was.
    void setNormalizedPosition(Vec2 n);
    Vec2 getNormalizedPosition() const { return normalizedPosition_; }
    bool usesNormalizedPosition() const { return usesNormalized_; }
    // A transform applied to the node's own points first, before the anchor
    // is taken off and the node's own values act; cleared by
    // clearAdditionalTransform.
    void setAdditionalTransform(const Affine3& t);
    void clearAdditionalTransform();
    bool hasAdditionalTransform() const { return hasAdditional_; }
    const Affine3& getAdditionalTransform() const { return additional_; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    // Scenes and layers place their bottom left at their position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }

    Affine3 getNodeToParentTransform() const;
    // Puts a ready transform in place of the one the node's values make;
    // it holds until the next change of position, turn, scale or skew.
    void setNodeToParentTransform(const Affine3& t);
    Affine3 getNodeToWorldTransform() const;
    Affine3 getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // As above, relative to the anchor point.
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    // Content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- look -----------------------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(Color3B c);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(Color3B parentColor);

    void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return cameraMask_; }

    // Colours drawn with their opacity folded in (premultiplied), for
    // pictures whose colour already carries their alpha.
    void setOpacityModifyRGB(bool on) { opacityModifyRGB_ = on; }
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // The draw mode (see GLProgram); plain until another is set. A state
    // carries a mode and its values; setting a mode sets a fresh state.
    void setGLProgram(const std::shared_ptr<GLProgram>& program);
    void setGLProgram(const std::string& name);
    std::shared_ptr<GLProgram> getGLProgram() const;
    void setGLProgramState(const std::shared_ptr<GLProgramState>& state);
    std::shared_ptr<GLProgramState> getGLProgramState() const;
    bool drawsGrey() const { return grey_; }
    // The colour and opacity drawn: the displayed ones (premultiplied when
    // opacity modifies RGB), white and opaque in the grey mode.
    Color4B drawColor() const;

    // Drawing order across the whole tree: nodes of lower global z are drawn
    // first, those of equal global z in tree order. The renderer sorts only
    // while some node has a global z other than 0.
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZ_; }
    static bool anyGlobalZOrder() { return globalZNodes_ > 0; }
    // Orders children of equal local z (set anew by addChild and reorderChild).
    void setOrderOfArrival(uint64_t order);
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    // Brings the transforms of the node and its subtree up to date now.
    virtual void updateTransform();

    // --- lifecycle ------------------------------------------------------------
    virtual void onEnter();
    // Called on the node and its subtree once it has entered, and before it
    // exits.
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks of this node and its subtree.
    // Event listeners survive: they resume when the node is back on a scene.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // A handler of the node's events "enter", "exit", "enterTransitionFinish",
    // "exitTransitionStart" and "cleanup"; and one callback per event.
    void registerScriptHandler(std::function<void(const std::string& event)> handler);
    void unregisterScriptHandler();
    void setOnEnterCallback(std::function<void()> fn);
    void setOnExitCallback(std::function<void()> fn);
    void setonEnterTransitionDidFinishCallback(std::function<void()> fn);
    void setonExitTransitionDidStartCallback(std::function<void()> fn);

    // --- components -----------------------------------------------------------
    // Names are unique on a node: a second component of a name is refused.
    bool addComponent(const std::shared_ptr<Component>& component);
    Component* getComponent(const std::string& name) const;
    bool removeComponent(const std::string& name);
    bool removeComponent(Component* component);
    void removeAllComponents();

    // Whatever a caller hangs on the node; it lives as long as the node holds it.
    void setUserObject(std::shared_ptr<void> object);
    std::shared_ptr<void> getUserObject() const;

    // --- physics --------------------------------------------------------------
    // A slot for a body; no physics world steps it.
    void setPhysicsBody(std::shared_ptr<void> body);
    std::shared_ptr<void> getPhysicsBody() const;
    void removeFromPhysicsWorld();

    // --- services -------------------------------------------------------------
    // The director's, unless another is set; a set one must outlive the node.
    // Setting one ends the node's entries (updates, actions, listeners) on the
    // one before.
    void setScheduler(Scheduler* s);
    Scheduler* getScheduler() const;
    void setActionManager(ActionManager* am);
    ActionManager* getActionManager() const;
    virtual void setEventDispatcher(EventDispatcher* d);
    EventDispatcher* getEventDispatcher() const;

    // --- actions --------------------------------------------------------------
    Action* runAction(const std::shared_ptr<Action>& action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduler ------------------------------------------------------------
    void scheduleUpdate();
    void unscheduleUpdate();
    // Marks the update of scheduleUpdate idle (its calls would do nothing
    // until setUpdateIdle(false)) or busy again.
    void setUpdateIdle(bool idle);
    virtual void update(float /*dt*/) {}
    // interval 0 = every frame; repeat < 0 = forever; delay before the first call.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses this node's actions and scheduled callbacks (not its children's).
    void pause();
    void resume();

    // --- drawing --------------------------------------------------------------
    // Draws the subtree; parentToScreen maps the parent's space to design
    // points of the current camera.
    virtual void visit(Renderer& r, const Affine3& parentTransform);
    virtual void draw(Renderer& r, const Affine3& transform);
    void sortAllChildren();

    // Free slot for the owner of the node (wrappers keep their object here).
    void* getUserData() const { return userData_; }
    void setUserData(void* p) { userData_ = p; }

protected:
    friend class EventDispatcher;

    // The picture drawn for a texture: a grey copy in the grey mode.
    Texture* drawTexture(Texture* texture) const;
    // Nodes that blend: the pair drawn with (see BlendFunc).
    BlendFunc blendFunc_;

    void insertChild(const NodePtr& child, int localZ);
    void detachChild(size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }
    // Places a node that follows a normalized position inside its parent.
    void resolveNormalizedPosition();

    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    mutable bool childrenSorted_ = true;
    int localZ_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;

    Vec2 position_;
    float positionZ_ = 0;
    float scaleX_ = 1, scaleY_ = 1, scaleZ_ = 1;
    Vec3 rotation3D_;
    float rotationSkewY_ = 0;
    float skewX_ = 0, skewY_ = 0;
    Vec2 normalizedPosition_;
    bool usesNormalized_ = false;
    Affine3 additional_;
    bool hasAdditional_ = false;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    mutable Affine3 transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    unsigned short cameraMask_ = 1;

    bool running_ = false;
    bool grey_ = false;
    bool opacityModifyRGB_ = false;
    float globalZ_ = 0;
    void* userData_ = nullptr;

private:
    // What few nodes use (programs, callbacks, components, services), made
    // on first use so plain nodes stay small.
    struct Extras;
    Extras& extras();
    void fire(const char* event);
    void updateComponents(float dt);
    std::unique_ptr<Extras> extras_;
    static inline size_t globalZNodes_ = 0;
};

} // namespace eng
