#include "entity/MachineGun3D.h"

#include "engine/Animate3D.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "entity/MachineGun.h"
#include "manager/Game3DScene.h"

namespace {
// The recoil of one burst in the model's animation, in seconds.
constexpr float kRecoilClip = 4.f / 15.f;
const eng::Vec3 kGroundTurn{-37, 45, 0};
} // namespace

std::shared_ptr<MachineGun3D> MachineGun3D::create(float x, float y) {
    auto g = std::make_shared<MachineGun3D>();
    g->shadow = eng::Sprite::create("uix/3D/yingzi.png");
    g->shadow->setPosition(x + 50, y + 100);
    g->shadow->setRotation3D(kGroundTurn);

    g->base = eng::Sprite::create("uix/3D/dizuo.png");
    g->base->setPosition(x, y);
    g->base->setScale(0.5f);
    g->base->setRotation3D(kGroundTurn);

    g->machineGun3D = eng::Sprite3D::create("uix/3D/py2");
    g->machineGun3D->setScale(20);
    g->machineGun3D->setPosition3D({x + 45, y + 105, 0});

    auto& layer3D = Game3DScene::getInstance();
    layer3D.addChild3D(g->shadow);
    layer3D.addChild3D(g->base);
    layer3D.addChild3D(g->machineGun3D);
    return g;
}

MachineGun3D::~MachineGun3D() {
    for (const eng::NodePtr& n : {eng::NodePtr(shadow), eng::NodePtr(base), eng::NodePtr(machineGun3D)}) {
        if (n) {
            n->removeFromParentAndCleanup(true);
        }
    }
}

void MachineGun3D::set_position(eng::Vec2 p, eng::Vec2 o) {
    shadow->setPosition(p + o + eng::Vec2(50, 100));
    base->setPosition(p + o);
    machineGun3D->setPosition3D({p.x, p.y, 0});
}

void MachineGun3D::fire(std::function<void()> volleys, std::function<void()> done, MachineGun& gun, float speed) {
    // Without the recoil clip there is nothing to time the burst by.
    auto recoil = eng::Animate3D::create(machineGun3D, 0, kRecoilClip);
    if (!recoil || !gun._view || speed <= 0) {
        return;
    }
    recoil->setSpeed(speed);
    auto model = machineGun3D;
    auto kick = eng::CallFunc::create([model, recoil] {
        model->stopAllActions();
        model->runAction(recoil);
    });
    gun._view->runAction(eng::Sequence::create(eng::CallFunc::create(std::move(volleys)),
                                               eng::Spawn::create(kick, eng::DelayTime::create(kRecoilClip / speed)),
                                               eng::CallFunc::create(std::move(done))));
}

void MachineGun3D::changeMG3DAnimate(machinegun_state state) {
    auto recoil = eng::Animate3D::create(machineGun3D, 0, kRecoilClip);
    if (!recoil) {
        return;
    }
    machineGun3D->stopAllActions();
    if (state == machinegun_state::fire) {
        recoil->setSpeed(0.5f);
        machineGun3D->runAction(eng::RepeatForever::create(recoil));
    } else {
        machineGun3D->runAction(recoil);
    }
}
