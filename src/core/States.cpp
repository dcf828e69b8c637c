/*
 * Keeps one repeating global scheduler entry whose callback does nothing; the stored id is what
 * links init(), isTicking() and the reset.
 */
#include "core/States.h"

#include "engine/Director.h"

States& States::getInstance() {
    static States s;
    return s;
}

void States::init() {
    auto& scheduler = eng::Director::getInstance().getScheduler();
    // A nonzero id is not enough: an entry the scheduler no longer holds is scheduled again.
    if (tickId_ != 0 && scheduler.isGlobalScheduled(tickId_)) return;
    tickId_ = scheduler.scheduleGlobal([this](float dt) { tick(dt); }, 0.01f, false);
}

void States::tick(float) {}

bool States::isTicking() const {
    return tickId_ != 0 && eng::Director::getInstance().getScheduler().isGlobalScheduled(tickId_);
}

void States::resetForTest() {
    if (tickId_ != 0 && eng::Scheduler::current()) eng::Scheduler::current()->unscheduleGlobal(tickId_);
    tickId_ = 0;
    game_time = 0;
    game_addlife_time = 0;
}
