#include "core/Armature.h"

#include "core/LayerManager.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Console.h"

Armature::Armature() : m_parent(LayerManager::getInstance().get_layer_model()) {}

Armature::~Armature() = default;

void Armature::create(const std::string& name) {
    if (!eng::ArmatureDataManager::getInstance().addArmatureFileInfo("uix/Armature/" + name)) {
        cclog("Armature: no animation file for %s", name.c_str());
        return;
    }
    m_armature = eng::Armature::create(name);
    m_armature->setAnchorPoint({0.5f, 0.5f});
    m_armature->setPosition({m_position.x, m_position.y});
    if (auto parent = m_parent.lock())
        parent->addChild(m_armature, 10);
    else
        cclog("Armature: %s has no layer to stand on", name.c_str());
}

void Armature::on_enter_world() { m_in_world = true; }

void Armature::on_leave_world() {
    m_in_world = false;
    if (m_armature) m_armature->removeFromParent();
    set_armature(nullptr);
}

void Armature::set_position(float x, float y) {
    m_position = {x, y};
    if (m_armature) m_armature->setPosition({x, y});
}

void Armature::set_armature(std::shared_ptr<eng::Armature> node) {
    m_armature = std::move(node);
    if (!m_armature || m_armature->getParent()) return;
    if (auto parent = m_parent.lock()) parent->addChild(m_armature, 10);
}

void Armature::play_animation(const std::string& name) {
    cclog("%s", name.c_str());
    if (m_armature) m_armature->getAnimation()->play(name);
}
