/*
 * Starts ready-made tweens on the one node held in Action, and starts nothing when that is null.
 * Calls that take a tween name go through CreateAction, which turns it into a tween or null. The
 * two-point moves and Shake take their length from `times`, which is 0.5 s from create and 0.2 s
 * after play(), and which Shake halves as it goes, so these calls affect each other. Shake keeps
 * itself going from the callback at the end of each swing.
 */
#include "actions/NodeActions.h"

#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

std::shared_ptr<NodeActions> NodeActions::create(eng::NodePtr node) {
    std::shared_ptr<NodeActions> a(new NodeActions());
    a->Action = std::move(node);
    a->times = 0.5f;
    return a;
}

std::shared_ptr<NodeActions> NodeActions::createEx(eng::NodePtr node, const std::string& name, float, float angle,
                                                   float x1, float y1, float x2, float y2) {
    auto a = create(std::move(node));
    a->strName = name;
    a->rot = angle;
    a->pointbegin1 = {x1, y1};
    a->pointbegin2 = {x2, y2};
    return a;
}

// The weak pointer avoids a ring: this object holds the node, the node runs the action, and the
// action holds this callback. While fn runs, the locked pointer keeps the object alive. It needs
// an object owned by a shared_ptr, as create makes it.
std::function<void()> NodeActions::whileAlive(std::function<void(NodeActions&)> fn) {
    return [weak = weak_from_this(), fn = std::move(fn)] {
        if (auto self = weak.lock()) fn(*self);
    };
}

void NodeActions::play() {
    times = 0.2f;
    bend = false;
    if (!Action) return;
    Action->stopAllActions();
    Action->setRotation(0);
}

std::shared_ptr<eng::FiniteTimeAction> NodeActions::CreateAction(const std::string& name, float seconds,
                                                                 float angle, eng::Vec2 point) const {
    if (name == "RotateBy") return eng::RotateBy::create(seconds, angle);
    if (name == "MoveBy") return eng::MoveBy::create(seconds, point);
    if (name == "MoveTo") return eng::MoveTo::create(seconds, point);
    if (name == "FadeIn") return eng::FadeIn::create(seconds);
    return nullptr;
}

void NodeActions::RepeatForeverPlay(const std::string& name, float seconds, float angle, float x, float y) {
    auto tween = CreateAction(name, seconds, angle, {x, y});
    if (!tween || !Action) return;
    action = tween;
    Action->runAction(eng::RepeatForever::create(tween));
}

void NodeActions::RepeatForeverPlayReverse(const std::string& name, float seconds, float angle, float x,
                                           float y) {
    auto tween = CreateAction(name, seconds, angle, {x, y});
    if (!tween || !Action) return;
    std::shared_ptr<eng::FiniteTimeAction> back;
    if (name == "RotateBy") back = eng::RotateBy::create(seconds, -angle);
    if (name == "MoveBy") back = eng::MoveBy::create(seconds, {-x, -y});
    if (name == "FadeIn") back = eng::FadeOut::create(seconds);
    // Reached with "MoveTo", whose starting point is not known here, so there is no tween to undo
    // it. The return comes before action and action2 are touched, and nothing is started.
    if (!back) {
        eng::Console::print("NodeActions: " + name + " has no way back");
        return;
    }
    action = tween;
    action2 = back;
    Action->runAction(eng::RepeatForever::create(eng::Sequence::create(tween, back)));
}

void NodeActions::SequenceEx(const std::string& name, float seconds, float angle, float x, float y,
                             std::shared_ptr<eng::FiniteTimeAction> then) {
    auto tween = CreateAction(name, seconds, angle, {x, y});
    // An unknown name also changes what ActionEx does next: with `is` false it calls reverse,
    // which uses the second point.
    if (!tween) {
        is = false;
        return;
    }
    if (!Action) return;
    action = tween;
    // One run of the tween: followed by `then` when there is one.
    if (then) {
        action2 = then;
        Action->runAction(eng::Sequence::create(tween, then));
    } else {
        Action->runAction(tween);
    }
}

