#pragma once
// One skeletal animation placed on the battle canvas, made through the
// armature registry (ArmatureManager), which sets id, type and properties and
// then calls on_enter_world(). Classes meant for the registry derive from it.
// - The parent is the model layer at construction; set_parent changes it for
//   the next create().
// - Without an animation node the node operations do nothing.
#include "core/Entity.h"
#include "engine/Armature.h"

#include <memory>
#include <string>

class Armature {
public:
    Armature();
    virtual ~Armature();
    Armature(const Armature&) = delete;
    Armature& operator=(const Armature&) = delete;

    // Reads "uix/Armature/<name>" into the animation data, makes the
    // animation of that name, anchored at its centre, on the parent at z 10.
    // A missing file gives a console line and no node.
    void create(const std::string& name);

    virtual void on_enter_world();
    // Takes the node off its parent and forgets it.
    virtual void on_leave_world();

    void set_position(float x, float y);
    // The record set_position updates.
    EntityPosition& get_position() { return m_position; }
    const std::shared_ptr<eng::Armature>& get_real_armature() const { return m_armature; }
    // Replaces the wrapped node; a new node is put on the wrapper's parent
    // when it has none of its own. The previous node is only forgotten.
    void set_armature(std::shared_ptr<eng::Armature> node);
    void set_parent(const eng::NodePtr& parent) { m_parent = parent; }
    eng::NodePtr get_parent() const { return m_parent.lock(); }
    void play_animation(const std::string& name);

    int get_id() const { return m_id; }
    const std::string& get_armature_type() const { return m_armature_type; }
    bool is_in_world() const { return m_in_world; }
    const EntityProps& get_props() const { return m_props; }

protected:
    friend class ArmatureManager;

    int m_id = 0;
    std::string m_armature_type;
    EntityPosition m_position;
    std::shared_ptr<eng::Armature> m_armature;
    bool m_in_world = false;
    std::weak_ptr<eng::Node> m_parent;
    EntityProps m_props;
};
