/*
 * Keeps an entity's position, frame time and properties, and passes changes on to its model when
 * it has one. The entity ends its model itself: replacing it, leaving the world or destruction
 * each call the model's destroy().
 */
#include "core/Entity.h"

#include "core/LayerManager.h"
#include "core/Model.h"

Entity::Entity() : m_parent(LayerManager::getInstance().get_layer_model()) {}

Entity::~Entity() {
    if (m_model) m_model->destroy();
}

void Entity::on_enter_world() { m_in_world = true; }

void Entity::on_leave_world() {
    m_in_world = false;
    if (m_model) {
        m_model->remove_sprite();
        set_model(nullptr);
    }
}

void Entity::set_model(std::shared_ptr<Model> next) {
    // The old model is destroyed first, so next must not be the model already held.
    if (m_model) m_model->destroy();
    m_model = std::move(next);
    // Just the parent is handed over; position and frame time reach the new model with the next
    // setter calls.
    if (m_model) m_model->set_parent(m_parent.lock());
}

// Takes effect at the next set_model; the present model stays where it is.
void Entity::set_parent(const eng::NodePtr& parent) { m_parent = parent; }

void Entity::set_position(float x, float y) {
    m_position.x = x;
    m_position.y = y;
    if (m_model) m_model->set_position(x, y);
}

eng::SpritePtr Entity::get_real_sprite() const { return m_model ? m_model->get_real_sprite() : nullptr; }

void Entity::setAnimationPlaySpeed(float seconds) {
    m_PlaySpeed = seconds;
    if (m_model) m_model->setAnimationPlaySpeed(seconds);
}

void Entity::play_animation(const std::string& action, bool once, std::function<void()> onEnd) {
    // Without a model onEnd is dropped uncalled.
    if (m_model) m_model->play(action, once, std::move(onEnd));
}

const EntityProp* Entity::get_prop(const std::string& name) const {
    auto it = m_props.find(name);
    return it == m_props.end() ? nullptr : &it->second;
}
