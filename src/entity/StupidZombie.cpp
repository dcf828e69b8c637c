#include "entity/StupidZombie.h"

#include "core/Effect.h"
#include "core/EntityManager.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "core/Model.h"
#include "engine/Console.h"
#include "manager/GameSceneManager.h"
#include "utils/Random.h"

#include <cmath>
#include <exception>
#include <numbers>

void registerZombieClasses() {
    if (EntityManager::has_class("StupidZombie")) return;
    EntityManager::register_class("StupidZombie", [] { return std::make_shared<StupidZombie>(); });
}

namespace {
// Also filed at load time, for builds that link this file anyway.
const bool zombieClassesFiled = (registerZombieClasses(), true);
} // namespace

StupidZombie::StupidZombie() = default;
StupidZombie::~StupidZombie() = default;

void StupidZombie::on_enter_world() {
    ZombieBase::on_enter_world();
    if (model.empty()) {
        cclog("StupidZombie %d: no model name, it stays without a body", m_id);
        return;
    }
    set_model(GameWorld::getInstance().model(model));
}

void StupidZombie::moveBegan() {
    const eng::Vec2 start = currentPosition();
    _startX = start.x;
    _startY = start.y;
    const float dx = _targetX - _startX;
    const float dy = _targetY - _startY;
    // A zombie without speed stands where it is rather than dividing by 0.
    _moveTime = _speed > 0 ? std::sqrt(dx * dx + dy * dy) / _speed : 0;
    // A zero-length segment keeps the previous velocity.
    if (_moveTime != 0) {
        _offsetX = dx / _moveTime;
        _offsetY = dy / _moveTime;
    }
}

void StupidZombie::tickZombie(float) {
    if (_state != zombie_state::MOVE || isPause) return;
    _posX = _startX + _offsetX * _time;
    _posY = _startY + _offsetY * _time;
    set_position(_posX, _posY);
    if (std::fabs(_posX - _targetX) < 1 && std::fabs(_posY - _targetY) < 1) {
        if (_pathIndex < static_cast<int>(_path.size())) {
            ++_pathIndex;
            _targetX = _path[_pathIndex - 1].x;
            _targetY = _path[_pathIndex - 1].y;
            // The next tick begins the new segment from where we stand.
            _isBegan = false;
        } else {
            changeState(zombie_state::ATTACK);
        }
    }
}

void StupidZombie::update_animate() {
    auto sprite = get_real_sprite();
    if (!sprite) return;
    // Ends a running one-shot together with its end step: a zombie that dies
    // mid-attack never completes that attack.
    sprite->stopAllActions();

    // Clip ends hold no zombie: one freed by the battle's clean-up just
    // drops its callback.
    std::weak_ptr<ZombieBase> weak = weak_from_this();
    try {
        switch (_state) {
        case zombie_state::DIE:
            play_animation(pre_animate + "_die", true, [weak] {
                if (auto self = std::static_pointer_cast<StupidZombie>(weak.lock())) self->die();
            });
            break;
        case zombie_state::MOVE:
            play_animation(pre_animate + "_walk", false);
            break;
        case zombie_state::ATTACK:
            play_animation(pre_animate + "_attack", true, [weak] {
                auto self = weak.lock();
                if (!self) return;
                GameSceneManager::getInstance().blowWall(self->_harm);
                // The line may have fallen and the battle been torn down.
                if (self->getState() == zombie_state::ATTACK) self->changeState(zombie_state::ATTACK);
            });
            break;
        case zombie_state::HIT:
            play_animation(pre_animate + "_sick", true, [weak] {
                if (auto self = weak.lock()) self->changeState(zombie_state::MOVE);
            });
            break;
        case zombie_state::JUMP:
            break;
        }
    } catch (const std::exception& e) {
        cclog("StupidZombie %d: cannot play %s: %s", m_id, pre_animate.c_str(), e.what());
    }
}

bool StupidZombie::blow(double damage, Weapon weapon) {
    if (_blood <= 0) return false;
    _blood -= damage;
    auto& driver = GameSceneManager::getInstance();
    if (weapon == Weapon::hero) driver.showHeroEff(_posX, _posY);

    if (_blood > 0) {
        if (!eff2) showSplash();
        return false;
    }
    changeState(zombie_state::DIE);
    driver.createBloodEff(_posX, _posY);
    return true;
}

void StupidZombie::showSplash() {
    auto& rnd = Random::shared();
    auto splash = Effect::create("criticalBlood");
    splash->set_parent(LayerManager::getInstance().get_layer_model(),
                       static_cast<int>(950 - std::fabs(_posY)));
    splash->set_scale(static_cast<float>(rnd.range(4, 7)) / 10.0f);
    const float x = _posX + 30 + static_cast<float>(rnd.range(-5, 5));
    const float y = _posY - 80 + static_cast<float>(rnd.range(-5, 5));
    splash->set_position(x, y);
    eff2 = splash;

    std::weak_ptr<ZombieBase> weak = weak_from_this();
    std::weak_ptr<Effect> weakSplash = splash;
    try {
        splash->play("playeffect2", true, std::nullopt, false, [weak, weakSplash] {
            auto done = weakSplash.lock();
            if (done) done->destroy();
            // Frees the slot for the next splash.
            if (auto self = std::static_pointer_cast<StupidZombie>(weak.lock()); self && self->eff2 == done)
                self->eff2.reset();
        });
    } catch (const std::exception& e) {
        cclog("StupidZombie %d: cannot play the splash: %s", m_id, e.what());
        splash->destroy();
        eff2.reset();
    }
}

void StupidZombie::die() {
    // The table owner may drop its reference inside removeMonster while this
    // runs from our own death clip: keep ourselves until we return.
    auto self = weak_from_this().lock();
    on_leave_world();
    GameSceneManager::getInstance().removeMonster(m_id);
}

void StupidZombie::repelled(double damage, double angleDeg) {
    if (_state != zombie_state::MOVE) return;
    blow_blood += damage;
    if (blow_blood < back_damage) return;
    back_damage *= 2;

    // 30 points along the bullet's flight, away from the gun.
    const double a = (180.0 - angleDeg) * std::numbers::pi / 180.0;
    const eng::Vec2 from = currentPosition();
    set_position(static_cast<float>(from.x - 30 * std::cos(a)), static_cast<float>(from.y - 30 * std::sin(a)));
    // Straight on to the defence point from here.
    if (!_path.empty()) setPath({_path.back()});
    changeState(zombie_state::HIT);
}

