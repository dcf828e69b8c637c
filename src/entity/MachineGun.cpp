/*
 * Runs the gun's firing cycle, its heat and its bullet pool. In the fire state, tick starts a
 * burst through the 3D model, which calls back to shoot the volleys and again when the recoil time
 * is over; only then can the next burst start. Each volley turns the gun, moves the muzzle node
 * around the pivot, launches pooled bullets and adds heat. In other states tick lets the heat
 * fall, and updateProgress turns the heat into the bar, its colour and the lock-out.
 */
#include "entity/MachineGun.h"

#include "config/ContentError.h"
#include "config/GunConfig.h"
#include "core/AudioManager.h"
#include "core/Effect.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "engine/Console.h"
#include "entity/GunGauge.h"
#include "entity/GunKit.h"
#include "manager/GuideEvents.h"
#include "manager/UserManager.h"

#include <cmath>
#include <numbers>

const std::map<int, std::vector<eng::Vec2>> machinegun_barrage = {
    {1, {{0, 0}}},
    {2, {{-11, 0}, {11, 0}}},
    {3, {{-10, -10}, {0, 0}, {10, -10}}},
    {4, {{-10, -5}, {0, 5}, {10, 15}}},
    {5, {{-10, 0}, {0, 10}, {10, 20}, {0, 30}}},
};

namespace {
constexpr double kDegrees = 180.0 / std::numbers::pi;
const eng::Color3B kHeatOrange{225, 144, 29};
const eng::Color3B kHeatRed{225, 20, 20};
// Aim points closer than this to the muzzle fire nothing.
constexpr float kMinAimDistance = 100;
// How far the muzzle point sits from the pivot.
constexpr double kMuzzleSwing = 80;

} // namespace

std::shared_ptr<MachineGun> MachineGun::create(float x, float y) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<MachineGun> g(new MachineGun());
    g->_view = eng::Node::create();
    g->_view->setPosition(x - 20, y - 130);
    GunKit::addToBattleLayer(g->_view, 0, "MachineGun");
    AudioManager::getInstance().preloadEffect(g->sound_fire);

    GunGauge::build(g->progress_bg, g->progress, kHeatOrange);
    GunKit::addToBattleLayer(g->progress_bg, 998, "MachineGun");

    g->msg = GunGauge::coolingLabel();
    GunKit::addToBattleLayer(g->msg, 998, "MachineGun");
    g->msg->setVisible(false);

    g->_mg3d = MachineGun3D::create(x, y);
    g->setBarrageType(1);
    return g;
}

MachineGun::~MachineGun() {
    destroyEffect();
    // The muzzle node's actions hold callbacks into this gun: cleanup ends them.
    for (const eng::NodePtr& n : {_view, eng::NodePtr(progress_bg), eng::NodePtr(msg)}) {
        if (n) {
            n->removeFromParentAndCleanup(true);
        }
    }
    for (const auto& b : _ammos) {
        b->_view->removeFromParentAndCleanup(true);
    }
}

void MachineGun::set_pos(eng::Vec2 node, eng::Vec2 origin_, eng::Vec2 modelPos, eng::Vec2 modelOffset) {
    _view->setPosition(node);
    // The pivot stays put between volleys: fire works out each muzzle point from it, so repeated
    // turns do not let the gun drift. The node position set above holds only until the first
    // volley.
    origin = origin_;
    _mg3d->set_position(modelPos, modelOffset);
    progress_bg->setPosition(node.x - 20, node.y);
    msg->setPosition(node.x, node.y + 20);
    msg->setVisible(false);
}

void MachineGun::setParam(double heat, double damageFactor) {
    auto& user = UserManager::getInstance();
    std::tie(damageRating, speedRating, penetrationRating) = user.getMachineGunRating();
    if (user.getDays() == 0) {
        damageRating = 10;
        speedRating = 10;
        penetrationRating = 5;
    }
    delta_superheat = heat;
    const GunConfig* r = data_gunConfigs.find(1);
    if (!r) {
        eng::Console::print("MachineGun setParam: data_gunConfigs has no machine gun (id 1)");
        return;
    }
    try {
        gun_speed = r->speed + r->updatespeed * speedRating;
        damage = (r->damage + r->updatedamage.at(damageRating)) * damageFactor;
        through = static_cast<int>(r->through + r->updatethrough.at(penetrationRating));
    } catch (const ContentError&) {
        // The list has printed which position is missing; the gun keeps the rest.
        eng::Console::printf("MachineGun setParam: no values for ratings %d, %d, %d", damageRating, speedRating,
                             penetrationRating);
        return;
    }
    // The damage was assigned afresh above, so calling this before every battle does not pile up
    // the bonus.
    damage += GunKit::survivorBonus();
    eng::Console::printf("MachineGun damage %g, speed %g, through %d, heat per volley %g", damage, gun_speed, through,
                         delta_superheat);
}

