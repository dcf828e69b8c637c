/*
 * Holds what zombies share: the ratings taken from a monster record and the walk along a path.
 * setPath stores the points and clears _isBegan; the next tick with no delay left lets moveBegan
 * measure the segment, and later ticks advance _time for tickZombie to turn into a position. State
 * changes go through changeState, which lets update_animate pick the clip. The movement, damage
 * and animation hooks are empty here or only log, and a concrete class overrides them.
 */
#include "entity/ZombieBase.h"

#include "config/MonsterConfig.h"
#include "core/Model.h"
#include "engine/Console.h"
#include "entity/BattleGrid.h"
#include "manager/GameSceneManager.h"

#include <cmath>
#include <string>

namespace {
// The body sprite as get_real_sprite gives it, without taking a reference:
// the battle asks for it for every pair of zombies in the crowd check.
eng::Sprite* bodyOf(const Entity& e) {
    // The pointer is borrowed from the model, so use it at once and do not store it.
    const auto& m = e.get_Model();
    return m ? m->get_real_sprite().get() : nullptr;
}
} // namespace

ZombieBase::ZombieBase() = default;

void ZombieBase::setTypeID(int kind, int day) {
    const MonsterConfig* r = data_monsterConfigs.find(kind);
    // An unknown kind leaves all ratings as they were.
    if (!r) {
        cclog("ZombieBase::setTypeID: no monster record for kind %d", kind);
        return;
    }
    auto& driver = GameSceneManager::getInstance();
    // The factors of the moment of creation; later changes leave us alone.
    const double f = driver.zombie_speed_times;
    const double t = driver.rewordTimes;

    _id = kind;
    pre_animate = "zombie" + std::to_string(kind);
    _speed = static_cast<float>(r->moveSpeed * 20 * f);

    // Wide arithmetic: a stored day from a broken save must not overflow.
    _blood = r->blood + (double(day) - 1) * 50;
    // For a record of 100 hit points, day 3 gives (100 + 100) * 0.1 = 20 and day 5 gives (100 +
    // 200) * 1.5 = 450; day 1 is 1 whatever the record says.
    if (day <= 4) _blood *= 0.1;
    if (day == 1) _blood = 1;
    if (day == 5) _blood *= 1.5;

    _harm = r->damage;
    _scale = static_cast<float>(r->scale);
    _width = _height = static_cast<float>(50 * r->scale);
    if (auto sprite = get_real_sprite()) sprite->setScale(_scale);

    _animateSpeed = static_cast<float>(r->animateSpeed / f);
    setAnimationPlaySpeed(_animateSpeed);

    // Two more per day before the factor: a record of 10 on day 3 with factor 2 pays (10 + 4) * 2
    // = 28.
    _Rrewarddollar = (r->Rrewarddollar + (double(day) - 1) * 2) * t;
}

void ZombieBase::setPath(std::vector<eng::Vec2> points) {
    // A hidden zombie keeps its old path.
    if (!isVisible()) return;
    if (points.empty()) {
        cclog("ZombieBase::setPath: zombie %d was given an empty path", m_id);
        return;
    }
    _path = std::move(points);
    // Counts from 1: it is the number of the point being walked to, so _path[_pathIndex] is the
    // one after it.
    _pathIndex = 1;
    _targetX = _path.front().x;
    _targetY = _path.front().y;
    _isBegan = false;
    // A zombie already walking keeps its clip running instead of starting it over.
    if (_state != zombie_state::MOVE) changeState(zombie_state::MOVE);
}

void ZombieBase::tick(float dt) {
    if (_state != zombie_state::MOVE) return;
    if (!_isBegan) {
        if (_delayTime <= 0) {
            _isBegan = true;
            _time = 0;
            moveBegan();
        } else {
            _delayTime -= dt;
            return;
        }
    }
    // Idling stops only the clock; tickZombie still runs and finds the same position.
    if (!is_idle) _time += dt;
    // Ends the segment exactly on its target: at 1.9 of 2 s a tick of 0.2 gives 2, not 2.1. A long
    // tick therefore cannot carry the zombie past the arrival test.
    if (_time > _moveTime) _time = _moveTime;

    tickZombie(dt);

    if (eng::Sprite* sprite = bodyOf(*this)) {
        // Lower on the screen draws in front.
        sprite->setLocalZOrder(static_cast<int>(950 - std::fabs(_posY)));
        // Read after the move, so the grid cell matches the new position.
        const eng::Vec2 p = sprite->getPosition();
        _rectID = BattleGrid::cellOf(p.x, p.y, _rectID);
    }
}

void ZombieBase::changeState(zombie_state state) {
    // The dog has no stagger clip.
    if (state == zombie_state::HIT && _id == 3) return;
    // Dying leaves visibility alone, while every other state shows the body.
    if (state == zombie_state::DIE)
        _isBegan = false;
    else
        setVisible(true);
    // Set first, as update_animate chooses the clip by it. An unchanged state is not filtered out:
    // StupidZombie repeats its attack by asking for ATTACK again at the clip's end.
    _state = state;
    update_animate();
}

std::optional<eng::Rect> ZombieBase::getRect() const {
    const eng::Sprite* sprite = bodyOf(*this);
    if (!sprite) return std::nullopt;
    const eng::Vec2 p = sprite->getPosition();
    // Centred on the body: at scale 1.2 the square is 60 wide, so a body at (100, 400) gives a
    // corner at (70, 370).
    return eng::Rect(p.x - _width / 2, p.y - _height / 2, _width, _height);
}

void ZombieBase::setVisible(bool visible) {
    if (eng::Sprite* sprite = bodyOf(*this)) sprite->setVisible(visible);
}


bool ZombieBase::blow(double damage, Weapon weapon) {
    cclog("ZombieBase::blow: zombie %d has no damage rule (damage %g, weapon %d)", m_id, damage,
          static_cast<int>(weapon));
    return false;
}

void ZombieBase::tickZombie(float) {}
void ZombieBase::moveBegan() {}
void ZombieBase::update_animate() {}
void ZombieBase::reset() {}
void ZombieBase::dispose() {}

eng::Vec2 ZombieBase::currentPosition() const {
    // The sprite's position comes first; the stored one serves a zombie without a body.
    if (const eng::Sprite* sprite = bodyOf(*this)) return sprite->getPosition();
    return {m_position.x, m_position.y};
}
