#pragma once
// What the three guns share beyond their bars and models.
#include "engine/Node.h"

class GunKit {
public:
    // Adds a gun's node to the battle layer at z; without a battle layer a
    // console line names the gun and nothing is added.
    static void addToBattleLayer(const eng::NodePtr& node, int z, const char* gun);
    // Every unlocked survivor adds 10 damage to every gun.
    static double survivorBonus();
};
