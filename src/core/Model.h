#pragma once
// The frame-sheet body of an entity: one sprite of its own, shown on a parent
// node, playing the actions of its model frame table ("models/NAME.json").
// - An action's animation is built on its first play with the frame time of
//   that moment and kept for the model's life.
// - A new play stops the animation the previous play started, looping or
//   one-shot; a stopped one-shot never calls its onEnd.
// - An action the table lacks plays nothing and stops nothing. A model name
//   without a table throws from play (the caller's operation ends there).
// - Every operation on a destroyed model does nothing; destroy twice is fine.
// - set_parent re-parents the sprite (with clean-up, which stops its running
//   animation) and adds it at local z 0; null only detaches it.
#include "engine/Animation.h"
#include "engine/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {
class Action;
}
class Effect;

class Model {
public:
    explicit Model(std::string modelName);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // once false loops forever; once true plays one round, then onEnd.
    void play(const std::string& action, bool once = false, std::function<void()> onEnd = {});
    // Frame time of animations built from now on; built ones keep theirs.
    void setAnimationPlaySpeed(float seconds);
    void set_parent(const eng::NodePtr& parent);
    // Takes the sprite off its parent (with clean-up); the parent stays recorded.
    void remove_sprite();
    void set_position(float x, float y);
    const eng::SpritePtr& get_real_sprite() const { return m_real_sprite; }
    const eng::SpritePtr& get_main_model_slot() const { return m_real_sprite; }
    void destroy();

    // Mirrors the sprite horizontally (true) or restores it.
    void set_mrror(bool mirror);
    // An effect hung above the body, made on the first call.
    std::shared_ptr<Effect> get_up_effect_slot();

    const std::string& getModelName() const { return m_model_name; }
    float getPlaySpeed() const { return m_PlaySpeed; }
    bool isDestroyed() const { return m_is_destroy; }
    eng::NodePtr getParent() const { return m_parent.lock(); }
    // The animation built for an action, or null when it was never built.
    eng::AnimationPtr getCachedAnimation(const std::string& action) const;
    // The action the last play started, while the sprite still runs it.
    eng::Action* getCurrentAction() const;

    // Builds an action of a model table: the frames of its list up to the
    // first number the table lacks, sheets fetched through the texture cache
    // as they change, each frame shown for frameTime. Null when the table has
    // no such action; throws when the model name has no table. While one
    // built earlier with the same table, frame time and sheets is still in
    // use somewhere, that one is handed out again (frames never change).
    static eng::AnimationPtr buildAnimation(const std::string& modelName, const std::string& action,
                                            float frameTime);

private:
    std::string m_model_name;
    eng::SpritePtr m_real_sprite;
    std::map<std::string, eng::AnimationPtr> m_animations;
    float m_PlaySpeed = 0.1f;
    bool m_is_destroy = false;
    std::weak_ptr<eng::Node> m_parent;
    // The node owns its actions; this only remembers which one to stop.
    std::weak_ptr<eng::Action> m_cur_action;
    std::shared_ptr<Effect> m_up_effect;
};
