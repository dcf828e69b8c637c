/*
 * Shows one frame of a texture as a single quad. The ways of choosing a picture (file, texture,
 * texture rectangle, animation frame) end in setSpriteFrame(), which takes over the frame's
 * texture and size. quad() then derives the rectangle and texture coordinates afresh for each
 * draw. Changes to picture, vertex rectangle, colour or opacity also set dirty_, which stays set
 * until updateTransform() clears it.
 */
#include "engine/Sprite.h"

#include "engine/AnimationCache.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SpriteBatchNode.h"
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
    dirty_ = true;
    // A vertex rectangle belongs to the frame it was set on, so setVertexRect() has to come after
    // the frame is chosen.
    hasVertexRect_ = false;
    frame_ = std::move(frame);
    // With a null frame nothing is drawn, but the texture and content size stay, so
    // setTextureRect() can still cut a new frame.
    if (!frame_) return;
    texture_ = frame_->getTexture();
    setContentSize(frame_->getOriginalSize());
}

void Sprite::setTextureRect(Rect rect) {
    if (!texture_) return;
    setSpriteFrame(SpriteFrame::create(texture_, rect));
}

void Sprite::setVertexRect(Rect rect) {
    vertexRect_ = rect;
    hasVertexRect_ = true;
    dirty_ = true;
}

Rect Sprite::getVertexRect() const {
    if (hasVertexRect_) return vertexRect_;
    Rect local;
    float uv[4];
    return quad(local, uv) ? local : Rect();
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& name, int index) {
    auto anim = AnimationCache::getInstance().getAnimation(name);
    if (!anim) {
        Console::print("setDisplayFrameWithAnimationName: no animation named " + name);
        return;
    }
    const auto& frames = anim->getFrames();
    // A bad index, like an unknown name, leaves the frame shown so far in place.
    if (index < 0 || size_t(index) >= frames.size()) {
        Console::print("setDisplayFrameWithAnimationName: " + name + " has no frame " + std::to_string(index));
        return;
    }
    setSpriteFrame(frames[size_t(index)]);
}

void Sprite::setColor(Color3B c) {
    Node::setColor(c);
    dirty_ = true;
}

void Sprite::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    dirty_ = true;
}

SpriteBatchNode* Sprite::getBatchNode() const {
    return dynamic_cast<SpriteBatchNode*>(batchNode_.lock().get());
}

void Sprite::setBatchNode(SpriteBatchNode* batch) {
    if (!batch) {
        batchNode_.reset();
        atlasIndex_ = -1;
        return;
    }
    // Held weakly, so a sprite does not keep its batch alive; getBatchNode() gives null once the
    // batch is gone.
    batchNode_ = batch->weak_from_this();
    atlas_ = batch->getTextureAtlas();
}

void Sprite::updateTransform() {
    dirty_ = false;
    Node::updateTransform();
}

bool Sprite::quad(Rect& local, float uv[4]) const {
    if (!frame_ || !texture_) return false;
    const Rect tr = frame_->getRect();
    const Size orig = frame_->getOriginalSize();
    const Vec2 off = frame_->getOffset();
    // The frame's rectangle sits centred on the untrimmed size, moved by the offset.
    float x0 = (orig.width - tr.size.width) / 2 + off.x;
    float y0 = (orig.height - tr.size.height) / 2 + off.y;
    local = Rect(x0, y0, tr.size.width, tr.size.height);
    // Mirrors the trimmed rectangle within the untrimmed size: 60 wide in 100 with offset 10
    // starts at 30, flipped at 100 - 30 - 60 = 10.
    if (flippedX_) local.origin.x = orig.width - x0 - tr.size.width;
    if (flippedY_) local.origin.y = orig.height - y0 - tr.size.height;
    // Replaces the position worked out above, flips included; flipping then only swaps the texture
    // coordinates.
    if (hasVertexRect_) local = vertexRect_;
    const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    float u0 = tr.getMinX() / tw, u1 = tr.getMaxX() / tw;
    float v0 = tr.getMinY() / th, v1 = tr.getMaxY() / th;
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(v0, v1);
    uv[0] = u0;
    uv[1] = v0;
    uv[2] = u1;
    uv[3] = v1;
    return true;
}

void Sprite::draw(Renderer& r, const Affine3& transform) {
    Rect local;
    float uv[4];
    if (!quad(local, uv)) return;
    // Has to outlive the draw call, as its destructor puts the default blending back.
    const Renderer::BlendScope blend(r, blendFunc_);
    r.drawTexturedQuad(drawTexture(texture_.get()), transform, local, uv[0], uv[1], uv[2], uv[3], drawColor());
}

} // namespace eng
