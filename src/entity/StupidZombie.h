#pragma once
// The one concrete zombie class (the monsterType of every monster record).
// Registered with the entity registry as "StupidZombie".
// - blow: a splash while it lives, DIE and a blood pool at the killing hit,
//   false for every hit once its hit points are 0 or less.
// - repelled: knock-back while walking only, each time the machine-gun
//   damage taken reaches the threshold (30, then doubled each time).
// - die, at the end of the death clip: leaves the world and the battle
//   screen's table. It may run inside the battle tick's walk over that table.
#include "entity/ZombieBase.h"

#include <memory>

class Effect;

class StupidZombie : public ZombieBase {
public:
    StupidZombie();
    ~StupidZombie() override;

    void on_enter_world() override;

    void tickZombie(float dt) override;
    void moveBegan() override;
    void update_animate() override;
    bool blow(double damage, Weapon weapon) override;

    // Machine-gun knock-back; angle is the bullet's rotation in degrees.
    void repelled(double damage, double angleDeg);
    void die();
    // The crowd counter after counting other when it stands within radius,
    // ahead (higher up) and less than 100 points to the right. Kind 4: 0.
    // Inline: the battle's crowd check calls it for every pair in a cell.
    int checkInCircle(const StupidZombie& other, float radius) {
        // The king walks through any crowd.
        if (_id == 4) return 0;
        const float dx = other.m_position.x - m_position.x;
        const float dy = other.m_position.y - m_position.y;
        if (dx * dx + dy * dy <= radius * radius && dy > 0 && dx < 100) ++in_circle_count;
        return in_circle_count;
    }

    // Machine-gun damage taken so far.
    double blow_blood = 0;
    // Knock-back threshold.
    double back_damage = 30;
    int in_circle_count = 0;
    // The splash showing now, or null.
    std::shared_ptr<Effect> eff2;

private:
    // The "criticalBlood" splash of a hit that did not kill.
    void showSplash();
};

// Files the zombie class with the entity registry; a second call does nothing.
// StupidZombie.cpp also runs it at static initialisation, but a static library
// may drop that file, so start-up (or the battle driver) calls it too.
void registerZombieClasses();
