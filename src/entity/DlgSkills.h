#pragma once
// The player of the big moves (not a window): the thunder strike and the air
// raid, drawn on the battle layer, damaging every zombie of the battle screen
// through the driver's blowZombie.
// - One instance for the run, on the battle layer of the time; it moves to a
//   new battle layer when the stack is rebuilt.
// - Each move takes its damage per pass when it starts, so moves that overlap
//   keep their own damage and their own strike count; they share the
//   lightning, the flash layer and the bomber.
// - Its timers run on nodes of the battle layer, so the battle pause holds
//   them with the rest of the battle; leaving the battle ends them
//   (endMoves), since the next battle's start resumes that layer.
#include <memory>
#include <vector>

#include "engine/Armature.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

class Effect;

class DlgSkills {
public:
    static DlgSkills& getInstance();

    // 1 thunder strike (three strikes), anything else the air raid.
    void playSkill(int kind);
    // One damage pass of skillHert.
    void sendHerd();
    // One damage pass: every zombie still standing takes damage.
    static void sendHerd(double damage);
    // Ends every move under way: its timers, bombs, craters and explosions
    // go, the flash clears, the lightning rests and the bomber is parked.
    void endMoves();

    const eng::ArmaturePtr& getLightning() const { return lightning; }
    const std::shared_ptr<eng::LayerColor>& getFlash() const { return flash; }
    const eng::SpritePtr& getBomber() const { return bomber; }

    // Strikes of the last thunder strike so far, plus one.
    int SDNum = 0;
    // Damage per pass of the last move started.
    double skillHert = 0;
    // Flash steps of the last strike.
    int flashStep = 0;

private:
    struct Thunder {
        int SDNum = 1;
        double damage = 0;
    };

    DlgSkills() = default;
    // Puts the nodes on the current battle layer, building them the first time.
    eng::NodePtr attach();
    void strike(const std::shared_ptr<Thunder>& run);
    void onStrikeEvent();
    void dropBomb(float x, float y);
    // Adds a node of a move under way to the battle layer.
    void addUnderWay(const eng::NodePtr& layer, const eng::NodePtr& node, int z = 0);

    eng::ArmaturePtr lightning;
    std::shared_ptr<eng::LayerColor> flash;
    eng::SpritePtr bomber;
    std::weak_ptr<eng::Node> layer_;
    // Strikes waiting for the lightning's "t1".
    std::vector<std::shared_ptr<Thunder>> waiting_;
    // What the moves under way put on the battle layer: their timers, bombs
    // and craters, and the explosions where the bombs land.
    std::vector<std::weak_ptr<eng::Node>> underWay_;
    std::vector<std::weak_ptr<Effect>> booms_;
};
