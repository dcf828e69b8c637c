/*
 * Flies a pooled bullet: setParam loads its penetration and damage, fire starts it, tick moves it
 * and files its grid cell, and hit wears it down. Both tick and hit end the flight through
 * changeState, which keeps the sprite's visibility in step with the state. setParam has to come
 * before a reuse, since fire does not refill what hits have used up.
 */
#include "entity/Bullet.h"

#include "config/config.h"
#include "engine/Armature.h"
#include "engine/ArmatureAnimation.h"
#include "engine/Sprite.h"
#include "entity/BattleGrid.h"

std::shared_ptr<Bullet> Bullet::create(const std::string& imagePath, bool asArmature, const std::string& clip) {
    auto b = std::make_shared<Bullet>();
    if (asArmature) {
        auto arm = eng::Armature::create("vhld_zd");
        if (arm) {
            arm->getAnimation()->play(clip);
        }
        b->_view = arm;
    } else {
        b->_view = eng::Sprite::create(imagePath);
    }
    // A missing picture or armature still gives a bullet that flies and hits.
    if (!b->_view) {
        // The other methods use _view without a null check, so one must exist.
        b->_view = eng::Node::create();
    }
    b->_view->setAnchorPoint({0.8f, 0.5f});
    b->_view->setVisible(false);
    return b;
}

eng::Vec2 Bullet::get_position() const { return _view->getPosition(); }

void Bullet::setParam(int through_, double damage_) {
    through = through_;
    damage = damage_;
}

void Bullet::changeState(bullet_state state) {
    _state = state;
    _view->setVisible(state == bullet_state::fly);
}

void Bullet::fire(float x, float y, float vx, float vy, float rotation) {
    rotation_angel = rotation;
    _view->setPosition(x, y);
    _view->setRotation(rotation);
    start = {x, y};
    velocity = {vx, vy};
    time = 0;
    changeState(bullet_state::fly);
}

void Bullet::tick(float dt) {
    if (_state == bullet_state::ready) {
        return;
    }
    time += dt;
    // Computed from the start point, so changing velocity in mid-flight would make the bullet
    // jump.
    eng::Vec2 p = start + velocity * time;
    _view->setPosition(p);
    // 100 points past any edge of the canvas, the top included: a bullet
    // that flies upwards would otherwise stay in flight for the whole run.
    if (p.x <= -100 || p.x >= CONFIG_SCREEN_WIDTH + 100 || p.y <= -100 || p.y >= CONFIG_SCREEN_HEIGHT + 100) {
        changeState(bullet_state::ready);
    }
    updateRectID();
}

void Bullet::hit() {
    // With through 3 and damage 15, the second hit leaves 1 and -5, so damage ends the flight
    // first.
    through -= 1;
    damage -= 10;
    if (through <= 0 || damage <= 0) {
        changeState(bullet_state::ready);
    }
}

void Bullet::updateRectID() {
    eng::Vec2 p = _view->getPosition();
    _rectID = BattleGrid::cellOf(p.x, p.y, _rectID);
}
