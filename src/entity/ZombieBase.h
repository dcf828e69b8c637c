#pragma once
// A zombie of the battle: a world entity that walks a short path up the
// screen to a point of the defence line and then attacks it until it dies.
// The base holds the state machine, the path walk, the stats of a kind and
// day, the battle-grid cell and the drawing order; StupidZombie supplies the
// walking, animation, damage, knock-back and death.
// - setTypeID right after creation, before any animation plays: the speed
//   and frame-delay factor in force then stay with the zombie.
// - setPath starts the walk (MOVE); tick advances it one frame, in MOVE only.
// - changeState refuses HIT for kind 3. update_animate stops every action of
//   the sprite before it plays, so an interrupted one-shot clip never ends.
// - Without a model nothing plays, getRect gives nothing and the zombie is
//   not visible.
// - Zombies are always held by shared_ptr (the registry's factory), so their
//   clip callbacks can keep them alive while they run.
#include "core/Entity.h"
#include "core/Model.h"
#include "engine/Geometry.h"
#include "entity/BattleStates.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZombieBase : public Entity, public std::enable_shared_from_this<ZombieBase> {
public:
    ZombieBase();
    ~ZombieBase() override = default;

    // Stats of the kind's monster record on that day.
    void setTypeID(int kind, int day);
    // Walks the points in order (ignored while not visible).
    void setPath(std::vector<eng::Vec2> points);
    // One frame of walking.
    void tick(float dt);

    zombie_state getState() const { return _state; }
    void changeState(zombie_state state);

    // The hit box centred on the sprite, _width x _height; nothing without a
    // model. Callers test containment with inclusive edges.
    std::optional<eng::Rect> getRect() const;
    void setVisible(bool visible);
    // Inline: the battle's crowd check asks it for every pair of zombies.
    bool isVisible() const {
        const eng::Sprite* sprite = m_model ? m_model->get_real_sprite().get() : nullptr;
        return sprite && sprite->isVisible();
    }

    // True when this hit killed the zombie. The base only prints a line.
    virtual bool blow(double damage, Weapon weapon);

    // The steps a concrete zombie fills in; empty here.
    virtual void tickZombie(float dt);
    virtual void moveBegan();
    virtual void update_animate();
    virtual void reset();
    virtual void dispose();

    // Zombie kind 1 to 5 (not the entity id m_id).
    int _id = 0;
    zombie_state _state = zombie_state::JUMP;
    std::vector<eng::Vec2> _path;
    // Index from 1 of the path point being walked to.
    int _pathIndex = 1;
    float _targetX = 0, _targetY = 0;
    float _startX = 0, _startY = 0;
    // Velocity on the current segment, points per second.
    float _offsetX = 0, _offsetY = 0;
    float _moveTime = 0;
    float _time = 0;
    bool _isBegan = false;
    float _delayTime = 0;
    // Points per second.
    float _speed = 0;
    float _posX = 0, _posY = 0;
    // Battle-grid cell 1 to 9; -2 until first filed.
    int _rectID = -2;
    // Frozen by the crowd check: walking time stands still.
    bool is_idle = false;
    // Held still by the tutorial auto-fire: the position is not updated.
    bool isPause = false;
    std::string pre_animate = "zombie";
    double _blood = 0;
    double _harm = 0;
    float _scale = 1;
    float _width = 50, _height = 50;
    // Seconds per animation frame.
    float _animateSpeed = 0.1f;
    double _Rrewarddollar = 0;

protected:
    // The sprite position, or the stored position without a model.
    eng::Vec2 currentPosition() const;
};
