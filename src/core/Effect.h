#pragma once
// A short-lived or looping frame-sheet effect (muzzle fire, blood,
// explosions) on a sprite of its own. Made only through create(): the end of
// a one-shot play holds the effect, so an effect nobody else keeps still
// finishes and cleans up after itself.
// - play shows the sprite first, even when the action then plays nothing.
// - A new play stops the animation the previous play started, without its
//   end step.
// - A one-shot's end step: onEnd when given; else hide when hideOnly; else
//   destroy the effect.
// - Built animations are cached only while something runs them; a later
//   play of a dropped one builds it again with the frame time of then.
// - A model name without a table throws from play.
// - Every operation on a destroyed effect does nothing; destroy twice is fine.
#include "engine/Animation.h"
#include "engine/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Action;
}

class Effect : public std::enable_shared_from_this<Effect> {
public:
    static std::shared_ptr<Effect> create(std::string modelName);
    ~Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // once false loops forever (rotation, when given, is set at once); once
    // true plays one round after setting the rotation, then the end step.
    void play(const std::string& action, bool once = false, std::optional<float> rotation = std::nullopt,
              bool hideOnly = false, std::function<void()> onEnd = {});
    // Frame time of animations built from now on; built ones keep theirs.
    void setAnimationPlaySpeed(float seconds);
    void set_parent(const eng::NodePtr& parent, int z = 0);
    void set_position(float x, float y);
    void set_scale(float s);
    const eng::SpritePtr& get_real_sprite() const { return m_real_sprite; }
    const eng::SpritePtr& get_main_model_slot() const { return m_real_sprite; }
    void destroy();

    const std::string& getModelName() const { return m_model_name; }
    float getPlaySpeed() const { return m_PlaySpeed; }
    bool isDestroyed() const { return m_is_destroy; }
    eng::NodePtr getParent() const { return m_parent.lock(); }
    // The cached animation of an action while it is still alive, else null.
    eng::AnimationPtr getCachedAnimation(const std::string& action) const;

private:
    explicit Effect(std::string modelName);
    // The one-shot's last step.
    void finishOnce(bool hideOnly, const std::function<void()>& onEnd);

    std::string m_model_name;
    eng::SpritePtr m_real_sprite;
    std::map<std::string, std::weak_ptr<eng::Animation>> m_animations;
    float m_PlaySpeed = 0.1f;
    bool m_is_destroy = false;
    std::weak_ptr<eng::Node> m_parent;
    std::weak_ptr<eng::Action> m_cur_action;
};
