#pragma once
// The automatic gun at the defence line. The driver creates it once per run
// and places it at every battle, but nothing ticks it, so in a battle it
// never fires, shows nothing and hurts no zombie. Its tick says what it
// would do: three shots 0.3 s apart after every 4 s, each at the first
// zombie standing at y 300 or more and x above 0.
#include <memory>
#include <string>

class Turret {
public:
    static std::shared_ptr<Turret> create();

    void set_pos_and_angel(float x, float y, float angle);
    void tick(float dt);
    // A muzzle flash at (x, y) turned by angel, and the firing sound.
    void fire();
    // harm := total / count.
    void setHarm(double total);
    void set_interval(double seconds) { interval = seconds; }

    double harm = 20;
    double time = 0;
    double interval = 4;
    double delayTime = 0.3;
    int count = 3;
    float x = 0;
    float y = 0;
    float angel = 0;
    std::string sound_fire = "sounds/machinegun1.wav";

private:
    Turret() = default;
    // One shot at the first zombie of the battle screen's table at y 300 or
    // more and x above 0.
    void checkTurretDamage();
};

using TurretPtr = std::shared_ptr<Turret>;
