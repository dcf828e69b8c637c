/*
 * Plays a model's named frame animations on one sprite that the model owns. play() looks first in
 * the model's own map, then asks buildAnimation(), which tries a store shared by all models before
 * it cuts new frames from the sheets. The models' maps hold strong references and the shared store
 * only weak ones, so the store never keeps an animation alive by itself. destroy() hands the
 * sprite over for late release and sets a flag, after which the calls that need the sprite return
 * early.
 */
#include "core/Model.h"

#include "core/Effect.h"
#include "engine/Animate.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/ModelTable.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

// The model table isn't read here, so an unknown model name shows up as an exception from the
// first play(), not from the constructor.
Model::Model(std::string modelName) : m_model_name(std::move(modelName)), m_real_sprite(eng::Sprite::create()) {}

Model::~Model() { destroy(); }

namespace {
// An animation built from a table, found again while anything still plays
// it: every zombie of a kind dies with the same frames.
struct BuiltAnimation {
    float frameTime = 0;
    // Compared on lookup: once the table has been loaded anew, the entry no longer matches and the
    // frames are built again.
    std::weak_ptr<const eng::ModelTable> table;
    std::weak_ptr<eng::Animation> animation;
};
using BuiltByAction = std::map<std::string, std::vector<BuiltAnimation>, std::less<>>;
std::map<std::string, BuiltByAction, std::less<>>& builtAnimations() {
    static std::map<std::string, BuiltByAction, std::less<>> built;
    return built;
}

// True while each sheet of the animation is still the image the texture
// cache gives for its name, so building again would give the same frames.
bool sheetsCurrent(const eng::Animation& animation) {
    auto& textures = eng::Director::getInstance().getTextureCache();
    const eng::Texture* checked = nullptr;
    for (const auto& frame : animation.getFrames()) {
        const eng::TexturePtr& sheet = frame->getTexture();
        if (!sheet) return false;
        // Neighbouring frames mostly share a sheet, so a run of them costs one cache lookup. The
        // raw pointer stays valid because the frames hold their textures.
        if (sheet.get() == checked) continue;
        if (textures.getTextureForKey(sheet->getKey()) != sheet) return false;
        checked = sheet.get();
    }
    return true;
}
} // namespace

// Two failures are told apart: an unknown model name throws, while an unknown action returns null,
// which play() takes as nothing to do.
eng::AnimationPtr Model::buildAnimation(const std::string& modelName, const std::string& action,
                                        float frameTime) {
    auto table = eng::ModelTable::load(modelName);
    if (!table) throw std::runtime_error("no model table for model name \"" + modelName + "\"");
    const std::vector<int>* list = table->action(action);
    if (!list) return nullptr;

    auto& byModel = builtAnimations();
    auto model = byModel.find(modelName);
    if (model != byModel.end()) {
        // An entry is reused only if the frame time is exactly equal, the table is the same
        // object, the animation is still alive and its sheets are current. Otherwise the frames
        // are cut again below.
        if (auto built = model->second.find(action); built != model->second.end())
            for (const BuiltAnimation& b : built->second)
                if (b.frameTime == frameTime && b.table.lock() == table)
                    if (auto animation = b.animation.lock(); animation && sheetsCurrent(*animation)) return animation;
    }

    std::vector<eng::SpriteFramePtr> frames;
    frames.reserve(list->size());
    // 0 stands for "no sheet yet", so the first frame with another number loads its sheet. Frames
    // on sheets 1, 1, 2 lead to two addImage calls.
    int currentSheet = 0;
    eng::TexturePtr sheet;
    for (int n : *list) {
        const eng::ModelFrame* f = table->frame(n);
        // A hole in the table ends the list there.
        if (!f) break;
        if (f->sheet != currentSheet) {
            currentSheet = f->sheet;
            sheet = eng::Director::getInstance().getTextureCache().addImage(table->sheetPath(currentSheet));
        }
        frames.push_back(eng::SpriteFrame::create(sheet, eng::Rect(f->x, f->y, f->w, f->h), false,
                                                  {f->offsetX, f->offsetY}, eng::Size(f->w, f->h)));
    }
    // If the very first number of the list has no frame, this is an animation without frames, not
    // null.
    auto animation = eng::Animation::create(std::move(frames), frameTime);

    // The iterator found before the build is still good, since std::map keeps iterators valid. The
    // entry is added only now, so an exception during the build leaves no empty one behind.
    if (model == byModel.end()) model = byModel.emplace(modelName, BuiltByAction{}).first;
    auto built = model->second.find(action);
    if (built == model->second.end()) built = model->second.emplace(action, std::vector<BuiltAnimation>{}).first;
    // The place of one of the same frame time, or of one nothing plays any more.
    auto& kept = built->second;
    auto slot = std::find_if(kept.begin(), kept.end(), [&](const BuiltAnimation& b) {
        return b.frameTime == frameTime || b.animation.expired();
    });
    // With 0.1 in use and 0.2 expired, a build at 0.3 takes over the 0.2 entry; with both in use
    // it is added at the end. Reusing places keeps the list from growing with each new frame time.
    if (slot == kept.end()) slot = kept.insert(kept.end(), BuiltAnimation{});
    *slot = {frameTime, table, animation};
    return animation;
}

