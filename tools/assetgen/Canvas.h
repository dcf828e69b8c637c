// A small software raster over a straight-alpha RGBA buffer.
// Shapes are anti-aliased by coverage (distance fields for round shapes,
// 4x4 sub-samples for polygons). Everything is deterministic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color() = default;
    constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color withAlpha(uint8_t na) const { return {r, g, b, na}; }
};

// Mix of two colours, t in 0..1.
Color mix(Color a, Color b, float t);
// Lighter (k > 0) or darker (k < 0) by a fraction of the way to white/black.
Color shade(Color c, float k);

struct Vec2 {
    float x = 0, y = 0;
};

// What a shape is filled with: a solid colour or a gradient in canvas pixels.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color c0, c1;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, radius = 1;

    Paint() = default;
    Paint(Color c) : c0(c), c1(c) {}  // NOLINT: a colour is a paint
    static Paint solid(Color c) { return Paint(c); }
    static Paint linear(float x0, float y0, Color c0, float x1, float y1, Color c1);
    // Shorthand: top-to-bottom gradient over [y0, y1].
    static Paint vertical(float y0, Color top, float y1, Color bottom) { return linear(0, y0, top, 0, y1, bottom); }
    static Paint radial(float cx, float cy, float r, Color inner, Color outer);
    Color at(float x, float y) const;
};

enum class Align { Left, Center, Right };

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, Color fill = Color(0, 0, 0, 0));

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    const std::vector<Color>& pixels() const { return px_; }
    std::vector<Color>& pixels() { return px_; }

    Color get(int x, int y) const;
    void set(int x, int y, Color c);
    // Source-over blend of c at (x, y) with its alpha scaled by coverage 0..1.
    void blend(int x, int y, Color c, float coverage = 1.f);
    void clear(Color c = Color(0, 0, 0, 0));

    // --- shapes -----------------------------------------------------------
    void fillRect(float x, float y, float w, float h, const Paint& p);
    void fillRoundRect(float x, float y, float w, float h, float r, const Paint& p);
    void strokeRoundRect(float x, float y, float w, float h, float r, float thick, const Paint& p);
    void fillEllipse(float cx, float cy, float rx, float ry, const Paint& p);
    void fillCircle(float cx, float cy, float r, const Paint& p) { fillEllipse(cx, cy, r, r, p); }
    // Ring centred on radius r with the given thickness.
    void ring(float cx, float cy, float r, float thick, const Paint& p);
    // Arc of a ring between angles in degrees (0 = up, clockwise).
    void arc(float cx, float cy, float r, float thick, float deg0, float deg1, const Paint& p);
    // Filled pie sector (0 = up, clockwise).
    void pie(float cx, float cy, float r, float deg0, float deg1, const Paint& p);
    void fillPolygon(const std::vector<Vec2>& pts, const Paint& p);
    void line(float x0, float y0, float x1, float y1, float thick, const Paint& p);
    void polyline(const std::vector<Vec2>& pts, float thick, const Paint& p, bool closed = false);
    // Regular star / polygon helpers.
    static std::vector<Vec2> star(float cx, float cy, float rOuter, float rInner, int points, float rotDeg = 0);
    static std::vector<Vec2> regular(float cx, float cy, float r, int sides, float rotDeg = 0);

    // --- effects ----------------------------------------------------------
    // Box-blurred copy of the alpha, tinted, offset and composited behind.
    void dropShadow(float dx, float dy, int blur, Color c);
    // Dilates the alpha by radius and fills the grown area behind with c.
    void outline(int radius, Color c);
    // Soft outer glow (blurred dilation) behind the picture.
    void glow(int radius, Color c);
    // Multiplies every pixel's colour by paint (alpha untouched) where alpha > 0.
    void tint(const Paint& p);
    // Adds seeded per-pixel brightness noise of +-amount (0..255) to opaque pixels.
    void noise(uint32_t seed, int amount);
    // Multiplies alpha by the given factor.
    void fade(float k);
    void blur(int radius);

    // --- composition ------------------------------------------------------
    // Draws src with its centre at (cx, cy), scaled and rotated (degrees, clockwise).
    void blitCentered(const Canvas& src, float cx, float cy, float scale = 1.f, float rotDeg = 0.f, float alpha = 1.f);
    // Draws src into the destination rectangle (bilinear).
    void blitScaled(const Canvas& src, float x, float y, float w, float h, float alpha = 1.f);
    // Straight copy at integer position.
    void blit(const Canvas& src, int x, int y, float alpha = 1.f);
    Canvas scaled(int w, int h) const;
    Canvas sub(int x, int y, int w, int h) const;
    // Bounding box of pixels with alpha > 0; returns false when empty.
    bool opaqueBounds(int& x, int& y, int& w, int& h) const;

    // --- text (SDL2_ttf with the CJK font) --------------------------------
    // Renders text; (x, y) is the anchor at the text's top edge given align.
    // outlineW > 0 draws an outline of that width behind.
    void text(const std::string& utf8, float x, float y, int size, const Paint& fill, Align align = Align::Left,
              int outlineW = 0, Color outlineColor = Color(0, 0, 0, 255));
    // Text centred on (cx, cy) both ways.
    void textCentered(const std::string& utf8, float cx, float cy, int size, const Paint& fill, int outlineW = 0,
                      Color outlineColor = Color(0, 0, 0, 255));
    // The rendered text as its own canvas (white fill tinted by paint relative to the canvas).
    static Canvas renderText(const std::string& utf8, int size, const Paint& fill, int outlineW = 0,
                             Color outlineColor = Color(0, 0, 0, 255));
    static void textSize(const std::string& utf8, int size, int& w, int& h);

    // --- files ------------------------------------------------------------
    bool savePNG(const std::string& path) const;
    bool saveJPG(const std::string& path, int quality = 90) const;
    static Canvas load(const std::string& path);

private:
    int w_ = 0, h_ = 0;
    std::vector<Color> px_;
    template <class Coverage>
    void shade_(float x0, float y0, float x1, float y1, const Paint& p, Coverage cov);
};

// Deterministic random numbers (splitmix64).
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next();
    float uniform() { return float(next() >> 40) / float(1 << 24); }
    float range(float a, float b) { return a + (b - a) * uniform(); }
    int irange(int a, int b) { return a + int(next() % uint64_t(b - a + 1)); }

private:
    uint64_t s_;
};

// Smooth value noise in 0..1, and its fractal sum.
float valueNoise(float x, float y, uint32_t seed);
float fbm(float x, float y, uint32_t seed, int octaves = 4);

// Path of the CJK font (from the build).
const char* cjkFontPath();

}  // namespace assetgen
