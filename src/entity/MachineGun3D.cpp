/*
 * Holds the gun's model, shadow and base, which GunMount3D builds, places and removes together,
 * and plays the recoil clip. The clip's length divided by the gun's speed sets how soon the next
 * burst can follow.
 */
#include "entity/MachineGun3D.h"

#include "engine/Animate3D.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "entity/MachineGun.h"
#include "entity/GunMount3D.h"

namespace {
// The recoil of one burst in the model's animation, in seconds.
constexpr float kRecoilClip = 4.f / 15.f;
} // namespace

std::shared_ptr<MachineGun3D> MachineGun3D::create(float x, float y) {
    auto g = std::make_shared<MachineGun3D>();
    GunMount3D::build(g->shadow, g->base, g->machineGun3D, "uix/3D/py2", x, y, {45, 105});
    return g;
}

MachineGun3D::~MachineGun3D() {
    GunMount3D::remove(shadow, base, machineGun3D);
}

void MachineGun3D::set_position(eng::Vec2 p, eng::Vec2 o) {
    GunMount3D::place(*shadow, *base, *machineGun3D, p, o);
}

void MachineGun3D::fire(std::function<void()> volleys, std::function<void()> done, MachineGun& gun, float speed) {
    // Without the recoil clip there is nothing to time the burst by.
    auto recoil = eng::Animate3D::create(machineGun3D, 0, kRecoilClip);
    // The speed check also protects the division in the delay below.
    if (!recoil || !gun._view || speed <= 0) {
        return;
    }
    recoil->setSpeed(speed);
    auto model = machineGun3D;
    auto kick = eng::CallFunc::create([model, recoil] {
        // A recoil still playing is cut off so that two clips never drive the model at once.
        model->stopAllActions();
        model->runAction(recoil);
    });
    // At speed 2 the wait is (4/15) / 2, about 0.13 s, the time the clip itself takes at that
    // speed.
    gun._view->runAction(eng::Sequence::create(eng::CallFunc::create(std::move(volleys)),
                                               eng::Spawn::create(kick, eng::DelayTime::create(kRecoilClip / speed)),
                                               eng::CallFunc::create(std::move(done))));
}

void MachineGun3D::changeMG3DAnimate(machinegun_state state) {
    auto recoil = eng::Animate3D::create(machineGun3D, 0, kRecoilClip);
    if (!recoil) {
        return;
    }
    // Stopping comes after the null check, so a model without the clip keeps its running actions.
    // A burst's end callback is unaffected, as it runs on the gun's node.
    machineGun3D->stopAllActions();
    if (state == machinegun_state::fire) {
        recoil->setSpeed(0.5f);
        machineGun3D->runAction(eng::RepeatForever::create(recoil));
    } else {
        machineGun3D->runAction(recoil);
    }
}
