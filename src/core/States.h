#pragma once
// The world's clock values, advanced by a fast scheduler tick that does
// nothing: game_time and game_addlife_time stay 0 for the whole run.
#include "engine/Scheduler.h"

class States {
public:
    static States& getInstance();

    // Schedules tick every 0.01 s, repeating and never paused. A second call
    // keeps the entry it already has.
    void init();
    void tick(float dt);
    bool isTicking() const;

    double game_time = 0;
    double game_addlife_time = 0;

    // Unschedules the tick (tests).
    void resetForTest();

private:
    States() = default;
    eng::Scheduler::EntryId tickId_ = 0;
};
