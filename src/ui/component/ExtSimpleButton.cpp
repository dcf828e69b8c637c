/*
 * Makes a button from frames of one sheet and turns a press and release into a tap. create cuts
 * the looks, build stacks them under image and binds the listener, and showLook picks the look
 * from tracking_ and enabled_. A touch that begins inside sets downAt_ and tracking_; its release
 * clears tracking_ and, if still inside, calls activate, which hands downAt_ to the click handler.
 */
#include "ui/component/ExtSimpleButton.h"

#include "core/ResMgr.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"

namespace {
eng::SpritePtr lookFrom(const std::string& sheet, const std::string& frame) {
    auto f = ResMgr::getInstance().GetUIFrame(sheet, frame);
    if (!f) {
        eng::Console::print("ExtSimpleButton: sheet " + sheet + " has no frame " + frame);
        return nullptr;
    }
    return eng::Sprite::createWithSpriteFrame(std::move(f));
}
} // namespace

std::unique_ptr<ExtSimpleButton> ExtSimpleButton::create(const std::string& sheet, const std::string& normal,
                                                         const std::string& pressed, const std::string& disabled) {
    auto b = std::make_unique<ExtSimpleButton>();
    b->build(lookFrom(sheet, normal), lookFrom(sheet, pressed), lookFrom(sheet, disabled));
    return b;
}

ExtSimpleButton::~ExtSimpleButton() {
    *alive_ = false;
    // The callbacks hold a bare this, so the listener must be gone before the members are.
    unregisterScriptTapHandler();
}

void ExtSimpleButton::build(eng::SpritePtr normal, eng::SpritePtr pressed, eng::SpritePtr disabled) {
    view = eng::Node::create();
    image = eng::Node::create();
    // The normal look sets the size of image, and so the touch area; an empty sprite stands in for
    // a missing one because showLook uses it unchecked.
    normal_ = normal ? std::move(normal) : eng::Sprite::create();
    pressed_ = std::move(pressed);
    disabled_ = std::move(disabled);
    image->setContentSize(normal_->getContentSize());
    image->setAnchorPoint({0.5f, 0.5f});
    for (const auto& s : {normal_, pressed_, disabled_}) {
        if (!s) continue;
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
        image->addChild(s);
    }
    view->addChild(image);
    showLook();

    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        if (!enabled_ || !view->isVisible() || !hit(t->getLocation())) return false;
        downAt_ = t->getLocation();
        tracking_ = true;
        showLook();
        return true;
    };
    listener_->onTouchEnded = [this](eng::Touch* t, eng::Event*) {
        // Reset before activate, since the handler may destroy the button and leave no members to
        // write to.
        tracking_ = false;
        showLook();
        if (hit(t->getLocation())) activate();
    };
    listener_->onTouchCancelled = [this](eng::Touch*, eng::Event*) {
        tracking_ = false;
        showLook();
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_,
                                                                                             image.get());
}

void ExtSimpleButton::unregisterScriptTapHandler() {
    // A second call, such as the destructor's after an explicit one, ends here.
    if (!listener_) return;
    eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    listener_.reset();
    // No release arrives once the listener is gone, so a press in progress is ended here;
    // otherwise the pressed look would stay.
    tracking_ = false;
    if (normal_) showLook();
}

bool ExtSimpleButton::hit(eng::Vec2 worldPoint) const {
    // Own-space test with edges included: a 60 by 30 image is hit at (60, 30) and missed at (-1,
    // 10).
    auto p = image->convertToNodeSpace(worldPoint);
    auto s = image->getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

void ExtSimpleButton::showLook() {
    bool pressedLook = tracking_ && pressed_;
    bool disabledLook = !enabled_ && disabled_;
    // A button disabled in mid-press shows the disabled look if it has one, else it stays pressed
    // until the touch ends.
    normal_->setVisible(!pressedLook && !disabledLook);
    if (pressed_) pressed_->setVisible(pressedLook && !disabledLook);
    if (disabled_) disabled_->setVisible(disabledLook);
}

void ExtSimpleButton::setEnabled(bool on) {
    enabled_ = on;
    showLook();
}

eng::Size ExtSimpleButton::getContentSize() const { return image->getContentSize(); }

std::optional<bool> ExtSimpleButton::activate() {
    eng::Console::print("ExtSimpleButton tap");
    auto f = funs_.find(Phase::Click);
    if (f != funs_.end() && f->second) {
        // Copies: the handler may drop this button.
        auto run = f->second;
        auto alive = alive_;
        // The handler gets the point where the last accepted touch began, not where it was
        // released.
        run(this, downAt_);
        if (!*alive) return std::nullopt;
    }
    // Looked up after the handler, so a click value it sets already answers this tap.
    auto v = values_.find(Phase::Click);
    return v == values_.end() ? std::nullopt : std::optional<bool>(v->second);
}
