#include "core/Model.h"

Model::Model(std::string modelName) : m_model_name(std::move(modelName)), m_real_sprite(eng::Sprite::create()) {}

Model::~Model() { destroy(); }

void Model::play(const std::string& /*action*/, bool /*once*/, std::function<void()> /*onEnd*/) {
    // Frame tables are not read yet: nothing plays.
}

void Model::setAnimationPlaySpeed(float seconds) { m_PlaySpeed = seconds; }

void Model::set_parent(const eng::NodePtr& parent) {
    if (m_is_destroy) return;
    if (m_real_sprite->getParent()) m_real_sprite->removeFromParentAndCleanup(true);
    m_parent = parent;
    if (parent) parent->addChild(m_real_sprite, 0);
}

void Model::remove_sprite() {
    if (m_is_destroy) return;
    if (m_real_sprite->getParent()) m_real_sprite->removeFromParentAndCleanup(true);
}

void Model::set_position(float x, float y) {
    if (m_is_destroy) return;
    m_real_sprite->setPosition(x, y);
}

void Model::destroy() {
    if (m_is_destroy) return;
    set_parent(nullptr);
    m_is_destroy = true;
    m_real_sprite.reset();
}
