#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = create();
    s->setTexture(file);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
    auto s = create();
    s->setSpriteFrame(std::move(frame));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr tex) {
    auto s = create();
    s->setTexture(std::move(tex));
    return s;
}

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

void Sprite::setTexture(const std::string& file) {
    setTexture(Director::getInstance().getTextureCache().addImage(file));
}

void Sprite::setTexture(TexturePtr tex) {
    texture_ = std::move(tex);
    if (!texture_) {
        frame_ = nullptr;
        return;
    }
    setSpriteFrame(SpriteFrame::create(
        texture_, Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()))));
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    frame_ = std::move(frame);
    if (!frame_) return;
    texture_ = frame_->getTexture();
    setContentSize(frame_->getOriginalSize());
}

void Sprite::setTextureRect(Rect rect) {
    if (!texture_) return;
    setSpriteFrame(SpriteFrame::create(texture_, rect));
}

void Sprite::draw(Renderer& r, const Affine3& transform) {
    if (!frame_ || !texture_) return;
    const Rect tr = frame_->getRect();
    const Size orig = frame_->getOriginalSize();
    const Vec2 off = frame_->getOffset();
    // The frame's rectangle sits centred on the untrimmed size, moved by the offset.
    float x0 = (orig.width - tr.size.width) / 2 + off.x;
    float y0 = (orig.height - tr.size.height) / 2 + off.y;
    Rect local(x0, y0, tr.size.width, tr.size.height);
    if (flippedX_) local.origin.x = orig.width - x0 - tr.size.width;
    if (flippedY_) local.origin.y = orig.height - y0 - tr.size.height;
    const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    float u0 = tr.getMinX() / tw, u1 = tr.getMaxX() / tw;
    float v0 = tr.getMinY() / th, v1 = tr.getMaxY() / th;
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(v0, v1);
    Color3B c = displayedColor_;
    r.drawTexturedQuad(texture_.get(), transform, local, u0, v0, u1, v1,
                       {c.r, c.g, c.b, displayedOpacity_});
}

} // namespace eng
