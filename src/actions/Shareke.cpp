/*
 * Runs an endless action that moves the node by one table entry per step and ends itself in
 * stepOnce once enough steps are counted; setAction must come first, as it sets the node, the time
 * and the counters.
 */
#include "actions/Shareke.h"

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

namespace {
constexpr float kStep = 0.01f;
}

std::shared_ptr<Shareke> Shareke::create() { return std::shared_ptr<Shareke>(new Shareke()); }

// Stops just the jitter and leaves the node's other actions, unlike the end in stepOnce.
Shareke::~Shareke() {
    if (auto a = running_.lock(); a && node) node->stopAction(a.get());
}

void Shareke::setAction(eng::NodePtr n, float seconds, Done done) {
    node = std::move(n);
    Time = seconds;
    callfun = std::move(done);
    runFrame = 0;
    steps = 0;
    ShaderBoundbox = {10, -10, -10, 10, -10, 10, 10, -10};
}

// Call after setAction, which puts the default table back.
void Shareke::setBondBox(float a, float b, float c, float d) { ShaderBoundbox = {a, -a, b, -b, c, -c, d, -d}; }

void Shareke::PlayAction() {
    if (!node) return;
    auto step = eng::CallFunc::create([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->stepOnce();
    });
    auto jitter = eng::RepeatForever::create(eng::Sequence::create(eng::DelayTime::create(kStep), step));
    running_ = jitter;
    node->runAction(jitter);
}

void Shareke::stepOnce() {
    ++steps;
    ++runFrame;
    if (runFrame >= 1 && runFrame <= 4) {
        node->setPositionY(node->getPositionY() + ShaderBoundbox[size_t(runFrame - 1)]);
    } else if (runFrame >= 5 && runFrame <= 8) {
        node->setPositionX(node->getPositionX() + ShaderBoundbox[size_t(runFrame - 1)]);
    } else {
        runFrame = 0;
    }
    // Compared in whole steps so that 0.05 s is five steps, not four or six.
    if (double(steps) * kStep + 1e-6 >= double(Time)) {
        node->stopAllActions();
        if (callfun) {
            // A copy is called, because the callback may call setAction, which would replace
            // callfun while it is still running.
            auto done = callfun;
            done();
        }
    }
}
