#pragma once
// A survivor fighting in battle, standing behind the defence line in one of
// eight battle slots. At the interval of its own skill it plays its attack
// clip towards a zombie; when the clip completes it fires one bullet at it.
// - Slot n holds survivor n for n up to 4 and survivor n + 1 above (there is
//   no survivor 5).
// - The eight heroes are made once with the battle screen; each battle only
//   places, shows and hides them. Their bullet pools only grow.
// - A clip restarted by the next attack before it completes never fires, so
//   a hero fires at most once per interval and once per clip length.
// - Each bullet hits one zombie, through the driver's blowZombie with
//   Weapon::hero; a dying zombie still in the table stops it unhurt.
#include "engine/Armature.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "entity/Bullet.h"
#include "manager/UserManager.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class StupidZombie;

class Hero {
public:
    static constexpr int kSlots = 8;
    using Heroes = std::array<std::shared_ptr<Hero>, kSlots>;

    // A hero of slot 1 to 8, playing its idle clip, with view and armature
    // on the battle layer. A slot outside 1..8 gives a console line and null.
    static std::shared_ptr<Hero> create(int slot);
    ~Hero();

    void init(int slot);
    // damage and delayTime from the first skill of the slot's survivor.
    void setParam(int slot);
    void setPosition(float x, float y);
    void setVisible(bool visible);
    bool isVisible() const;
    // The armature's local z on the battle layer.
    void setZorder(int z);

    // The zombie table as survivors' bullets meet it: the zombies in table
    // order, as the first bullet in flight of a tick finds them, and their
    // hit boxes, each read once. The heroes of one battle tick share it: no
    // hit, no change (only a hit can move, kill or take out a zombie), so
    // until the next hit every hero would find the same table and boxes.
    struct Targets {
        // The list is the table as it is now (no hit since it was made).
        bool current = false;
        // A hit box by its edges, if the zombie has one.
        struct Box {
            bool has = false;
            float minX = 0, maxX = 0, minY = 0, maxY = 0;
        };
        std::vector<StupidZombie*> zombies;
        std::vector<Box> boxes;
        // The hit count a box was read at; boxes read before the last hit
        // are read again.
        std::vector<unsigned> boxRead;
        unsigned hits = 1;
    };
    void tick(float dt);
    void tick(float dt, Targets& targets);
    // One shot from the hero towards (x, y); run when the attack clip ends.
    void fire(float x, float y);
    // This hero when (x, y) lies in the view's bounding box.
    Hero* isSelected(float x, float y);

    // The slot's position on a line (1 front line, 2 wall); nothing for any
    // other line or slot.
    static std::optional<eng::Vec2> slotPosition(int typeID, int slot);
    // Shows the slots of survivors flagged 1 in herolock (survivor 1 also on
    // day 4) at their positions on the line and hides those flagged 0; any
    // other flag, or none, leaves the slot as it was.
    static void placeHeroes(const Heroes& heroes, const UserManager::Chart& herolock, int day, int typeID);

    std::string idleClip() const;
    std::string attackClip() const;

    int id = 0;
    eng::NodePtr view;
    eng::ArmaturePtr armature;
    float posX = 0, posY = 0;
    float speed = 1000;
    double damage = 40;
    float delayTime = 1;
    float time = 0;
    float tx = 0, ty = 0;
    int count = 0;
    std::vector<BulletPtr> _ammos;

private:
    void onMovement(const std::string& clip);
};

using HeroPtr = std::shared_ptr<Hero>;