void MachineGun::reset() {
    cur_superheat = 0;
    updateProgress();
}

void MachineGun::changeState(machinegun_state state) {
    if (state == machinegun_state::fire && is_superheat) {
        return;
    }
    _state = state;
}

void MachineGun::updateTargetPoint(float x, float y) {
    _targetX = x;
    _targetY = y;
}

void MachineGun::tick(float dt) {
    if (_state != machinegun_state::fire) {
        destroyEffect();
        is_shot = true;
        // Heat holds until time_cooldown, set to 0.3 s by the last burst, has run out in ticks
        // outside the fire state. After that each tick takes off delta_cooldown whatever its dt,
        // so at 1 per tick a full 100 needs 100 ticks.
        if (cur_superheat > 0) {
            time_cooldown -= dt;
            if (time_cooldown <= 0) {
                cur_superheat -= delta_cooldown;
            }
        }
        if (!(cur_superheat > 0)) {
            cur_superheat = 0;
        }
    }

    // The lock-out overrides a fire state set earlier. When it ends the state remains cooling, and
    // changeState(fire) has to be called again before the gun shoots.
    if (cur_superheat >= max_superheat || is_superheat) {
        GuideEvents::raise("mg_first_superheat");
        _state = machinegun_state::cooling;
    }

    if (_state == machinegun_state::fire && isFireFlag) {
        eng::Vec2 m = _view->getPosition();
        float dx = _targetX - m.x;
        float dy = _targetY - m.y;
        // Squared lengths are compared, which spares a square root. The state stays fire and
        // isFireFlag stays set, so shooting resumes as soon as the aim point moves away, but the
        // gun does not cool meanwhile.
        if (dx * dx + dy * dy < kMinAimDistance * kMinAimDistance) {
            destroyEffect();
        } else {
            // This flag keeps bursts from overlapping. Leaving the fire state sets is_shot again
            // in the middle of a burst, but isFireFlag comes back only with the burst's end
            // callback.
            isFireFlag = false;
            if (is_shot) {
                time_cooldown = 0.3;
                is_shot = false;
                AudioManager::getInstance().playEffect(sound_fire);
                // The muzzle node runs the burst and is removed with cleanup in
                // the destructor, so these callbacks never outlive the gun.
                _mg3d->fire(
                    [this] {
                        for (size_t i = 0; i < time.size(); ++i) {
                            fire(barrageType[i], speed[i]);
                        }
                    },
                    [this] {
                        is_shot = true;
                        isFireFlag = true;
                    },
                    *this, static_cast<float>(gun_speed));
            }
        }
    }

    // Bullets move in every state, so those already in flight carry on while the gun cools.
    for (const auto& b : _ammos) {
        b->tick(dt);
    }
    updateProgress();
}

void MachineGun::setBarrageType(int type) {
    if (type != 1) {
        eng::Console::printf("MachineGun setBarrageType: no burst type %d", type);
        return;
    }
    // The burst loop takes only the number of entries from time, so the zeros are not used as
    // delays and both volleys leave in the same callback. It indexes the other two lists by that
    // number, so all three must keep the same length.
    time = {0, 0};
    barrageType = {1, 2};
    speed = {2000, 1800};
}

