#include "entity/Connon3D.h"

#include "engine/Animate3D.h"
#include "manager/Game3DScene.h"

namespace {
const eng::Vec3 kGroundTurn{-37, 45, 0};
constexpr float kRecoilClip = 4.f / 15.f;
constexpr float kRecoilSpeed = 0.8f;
} // namespace

std::shared_ptr<Connon3D> Connon3D::create(float x, float y) {
    auto g = std::make_shared<Connon3D>();
    g->shadow = eng::Sprite::create("uix/3D/yingzi.png");
    g->shadow->setPosition(x + 50, y + 100);
    g->shadow->setRotation3D(kGroundTurn);

    g->base = eng::Sprite::create("uix/3D/dizuo.png");
    g->base->setPosition(x, y);
    g->base->setScale(0.5f);
    g->base->setRotation3D(kGroundTurn);

    g->connon3D = eng::Sprite3D::create("uix/3D/pt1");
    g->connon3D->setScale(20);
    g->connon3D->setPosition3D({x + 55, y + 115, 0});

    auto& layer3D = Game3DScene::getInstance();
    layer3D.addChild3D(g->shadow);
    layer3D.addChild3D(g->base);
    layer3D.addChild3D(g->connon3D);
    return g;
}

Connon3D::~Connon3D() {
    for (const eng::NodePtr& n : {eng::NodePtr(shadow), eng::NodePtr(base), eng::NodePtr(connon3D)}) {
        if (n) n->removeFromParentAndCleanup(true);
    }
}

void Connon3D::set_position(eng::Vec2 p, eng::Vec2 o) {
    shadow->setPosition(p + o + eng::Vec2(50, 100));
    base->setPosition(p + o);
    connon3D->setPosition3D({p.x, p.y, 0});
}

void Connon3D::fire() {
    auto recoil = eng::Animate3D::create(connon3D, 0, kRecoilClip);
    if (!recoil) return;
    recoil->setSpeed(kRecoilSpeed);
    connon3D->stopAllActions();
    connon3D->runAction(recoil);
}

void Connon3D::setVisible(bool flag) {
    connon3D->setVisible(flag);
    shadow->setVisible(flag);
    base->setVisible(flag);
}

bool Connon3D::isVisible() const { return connon3D->isVisible(); }
