#pragma once
// The frame-sheet body of an entity: one sprite of its own, shown on a parent
// node, playing the actions of its model frame table.
// Provisional: only the sprite handling the world framework relies on is here;
// loading the frame tables and playing their actions comes with the models.
// - Every operation on a destroyed model does nothing.
// - set_parent re-parents the sprite (with clean-up, which stops its running
//   animation) and adds it at local z 0; null only detaches it.
#include "engine/Sprite.h"

#include <functional>
#include <string>

class Model {
public:
    explicit Model(std::string modelName);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    void play(const std::string& action, bool once = false, std::function<void()> onEnd = {});
    void setAnimationPlaySpeed(float seconds);
    void set_parent(const eng::NodePtr& parent);
    void remove_sprite();
    void set_position(float x, float y);
    const eng::SpritePtr& get_real_sprite() const { return m_real_sprite; }
    const eng::SpritePtr& get_main_model_slot() const { return m_real_sprite; }
    void destroy();

    const std::string& getModelName() const { return m_model_name; }
    float getPlaySpeed() const { return m_PlaySpeed; }
    bool isDestroyed() const { return m_is_destroy; }

private:
    std::string m_model_name;
    eng::SpritePtr m_real_sprite;
    float m_PlaySpeed = 0.1f;
    bool m_is_destroy = false;
    std::weak_ptr<eng::Node> m_parent;
};