void MachineGun::fire(int pattern, double bulletSpeed) {
    auto found = machinegun_barrage.find(pattern);
    if (found == machinegun_barrage.end()) {
        eng::Console::printf("MachineGun fire: no bullet pattern %d", pattern);
        return;
    }
    // The angle is measured from where the previous volley left the muzzle node, before this one
    // moves it.
    eng::Vec2 m = _view->getPosition();
    double dx = m.x - _targetX;
    double dy = m.y - _targetY;
    if (dx == 0 && dy == 0) {
        eng::Console::print("MachineGun fire: the aim point is the muzzle point, volley skipped");
        return;
    }
    // The arctangent of dy / dx, kept in -90..90 (+90 straight below, -90
    // straight above) but without dividing by a zero dx.
    double theta = std::atan2(dx < 0 ? -dy : dy, std::fabs(dx)) * kDegrees;
    // For a target 100 right of and 100 below the muzzle, theta is -45, phi 225 and rho -45, which
    // turns the node towards the lower right. For one 100 left and 100 below, they are 45, 135 and
    // 45. Straight below gives 90, 90 and 0.
    double phi = 180 - theta;
    double rho = phi >= 180 ? phi - 270 : phi - 90;
    _view->setRotation(static_cast<float>(rho));
    _mg3d->machineGun3D->setRotation3D({0, static_cast<float>(45 - rho), 0});

    double rad = theta / kDegrees;
    double swing = kMuzzleSwing * std::cos(rad);
    // A positive theta means a target on the lower left or upper right, and the muzzle then swings
    // left of the pivot. At 45 degrees it sits about 57 left of and 57 below it.
    if (theta > 0) {
        swing = -swing;
    }
    eng::Vec2 muzzle(static_cast<float>(origin.x + swing),
                     static_cast<float>(origin.y - std::fabs(kMuzzleSwing * std::sin(rad))));
    _view->setPosition(muzzle);

    double bulletRotation = phi >= 180 ? phi - 180 : phi;
    // The flash is made on the first volley and then only moved and turned, until destroyEffect
    // drops it. If making it fails, the bullets still fly and the next volley tries again.
    if (!eff) {
        try {
            eff = GameWorld::getInstance().effect("eff_fire");
            if (const auto& layer = LayerManager::getInstance().get_layer_model()) {
                eff->set_parent(layer, 1100);
            }
            eff->set_scale(1);
            eff->setAnimationPlaySpeed(0.0618f);
            eff->play("playeffect");
        } catch (const std::exception& e) {
            eng::Console::print(std::string("MachineGun fire: no muzzle flash: ") + e.what());
            destroyEffect();
        }
    }
    if (eff) {
        eff->set_position(muzzle.x, muzzle.y);
        eff->get_real_sprite()->setRotation(static_cast<float>(140 + bulletRotation));
    }

    // Every bullet flies downwards; a target level with the muzzle sends it left.
    eng::Vec2 v(static_cast<float>(bulletSpeed * std::cos(rad)), static_cast<float>(bulletSpeed * std::sin(rad)));
    // At speed 2000, theta -45 gives about (1414, -1414), already downwards. Theta 45 gives (1414,
    // 1414), which is flipped to fly down and to the left.
    if (v.y >= 0) {
        v = v * -1;
    }
    // Offsets turn with the node, clockwise by rho.
    double cr = std::cos(rho / kDegrees);
    double sr = std::sin(rho / kDegrees);
    // With rho 90, the offset (10, 0) becomes (0, -10). Each bullet must leave the ready state in
    // its fire call, or takeBullet would hand out the same one again for the next offset.
    for (const eng::Vec2& o : found->second) {
        BulletPtr b = takeBullet();
        b->setParam(through, damage);
        float sx = static_cast<float>(muzzle.x + o.x * cr + o.y * sr);
        float sy = static_cast<float>(muzzle.y - o.x * sr + o.y * cr);
        b->fire(sx, sy, v.x, v.y, static_cast<float>(bulletRotation));
    }

    // Heat is counted per volley, not per bullet, so a burst of two volleys adds delta_superheat
    // twice.
    if (cur_superheat < max_superheat) {
        cur_superheat += delta_superheat;
    } else {
        cur_superheat = max_superheat;
    }
}

void MachineGun::updateProgress() {
    double percent = cur_superheat / max_superheat * 100;
    progress->setPercentage(static_cast<float>(percent));
    if (percent == 100) {
        is_superheat = true;
        msg->setVisible(true);
    }
    // Between the two ends is_superheat keeps its value: a gun locked at 100 is still locked at
    // 40. The exact comparison with 0 works because tick, reset and reduced_superheat store a
    // plain 0.
    if (percent == 0) {
        is_superheat = false;
        msg->setVisible(false);
    }
    progress->setColor(percent >= 75 ? kHeatRed : kHeatOrange);
}

void MachineGun::retireAll() {
    for (const auto& b : _ammos) {
        if (b->getState() == bullet_state::fly) {
            b->changeState(bullet_state::ready);
        }
    }
}

void MachineGun::reduced_superheat(double n) {
    cur_superheat -= n;
    if (cur_superheat <= 0) {
        cur_superheat = 0;
    }
    updateProgress();
}

void MachineGun::onPause() { destroyEffect(); }

void MachineGun::destroyEffect() {
    if (eff) {
        eff->destroy();
        eff.reset();
    }
}

BulletPtr MachineGun::takeBullet() {
    for (const auto& b : _ammos) {
        if (b->getState() == bullet_state::ready) {
            return b;
        }
    }
    BulletPtr b = Bullet::create("uix/bullet.png");
    // Appending can move the vector's storage, so no volley may be fired from inside a loop over
    // _ammos.
    GunKit::addToBattleLayer(b->_view, 1000, "MachineGun");
    _ammos.push_back(b);
    return b;
}
