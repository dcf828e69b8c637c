/*
 * Draws an image as up to nine quads: the outer rows and columns take the cap sizes and the middle
 * takes what is left. The frame gives the source rectangle and the starting content size. Insets
 * and content size are read again at each draw, so a change to either needs no rebuild.
 */
#include "engine/Scale9Sprite.h"

#include "engine/Console.h"
#include "engine/Renderer.h"

namespace eng {

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file, CapInsets insets) {
    return createWithSpriteFrame(SpriteFrame::createFromFile(file), insets);
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFramePtr frame,
                                                                  CapInsets insets) {
    auto s = std::make_shared<Scale9Sprite>();
    s->insets_ = insets;
    s->setSpriteFrame(std::move(frame));
    return s;
}

Scale9Sprite::Scale9Sprite() { anchor_ = {0.5f, 0.5f}; }

void Scale9Sprite::setSpriteFrame(SpriteFramePtr frame) {
    frame_ = std::move(frame);
    if (frame_ && frame_->isRotated())
        Console::print("nine-slice image: rotated frames are drawn unrotated");
    // A new frame resets the content size, so a preferred size has to be set after it; a null
    // frame makes the size zero.
    setContentSize(getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const {
    if (!frame_) return {};
    return frame_->getRect().size;
}

CapInsets Scale9Sprite::getEffectiveInsets() const {
    if (insets_ == CapInsets{}) {
        const Size s = getOriginalSize();
        return {s.width / 3, s.height / 3, s.width / 3, s.height / 3};
    }
    return insets_;
}

void Scale9Sprite::draw(Renderer& r, const Affine3& transform) {
    if (!frame_ || !frame_->getTexture()) return;
    Texture* tex = drawTexture(frame_->getTexture().get());
    const Rect src = frame_->getRect();
    const CapInsets in = getEffectiveInsets();
    const float W = contentSize_.width, H = contentSize_.height;
    // Caps wider than the box shrink together so that they still meet.
    float l = in.left, rt = in.right, b = in.bottom, t = in.top;
    // Caps of 20 and 20 in a box 30 wide give k = 0.75: each becomes 15 and the middle column,
    // left with no width, is skipped below.
    if (l + rt > W && l + rt > 0) {
        const float k = W / (l + rt);
        l *= k;
        rt *= k;
    }
    if (t + b > H && t + b > 0) {
        const float k = H / (t + b);
        t *= k;
        b *= k;
    }
    // Columns left to right; rows bottom to top in the node, top to bottom in the image.
    const float dx[4] = {0, l, W - rt, W};
    const float dy[4] = {0, b, H - t, H};
    // The image is cut at the unshrunk insets, so a shrunken cap squeezes its whole picture
    // instead of losing part of it.
    const float sx[4] = {src.getMinX(), src.getMinX() + in.left, src.getMaxX() - in.right, src.getMaxX()};
    const float sy[4] = {src.getMaxY(), src.getMaxY() - in.bottom, src.getMinY() + in.top, src.getMinY()};
    const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
    const Color4B tint = drawColor();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = dx[col + 1] - dx[col], h = dy[row + 1] - dy[row];
            if (w <= 0 || h <= 0) continue;
            // sy starts at the image's bottom edge, so row + 1 is the upper edge and goes in as
            // v0.
            r.drawTexturedQuad(tex, transform, Rect(dx[col], dy[row], w, h), sx[col] / tw,
                               sy[row + 1] / th, sx[col + 1] / tw, sy[row] / th, tint);
        }
    }
}

} // namespace eng
