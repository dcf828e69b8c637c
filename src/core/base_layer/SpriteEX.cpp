/*
 * Builds wrappers around new engine sprites and forwards sprite calls to them. The factories fill
 * view after construction; later calls reach it through sprite(), a checked cast, so an absent
 * view or one that is not a sprite makes them do nothing.
 */
#include "core/base_layer/SpriteEX.h"

std::shared_ptr<SpriteEX> SpriteEX::create() {
    auto w = std::make_shared<SpriteEX>();
    w->view = eng::Sprite::create();
    return w;
}

std::shared_ptr<SpriteEX> SpriteEX::create(const std::string& file) {
    auto w = std::make_shared<SpriteEX>();
    w->view = eng::Sprite::create(file);
    return w;
}

std::shared_ptr<SpriteEX> SpriteEX::createWithSpriteFrame(eng::SpriteFramePtr frame) {
    auto w = std::make_shared<SpriteEX>();
    w->view = eng::Sprite::createWithSpriteFrame(std::move(frame));
    return w;
}

// Runs after the base constructors, so this name replaces the "RefEX" set there and appears in
// console lines.
SpriteEX::SpriteEX() { type = "SpriteEX"; }

void SpriteEX::setSpriteFrame(eng::SpriteFramePtr frame) {
    if (auto* s = sprite()) s->setSpriteFrame(std::move(frame));
}
void SpriteEX::setTexture(const std::string& file) {
    if (auto* s = sprite()) s->setTexture(file);
}
void SpriteEX::setTexture(eng::TexturePtr tex) {
    if (auto* s = sprite()) s->setTexture(std::move(tex));
}
eng::TexturePtr SpriteEX::getTexture() const {
    if (auto* s = sprite()) return s->getTexture();
    return nullptr;
}
void SpriteEX::setFlippedX(bool f) {
    if (auto* s = sprite()) s->setFlippedX(f);
}
void SpriteEX::setFlippedY(bool f) {
    if (auto* s = sprite()) s->setFlippedY(f);
}
void SpriteEX::setBlendFunc(const eng::BlendFunc& f) {
    if (auto* s = sprite()) s->setBlendFunc(f);
}
// hasView reports a missing view; a view of another node type gives std::nullopt without a console
// line.
std::optional<eng::BlendFunc> SpriteEX::getBlendFunc() const {
    if (!hasView("getBlendFunc")) return std::nullopt;
    if (auto* s = sprite()) return s->getBlendFunc();
    return std::nullopt;
}
// Uses view directly, so it also works on a node that is not a sprite. setScale(3) passes on 1.5.
void SpriteEX::setScale(float s) {
    if (view) view->setScale(s / 2);
}
