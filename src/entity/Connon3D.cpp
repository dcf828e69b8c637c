#include "entity/Connon3D.h"

#include "engine/Animate3D.h"
#include "entity/GunMount3D.h"

namespace {
constexpr float kRecoilClip = 4.f / 15.f;
constexpr float kRecoilSpeed = 0.8f;
} // namespace

std::shared_ptr<Connon3D> Connon3D::create(float x, float y) {
    auto g = std::make_shared<Connon3D>();
    GunMount3D::build(g->shadow, g->base, g->connon3D, "uix/3D/pt1", x, y, {55, 115});
    return g;
}

Connon3D::~Connon3D() {
    GunMount3D::remove(shadow, base, connon3D);
}

void Connon3D::set_position(eng::Vec2 p, eng::Vec2 o) {
    GunMount3D::place(*shadow, *base, *connon3D, p, o);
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
