/*
 * Holds one engine sprite and passes calls on to it, checking view first so that an empty holder
 * is a valid state. The sprite comes from a file factory or from setSprite. Static factories that
 * return a plain SpritePtr bypass the holder altogether: their result has to be given to setSprite
 * to be wrapped. Queries on the frame also need the sprite to have one.
 */
#include "core/base_layer/SpriteWrapper.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

std::shared_ptr<SpriteWrapper> SpriteWrapper::create() { return std::make_shared<SpriteWrapper>(); }

std::shared_ptr<SpriteWrapper> SpriteWrapper::create(const std::string& file) {
    auto w = create();
    w->view = eng::Sprite::create(file);
    return w;
}

// The sprite is first made from the whole file, then narrowed to rect, so setTextureRect has to
// come after view is assigned.
std::shared_ptr<SpriteWrapper> SpriteWrapper::create(const std::string& file, eng::Rect rect) {
    auto w = create();
    w->view = eng::Sprite::create(file);
    w->view->setTextureRect(rect);
    return w;
}

eng::SpritePtr SpriteWrapper::createWithTexture(eng::TexturePtr texture) {
    return eng::Sprite::createWithTexture(std::move(texture));
}
eng::SpritePtr SpriteWrapper::createWithSpriteFrame(eng::SpriteFramePtr frame) {
    return eng::Sprite::createWithSpriteFrame(std::move(frame));
}
// Looks the name up in the shared frame cache and makes a sprite just when a frame is found, so
// callers must check for null.
eng::SpritePtr SpriteWrapper::createWithSpriteFrameName(const std::string& name) {
    auto frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    return frame ? eng::Sprite::createWithSpriteFrame(frame) : nullptr;
}

// A null argument is ignored, so this cannot empty the holder; reset view itself for that.
void SpriteWrapper::setSprite(const eng::SpritePtr& sprite) {
    if (sprite) view = sprite;
}

// The argument is the parent, not the child. Nothing happens when either side is missing.
void SpriteWrapper::addChild(const eng::NodePtr& parent) {
    if (view && parent) parent->addChild(view);
}

void SpriteWrapper::setSpriteFrame(eng::SpriteFramePtr frame) {
    if (view) view->setSpriteFrame(std::move(frame));
}
void SpriteWrapper::setTexture(const std::string& file) {
    if (view) view->setTexture(file);
}
void SpriteWrapper::setTexture(eng::TexturePtr texture) {
    if (view) view->setTexture(std::move(texture));
}
eng::TexturePtr SpriteWrapper::getTexture() const { return view ? view->getTexture() : nullptr; }
void SpriteWrapper::setFlippedX(bool f) {
    if (view) view->setFlippedX(f);
}
void SpriteWrapper::setFlippedY(bool f) {
    if (view) view->setFlippedY(f);
}
std::optional<bool> SpriteWrapper::isFlippedX() const {
    if (!view) return std::nullopt;
    return view->isFlippedX();
}
std::optional<bool> SpriteWrapper::isFlippedY() const {
    if (!view) return std::nullopt;
    return view->isFlippedY();
}
void SpriteWrapper::setTextureRect(eng::Rect rect) {
    if (view) view->setTextureRect(rect);
}
// Reads the rectangle from the current frame, so a sprite without a frame gives std::nullopt just
// as a missing sprite does.
std::optional<eng::Rect> SpriteWrapper::getTextureRect() const {
    if (!view || !view->getSpriteFrame()) return std::nullopt;
    return view->getSpriteFrame()->getRect();
}
std::optional<bool> SpriteWrapper::isTextureRectRotated() const {
    if (!view || !view->getSpriteFrame()) return std::nullopt;
    return view->getSpriteFrame()->isRotated();
}
eng::SpriteFramePtr SpriteWrapper::getSpriteFrame() const { return view ? view->getSpriteFrame() : nullptr; }
// Compares frame pointers, not their contents: two separate frames with equal rectangles do not
// match. A null frame gives false, even when the sprite has no frame either.
std::optional<bool> SpriteWrapper::isFrameDisplayed(const eng::SpriteFramePtr& frame) const {
    if (!view) return std::nullopt;
    return frame && view->getSpriteFrame() == frame;
}
// Half the trimmed-away size centres the rectangle, and the frame's own offset then shifts it.
// With an original size of 100 x 80, a rectangle of 60 x 40 and an offset of (5, -3), the result
// is (20 + 5, 20 - 3) = (25, 17).
std::optional<eng::Vec2> SpriteWrapper::getOffsetPosition() const {
    if (!view || !view->getSpriteFrame()) return std::nullopt;
    const auto& f = *view->getSpriteFrame();
    const eng::Size orig = f.getOriginalSize(), rect = f.getRect().size;
    return eng::Vec2((orig.width - rect.width) / 2 + f.getOffset().x, (orig.height - rect.height) / 2 + f.getOffset().y);
}
void SpriteWrapper::removeAllChildrenWithCleanup(bool cleanup) {
    if (view) view->removeAllChildrenWithCleanup(cleanup);
}

eng::SpriteBatchNode* SpriteWrapper::getBatchNode() const { return view ? view->getBatchNode() : nullptr; }
void SpriteWrapper::setBatchNode(eng::SpriteBatchNode* batch) {
    if (view) view->setBatchNode(batch);
}
std::shared_ptr<eng::TextureAtlas> SpriteWrapper::getTextureAtlas() const {
    return view ? view->getTextureAtlas() : nullptr;
}
void SpriteWrapper::setTextureAtlas(std::shared_ptr<eng::TextureAtlas> atlas) {
    if (view) view->setTextureAtlas(std::move(atlas));
}
// Without a sprite the result is std::nullopt, not a number, so no index value has to be reserved
// to mean "none".
std::optional<long> SpriteWrapper::getAtlasIndex() const {
    if (!view) return std::nullopt;
    return view->getAtlasIndex();
}
void SpriteWrapper::setAtlasIndex(long index) {
    if (view) view->setAtlasIndex(index);
}
std::optional<bool> SpriteWrapper::isDirty() const {
    if (!view) return std::nullopt;
    return view->isDirty();
}
void SpriteWrapper::setDirty(bool dirty) {
    if (view) view->setDirty(dirty);
}
void SpriteWrapper::updateTransform() {
    if (view) view->updateTransform();
}
void SpriteWrapper::setVertexRect(eng::Rect rect) {
    if (view) view->setVertexRect(rect);
}
void SpriteWrapper::setDisplayFrameWithAnimationName(const std::string& animationName, int index) {
    if (view) view->setDisplayFrameWithAnimationName(animationName, index);
}
