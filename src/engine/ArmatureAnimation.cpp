/*
 * Moves an armature's clip along in frames, poses the armature for the new time and reports what
 * was passed on the way. After a pending START has gone out, update gathers the due events in a
 * list, stores the new time and pose, and then runs the callbacks, so a handler sees the finished
 * state. start, stop and gotoAndPlay raise generation_, and update compares it after each callback
 * to notice that its list belongs to playback that is over.
 */
#include "engine/ArmatureAnimation.h"

#include "engine/Armature.h"
#include "engine/Console.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Time is summed from float frame steps; this much short of a frame still
// counts as reaching it.
constexpr double kEps = 1e-4;
// One update never reports more wraps than this (a tiny clip played very fast).
constexpr int kMaxWrapsPerUpdate = 64;
} // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : armature_(armature) {}

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* d = armature_->getArmatureData();
    return d ? int(d->getMovements().size()) : 0;
}

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
    std::vector<std::string> out;
    if (const ArmatureData* d = armature_->getArmatureData())
        for (const auto& m : d->getMovements()) out.push_back(m.name);
    return out;
}

void ArmatureAnimation::play(const std::string& movementID, int durationTo, int loop) {
    const ArmatureData* d = armature_->getArmatureData();
    const MovementData* m = d ? d->getMovement(movementID) : nullptr;
    if (!m) {
        Console::print("armature " + armature_->getArmatureName() + ": no clip named '" + movementID + "'");
        return;
    }
    start(m, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const ArmatureData* d = armature_->getArmatureData();
    if (!d || index < 0 || size_t(index) >= d->getMovements().size()) {
        Console::printf("armature %s: no clip with index %d", armature_->getArmatureName().c_str(), index);
        return;
    }
    start(&d->getMovements()[size_t(index)], durationTo, loop);
}

void ArmatureAnimation::start(const MovementData* m, int durationTo, int loop) {
    ++generation_;
    durationTo_ = std::max(0, durationTo);
    blendElapsed_ = 0;
    // Taken from the bones before applyPose below puts them into the new clip, so a blend can also
    // begin in the middle of an earlier blend.
    if (durationTo_ > 0) blendFrom_ = armature_->currentPoses();
    else blendFrom_.clear();
    movement_ = m;
    movementID_ = m->name;
    // A negative loop leaves the choice to the clip; otherwise zero plays once and a positive
    // value loops.
    loop_ = loop < 0 ? m->loop : loop > 0;
    time_ = 0;
    playing_ = true;
    paused_ = false;
    startPending_ = true;
    // Makes the first step include its starting frame, so an event at frame 0 fires.
    passStart_ = true;
    armature_->setUpdateIdle(false);
    applyPose();
}

// The clip and its time are kept, so gotoAndPlay can pick it up again. A START not yet reported is
// dropped.
void ArmatureAnimation::stop() {
    ++generation_;
    playing_ = false;
    paused_ = false;
    startPending_ = false;
}

void ArmatureAnimation::pause() { paused_ = true; }

void ArmatureAnimation::resume() {
    paused_ = false;
    armature_->setUpdateIdle(false);
}

void ArmatureAnimation::gotoAndPause(int frame) {
    gotoAndPlay(frame);
    paused_ = true;
}

void ArmatureAnimation::gotoAndPlay(int frame) {
    if (!movement_) {
        Console::print("armature " + armature_->getArmatureName() + ": no clip to go to a frame of");
        return;
    }
    ++generation_;
    // With a duration of 30, frame 45 becomes 30 and frame -5 becomes 0.
    time_ = std::clamp(double(frame), 0.0, double(movement_->duration));
    // Ends a running blend, so the frame is shown exactly as the clip has it.
    blendFrom_.clear();
    playing_ = true;
    paused_ = false;
    armature_->setUpdateIdle(false);
    // Events of the frame gone to fire when playback moves on from it.
    passStart_ = true;
    applyPose();
}

// Negative scales become 0, which holds the clip at its time while it still counts as playing.
void ArmatureAnimation::setSpeedScale(float scale) { speedScale_ = std::max(0.0f, scale); }

void ArmatureAnimation::applyPose() {
    if (!movement_) return;
    const bool blending = durationTo_ > 0 && !blendFrom_.empty() && blendElapsed_ < durationTo_;
    // Four frames into a blend of ten the clip's pose has weight 0.4. Once ten have passed no
    // blend poses are handed over and the clip counts in full.
    armature_->applyMovementFrame(movement_, float(time_), blending ? &blendFrom_ : nullptr,
                                  blending ? float(blendElapsed_ / durationTo_) : 1.0f);
}

// Picks events after `from` up to and including `to`, so adjoining steps do not report one twice.
// A step ending at 4.99995 already takes the event at frame 5; the next one starts there and wants
// frames above 5.00005, so it leaves that event out. With `inclusive` the starting frame counts as
// well.
void ArmatureAnimation::collectEvents(double from, double to, bool inclusive,
                                      std::vector<Due>& out) const {
    for (const auto& e : movement_->events) {
        const double f = e.frame;
        const bool after = inclusive ? f >= from - kEps : f > from + kEps;
        if (after && f <= to + kEps) out.push_back({Due::EVENT, &e});
    }
}

void ArmatureAnimation::report(MovementEventType type) {
    if (!movementFn_) return;
    // Called through copies, since the handler may set another callback or start another clip,
    // which changes both members while the call is running.
    auto fn = movementFn_;
    const std::string id = movementID_;
    Console::guarded("armature movement event", [&] { fn(armature_, type, id); });
}

void ArmatureAnimation::update(float dt) {
    if (!movement_ || !playing_ || paused_) return;
    // The armature may lose its last owner inside a callback.
    NodePtr keepAlive = armature_->weak_from_this().lock();
    const uint64_t gen = generation_;
    if (startPending_) {
        startPending_ = false;
        report(MovementEventType::START);
        if (gen != generation_ || !playing_ || paused_) return;
    }

    // Half a second at 24 frames a second and speed 1 is a step of 12 frames. The blend advances
    // by the same step, so the speed scale changes its length in seconds too.
    const double step = double(dt) * armature_->getArmatureData()->getFrameRate() * speedScale_;
    const double duration = movement_->duration;
    blendElapsed_ += step;
    std::vector<Due> due;
    double from = time_;
    double to = time_ + step;
    // A looping clip of zero length is handled here because it has nothing to wrap around. It
    // stops on its first update, and COMPLETE is left out as loop_ is set.
    if (!loop_ || duration <= 0) {
        const bool done = to >= duration - kEps;
        if (done) to = duration;
        collectEvents(from, to, passStart_, due);
        passStart_ = false;
        time_ = to;
        if (done) {
            // Cleared before the callbacks run, so a COMPLETE handler finds the clip complete and
            // can start the next one.
            playing_ = false;
            if (!loop_) due.push_back({Due::COMPLETE, nullptr});
        }
    } else {
        bool inclusive = passStart_;
        int wraps = 0;
        // With duration 10, time 8 and a step of 5, `to` is 13: events after 8 up to 10 are
        // collected, then the loop report, then events from 0 to 3, and the time becomes 3.
        while (to >= duration - kEps && wraps < kMaxWrapsPerUpdate) {
            collectEvents(from, duration, inclusive, due);
            due.push_back({Due::LOOP, nullptr});
            to -= duration;
            from = 0;
            inclusive = true;
            ++wraps;
        }
        // Past the limit the remaining whole passes are dropped without a report, which keeps the
        // time inside the clip.
        if (wraps == kMaxWrapsPerUpdate) to = std::fmod(std::max(0.0, to), duration);
        // A wrap taken slightly early, at 9.99995 of 10, leaves a tiny negative time.
        to = std::max(0.0, to);
        collectEvents(from, to, inclusive, due);
        passStart_ = false;
        time_ = to;
    }
    applyPose();

    // Frame events name the first bone, whose handler may read its pose;
    // without events there is nothing to look at.
    const auto& bones = due.empty() ? armature_->bonesUnposed() : armature_->getBones();
    // Bones are held by pointer, so this one stays valid if a handler adds another.
    Bone* eventBone = bones.empty() ? nullptr : bones.front().get();
    for (const Due& d : due) {
        if (d.kind == Due::EVENT) {
            if (frameFn_) {
                auto fn = frameFn_;
                const std::string name = d.event->name;
                const int origin = d.event->frame;
                // The frame playback has reached, not the event's: an event at frame 3 passed on
                // the way to 7.2 gets origin 3 and current 7.
                const int current = int(std::floor(time_ + kEps));
                Console::guarded("armature frame event", [&] { fn(eventBone, name, origin, current); });
            }
        } else {
            report(d.kind == Due::LOOP ? MovementEventType::LOOP_COMPLETE : MovementEventType::COMPLETE);
        }
        if (gen != generation_) return;
    }
}

} // namespace eng
