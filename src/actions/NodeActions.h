#pragma once
// Ready-made tweens for one node.
//
// - Tweens by name (CreateAction): "RotateBy" (by the angle), "MoveBy" and
//   "MoveTo" (the point), "FadeIn"; any other name gives null.
// - Sequence / reverse / ActionEx move the node to the first point, then the
//   second, then the first again... with the tween made by createEx.
// - Shake swings the node by 15 degrees one way, then the other, each swing
//   half as long as the one before from 0.2 s down to 0.01 s, then starts over
//   at 0.2 s, until RepeatForeverStop.
// - Objects come from create/createEx (shared); callbacks of running tweens
//   hold the object weakly, so it may go before its tweens end.
#include "engine/Action.h"
#include "engine/Armature.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <string>

class NodeActions : public std::enable_shared_from_this<NodeActions> {
public:
    using Done = std::function<void()>;

    static std::shared_ptr<NodeActions> create(eng::NodePtr node);
    // The angle and the two points are what Sequence and reverse use; the
    // third value is not used.
    static std::shared_ptr<NodeActions> createEx(eng::NodePtr node, const std::string& name, float unused,
                                                 float angle, float x1, float y1, float x2, float y2);
    void SetAction(eng::NodePtr node) { Action = std::move(node); }
    eng::Node* getNode() const { return Action.get(); }
    float getTimes() const { return times; }

    // Tween time 0.2, shake stop flag cleared, the node's actions stopped and
    // its rotation put back to 0.
    void play();

    std::shared_ptr<eng::FiniteTimeAction> CreateAction(const std::string& name, float seconds, float angle,
                                                        eng::Vec2 point) const;
    void RepeatForeverPlay(const std::string& name, float seconds, float angle, float x, float y);
    // The tween and then its way back, for ever; "MoveTo" has no way back and
    // prints a line instead.
    void RepeatForeverPlayReverse(const std::string& name, float seconds, float angle, float x, float y);
    // The tween, then `then` when given. A name with no tween sets `is` false.
    void SequenceEx(const std::string& name, float seconds, float angle, float x, float y,
                    std::shared_ptr<eng::FiniteTimeAction> then = nullptr);
    void Sequence();
    void reverse();
    void ActionEx();

    // Pop in to 1.5, hold 2 s, fade out in 1 s and vanish (scale 0).
    void Actions01();
    // From 1.5 back down to 1 in 0.2 s.
    void Actions02();
    // From start to end in 0.8 s, hold 0.5 s, fade out in 0.2 s, then done.
    void Actions03(eng::Vec2 start, eng::Vec2 end, Done done = {});
    // Fade in over the seconds, then fully opaque and done.
    void Actions04(float seconds, Done done = {});

    void Shake();
    void RepeatForeverStop();

    // Hands a bone made in code to the node, which must be an armature: it
    // is hung under the bone called `name` (a root for an empty name). The
    // new bone, or nullptr with a console line when the node is no armature
    // or already has a bone of that name.
    eng::Bone* addBone(const std::string& name, const eng::BoneData& bone);

private:
    NodeActions() = default;
    // Runs fn with this object if it still exists.
    std::function<void()> whileAlive(std::function<void(NodeActions&)> fn);
    void runTween(int which);

    eng::NodePtr Action;
    float times = 0.5f;
    bool bflang = false;  // false: the next swing goes -15 degrees
    bool bend = false;
    std::shared_ptr<eng::FiniteTimeAction> action, action2;
    bool is = true;
    std::string strName;
    float rot = 0;
    eng::Vec2 pointbegin1, pointbegin2;
};