// `is` changes only once a tween has started, so a failed call leaves ActionEx at the same point.
// With "MoveTo", ActionEx goes to pointbegin1, then pointbegin2, then back. "RotateBy" ignores the
// points and turns by rot in the same direction both times.
void NodeActions::runTween(int which) {
    auto tween = CreateAction(strName, times, rot, which == 1 ? pointbegin1 : pointbegin2);
    if (!tween || !Action) return;
    action = tween;
    Action->runAction(tween);
    is = which != 1;
}

void NodeActions::Sequence() { runTween(1); }

void NodeActions::reverse() { runTween(2); }

void NodeActions::ActionEx() {
    if (is)
        Sequence();
    else
        reverse();
}

// An earlier run leaves the node faded out, so the opacity is put back while the scale is 0. The
// whole takes 0.2 + 2 + 1 = 3.2 s.
void NodeActions::Actions01() {
    if (!Action) return;
    eng::Node* n = Action.get();
    n->setScale(0);
    n->setOpacity(255);
    n->stopAllActions();
    auto fade = [n] {
        n->stopAllActions();
        n->runAction(eng::Sequence::create(eng::FadeOut::create(1), eng::CallFunc::create([n] {
                                               n->setScale(0);
                                               n->stopAllActions();
                                           })));
    };
    n->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.5f), eng::DelayTime::create(2),
                                       eng::CallFunc::create(fade)));
}

void NodeActions::Actions02() {
    if (!Action) return;
    eng::Node* n = Action.get();
    n->setScale(1.5f);
    n->stopAllActions();
    n->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1),
                                       eng::CallFunc::create([n] { n->stopAllActions(); })));
}

void NodeActions::Actions03(eng::Vec2 start, eng::Vec2 end, Done done) {
    if (!Action) return;
    eng::Node* n = Action.get();
    n->setOpacity(255);
    n->setPosition(start);
    n->stopAllActions();
    n->runAction(eng::Sequence::create(eng::MoveTo::create(0.8f, end), eng::DelayTime::create(0.5f),
                                       eng::FadeOut::create(0.2f), eng::CallFunc::create([n, done] {
                                           n->stopAllActions();
                                           if (done) done();
                                       })));
}

void NodeActions::Actions04(float seconds, Done done) {
    if (!Action) return;
    eng::Node* n = Action.get();
    n->setOpacity(0);
    n->runAction(eng::Sequence::create(eng::FadeIn::create(seconds), eng::CallFunc::create([n, done] {
                                           n->stopAllActions();
                                           n->setOpacity(255);
                                           if (done) done();
                                       })));
}

// Each call swings out by 15 degrees and back, taking `times` seconds each way, and bflang picks
// the other side for the next. After play() the times run 0.2, 0.1, 0.05, 0.025, 0.0125, 0.00625;
// the last is not above 0.01, so play() resets them and the series begins again.
void NodeActions::Shake() {
    if (!Action) return;
    const float angle = bflang ? 15.0f : -15.0f;
    bflang = !bflang;
    const float t = times;
    Action->runAction(eng::Sequence::create(
        eng::RotateBy::create(t, angle), eng::RotateBy::create(t, -angle), eng::CallFunc::create(whileAlive([](NodeActions& self) {
            // Stopping comes before the next Shake; the other way round it would remove the swing
            // just started.
            if (self.Action) self.Action->stopAllActions();
            if (self.times > 0.01f) {
                self.times /= 2;
                self.Shake();
            } else if (!self.bend) {
                self.play();
                self.Shake();
            }
        }))));
}

// The flag stays set until play(), so a Shake called straight after this runs one shrinking series
// and does not begin again.
void NodeActions::RepeatForeverStop() {
    if (Action) Action->stopAllActions();
    bend = true;
}

// A cast of a null node gives null too, so an object without a node takes the same way out.
eng::Bone* NodeActions::addBone(const std::string& name, const eng::BoneData& bone) {
    auto* armature = dynamic_cast<eng::Armature*>(Action.get());
    if (!armature) {
        eng::Console::print("NodeActions addBone: the node is no armature; bone " + bone.name + " not added");
        return nullptr;
    }
    return armature->addBone(bone, name);
}
