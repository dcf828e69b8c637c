/*
 * Moves one node between two fixed points. createline() places the node and stores the settings;
 * the three public moves differ only in the target, curve and delay they hand to run(), which
 * builds one action sequence and gives it to the node.
 */
#include "ui/component/FlyDispManager.h"

#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

std::unique_ptr<FlyDispManager> FlyDispManager::createline(eng::NodePtr node, eng::Vec2 start, eng::Vec2 end,
                                                           float duration, float delay, Callback finish) {
    if (!node) return nullptr;
    auto f = std::unique_ptr<FlyDispManager>(new FlyDispManager());
    f->node_ = std::move(node);
    f->start_ = start;
    f->end_ = end;
    f->duration_ = duration;
    f->delay_ = delay;
    f->finish_ = std::move(finish);
    f->node_->setPosition(start.x, start.y);
    return f;
}

void FlyDispManager::start() { run(end_, Ease::BackOut, delay_); }

void FlyDispManager::out() { run(start_, Ease::ExpoOut, 0); }

// The mirrored curve still runs from 0 to 1: 1 - backOut(1) = 0 at the start and 1 - backOut(0) =
// 1 at the end, so the node lands on start_.
void FlyDispManager::reverse() { run(start_, Ease::BackOutReversed, delay_); }

void FlyDispManager::run(eng::Vec2 to, Ease ease, float delay) {
    // Two moves at once would both set the position. A stopped sequence never reaches its last
    // step, so its callback does not run.
    node_->stopAllActions();
    float (*curve)(float) = eng::easing::expoOut;
    if (ease == Ease::BackOut) curve = eng::easing::backOut;
    // The back-out move played backwards runs its curve backwards too: it
    // starts with the overshoot past the end and ends fast at the start.
    if (ease == Ease::BackOutReversed) curve = [](float t) { return 1 - eng::easing::backOut(1 - t); };
    auto move = eng::ActionEase::create(eng::MoveTo::create(duration_, to), curve);
    std::vector<eng::FiniteActionPtr> steps;
    if (delay > 0) steps.push_back(eng::DelayTime::create(delay));
    steps.push_back(move);
    // Copy: the callback may drop this object.
    steps.push_back(eng::CallFunc::create([finish = finish_] {
        if (finish) finish();
    }));
    node_->runAction(eng::Sequence::create(std::move(steps)));
}