// An unknown action returns before the stop below, so the current animation goes on. onEnd is used
// only with once; a looping action drops it.
void Model::play(const std::string& action, bool once, std::function<void()> onEnd) {
    if (m_is_destroy) return;
    eng::AnimationPtr animation = getCachedAnimation(action);
    if (!animation) {
        animation = buildAnimation(m_model_name, action, m_PlaySpeed);
        if (!animation) return;
        m_animations[action] = animation;
    }

    // The weak pointer is empty once the action has been freed, so there is nothing to stop then.
    // The locked copy keeps the action alive while stopAction() lets go of it.
    if (auto previous = m_cur_action.lock()) m_real_sprite->stopAction(previous.get());

    std::shared_ptr<eng::Action> next;
    auto animate = eng::Animate::create(animation);
    if (once)
        next = eng::Sequence::create(animate, eng::CallFunc::create(std::move(onEnd)));
    else
        next = eng::RepeatForever::create(animate);
    m_real_sprite->runAction(next);
    m_cur_action = next;
}

void Model::setAnimationPlaySpeed(float seconds) {
    if (m_is_destroy) return;
    // Takes effect when an action is next built. An action this model has already played is found
    // in m_animations, with the frame time it was built with.
    m_PlaySpeed = seconds;
}

void Model::set_parent(const eng::NodePtr& parent) {
    if (m_is_destroy) return;
    // A node hangs from one parent at a time, so the sprite leaves the old one first. With a null
    // parent the detaching is all that happens.
    if (m_real_sprite->getParent()) m_real_sprite->removeFromParentAndCleanup(true);
    m_parent = parent;
    if (parent) parent->addChild(m_real_sprite, 0);
}

void Model::remove_sprite() {
    if (m_is_destroy) return;
    // Unlike destroy() this keeps the sprite, so a later set_parent() can show the model again.
    if (m_real_sprite->getParent()) m_real_sprite->removeFromParentAndCleanup(true);
}

void Model::set_position(float x, float y) {
    if (m_is_destroy) return;
    m_real_sprite->setPosition(x, y);
}

void Model::destroy() {
    if (m_is_destroy) return;
    // Has to come before the flag is set, because set_parent() does nothing on a destroyed model.
    set_parent(nullptr);
    m_is_destroy = true;
    // The model may be destroyed from its own onEnd, while its sprite's
    // action is still on the stack: let the frame end release the sprite.
    eng::Director::getInstance().releaseLater(m_real_sprite);
    m_real_sprite.reset();
    m_cur_action.reset();
}

void Model::set_mrror(bool mirror) {
    if (m_is_destroy) return;
    // Writes exactly -1 or 1, so any other horizontal scale on the sprite is lost.
    m_real_sprite->setScaleX(mirror ? -1.0f : 1.0f);
}

// The effect is made on the first request and reused afterwards. As a child of the sprite it moves
// and mirrors with it. On a destroyed model the result is whatever was made earlier, which may be
// null.
std::shared_ptr<Effect> Model::get_up_effect_slot() {
    if (m_is_destroy) return m_up_effect;
    if (!m_up_effect) {
        m_up_effect = Effect::create("effect5");
        m_up_effect->set_parent(m_real_sprite);
        m_up_effect->set_position(0, 60);
        m_up_effect->set_scale(0.7f);
    }
    return m_up_effect;
}

eng::AnimationPtr Model::getCachedAnimation(const std::string& action) const {
    auto it = m_animations.find(action);
    return it == m_animations.end() ? nullptr : it->second;
}

eng::Action* Model::getCurrentAction() const {
    auto a = m_cur_action.lock();
    if (!a || !m_real_sprite) return nullptr;
    // Still running on the sprite?
    return a->getTarget() ? a.get() : nullptr;
}
