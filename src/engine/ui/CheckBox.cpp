#include "engine/ui/CheckBox.h"

#include "engine/Touch.h"

namespace eng::ui {

std::shared_ptr<CheckBox> CheckBox::create() { return std::make_shared<CheckBox>(); }

std::shared_ptr<CheckBox> CheckBox::create(const std::string& box, const std::string& tick) {
    auto c = create();
    c->loadTextures(box, tick);
    return c;
}

CheckBox::CheckBox() { touchEnabled_ = true; }

void CheckBox::loadTextures(const std::string& box, const std::string& tick) {
    boxFile_ = box;
    tickFile_ = tick;
    if (box_) removeChild(box_.get());
    if (tick_) removeChild(tick_.get());
    box_ = box.empty() ? nullptr : Sprite::create(box);
    tick_ = tick.empty() ? nullptr : Sprite::create(tick);
    if (box_) addRenderer(box_, 0);
    if (tick_) addRenderer(tick_, 1);
    Node* sizing = box_ ? box_.get() : tick_.get();
    if (sizing) setContentSize(sizing->getContentSize());
    setSelected(selected_);
}

void CheckBox::setSelected(bool on) {
    selected_ = on;
    if (tick_) tick_->setVisible(on);
}

void CheckBox::onSizeChanged() {
    if (box_) fitImage(box_.get(), contentSize_);
    if (tick_) fitImage(tick_.get(), contentSize_);
}

void CheckBox::onStateChanged() {
    Color3B tint = enabled_ && bright_ ? Color3B::white() : Color3B(128, 128, 128);
    if (box_) box_->setColor(tint);
    if (tick_) tick_->setColor(tint);
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
    bool inside = touchOwned_ && touchActive_ && highlighted_ && hitTest(touch->getLocation()) && enabled_;
    auto guard = shared_from_this();
    Widget::onTouchEnded(touch, event);
    if (!inside) return;
    setSelected(!selected_);
    if (callback_) {
        auto cb = callback_;
        cb(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

WidgetPtr CheckBox::createCloneInstance() const { return create(); }

void CheckBox::copyOwnProperties(const Widget* source) {
    auto* c = dynamic_cast<const CheckBox*>(source);
    if (!c) return;
    selected_ = c->selected_;
    loadTextures(c->boxFile_, c->tickFile_);
}

} // namespace eng::ui
