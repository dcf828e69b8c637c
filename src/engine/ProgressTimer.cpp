/*
 * Draws the shown share of a sprite as triangles in one call. The share is first built as a shape
 * in the sprite's unit square, a fan for the pie or a rectangle for the bar, and each of its
 * points is then mapped twice: to a position in the timer's space and to a texture coordinate.
 * Because both mappings use the same point, the image is cut off rather than squeezed.
 */
#include "engine/ProgressTimer.h"

#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Angle of a direction measured clockwise from straight up, in [0, 2 pi).
float clockwiseAngle(Vec2 d) {
    // With x passed first, zero is up and angles grow to the right. Straight left gives -pi/2,
    // which becomes 3 pi/2.
    float a = std::atan2(d.x, d.y);
    return a < 0 ? a + kTwoPi : a;
}

// Where a ray from `c` (inside the unit square) leaves the square.
Vec2 exitPoint(Vec2 c, Vec2 d) {
    // The nearest wall ahead of the ray wins. Components close to zero are skipped, which avoids
    // dividing by them. From (0.5, 0.5) going up, t is 0.5 and the exit is (0.5, 1).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return c + d * t;
}
} // namespace

std::shared_ptr<ProgressTimer> ProgressTimer::create(SpritePtr sprite) {
    auto p = std::make_shared<ProgressTimer>();
    p->setSprite(std::move(sprite));
    return p;
}

ProgressTimer::ProgressTimer() { anchor_ = {0.5f, 0.5f}; }

void ProgressTimer::setSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    // The size is taken here only, so a later change of the sprite's size reaches the timer at the
    // next setSprite.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Vec2 m) {
    midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
    changeRate_ = {std::clamp(r.x, 0.0f, 1.0f), std::clamp(r.y, 0.0f, 1.0f)};
}

std::vector<Vec2> ProgressTimer::radialFan() const {
    const float sweep = percentage_ / 100.0f * kTwoPi;
    const Vec2 c = midpoint_;
    // Counter-clockwise is the clockwise sweep seen in a mirror about the vertical.
    const float side = reverse_ ? -1.0f : 1.0f;
    // These two undo each other, and both mirror x by the same side, so the code below can treat
    // either direction as clockwise.
    auto angleOf = [&](Vec2 p) { return clockwiseAngle({(p.x - c.x) * side, p.y - c.y}); };
    auto pointAt = [&](float a) { return exitPoint(c, {std::sin(a) * side, std::cos(a)}); };

    std::vector<Vec2> fan{c, pointAt(0)};
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 k : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        // At 25% from the centre, sweep is pi/2: corner (1, 1) at pi/4 is in, (1, 0) at 3 pi/4 is
        // out, and the fan is centre, (0.5, 1), (1, 1), (1, 0.5). A corner lying on the midpoint
        // has angle 0 and is left out too.
        float a = angleOf(k);
        // A corner straight above the centre is where the sweep starts.
        if (a > 1e-5f && a < sweep) corners.emplace_back(a, k);
    }
    // In reverse the corners above come in falling angle, and the fan needs them rising.
    std::sort(corners.begin(), corners.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [a, k] : corners) fan.push_back(k);
    fan.push_back(pointAt(std::min(sweep, kTwoPi - 1e-5f)));
    // A full turn ends on exactly the first edge point, so the pie closes without a gap.
    if (sweep >= kTwoPi - 1e-5f) fan.back() = fan[1];
    return fan;
}

void ProgressTimer::draw(Renderer& r, const Affine3& transform) {
    if (!sprite_ || percentage_ <= 0) return;
    const auto& frame = sprite_->getSpriteFrame();
    const auto& tex = sprite_->getTexture();
    if (!frame || !tex) return;

    // The sprite's image rectangle in the timer's space and in the texture.
    const Rect tr = frame->getRect();
    const Size orig = frame->getOriginalSize();
    const Vec2 off = frame->getOffset();
    // The trimmed image sits centred in the original size, then moved by the offset: 60 wide in
    // 100 with offset 5 starts at 25.
    Rect local((orig.width - tr.size.width) / 2 + off.x, (orig.height - tr.size.height) / 2 + off.y,
               tr.size.width, tr.size.height);
    const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
    float u0 = tr.getMinX() / tw, u1 = tr.getMaxX() / tw;
    float vTop = tr.getMinY() / th, vBottom = tr.getMaxY() / th;
    // Flips swap texture ends only, so a bar still fills from the same side while its image is
    // mirrored.
    if (sprite_->isFlippedX()) std::swap(u0, u1);
    if (sprite_->isFlippedY()) std::swap(vTop, vBottom);

    std::vector<Vec2> shape;
    std::vector<int> indices;
    if (type_ == Type::RADIAL) {
        shape = radialFan();
        for (int i = 1; i + 1 < int(shape.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    } else {
        const float a = percentage_ / 100.0f;
        // Along a changing axis the shown share grows from the midpoint.
        const float sx = 1 - changeRate_.x + changeRate_.x * a;
        const float sy = 1 - changeRate_.y + changeRate_.y * a;
        // Splits the hidden part around the midpoint. At 40% with midpoint 0.5 and rate 1, sx is
        // 0.4 and x0 is 0.3, so 0.3 to 0.7 shows. A rate of 0 gives sx = 1, the full width.
        const float x0 = midpoint_.x * (1 - sx), y0 = midpoint_.y * (1 - sy);
        shape = {{x0, y0}, {x0 + sx, y0}, {x0, y0 + sy}, {x0 + sx, y0 + sy}};
        indices = {0, 1, 2, 2, 1, 3};
    }

    const Color3B sc = sprite_->getDisplayedColor();
    const Color4B color{uint8_t(sc.r * displayedColor_.r / 255), uint8_t(sc.g * displayedColor_.g / 255),
                        uint8_t(sc.b * displayedColor_.b / 255),
                        uint8_t(sprite_->getDisplayedOpacity() * displayedOpacity_ / 255)};
    if (color.a == 0) return;
    std::vector<Vec3> pos;
    std::vector<Vec2> uv;
    pos.reserve(shape.size());
    uv.reserve(shape.size());
    for (Vec2 s : shape) {
        Vec2 p{local.getMinX() + s.x * local.size.width, local.getMinY() + s.y * local.size.height};
        pos.push_back(transform.apply(Vec3(p.x, p.y, 0)));
        uv.push_back({u0 + (u1 - u0) * s.x, vBottom + (vTop - vBottom) * s.y});
    }
    std::vector<Color4B> colors(shape.size(), color);
    r.drawTriangles(tex.get(), pos, uv, colors, indices);
}

} // namespace eng
