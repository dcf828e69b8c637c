// Drawing in coordinates relative to an origin on a canvas (y down), the
// sprite's centre for frame sheets and bone images.
#pragma once

#include "../Canvas.h"
#include "../Palette.h"

#include <cmath>
#include <vector>

namespace assetgen::anim {

inline constexpr float kPi = 3.14159265f;

// Holds a reference to the canvas, so the canvas must outlive the pen. Several pens may draw on
// one canvas, each with its own origin.
struct Pen {
    Canvas& c;
    float ox, oy;

    Pen(Canvas& canvas, float x, float y) : c(canvas), ox(x), oy(y) {}
    // Puts the origin at half the size: (100, 100) on a 200x200 canvas, and on a half pixel when a
    // side is odd.
    explicit Pen(Canvas& canvas) : c(canvas), ox(canvas.width() * 0.5f), oy(canvas.height() * 0.5f) {}

    void ellipse(float x, float y, float rx, float ry, const Paint& p) { c.fillEllipse(ox + x, oy + y, rx, ry, p); }
    void circle(float x, float y, float r, const Paint& p) { c.fillEllipse(ox + x, oy + y, r, r, p); }
    void line(float x0, float y0, float x1, float y1, float t, const Paint& p) {
        c.line(ox + x0, oy + y0, ox + x1, oy + y1, t, p);
    }
    void rect(float x, float y, float w, float h, const Paint& p) { c.fillRect(ox + x, oy + y, w, h, p); }
    void roundRect(float x, float y, float w, float h, float r, const Paint& p) {
        c.fillRoundRect(ox + x, oy + y, w, h, r, p);
    }
    // The points are taken by value, so shifting them to canvas coordinates leaves the caller's
    // list as it was.
    void poly(std::vector<Vec2> pts, const Paint& p) {
        for (auto& v : pts) v.x += ox, v.y += oy;
        c.fillPolygon(pts, p);
    }
    void polyline(std::vector<Vec2> pts, float t, const Paint& p, bool closed = false) {
        for (auto& v : pts) v.x += ox, v.y += oy;
        c.polyline(pts, t, p, closed);
    }
    void ring(float x, float y, float r, float t, const Paint& p) { c.ring(ox + x, oy + y, r, t, p); }
    void arc(float x, float y, float r, float t, float d0, float d1, const Paint& p) {
        c.arc(ox + x, oy + y, r, t, d0, d1, p);
    }
    // Ball lit from the upper left.
    void ball(float x, float y, float rx, float ry, Color base) {
        // Paints work in canvas coordinates, so the highlight needs the origin added just like the
        // shape. For rx = ry = 10 it sits 3.5 left and 4 above the centre and fades over a radius
        // of 14.
        c.fillEllipse(ox + x, oy + y, rx, ry,
                      Paint::radial(ox + x - rx * 0.35f, oy + y - ry * 0.4f, std::max(rx, ry) * 1.4f, shade(base, 0.25f),
                                    shade(base, -0.35f)));
    }
    // Gradient in local coordinates.
    Paint linear(float x0, float y0, Color c0, float x1, float y1, Color c1) const {
        return Paint::linear(ox + x0, oy + y0, c0, ox + x1, oy + y1, c1);
    }
    Paint radial(float x, float y, float r, Color inner, Color outer) const {
        return Paint::radial(ox + x, oy + y, r, inner, outer);
    }
    void blit(const Canvas& src, float x, float y, float scale = 1, float rot = 0, float alpha = 1) {
        c.blitCentered(src, ox + x, oy + y, scale, rot, alpha);
    }
};

// A puddle of blood seen from above, r wide and flattened.
inline void bloodPool(Pen& p, float x, float y, float r, uint32_t seed, float alpha = 1.f) {
    // The pool's shape depends only on the seed and the order of the draws below, so frames that
    // pass one seed show the same pool, only larger or smaller.
    Rng rng(seed);
    uint8_t a = uint8_t(255 * alpha);
    // Overlapping blobs give a ragged outline. With r = 10 their centres lie within 6 sideways and
    // 3 up or down, with radii of 3.5 to 6.
    for (int i = 0; i < 6; ++i) {
        float dx = rng.range(-0.6f, 0.6f) * r, dy = rng.range(-0.3f, 0.3f) * r;
        float rr = rng.range(0.35f, 0.6f) * r;
        p.ellipse(x + dx, y + dy, rr, rr * 0.55f, pal::kBloodDark.withAlpha(a));
    }
    p.ellipse(x, y, r * 0.7f, r * 0.38f, pal::kBloodDark.withAlpha(a));
    p.ellipse(x - r * 0.1f, y - r * 0.05f, r * 0.5f, r * 0.25f, pal::kBlood.withAlpha(uint8_t(a * 0.8f)));
    p.ellipse(x - r * 0.25f, y - r * 0.12f, r * 0.15f, r * 0.06f, pal::kBloodLight.withAlpha(uint8_t(a * 0.6f)));
    for (int i = 0; i < 5; ++i) {
        float ang = rng.range(0, 2 * kPi), d = r * rng.range(0.8f, 1.15f);
        // Droplets land at 0.8 to 1.15 of r, around the rim, and grow with the pool: at r = 14 the
        // size factor is 1.3.
        p.circle(x + std::cos(ang) * d, y + std::sin(ang) * d * 0.55f, rng.range(0.8f, 1.8f) * (r / 14.f + 0.3f),
                 pal::kBloodDark.withAlpha(a));
    }
}

}  // namespace assetgen::anim
