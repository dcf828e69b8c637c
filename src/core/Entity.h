#pragma once
// Base class of the world's entities (the zombies). The registry
// (EntityManager) sets id, type and properties, then calls on_enter_world().
// - A subclass overriding on_enter_world / on_leave_world calls the base
//   version first.
// - on_leave_world may run twice (the entity's own end, then the registry's
//   clean-up); the second run finds no model and only clears the flag.
// - Without a model, the model operations do nothing and return null.
#include "engine/Sprite.h"

#include <functional>

#include <map>
#include <memory>
#include <string>
#include <variant>

class Model;

// One property value handed over at creation.
using EntityProp = std::variant<bool, int, double, std::string, eng::NodePtr>;
using EntityProps = std::map<std::string, EntityProp>;

struct EntityPosition {
    float x = 0;
    float y = 0;
};

class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    virtual void on_enter_world();
    virtual void on_leave_world();
    // Per-frame work of "Monster" entities; nothing by default.
    virtual void update() {}

    int get_id() const { return m_id; }
    const std::string& get_entity_type() const { return m_entity_type; }
    bool is_in_world() const { return m_in_world; }

    void set_model(std::shared_ptr<Model> model);
    const std::shared_ptr<Model>& get_Model() const { return m_model; }
    void set_parent(const eng::NodePtr& parent);
    eng::NodePtr get_parent() const { return m_parent.lock(); }
    void set_position(float x, float y);
    // The record set_position updates, not a copy.
    EntityPosition& get_position() { return m_position; }
    eng::SpritePtr get_real_sprite() const;
    void setAnimationPlaySpeed(float seconds);
    float getAnimationPlaySpeed() const { return m_PlaySpeed; }
    void play_animation(const std::string& action, bool once = false, std::function<void()> onEnd = {});

    // The properties copied at creation; `model` is also kept in `model`.
    const EntityProps& get_props() const { return m_props; }
    const EntityProp* get_prop(const std::string& name) const;
    std::string model;

protected:
    friend class EntityManager;

    int m_id = 0;
    std::string m_entity_type;
    EntityPosition m_position;
    std::shared_ptr<Model> m_model;
    bool m_in_world = false;
    std::weak_ptr<eng::Node> m_parent;
    float m_PlaySpeed = 0.1f;
    EntityProps m_props;
};
