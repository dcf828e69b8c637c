/*
 * Plays frame-sheet animations on one sprite. play() finds or builds the animation, replaces the
 * running action and, for a one-shot, appends a step that calls finishOnce. That step holds a
 * shared reference to the effect, while the effect sees its animations and current action through
 * weak pointers, so what is no longer running can be freed. After destroy() the sprite pointer is
 * null, which is why the operations check the flag first.
 */
#include "core/Effect.h"

#include "core/Model.h"
#include "engine/Animate.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"

std::shared_ptr<Effect> Effect::create(std::string modelName) {
    // The constructor is private, so make_shared cannot reach it; the shared_ptr made here is what
    // lets shared_from_this work later.
    return std::shared_ptr<Effect>(new Effect(std::move(modelName)));
}

Effect::Effect(std::string modelName) : m_model_name(std::move(modelName)), m_real_sprite(eng::Sprite::create()) {}

void Effect::play(const std::string& action, bool once, std::optional<float> rotation, bool hideOnly,
                  std::function<void()> onEnd) {
    if (m_is_destroy) return;
    m_real_sprite->setVisible(true);

    eng::AnimationPtr animation = getCachedAnimation(action);
    if (!animation) {
        animation = Model::buildAnimation(m_model_name, action, m_PlaySpeed);
        // Leaves before the previous action is stopped, so an action without an animation lets the
        // old one run on.
        if (!animation) return;
        m_animations[action] = animation;
    }

    if (auto previous = m_cur_action.lock()) m_real_sprite->stopAction(previous.get());

    std::shared_ptr<eng::Action> next;
    auto animate = eng::Animate::create(animation);
    if (!once) {
        next = eng::RepeatForever::create(animate);
        if (rotation) m_real_sprite->setRotation(*rotation);
    } else {
        std::vector<eng::FiniteActionPtr> steps;
        if (rotation) {
            // A strong pointer here would let the action keep alive the very sprite it runs on.
            std::weak_ptr<eng::Sprite> sprite = m_real_sprite;
            steps.push_back(eng::CallFunc::create([sprite, deg = *rotation] {
                if (auto s = sprite.lock()) s->setRotation(deg);
            }));
        }
        steps.push_back(animate);
        // The end step keeps the effect alive until it has run (or the
        // action is dropped): the owner may have let go of it long before.
        steps.push_back(eng::CallFunc::create(
            [self = shared_from_this(), hideOnly, onEnd = std::move(onEnd)] { self->finishOnce(hideOnly, onEnd); }));
        next = eng::Sequence::create(std::move(steps));
    }
    m_real_sprite->runAction(next);
    m_cur_action = next;
}

void Effect::finishOnce(bool hideOnly, const std::function<void()>& onEnd) {
    // onEnd may drop the last outside reference, or destroy this effect.
    auto keep = shared_from_this();
    // A callback replaces both hiding and destroying, so the effect stays until the callback or an
    // owner destroys it.
    if (onEnd) {
        onEnd();
    } else if (m_is_destroy) {
        return;
    } else if (hideOnly) {
        m_real_sprite->setVisible(false);
    } else {
        destroy();
    }
}

void Effect::setAnimationPlaySpeed(float seconds) {
    if (m_is_destroy) return;
    m_PlaySpeed = seconds;
}

void Effect::set_parent(const eng::NodePtr& parent, int z) {
    if (m_is_destroy) return;
    if (m_real_sprite->getParent()) m_real_sprite->removeFromParentAndCleanup(true);
    m_parent = parent;
    // A null parent just detaches the sprite.
    if (parent) parent->addChild(m_real_sprite, z);
}

void Effect::set_position(float x, float y) {
    if (m_is_destroy) return;
    m_real_sprite->setPosition(x, y);
}

void Effect::set_scale(float s) {
    if (m_is_destroy) return;
    m_real_sprite->setScale(s);
}

void Effect::destroy() {
    if (m_is_destroy) return;
    // Set before the clean-up, so a destroy() reached again from within it returns at once.
    m_is_destroy = true;
    m_real_sprite->stopAllActions();
    if (m_real_sprite->getParent()) m_real_sprite->removeFromParentAndCleanup(true);
    // Destroying from its own end step: the frame's end releases the sprite.
    eng::Director::getInstance().releaseLater(m_real_sprite);
    m_real_sprite.reset();
    m_animations.clear();
    m_cur_action.reset();
}

eng::AnimationPtr Effect::getCachedAnimation(const std::string& action) const {
    auto it = m_animations.find(action);
    // An expired entry stays in the map and yields null; play() then overwrites it.
    return it == m_animations.end() ? nullptr : it->second.lock();
}
