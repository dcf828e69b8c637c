#include "entity/RocketGun3D.h"

#include "engine/Animate3D.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "entity/RocketGun.h"
#include "manager/Game3DScene.h"

namespace {
const eng::Vec3 kGroundTurn{-37, 45, 0};
// The model's clips, in seconds of its animation, and their speeds.
constexpr float kOpenFrom = 0, kOpenLength = 5.f / 48.f, kOpenSpeed = 0.2f;
constexpr float kShotFrom = 5.f / 48.f, kShotLength = 0.10625f, kShotSpeed = 0.4f;
constexpr float kCloseFrom = 0.2f, kCloseLength = 4.f / 15.f, kCloseSpeed = 0.05f;
// The launcher is ready again halfway through the closing clip.
constexpr float kCloseWait = kCloseLength / 0.1f;
} // namespace

std::shared_ptr<RocketGun3D> RocketGun3D::create(float x, float y) {
    auto g = std::make_shared<RocketGun3D>();
    g->shadow = eng::Sprite::create("uix/3D/yingzi.png");
    g->shadow->setPosition(x + 50, y + 100);
    g->shadow->setRotation3D(kGroundTurn);

    g->base = eng::Sprite::create("uix/3D/dizuo.png");
    g->base->setPosition(x, y);
    g->base->setScale(0.5f);
    g->base->setRotation3D(kGroundTurn);

    g->rocketGun3D = eng::Sprite3D::create("uix/3D/fsq");
    g->rocketGun3D->setScale(20);
    g->rocketGun3D->setPosition3D({x + 55, y + 115, 0});

    auto& layer3D = Game3DScene::getInstance();
    layer3D.addChild3D(g->shadow);
    layer3D.addChild3D(g->base);
    layer3D.addChild3D(g->rocketGun3D);
    return g;
}

RocketGun3D::~RocketGun3D() {
    for (const eng::NodePtr& n : {eng::NodePtr(shadow), eng::NodePtr(base), eng::NodePtr(rocketGun3D)}) {
        if (n) {
            n->removeFromParentAndCleanup(true);
        }
    }
}

void RocketGun3D::set_position(eng::Vec2 p, eng::Vec2 o) {
    shadow->setPosition(p + o + eng::Vec2(50, 100));
    base->setPosition(p + o);
    rocketGun3D->setPosition3D({p.x, p.y, 0});
}

void RocketGun3D::fire(std::vector<std::function<void()>> launches, RocketGun& gun) {
    auto open = eng::Animate3D::create(rocketGun3D, kOpenFrom, kOpenLength);
    auto shot = eng::Animate3D::create(rocketGun3D, kShotFrom, kShotLength);
    auto close = eng::Animate3D::create(rocketGun3D, kCloseFrom, kCloseLength);
    if (!open || !shot || !close || !gun.view) {
        return;
    }
    open->setSpeed(kOpenSpeed);
    shot->setSpeed(kShotSpeed);
    close->setSpeed(kCloseSpeed);
    auto model = rocketGun3D;
    auto play = [model](const std::shared_ptr<eng::Animate3D>& clip) {
        return eng::CallFunc::create([model, clip] {
            model->stopAllActions();
            model->runAction(clip->clone());
        });
    };

    std::vector<eng::FiniteActionPtr> steps;
    steps.push_back(play(open));
    steps.push_back(eng::DelayTime::create(kOpenLength / kOpenSpeed));
    for (auto& launch : launches) {
        steps.push_back(eng::CallFunc::create(std::move(launch)));
        steps.push_back(play(shot));
        steps.push_back(eng::DelayTime::create(kShotLength / kShotSpeed));
    }
    steps.push_back(play(close));
    steps.push_back(eng::DelayTime::create(kCloseWait));
    // The launcher's node runs this and is removed with clean-up when the
    // launcher goes, so the callback never outlives it.
    RocketGun* g = &gun;
    steps.push_back(eng::CallFunc::create([this, g] { reset3DGun(*g); }));
    gun.view->runAction(eng::Sequence::create(std::move(steps)));
}

void RocketGun3D::reset3DGun(RocketGun& gun) { gun.changeState(rocketgun_state::ready); }

void RocketGun3D::setVisible(bool flag) {
    rocketGun3D->setVisible(flag);
    shadow->setVisible(flag);
    base->setVisible(flag);
}

bool RocketGun3D::isVisible() const { return rocketGun3D->isVisible(); }
