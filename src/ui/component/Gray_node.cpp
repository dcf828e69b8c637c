#include "ui/component/Gray_node.h"

#include "engine/Console.h"
#include "engine/GreyTexture.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

eng::SpriteFramePtr greyFrame(const eng::SpriteFramePtr& f) {
    if (!f || !f->getTexture()) return f;
    return eng::SpriteFrame::create(eng::GreyTexture::make(f->getTexture()), f->getRect(), f->isRotated(),
                                    f->getOffset(), f->getOriginalSize());
}

template <class F>
void eachNode(eng::Node* n, F&& fn) {
    fn(n);
    for (const auto& c : n->getChildren()) eachNode(c.get(), fn);
}

} // namespace

Gray_node& Gray_node::getInstance() {
    static Gray_node instance;
    return instance;
}

void Gray_node::init() {
    // The grey copies are made per texture on first use and cached there.
    if (init_) return;
    init_ = true;
}

void Gray_node::forget_expired() {
    for (auto it = saved_.begin(); it != saved_.end();)
        it = it->second.node.expired() ? saved_.erase(it) : std::next(it);
    for (auto it = roots_.begin(); it != roots_.end();)
        it = it->second.expired() ? roots_.erase(it) : std::next(it);
}

void Gray_node::greyOne(eng::Node* n) {
    if (saved_.count(n)) return;
    auto* sprite = dynamic_cast<eng::Sprite*>(n);
    auto* nine = dynamic_cast<eng::Scale9Sprite*>(n);
    auto* label = dynamic_cast<eng::Label*>(n);
    if (!sprite && !nine && !label) return;
    Saved s;
    s.node = n->getShared();
    s.color = n->getColor();
    s.opacity = n->getOpacity();
    if (sprite && sprite->getSpriteFrame()) {
        s.texture = sprite->getTexture();
        auto size = sprite->getContentSize();
        sprite->setSpriteFrame(greyFrame(sprite->getSpriteFrame()));
        sprite->setContentSize(size);
    } else if (nine && nine->getSpriteFrame()) {
        s.texture = nine->getSpriteFrame()->getTexture();
        auto size = nine->getContentSize();
        nine->setSpriteFrame(greyFrame(nine->getSpriteFrame()));
        nine->setContentSize(size);
    } else if (label) {
        // A label's texture is remade from its colour: grey the colour itself.
        s.isLabel = true;
        s.textColor = label->getTextColor();
        auto c = s.textColor;
        uint8_t y = eng::GreyTexture::luma(c.r, c.g, c.b);
        label->setTextColor({y, y, y, c.a});
    } else {
        return;
    }
    // Tint and opacity of the node do not apply while grey.
    n->setColor({255, 255, 255});
    n->setOpacity(255);
    saved_[n] = std::move(s);
}

void Gray_node::restoreOne(eng::Node* n) {
    auto it = saved_.find(n);
    if (it == saved_.end()) return;
    Saved s = std::move(it->second);
    saved_.erase(it);
    if (s.isLabel) {
        if (auto* label = dynamic_cast<eng::Label*>(n)) label->setTextColor(s.textColor);
    } else if (auto* sprite = dynamic_cast<eng::Sprite*>(n)) {
        auto f = sprite->getSpriteFrame();
        auto size = sprite->getContentSize();
        if (f) sprite->setSpriteFrame(eng::SpriteFrame::create(s.texture, f->getRect(), f->isRotated(),
                                                              f->getOffset(), f->getOriginalSize()));
        sprite->setContentSize(size);
    } else if (auto* nine = dynamic_cast<eng::Scale9Sprite*>(n)) {
        auto f = nine->getSpriteFrame();
        auto size = nine->getContentSize();
        if (f) nine->setSpriteFrame(eng::SpriteFrame::create(s.texture, f->getRect(), f->isRotated(),
                                                            f->getOffset(), f->getOriginalSize()));
        nine->setContentSize(size);
    }
    n->setColor(s.color);
    n->setOpacity(s.opacity);
}

void Gray_node::Normal_to_Gray(eng::Node* node) {
    if (!node) {
        eng::Console::print("Gray_node: Normal_to_Gray has no node to turn grey");
        return;
    }
    init();
    forget_expired();
    roots_[node] = node->getShared();
    eachNode(node, [this](eng::Node* n) { greyOne(n); });
}

void Gray_node::Gray_to_Normal(eng::Node* node) {
    if (!node) {
        eng::Console::print("Gray_node: Gray_to_Normal has no node to turn back");
        return;
    }
    forget_expired();
    roots_.erase(node);
    eachNode(node, [this](eng::Node* n) { restoreOne(n); });
}

bool Gray_node::isGray(const eng::Node* node) const {
    auto it = roots_.find(node);
    return it != roots_.end() && !it->second.expired();
}

void Gray_node::resetForTest() {
    roots_.clear();
    saved_.clear();
}
