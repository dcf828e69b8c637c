/*
 * Draws shapes, text and effects into an in-memory RGBA image and reads or writes image files.
 * Most shapes pass a coverage function to shade_, which asks Paint for a colour at each pixel
 * centre and hands both to blend for compositing. Pixels are stored with straight alpha; filters
 * and resampling convert to premultiplied floats and back. Effects such as shadow, outline and
 * glow build a second canvas, blit the current image over it and swap the buffers. Text is
 * rendered white, tinted with the paint, then outlined. Seeded random numbers and value noise
 * complete the set.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
// Clamps before rounding, so a value outside the range saturates instead of wrapping: 300 gives
// 255 and -5 gives 0.
uint8_t to8(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 255.f))); }

// Turns a signed distance in pixels (negative inside) into edge coverage over a one-pixel ramp:
// -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float coverageFromDistance(float d) { return clamp01(0.5f - d); }

// Straight-alpha float pixel used for filtering (premultiplied inside).
struct PF {
    float r = 0, g = 0, b = 0, a = 0;
};
// All four channels stay on a 0..255 scale, so red 200 at alpha 128 becomes about 100.4 with a =
// 128.
PF premul(Color c) {
    float a = c.a / 255.f;
    return {c.r * a, c.g * a, c.b * a, c.a * 1.f};
}
Color unpremul(const PF& p) {
    // Nearly zero alpha holds no usable colour, and dividing by it would blow up the channels.
    if (p.a <= 0.001f) return Color(0, 0, 0, 0);
    float k = 255.f / p.a;
    return Color(to8(p.r * k), to8(p.g * k), to8(p.b * k), to8(p.a));
}

void boxBlur1D(std::vector<float>& v, int w, int h, int r, bool horizontal) {
    if (r <= 0) return;
    std::vector<float> out(v.size());
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    float inv = 1.f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            i = std::clamp(i, 0, len - 1);
            return horizontal ? v[size_t(l) * w + i] : v[size_t(i) * w + l];
        };
        float sum = 0;
        for (int i = -r; i <= r; ++i) {
            int j = i;
            sum += (j < 0 || j >= len) ? 0.f : at(j);
        }
        for (int i = 0; i < len; ++i) {
            size_t idx = horizontal ? size_t(l) * w + i : size_t(i) * w + l;
            out[idx] = sum * inv;
            // Moves the window one step: the sample entering on the right is added and the one
            // leaving on the left removed. Both read v, which must stay unmodified until the swap,
            // hence the separate out buffer.
            int add = i + r + 1, rem = i - r;
            if (add < len) sum += at(add);
            if (rem >= 0) sum -= at(rem);
        }
    }
    v.swap(out);
}

// The box radius is half of r but at least 1, so any r up to 3 gives the same result. With r = 8,
// each pass reaches 4 pixels and the three together 12.
void blurChannel(std::vector<float>& v, int w, int h, int r) {
    // Three box passes approximate a gaussian.
    int r1 = std::max(1, r / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur1D(v, w, h, r1, true);
        boxBlur1D(v, w, h, r1, false);
    }
}

// Opens each size once and keeps it for later calls. The cache holds the pointer, so callers must
// not close it. A failed open is stored as null too: later calls for that size return null without
// another attempt or message.
TTF_Font* fontOfSize(int size) {
    static std::map<int, TTF_Font*> cache;
    auto it = cache.find(size);
    if (it != cache.end()) return it->second;
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* f = TTF_OpenFontIndex(cjkFontPath(), size, 0);
    if (!f) std::fprintf(stderr, "assetgen: cannot open font %s: %s\n", cjkFontPath(), TTF_GetError());
    cache[size] = f;
    return f;
}

// Always returns at least one entry, and a trailing newline adds an empty one: "a\n" gives "a" and
// "".
std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t p = s.find('\n', start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

// Copies the pixels and leaves s to the caller, who still has to free it. A null surface or a
// failed conversion yields an empty canvas.
Canvas fromSurface(SDL_Surface* s) {
    if (!s) return {};
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) return {};
    Canvas out(c->w, c->h);
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
        // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes. RGBA32
        // means the bytes lie in r, g, b, a order on any platform.
        const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
        for (int x = 0; x < c->w; ++x) out.set(x, y, Color(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]));
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return out;
}

}  // namespace

Color mix(Color a, Color b, float t) {
    t = clamp01(t);
    return Color(to8(a.r + (b.r - a.r) * t), to8(a.g + (b.g - a.g) * t), to8(a.b + (b.b - a.b) * t),
                 to8(a.a + (b.a - a.a) * t));
}

// Positive k moves towards white and negative k towards black, with alpha kept. A channel of 100
// with k = 0.25 becomes 100 + 155 * 0.25, rounded to 139.
Color shade(Color c, float k) {
    Color target = k >= 0 ? Color(255, 255, 255, c.a) : Color(0, 0, 0, c.a);
    return mix(c, target, std::fabs(k));
}

Paint Paint::linear(float x0, float y0, Color c0, float x1, float y1, Color c1) {
    Paint p;
    p.kind = Kind::Linear;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1, p.c0 = c0, p.c1 = c1;
    return p;
}

Paint Paint::radial(float cx, float cy, float r, Color inner, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    // Radial paint reuses x0, y0 as its centre. The minimum radius keeps the division in at()
    // defined.
    p.x0 = cx, p.y0 = cy, p.radius = std::max(r, 0.001f), p.c0 = inner, p.c1 = outer;
    return p;
}

Color Paint::at(float x, float y) const {
    switch (kind) {
        case Kind::Solid: return c0;
        case Kind::Linear: {
            float dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
            // Projects the point onto the line from start to end. From (0,0) to (10,0), x = 2.5
            // gives t = 0.25. mix clamps t, so the end colours continue past both ends, and a
            // zero-length gradient is plain c0.
            float t = l2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / l2 : 0.f;
            return mix(c0, c1, t);
        }
        case Kind::Radial: {
            float d = std::hypot(x - x0, y - y0) / radius;
            return mix(c0, c1, d);
        }
    }
    return c0;
}

// px_ is sized from w_ and h_, so both must be declared before it in the class. Negative sizes
// become 0.
Canvas::Canvas(int w, int h, Color fill) : w_(std::max(0, w)), h_(std::max(0, h)), px_(size_t(w_) * h_, fill) {}

// Outside the canvas reads as transparent, which lets sub() copy areas that overlap the border.
Color Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color(0, 0, 0, 0);
    return px_[size_t(y) * w_ + x];
}

void Canvas::set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[size_t(y) * w_ + x] = c;
}

// Source-over compositing for straight alpha, with coverage scaling the source alpha. Opaque white
// at coverage 0.5 over opaque black gives grey 128. Over an empty pixel it stays pure white with
// alpha 128, because the weighted colour is divided by the resulting alpha.
void Canvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float sa = c.a / 255.f * clamp01(coverage);
    if (sa <= 0.f) return;
    Color& d = px_[size_t(y) * w_ + x];
    float da = d.a / 255.f;
    float oa = sa + da * (1.f - sa);
    if (oa <= 0.f) return;
    auto ch = [&](uint8_t s, uint8_t dd) { return to8((s * sa + dd * da * (1.f - sa)) / oa); };
    d = Color(ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), to8(oa * 255.f));
}

void Canvas::clear(Color c) { std::fill(px_.begin(), px_.end(), c); }

// Common loop behind most shapes. The box x0..y1 only limits which pixels are tested, and is
// widened by a pixel and clipped to the canvas; cov alone decides the shape. A box that is too
// small would cut off the soft edge.
template <class Coverage>
void Canvas::shade_(float x0, float y0, float x1, float y1, const Paint& p, Coverage cov) {
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(w_ - 1, int(std::ceil(x1)) + 1), iy1 = std::min(h_ - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            float c = cov(cx, cy);
            if (c > 0.f) blend(x, y, p.at(cx, cy), c);
        }
}

void Canvas::fillRect(float x, float y, float w, float h, const Paint& p) {
    shade_(x, y, x + w, y + h, p, [&](float px, float py) {
        // Coverage is the exact overlap of the pixel square with the rectangle, per axis. A
        // rectangle from 0.25 to 1.25 covers 0.75 of column 0 and 0.25 of column 1.
        float cx = clamp01(std::min(px + 0.5f, x + w) - std::max(px - 0.5f, x));
        float cy = clamp01(std::min(py + 0.5f, y + h) - std::max(py - 0.5f, y));
        return cx * cy;
    });
}

// Signed distance to the outline, negative inside. The radius is capped at half the shorter side,
// so a larger one gives a pill or a circle. At the centre of a 10 x 10 box with r = 2, qx and qy
// are -3 and the result is -3 - 2 = -5.
static float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    r = std::min(r, std::min(w, h) * 0.5f);
    float cx = x + w * 0.5f, cy = y + h * 0.5f;
    float qx = std::fabs(px - cx) - (w * 0.5f - r), qy = std::fabs(py - cy) - (h * 0.5f - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - r;
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float r, const Paint& p) {
    if (r <= 0.f) return fillRect(x, y, w, h, p);
    shade_(x, y, x + w, y + h, p,
           [&](float px, float py) { return coverageFromDistance(roundRectDistance(px, py, x, y, w, h, r)); });
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float r, float thick, const Paint& p) {
    shade_(x - thick, y - thick, x + w + thick, y + h + thick, p, [&](float px, float py) {
        float d = roundRectDistance(px, py, x, y, w, h, std::max(r, 0.f));
        // Shifts the band inwards, so the stroke lies within the given rectangle. With thick = 4,
        // full coverage is centred at d = -2, and both d = 0 and d = -4 are edges with coverage
        // 0.5.
        return coverageFromDistance(std::fabs(d + thick * 0.5f) - thick * 0.5f);
    });
}

// Exact for circles, a first-order estimate otherwise. With rx = 10, ry = 5 and a point 12 to the
// right of the centre, k0 = 1.2 and k1 = 0.12, giving 1.2 * 0.2 / 0.12 = 2.
static float ellipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
    float dx = px - cx, dy = py - cy;
    if (std::fabs(rx - ry) < 0.01f) return std::hypot(dx, dy) - rx;
    float k0 = std::hypot(dx / rx, dy / ry);
    float k1 = std::hypot(dx / (rx * rx), dy / (ry * ry));
    // At the centre k1 goes to 0 and the quotient is undefined; the shorter radius is the true
    // depth there.
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1.f) / k1;
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Paint& p) {
    shade_(cx - rx, cy - ry, cx + rx, cy + ry, p,
           [&](float px, float py) { return coverageFromDistance(ellipseDistance(px, py, cx, cy, rx, ry)); });
}

// The band is centred on r, from r - thick/2 to r + thick/2, unlike strokeRoundRect, which stays
// inside its outline.
void Canvas::ring(float cx, float cy, float r, float thick, const Paint& p) {
    float o = r + thick;
    shade_(cx - o, cy - o, cx + o, cy + o, p, [&](float px, float py) {
        return coverageFromDistance(std::fabs(std::hypot(px - cx, py - cy) - r) - thick * 0.5f);
    });
}

// Coverage 0..1 of the angular range (0 = up, clockwise), softened over a pixel at distance dist.
static float angularMask(float dx, float dy, float deg0, float deg1) {
    float span = deg1 - deg0;
    // Allows ranges across the top: 350 to 10 gives -340, then a span of 20. Equal angles draw
    // nothing, while a difference of 360 or more is the full circle.
    if (span < 0.f) span += 360.f;
    if (span >= 360.f) return 1.f;
    if (span <= 0.f) return 0.f;
    // Swapping the usual arguments and negating dy puts 0 at the top and 90 at the right, with y
    // pointing down.
    float a = std::atan2(dx, -dy) * 180.f / kPi;
    // fmod keeps the sign of its first argument, so 720 is added to keep rel in 0..360 for a
    // negative a - deg0.
    float rel = std::fmod(a - deg0 + 720.f, 360.f);
    float dist = std::hypot(dx, dy);
    // Degrees covered by one pixel of arc at this distance, about 1 at 57 pixels. Closer to the
    // centre than half a pixel the angle has no real meaning, so a large value flattens the ramp.
    float degPerPx = dist > 0.5f ? 180.f / (kPi * dist) : 360.f;
    if (rel <= span) {
        float inside = std::min(rel, span - rel) / degPerPx;
        return clamp01(0.5f + inside);
    }
    // Beyond the range, the nearer end may be the start, reached by going on round the circle,
    // hence 360 - rel.
    float outside = std::min(rel - span, 360.f - rel) / degPerPx;
    return clamp01(0.5f - outside);
}

// The ends are cut along the radius, not rounded. The mask is computed only where the ring itself
// has coverage, which spares the atan2 elsewhere.
void Canvas::arc(float cx, float cy, float r, float thick, float deg0, float deg1, const Paint& p) {
    float o = r + thick;
    shade_(cx - o, cy - o, cx + o, cy + o, p, [&](float px, float py) {
        float c = coverageFromDistance(std::fabs(std::hypot(px - cx, py - cy) - r) - thick * 0.5f);
        return c > 0 ? c * angularMask(px - cx, py - cy, deg0, deg1) : 0.f;
    });
}

void Canvas::pie(float cx, float cy, float r, float deg0, float deg1, const Paint& p) {
    shade_(cx - r, cy - r, cx + r, cy + r, p, [&](float px, float py) {
        float c = coverageFromDistance(std::hypot(px - cx, py - cy) - r);
        return c > 0 ? c * angularMask(px - cx, py - cy, deg0, deg1) : 0.f;
    });
}

// Scanline fill with four sample rows per pixel row and exact horizontal overlap within each.
// Crossings are paired in order, so the even-odd rule applies and areas covered twice by a
// self-crossing outline stay empty. The outline closes itself; fewer than three points draw
// nothing.
void Canvas::fillPolygon(const std::vector<Vec2>& pts, const Paint& p) {
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (auto& v : pts) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    int ix0 = std::max(0, int(std::floor(minX))), ix1 = std::min(w_ - 1, int(std::ceil(maxX)));
    int iy0 = std::max(0, int(std::floor(minY))), iy1 = std::min(h_ - 1, int(std::ceil(maxY)));
    if (ix1 < ix0 || iy1 < iy0) return;
    int bw = ix1 - ix0 + 1;
    std::vector<float> cov(bw + 1);
    std::vector<float> xs;
    constexpr int kSub = 4;
    for (int y = iy0; y <= iy1; ++y) {
        std::fill(cov.begin(), cov.end(), 0.f);
        for (int s = 0; s < kSub; ++s) {
            float sy = y + (s + 0.5f) / kSub;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                const Vec2& a = pts[i];
                const Vec2& b = pts[(i + 1) % pts.size()];
                // The half-open test counts a vertex lying on the sample row once, which keeps the
                // crossings paired. It also skips horizontal edges, so b.y - a.y is never 0 here.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                float xa = std::max(xs[i], float(ix0)), xb = std::min(xs[i + 1], float(ix1 + 1));
                if (xb <= xa) continue;
                int ca = int(std::floor(xa)), cb = int(std::floor(xb));
                for (int c = ca; c <= cb && c <= ix1; ++c) {
                    float l = std::max(xa, float(c)), r = std::min(xb, float(c + 1));
                    // A span from 2.25 to 4.5 adds 0.75/4, 1/4 and 0.5/4 to columns 2, 3 and 4.
                    // Blending waits until all four sample rows are summed, so a pixel is
                    // composited once.
                    if (r > l) cov[c - ix0] += (r - l) / kSub;
                }
            }
        }
        for (int x = ix0; x <= ix1; ++x)
            if (cov[x - ix0] > 0.f) blend(x, y, p.at(x + 0.5f, y + 0.5f), cov[x - ix0]);
    }
}

void Canvas::line(float x0, float y0, float x1, float y1, float thick, const Paint& p) {
    float hr = thick * 0.5f;
    float dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
    shade_(std::min(x0, x1) - hr, std::min(y0, y1) - hr, std::max(x0, x1) + hr, std::max(y0, y1) + hr, p,
           [&](float px, float py) {
               // Clamping t to the segment gives round caps that extend thick/2 past both ends. A
               // zero-length line becomes a dot.
               float t = l2 > 0 ? clamp01(((px - x0) * dx + (py - y0) * dy) / l2) : 0.f;
               float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - hr;
               return coverageFromDistance(d);
           });
}

void Canvas::polyline(const std::vector<Vec2>& pts, float thick, const Paint& p, bool closed) {
    if (pts.size() < 2) return;
    // Draw into a mask first so joints do not double the alpha.
    Canvas mask(w_, h_);
    Color white(255, 255, 255, 255);
    for (size_t i = 0; i + 1 < pts.size(); ++i) mask.line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, thick, white);
    if (closed) mask.line(pts.back().x, pts.back().y, pts[0].x, pts[0].y, thick, white);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            uint8_t a = mask.px_[size_t(y) * w_ + x].a;
            // The mask's alpha serves as coverage, so the paint's own alpha is applied once, and
            // gradients keep canvas coordinates.
            if (a) blend(x, y, p.at(x + 0.5f, y + 0.5f), a / 255.f);
        }
}

// Returns 2 * points vertices, alternating outer and inner and starting with an outer one at
// rotDeg, where 0 is up and angles run clockwise. Five points place a vertex every 36 degrees.
std::vector<Vec2> Canvas::star(float cx, float cy, float rOuter, float rInner, int points, float rotDeg) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotDeg + i * 180.f / points) * kPi / 180.f;
        float r = (i % 2 == 0) ? rOuter : rInner;
        v.push_back({cx + std::sin(a) * r, cy - std::cos(a) * r});
    }
    return v;
}

std::vector<Vec2> Canvas::regular(float cx, float cy, float r, int sides, float rotDeg) {
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) {
        float a = (rotDeg + i * 360.f / sides) * kPi / 180.f;
        v.push_back({cx + std::sin(a) * r, cy - std::cos(a) * r});
    }
    return v;
}

void Canvas::blur(int radius) {
    if (radius <= 0 || empty()) return;
    std::vector<float> ch[4];
    for (auto& c : ch) c.resize(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) {
        // Blurring premultiplied values weights each colour by its alpha; otherwise the black
        // stored in transparent pixels would darken soft edges.
        PF p = premul(px_[i]);
        ch[0][i] = p.r, ch[1][i] = p.g, ch[2][i] = p.b, ch[3][i] = p.a;
    }
    for (auto& c : ch) blurChannel(c, w_, h_, radius);
    for (size_t i = 0; i < px_.size(); ++i) px_[i] = unpremul({ch[0][i], ch[1][i], ch[2][i], ch[3][i]});
}

// Shifts and blurs the alpha channel alone, colours it with c and puts the image on top. The
// canvas does not grow, so a shadow needs an empty margin to fall into. Offsets are rounded to
// whole pixels.
void Canvas::dropShadow(float dx, float dy, int blur, Color c) {
    std::vector<float> a(px_.size());
    int ox = int(std::lround(dx)), oy = int(std::lround(dy));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int sx = x - ox, sy = y - oy;
            a[size_t(y) * w_ + x] = (sx >= 0 && sy >= 0 && sx < w_ && sy < h_) ? px_[size_t(sy) * w_ + sx].a : 0.f;
        }
    blurChannel(a, w_, h_, blur);
    Canvas shadow(w_, h_);
    for (size_t i = 0; i < px_.size(); ++i) shadow.px_[i] = c.withAlpha(to8(a[i] * c.a / 255.f));
    shadow.blit(*this, 0, 0);
    px_.swap(shadow.px_);
}

// Takes, for each pixel, the strongest nearby alpha within the radius and paints it in c beneath
// the image. The colour also lies under the shape itself and shows through its translucent parts.
// The cost grows with the square of the radius.
void Canvas::outline(int radius, Color c) {
    if (radius <= 0) return;
    Canvas back(w_, h_);
    float rr = radius + 0.5f;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float best = 0;
            for (int j = -radius; j <= radius && best < 255.f; ++j) {
                int yy = y + j;
                if (yy < 0 || yy >= h_) continue;
                for (int i = -radius; i <= radius; ++i) {
                    int xx = x + i;
                    if (xx < 0 || xx >= w_) continue;
                    uint8_t a = px_[size_t(yy) * w_ + xx].a;
                    if (!a) continue;
                    // Fades the rim over one pixel. With radius 2, distance 1 gives 1, distance 2
                    // gives 0.5 and the diagonal at 2.24 about 0.26.
                    float k = clamp01(rr - std::sqrt(float(i * i + j * j)));
                    best = std::max(best, a * k);
                }
            }
            if (best > 0) back.px_[size_t(y) * w_ + x] = c.withAlpha(to8(best * c.a / 255.f));
        }
    back.blit(*this, 0, 0);
    px_.swap(back.px_);
}

void Canvas::glow(int radius, Color c) {
    Canvas g = *this;
    for (auto& p : g.px_) p = c.withAlpha(to8(p.a * c.a / 255.f));
    // Widening comes before the blur, so the glow still has strength outside the shape's edge once
    // it is softened. The untouched image goes on last.
    g.outline(std::max(1, radius / 2), c);
    g.blur(radius);
    g.blit(*this, 0, 0);
    px_.swap(g.px_);
}

// Multiplies colours and keeps the pixel's alpha; the paint's alpha is ignored. White pixels take
// on the paint's colour exactly, which is what renderText relies on.
void Canvas::tint(const Paint& p) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Color& d = px_[size_t(y) * w_ + x];
            if (!d.a) continue;
            Color t = p.at(x + 0.5f, y + 0.5f);
            d = Color(uint8_t(d.r * t.r / 255), uint8_t(d.g * t.g / 255), uint8_t(d.b * t.b / 255), d.a);
        }
}

void Canvas::noise(uint32_t seed, int amount) {
    Rng rng(seed);
    for (auto& d : px_) {
        // Drawn before the transparency test, so the value for a pixel depends on seed and
        // position, not on the image content. An amount of 8 gives offsets from -8 to 8, the same
        // for all three channels.
        int n = int(rng.next() % uint64_t(2 * amount + 1)) - amount;
        if (!d.a) continue;
        d = Color(to8(d.r + n), to8(d.g + n), to8(d.b + n), d.a);
    }
}

void Canvas::fade(float k) {
    for (auto& d : px_) d.a = to8(d.a * k);
}

static PF sampleBilinear(const Canvas& s, float x, float y) {
    // Pixel centres lie at .5, so x = 2.5 reads pixel 2 alone and x = 2.0 mixes pixels 1 and 2
    // equally. Neighbours outside the image add nothing, which makes the borders fade out.
    x -= 0.5f, y -= 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    PF out;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            if (w <= 0) continue;
            int sx = x0 + i, sy = y0 + j;
            if (sx < 0 || sy < 0 || sx >= s.width() || sy >= s.height()) continue;
            PF p = premul(s.get(sx, sy));
            out.r += p.r * w, out.g += p.g * w, out.b += p.b * w, out.a += p.a * w;
        }
    return out;
}

void Canvas::blitCentered(const Canvas& src, float cx, float cy, float scale, float rotDeg, float alpha) {
    if (src.empty() || scale <= 0) return;
    // Shrinking by more than half: pre-filter so thin lines survive.
    if (scale < 0.5f) {
        Canvas small = src.scaled(std::max(1, int(std::lround(src.w_ * scale))), std::max(1, int(std::lround(src.h_ * scale))));
        float k = float(small.w_) / float(src.w_);
        return blitCentered(small, cx, cy, scale / k, rotDeg, alpha);
    }
    float a = rotDeg * kPi / 180.f, ca = std::cos(a), sa = std::sin(a);
    float hw = src.w_ * scale * 0.5f, hh = src.h_ * scale * 0.5f;
    // Half extents of the rotated image's bounding box; at 90 degrees width and height change
    // places.
    float ex = std::fabs(hw * ca) + std::fabs(hh * sa), ey = std::fabs(hw * sa) + std::fabs(hh * ca);
    int x0 = std::max(0, int(std::floor(cx - ex)) - 1), x1 = std::min(w_ - 1, int(std::ceil(cx + ex)) + 1);
    int y0 = std::max(0, int(std::floor(cy - ey)) - 1), y1 = std::min(h_ - 1, int(std::ceil(cy + ey)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Inverse rotation (clockwise on screen with y down).
            float ux = (dx * ca + dy * sa) / scale + src.w_ * 0.5f;
            float uy = (-dx * sa + dy * ca) / scale + src.h_ * 0.5f;
            // The extra pixel around the source keeps the partly covered samples that smooth the
            // rotated edge.
            if (ux < -1 || uy < -1 || ux > src.w_ + 1 || uy > src.h_ + 1) continue;
            PF p = sampleBilinear(src, ux, uy);
            if (p.a <= 0.5f) continue;
            Color c = unpremul(p);
            blend(x, y, c, alpha);
        }
}

void Canvas::blitScaled(const Canvas& src, float x, float y, float w, float h, float alpha) {
    if (src.empty() || w <= 0 || h <= 0) return;
    // Resampling goes to whole pixels, and the result is centred in the requested rectangle: a
    // width of 10.4 gives a 10-pixel image with 0.2 free on each side.
    Canvas s = src.scaled(std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h))));
    blitCentered(s, x + w * 0.5f, y + h * 0.5f, 1.f, 0.f, alpha);
}

void Canvas::blit(const Canvas& src, int x, int y, float alpha) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) {
            Color c = src.px_[size_t(j) * src.w_ + i];
            if (c.a) blend(x + i, y + j, c, alpha);
        }
}

// Uses bilinear sampling when neither axis shrinks and area averaging as soon as one does, since
// four samples would miss source pixels. Both work on premultiplied colour.
Canvas Canvas::scaled(int w, int h) const {
    Canvas out(w, h);
    if (empty() || w <= 0 || h <= 0) return out;
    float sx = float(w_) / w, sy = float(h_) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            PF acc;
            if (sx <= 1.f && sy <= 1.f) {
                acc = sampleBilinear(*this, (x + 0.5f) * sx, (y + 0.5f) * sy);
            } else {
                // Area average over the source footprint.
                float fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
                float wsum = 0;
                for (int yy = int(fy0); yy < int(std::ceil(fy1)) && yy < h_; ++yy)
                    for (int xx = int(fx0); xx < int(std::ceil(fx1)) && xx < w_; ++xx) {
                        float wx = std::min(fx1, float(xx + 1)) - std::max(fx0, float(xx));
                        float wy = std::min(fy1, float(yy + 1)) - std::max(fy0, float(yy));
                        // Weight is the part of the source pixel inside the footprint. Going from
                        // 5 to 2 pixels, the first column covers 0 to 2.5 with weights 1, 1 and
                        // 0.5, and the sum is divided by their total.
                        float wgt = std::max(0.f, wx) * std::max(0.f, wy);
                        PF p = premul(px_[size_t(yy) * w_ + xx]);
                        acc.r += p.r * wgt, acc.g += p.g * wgt, acc.b += p.b * wgt, acc.a += p.a * wgt;
                        wsum += wgt;
                    }
                if (wsum > 0) acc.r /= wsum, acc.g /= wsum, acc.b /= wsum, acc.a /= wsum;
            }
            out.px_[size_t(y) * w + x] = unpremul(acc);
        }
    return out;
}

// The area may reach past the canvas, and the excess is transparent: starting at -2 adds a margin
// of two pixels.
Canvas Canvas::sub(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.set(i, j, get(x + i, y + j));
    return out;
}

// Counts any pixel with non-zero alpha, not just fully opaque ones. Without such a pixel it
// returns false and leaves the outputs unchanged.
bool Canvas::opaqueBounds(int& bx, int& by, int& bw, int& bh) const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (px_[size_t(y) * w_ + x].a) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return false;
    bx = x0, by = y0, bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    return true;
}

void Canvas::textSize(const std::string& utf8, int size, int& w, int& h) {
    w = h = 0;
    TTF_Font* f = fontOfSize(size);
    if (!f) return;
    auto lines = splitLines(utf8);
    for (auto& l : lines) {
        int lw = 0, lh = 0;
        // An empty line is measured as a space. Height comes from the line skip times the number
        // of lines, so blank lines take up room.
        TTF_SizeUTF8(f, l.empty() ? " " : l.c_str(), &lw, &lh);
        w = std::max(w, lw);
    }
    h = TTF_FontLineSkip(f) * int(lines.size());
}

Canvas Canvas::renderText(const std::string& utf8, int size, const Paint& fill, int outlineW, Color outlineColor) {
    TTF_Font* f = fontOfSize(size);
    if (!f) return {};
    int tw = 0, th = 0;
    textSize(utf8, size, tw, th);
    // One pixel more than the outline, because its soft rim reaches slightly past outlineW. text()
    // computes the same padding to place the result, so both must change together.
    int pad = outlineW + 1;
    Canvas out(tw + pad * 2, th + pad * 2);
    auto lines = splitLines(utf8);
    int skip = TTF_FontLineSkip(f);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        Canvas line = fromSurface(s);
        // fromSurface copied the pixels but did not take ownership.
        SDL_FreeSurface(s);
        int lx = pad + (tw - line.width()) / 2;
        out.blit(line, lx, pad + int(i) * skip);
    }
    // Paint coordinates are relative to the text block's top left.
    Paint local = fill;
    local.x0 += pad, local.x1 += pad, local.y0 += pad, local.y1 += pad;
    // Tinting must come before the outline, or the paint would recolour the outline too. Doing it
    // on the whole block lets one gradient run across all lines.
    out.tint(local);
    if (outlineW > 0) out.outline(outlineW, outlineColor);
    return out;
}

// x is the left edge, centre or right edge of the block depending on align, and y its top. Within
// the block, lines are centred whatever the alignment.
void Canvas::text(const std::string& utf8, float x, float y, int size, const Paint& fill, Align align, int outlineW,
                  Color outlineColor) {
    int tw = 0, th = 0;
    textSize(utf8, size, tw, th);
    float left = align == Align::Left ? x : (align == Align::Center ? x - tw * 0.5f : x - tw);
    Paint local = fill;
    // Moves the paint from canvas to block coordinates. With left = 100, a gradient start at 110
    // becomes 10; renderText adds the padding and the blit below takes it off again, so it lands
    // on 110.
    local.x0 -= left, local.x1 -= left, local.y0 -= y, local.y1 -= y;
    Canvas t = renderText(utf8, size, local, outlineW, outlineColor);
    int pad = outlineW + 1;
    blit(t, int(std::lround(left)) - pad, int(std::lround(y)) - pad);
}

void Canvas::textCentered(const std::string& utf8, float cx, float cy, int size, const Paint& fill, int outlineW,
                          Color outlineColor) {
    int tw = 0, th = 0;
    textSize(utf8, size, tw, th);
    text(utf8, cx, cy - th * 0.5f, size, fill, Align::Center, outlineW, outlineColor);
}

bool Canvas::savePNG(const std::string& path) const {
    if (empty()) return false;
    // The surface borrows px_ without copying, so Color must be four bytes in r, g, b, a order.
    // Freeing the surface leaves the pixels alone. The cast is needed because SDL takes a
    // non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(px_.data()), w_, h_, 32, w_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return rc == 0;
}

bool Canvas::saveJPG(const std::string& path, int quality) const {
    if (empty()) return false;
    // JPEG has no alpha: flatten over black.
    std::vector<uint8_t> rgb(size_t(w_) * h_ * 3);
    for (size_t i = 0; i < px_.size(); ++i) {
        float a = px_[i].a / 255.f;
        rgb[i * 3] = to8(px_[i].r * a), rgb[i * 3 + 1] = to8(px_[i].g * a), rgb[i * 3 + 2] = to8(px_[i].b * a);
    }
    // Borrows rgb, which must outlive the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w_, h_, 24, w_ * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    int rc = IMG_SaveJPG(s, path.c_str(), quality);
    SDL_FreeSurface(s);
    if (rc != 0) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return rc == 0;
}

// A file that cannot be read gives an empty canvas, so callers test empty().
Canvas Canvas::load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    Canvas c = fromSurface(s);
    if (s) SDL_FreeSurface(s);
    return c;
}

// The state advances by a fixed step and the rest only scrambles the output, so equal seeds give
// equal sequences. Unsigned overflow wraps by definition and is part of the mixing.
uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static float hash2(int x, int y, uint32_t seed) {
    // Converting to unsigned keeps negative coordinates and overflow well defined.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result spans 0 to 1 with both ends included.
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float valueNoise(float x, float y, uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // Smoothed weights have zero slope at both ends, which hides creases along the grid lines.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = hash2(xi, yi, seed), b = hash2(xi + 1, yi, seed);
    float c = hash2(xi, yi + 1, seed), d = hash2(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Sums octaves at rising frequency and halving weight, then divides by the total weight to stay
// within 0..1: two octaves weigh 0.5 and 0.25 and are divided by 0.75. octaves must be at least 1,
// or norm is 0.
float fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, seed + uint32_t(i) * 101u) * amp;
        norm += amp;
        x *= 2.03f, y *= 2.03f, amp *= 0.5f;
    }
    return sum / norm;
}

// A build can set the path through the macro, which must expand to a C string. fontOfSize caches
// by size alone, so the path has to stay the same for the whole run.
const char* cjkFontPath() {
#ifdef VORNHOLD_CJK_FONT
    return VORNHOLD_CJK_FONT;
#else
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
#endif
}

}  // namespace assetgen
