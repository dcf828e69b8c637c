/*
 * Builds a touchable image item out of up to three stacked sprites, of which showLook picks the
 * visible one. Both create functions end in build, which also binds the listener. The touch
 * callbacks share downAt_, isdown_ and tracking_; a release inside the item leads to activate,
 * which handles the sound and the click handler. Whatever changes tracking_ or enabled_ must call
 * showLook afterwards.
 */
#include "ui/component/ExMenuItemImage.h"

#include "core/AudioManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/KeyValueStore.h"
#include "engine/Touch.h"

#include <cmath>

std::unique_ptr<ExtMenuItemImage> ExtMenuItemImage::create(const std::string& normal, const std::string& pressed,
                                                           const std::string& disabled) {
    auto m = std::make_unique<ExtMenuItemImage>();
    m->build(eng::Sprite::create(normal), pressed.empty() ? nullptr : eng::Sprite::create(pressed),
             disabled.empty() ? nullptr : eng::Sprite::create(disabled));
    return m;
}

std::unique_ptr<ExtMenuItemImage> ExtMenuItemImage::createWithFrame(eng::SpritePtr normal, eng::SpritePtr pressed,
                                                                    eng::SpritePtr disabled) {
    auto m = std::make_unique<ExtMenuItemImage>();
    m->build(std::move(normal), std::move(pressed), std::move(disabled));
    return m;
}

ExtMenuItemImage::~ExtMenuItemImage() {
    // The callbacks hold a bare this, so the listener has to go with the item.
    if (listener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
}

void ExtMenuItemImage::build(eng::SpritePtr normal, eng::SpritePtr pressed, eng::SpritePtr disabled) {
    view = eng::Node::create();
    item_ = eng::Node::create();
    // The normal sprite gives the item its size and is used unchecked later, so a missing one
    // becomes an empty sprite.
    normal_ = normal ? std::move(normal) : eng::Sprite::create();
    pressed_ = std::move(pressed);
    disabled_ = std::move(disabled);
    auto size = normal_->getContentSize();
    item_->setContentSize(size);
    item_->setAnchorPoint({0.5f, 0.5f});
    for (const auto& s : {normal_, pressed_, disabled_}) {
        if (!s) continue;
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
        item_->addChild(s);
    }
    view->addChild(item_);
    showLook();

    listener_ = eng::EventListenerTouchOneByOne::create();
    auto& l = listener_;
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        if (!enabled_ || !view->isVisible() || !hit(t->getLocation())) return false;
        downAt_ = t->getLocation();
        isdown_ = true;
        tracking_ = true;
        showLook();
        return true;
    };
    l->onTouchMoved = [this](eng::Touch* t, eng::Event*) {
        auto p = t->getLocation();
        // From (100, 100), a move to (106, 108) is exactly 10 and keeps isdown_; (107, 108) clears
        // it, and moving back does not set it again.
        if (std::hypot(p.x - downAt_.x, p.y - downAt_.y) > kDragSlop) isdown_ = false;
        showLook();
    };
    l->onTouchEnded = [this](eng::Touch* t, eng::Event*) {
        // State and look are settled before activate, whose handler may destroy this item; nothing
        // after that call may touch members.
        tracking_ = false;
        showLook();
        if (hit(t->getLocation())) activate();
    };
    l->onTouchCancelled = [this](eng::Touch*, eng::Event*) {
        tracking_ = false;
        isdown_ = false;
        showLook();
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, item_.get());
}

bool ExtMenuItemImage::hit(eng::Vec2 worldPoint) const {
    // Tested in the item's own space, where edges count: an 80 by 40 item is hit at (80, 40) but
    // not at (81, 40).
    auto p = item_->convertToNodeSpace(worldPoint);
    auto s = item_->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

void ExtMenuItemImage::showLook() {
    bool pressedLook = tracking_ && pressed_;
    // Disabled wins over pressed when both apply; without a disabled sprite, a disabled item keeps
    // its normal or pressed look.
    bool disabledLook = !enabled_ && disabled_;
    normal_->setVisible(!pressedLook && !disabledLook);
    if (pressed_) pressed_->setVisible(pressedLook && !disabledLook);
    if (disabled_) disabled_->setVisible(disabledLook);
}

void ExtMenuItemImage::setEnabled(bool on) {
    enabled_ = on;
    showLook();
}

eng::Size ExtMenuItemImage::getContentSize() const { return item_->getContentSize(); }

// The enabled switch is tested when a touch begins, not here, so a direct call taps a disabled
// item too.
std::optional<bool> ExtMenuItemImage::activate() {
    if (eng::KeyValueStore::shared().getBool("EffSong", false)) AudioManager::getInstance().playEffect(kClickSound);
    auto f = funs_.find(Phase::Click);
    if (f != funs_.end() && f->second) {
        // Copies: the handler may drop this item.
        auto run = f->second;
        auto alive = wrapperAlive_;
        run(this, downAt_);
        if (!*alive) return std::nullopt;
    }
    auto v = values_.find(Phase::Click);
    return v == values_.end() ? std::nullopt : std::optional<bool>(v->second);
}
