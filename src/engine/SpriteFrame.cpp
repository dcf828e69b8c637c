/*
 * Builds immutable descriptions of texture rectangles and keeps a shared table of them by name.
 * The factories end in the five-argument create, the one place where fields are set; the cache is
 * filled by its callers and loads nothing itself.
 */
#include "engine/SpriteFrame.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

namespace eng {

std::shared_ptr<SpriteFrame> SpriteFrame::create(TexturePtr texture, Rect rect) {
    // An untrimmed frame: its original size is the rectangle's own size and its offset is zero.
    return create(std::move(texture), rect, false, {}, rect.size);
}

std::shared_ptr<SpriteFrame> SpriteFrame::create(TexturePtr texture, Rect rect, bool rotated,
                                                 Vec2 offset, Size originalSize) {
    auto f = std::make_shared<SpriteFrame>();
    f->texture_ = std::move(texture);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return f;
}

std::shared_ptr<SpriteFrame> SpriteFrame::createFromFile(const std::string& name) {
    auto t = Director::getInstance().getTextureCache().addImage(name);
    // Without a texture there is no size to build the rectangle from, so callers must expect null.
    if (!t) return nullptr;
    return create(t, Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())));
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache c;
    return c;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, SpriteFramePtr frame) {
    // A name already present gets the new frame; holders of the old one keep it alive through
    // their shared pointer.
    frames_[name] = std::move(frame);
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    // find leaves the table alone for an unknown name, where operator[] would add an empty entry.
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

} // namespace eng
