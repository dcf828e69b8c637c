#include "entity/GunMount3D.h"

#include "manager/Game3DScene.h"

namespace {
const eng::Vec3 kGroundTurn{-37, 45, 0};
} // namespace

void GunMount3D::build(eng::SpritePtr& shadow, eng::SpritePtr& base, eng::Sprite3DPtr& model,
                       const std::string& modelFile, float x, float y, eng::Vec2 modelOffset) {
    shadow = eng::Sprite::create("uix/3D/yingzi.png");
    shadow->setPosition(x + 50, y + 100);
    shadow->setRotation3D(kGroundTurn);

    base = eng::Sprite::create("uix/3D/dizuo.png");
    base->setPosition(x, y);
    base->setScale(0.5f);
    base->setRotation3D(kGroundTurn);

    model = eng::Sprite3D::create(modelFile);
    model->setScale(20);
    model->setPosition3D({x + modelOffset.x, y + modelOffset.y, 0});

    auto& layer3D = Game3DScene::getInstance();
    layer3D.addChild3D(shadow);
    layer3D.addChild3D(base);
    layer3D.addChild3D(model);
}

void GunMount3D::place(eng::Sprite& shadow, eng::Sprite& base, eng::Sprite3D& model, eng::Vec2 p, eng::Vec2 o) {
    shadow.setPosition(p + o + eng::Vec2(50, 100));
    base.setPosition(p + o);
    model.setPosition3D({p.x, p.y, 0});
}

void GunMount3D::remove(const eng::SpritePtr& shadow, const eng::SpritePtr& base, const eng::Sprite3DPtr& model) {
    for (const eng::NodePtr& n : {eng::NodePtr(shadow), eng::NodePtr(base), eng::NodePtr(model)})
        if (n) n->removeFromParentAndCleanup(true);
}
