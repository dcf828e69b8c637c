/*
 * Adds click handling, effects, a sound and a number badge to a widget that already exists. The
 * constructor takes a share of the widget and hangs the hidden badge on it; create() then binds
 * the listener and stores the effects it was given. After that the widget's touch events drive the
 * code: the start of a touch runs the press effect and the sound, its release or cancel runs a
 * stored callback.
 */
#include "ui/component/GUIbutton.h"

#include "core/AudioManager.h"
#include "engine/Console.h"
#include "engine/ui/Button.h"
#include "manager/UserManager.h"
#include "ui/component/Gray_node.h"

namespace {

constexpr const char* kBadgeImage = "uix/emailNUM.png";
constexpr const char* kBadgeFont = "宋体";
constexpr float kBadgeFontSize = 20;
constexpr eng::Color3B kDisabledTint{80, 80, 70};

std::shared_ptr<eng::ui::Text> makeBadgeLabel() {
    auto label = eng::ui::Text::create("", kBadgeFont, kBadgeFontSize);
    label->setTextColor({255, 255, 255, 255});
    return label;
}

bool musicSwitchOn() { return UserManager::getInstance().getBgSongState(); }

} // namespace

std::unique_ptr<GUIbutton> GUIbutton::create(eng::ui::Widget* button, Callback clickAction,
                                             ActionPtr pressEffect, ActionPtr showEffect,
                                             Callback cancelAction) {
    // A null widget gives a null result, which callers have to check for.
    if (!button) return nullptr;
    auto b = std::make_unique<GUIbutton>(button);
    if (clickAction) b->setTouchClickFun(std::move(clickAction), std::move(cancelAction));
    if (pressEffect) b->setTouchClickEffectAction(std::move(pressEffect));
    if (showEffect) b->setShowEffcectAction(std::move(showEffect));
    return b;
}

GUIbutton::GUIbutton(eng::ui::Widget* w) : button(w) {
    hold_ = button->getShared();
    // The badge sits at the button's top right corner, hidden until a count is set.
    auto size = button->getContentSize();
    numBg = eng::ui::ImageView::create(kBadgeImage);
    // A 200 x 80 button gets its badge at (190, 70).
    numBg->setPosition(size.width - 10, size.height - 10);
    num = makeBadgeLabel();
    auto bg = numBg->getContentSize();
    num->setPosition(bg.width / 2, bg.height / 2);
    numBg->addChild(num);
    numBg->setVisible(false);
    button->addChild(numBg, 10);
    if (auto* b = dynamic_cast<eng::ui::Button*>(button)) b->setZoomOnPress(true);
}

GUIbutton::~GUIbutton() {
    // The listener captured this, so it must not outlast the wrapper; hold_ keeps the widget valid
    // up to here.
    if (button) button->addTouchEventListener(nullptr);
}

void GUIbutton::setTouchClickFun(Callback clickAction, Callback cancelAction) {
    // The listener holds the two callbacks itself, but reads Action and pathMusic through this at
    // each touch, so those can be changed later without binding again.
    button->addTouchEventListener([this, clickAction = std::move(clickAction),
                                   cancelAction = std::move(cancelAction)](eng::ui::Widget*,
                                                                           eng::ui::TouchEventType type) {
        switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            runEffect(Action);
            // AudioManager adds the sound-effect switch.
            if (musicSwitchOn()) playerMusic();
            break;
        case eng::ui::TouchEventType::MOVED:
            break;
        case eng::ui::TouchEventType::ENDED: {
            // Copy: the action may drop the wrapper that holds it.
            auto run = clickAction;
            if (run) run();
            break;
        }
        case eng::ui::TouchEventType::CANCELED: {
            auto run = cancelAction;
            if (run) run();
            break;
        }
        }
    });
}

void GUIbutton::setTouchClickEffectAction(ActionPtr action) { Action = std::move(action); }

void GUIbutton::setShowEffcectAction(ActionPtr action) {
    // Null is refused and the earlier effect stays, whereas setTouchClickEffectAction takes null
    // and so turns the press effect off.
    if (!action) {
        eng::Console::print("GUIbutton: setShowEffcectAction has no action");
        return;
    }
    onEnterAction = std::move(action);
}

void GUIbutton::runEffect(const ActionPtr& effect) {
    if (!effect || !button) return;
    // The same action object is handed over each time, so an earlier run has to end before it
    // starts again.
    button->stopAllActions();
    button->runAction(effect);
}

void GUIbutton::onEnter() { runEffect(onEnterAction); }

void GUIbutton::onExit() { runEffect(onExitAction); }

void GUIbutton::setTouchEnabled(bool on) {
    button->setTouchEnabled(on);
    button->setColor(on ? eng::Color3B{255, 255, 255} : kDisabledTint);
}

void GUIbutton::setNUM(int count) {
    num->setString(std::to_string(std::min(count, 99)));
    numBg->setVisible(count > 0);
}

void GUIbutton::setNUM_obj(std::shared_ptr<eng::ui::Text> label, std::shared_ptr<eng::ui::ImageView> image) {
    // The image is swapped before the label, so that a label without a parent is centred on the
    // new image. Parts that already have a parent keep their place, and a new image keeps its own
    // visibility until the next setNUM().
    if (image) {
        if (numBg) numBg->removeFromParent();
        numBg = std::move(image);
        if (!numBg->getParent()) button->addChild(numBg, 10);
    }
    if (num) num->removeFromParent();
    num = label ? std::move(label) : makeBadgeLabel();
    if (!num->getParent()) {
        auto bg = numBg->getContentSize();
        num->setPosition(bg.width / 2, bg.height / 2);
        numBg->addChild(num);
    }
}

void GUIbutton::playerMusic() { AudioManager::getInstance().playEffect(pathMusic, false); }

void GUIbutton::setPosition(float x, float y) { button->setPosition(x, y); }
