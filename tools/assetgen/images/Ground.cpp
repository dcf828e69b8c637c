/*
 * Paints a battlefield floor and stamps props seen from above onto it. The ground function returns
 * a new canvas, while the prop functions draw over a canvas the caller passes in, centred on a
 * point or strung between two. Bags, crates and hedgehogs are first finished on a small canvas of
 * their own and then rotated into place; the round or irregular props go straight onto the target.
 * A row of sandbags is built by repeated calls for single bags. Nothing is kept between calls:
 * functions with random scatter start their own generator from the seed they receive.
 */
#include "Ground.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen::ground {

using namespace pal;

// Computes every pixel from noise first, then draws gravel and tracks over the result. The noise
// layers use the seed plus 0, 3, 7 and 11 so that their patterns do not coincide. A larger grass
// value lowers the noise level at which patches begin.
Canvas dirt(int w, int h, uint32_t seed, float grass) {
    Canvas c(w, h);
    Rng rng(seed);
    auto& px = c.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float n = fbm(x / 90.f, y / 90.f, seed, 5);
            float fine = valueNoise(x / 3.f, y / 3.f, seed + 7);
            float g = fbm(x / 160.f + 40, y / 160.f, seed + 3, 3);
            Color col = mix(kDirtDark, kDirtLight, std::clamp(n * 1.5f - 0.25f, 0.f, 1.f));
            col = mix(col, kSand, std::clamp((fbm(x / 220.f, y / 220.f, seed + 11, 3) - 0.55f) * 3.f, 0.f, 0.6f));
            // With grass at 0.35 a patch starts where g passes 0.65 and reaches full strength at
            // 0.9, because 0.25 * 4 is 1. The fine noise then breaks up its density.
            float gk = std::clamp((g - (1.f - grass)) * 4.f, 0.f, 1.f) * (0.6f + 0.4f * fine);
            col = mix(col, mix(kOliveDark, kOlive, fine), gk * 0.85f);
            col = shade(col, (fine - 0.5f) * 0.18f);
            px[size_t(y) * w + x] = col;
        }
    // Gravel.
    for (int i = 0; i < w * h / 900; ++i) {
        // Stones and tracks draw from the same generator, so changing the number of stones or the
        // draws per stone also moves the tyre tracks of a given seed.
        float x = rng.range(0, w), y = rng.range(0, h), r = rng.range(1.f, 3.5f);
        c.fillEllipse(x + 0.8f, y + 1, r, r * 0.8f, Color(30, 22, 16, 120));
        c.fillEllipse(x, y, r, r * 0.8f, mix(kAsh, kDirtLight, rng.uniform()));
    }
    // Tyre tracks across the field.
    for (int t = 0; t < 2; ++t) {
        float y0 = rng.range(h * 0.15f, h * 0.6f), y1 = y0 + rng.range(-h * 0.2f, h * 0.2f);
        // Both wheels share y0 and y1 and differ only by this offset, which keeps the ruts
        // parallel and 52 pixels apart.
        for (float off : {-26.f, 26.f}) {
            std::vector<Vec2> pts;
            for (int k = 0; k <= 16; ++k) {
                float x = w * k / 16.f;
                float yy = y0 + (y1 - y0) * k / 16.f + std::sin(k * 0.7f + t) * 14 + off;
                pts.push_back({x, yy});
            }
            c.polyline(pts, 16, Color(40, 30, 22, 70));
        }
    }
    return c;
}

void sandbag(Canvas& c, float cx, float cy, float w, float h, float rotDeg, uint32_t seed) {
    Rng rng(seed);
    // The 6 pixels spare on each side give the outline and shadow somewhere to go.
    int bw = int(w + 12), bh = int(h + 12);
    Canvas b(bw, bh);
    Color base = mix(kKhaki, kKhakiDark, rng.uniform() * 0.6f);
    b.fillRoundRect(6, 6, w, h, h * 0.45f, Paint::radial(bw * 0.4f, bh * 0.3f, w * 0.7f, shade(base, 0.25f), shade(base, -0.3f)));
    // Tie seams at both ends and a crease.
    b.line(6 + w * 0.12f, 6 + h * 0.2f, 6 + w * 0.12f, 6 + h * 0.8f, 1.5f, shade(base, -0.5f).withAlpha(160));
    b.line(6 + w * 0.88f, 6 + h * 0.2f, 6 + w * 0.88f, 6 + h * 0.8f, 1.5f, shade(base, -0.5f).withAlpha(160));
    b.line(6 + w * 0.3f, 6 + h * 0.55f, 6 + w * 0.7f, 6 + h * 0.5f, 1.2f, shade(base, -0.35f).withAlpha(120));
    b.noise(seed, 10);
    // The outline goes on before the shadow so that it follows the bag alone. Both are baked in
    // before the rotation, so the shadow turns with the bag.
    b.outline(1, Color(40, 32, 22, 220));
    b.dropShadow(2, 3, 3, Color(0, 0, 0, 140));
    c.blitCentered(b, cx, cy, 1, rotDeg);
}

void sandbagRow(Canvas& c, float x0, float y0, float x1, float y1, float bagW, int layers, uint32_t seed) {
    float len = std::hypot(x1 - x0, y1 - y0);
    float ang = std::atan2(y1 - y0, x1 - x0) * 180.f / 3.14159265f;
    // Unit normal of the row. The two ends must differ, since len is a divisor. For a row running
    // left to right the normal points down the canvas, so later layers land lower; swapping the
    // ends stacks them on the other side.
    float nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
    // Neighbours overlap by 8 percent of their width. A row 740 long with bags of 110 has a step
    // of 101.2 and gets 7 + 1 = 8 bags.
    int n = int(len / (bagW * 0.92f)) + 1;
    for (int l = 0; l < layers; ++l)
        for (int i = 0; i < n; ++i) {
            float t = (i + (l % 2) * 0.5f) * bagW * 0.92f / len;
            // Odd layers are shifted by half a step, like brickwork, which can push the last bag
            // past the end. In the 740 row, bag 7 of layer 1 has t = 7.5 * 101.2 / 740 = 1.03 and
            // is dropped.
            if (t > 1.f) continue;
            float bh = bagW * 0.5f;
            float x = x0 + (x1 - x0) * t + nx * l * bh * 0.8f, y = y0 + (y1 - y0) * t + ny * l * bh * 0.8f;
            sandbag(c, x, y, bagW, bh, ang + ((seed + i * 7 + l) % 7 - 3) * 1.5f, seed + uint32_t(i * 31 + l * 977));
        }
}

void crate(Canvas& c, float cx, float cy, float s, float rotDeg) {
    Canvas b(int(s + 14), int(s + 14));
    float o = 7;
    b.fillRect(o, o, s, s, Paint::linear(o, o, Color(150, 112, 62), o + s, o + s, Color(100, 70, 38)));
    for (int i = 1; i < 4; ++i) b.line(o, o + s * i / 4.f, o + s, o + s * i / 4.f, 1.2f, Color(70, 46, 24, 160));
    b.strokeRoundRect(o + 2, o + 2, s - 4, s - 4, 1, 4, Color(84, 58, 30));
    b.line(o + 4, o + 4, o + s - 4, o + s - 4, 4, Color(84, 58, 30));
    b.fillRect(o + s * 0.3f, o + s * 0.42f, s * 0.4f, s * 0.16f, Color(40, 40, 30, 180));
    b.outline(1, kInk);
    b.dropShadow(3, 4, 3, Color(0, 0, 0, 150));
    c.blitCentered(b, cx, cy, 1, rotDeg);
}

void barrel(Canvas& c, float cx, float cy, float r, Color body) {
    c.fillCircle(cx + 3, cy + 4, r + 1, Color(0, 0, 0, 110));
    // The highlight lies up and left while the shadow falls down and right, so both agree on where
    // the light is.
    c.fillCircle(cx, cy, r, Paint::radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, shade(body, 0.3f), shade(body, -0.4f)));
    c.ring(cx, cy, r * 0.75f, 2, shade(body, -0.5f));
    c.ring(cx, cy, r - 1, 2, shade(body, -0.6f));
    c.fillCircle(cx + r * 0.35f, cy - r * 0.2f, r * 0.14f, kInk);
}

void crater(Canvas& c, float cx, float cy, float rx, float ry, uint32_t seed) {
    Rng rng(seed);
    // Scorch halo, thrown dirt, dark pit with a lit rim.
    c.fillEllipse(cx, cy, rx * 1.45f, ry * 1.45f, Paint::radial(cx, cy, rx * 1.45f, Color(20, 16, 12, 170), Color(20, 16, 12, 0)));
    for (int i = 0; i < 16; ++i) {
        float a = rng.range(0, 6.283f), d = rng.range(1.0f, 1.35f);
        c.fillEllipse(cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, rng.range(2, rx * 0.14f), rng.range(2, ry * 0.14f), mix(kDirt, kDirtLight, rng.uniform()).withAlpha(220));
    }
    c.fillEllipse(cx, cy, rx * 1.05f, ry * 1.05f, Paint::vertical(cy - ry, kDirtLight, cy + ry, kDirt));
    // The pit is smaller than the rim and sits lower, so more rim shows above it. With ry at 40,
    // 14 pixels remain at the top and 7.6 at the bottom.
    c.fillEllipse(cx, cy + ry * 0.08f, rx * 0.82f, ry * 0.78f, Paint::radial(cx, cy + ry * 0.2f, rx * 0.85f, Color(16, 12, 10), Color(58, 42, 30)));
    c.fillEllipse(cx - rx * 0.15f, cy + ry * 0.25f, rx * 0.35f, ry * 0.22f, Color(10, 8, 6, 200));
}

void bloodStain(Canvas& c, float cx, float cy, float r, uint32_t seed, uint8_t alpha) {
    Rng rng(seed);
    c.fillEllipse(cx, cy, r, r * 0.8f, kBloodDark.withAlpha(alpha));
    for (int i = 0; i < 9; ++i) {
        float a = rng.range(0, 6.283f), d = rng.range(0.4f, 1.1f) * r;
        float rr = rng.range(0.2f, 0.5f) * r;
        c.fillEllipse(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8f, rr, rr * 0.8f, kBloodDark.withAlpha(alpha));
    }
    for (int i = 0; i < 14; ++i) {
        float a = rng.range(0, 6.283f), d = rng.range(1.2f, 2.0f) * r;
        // Droplets land up to 2 * r from the centre, well outside the pool. The size range runs
        // upwards only while r is above 12.5.
        c.fillCircle(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8f, rng.range(1.5f, r * 0.12f), mix(kBlood, kBloodDark, 0.5f).withAlpha(alpha));
    }
    c.fillEllipse(cx - r * 0.2f, cy - r * 0.2f, r * 0.5f, r * 0.35f, kBlood.withAlpha(uint8_t(alpha * 0.6f)));
}

void hedgehog(Canvas& c, float cx, float cy, float s, float rotDeg) {
    Canvas b(int(s * 1.3f), int(s * 1.3f));
    float m = b.width() * 0.5f;
    for (int k = 0; k < 3; ++k) {
        float a = (k * 60 + 15) * 3.14159f / 180.f;
        float dx = std::cos(a) * s * 0.5f, dy = std::sin(a) * s * 0.5f;
        // Each beam's shadow is drawn just before the beam, so it also falls across the beams
        // already laid down.
        b.line(m - dx + 3, m - dy + 4, m + dx + 3, m + dy + 4, s * 0.09f, Color(0, 0, 0, 110));
        b.line(m - dx, m - dy, m + dx, m + dy, s * 0.09f, Paint::linear(m - dx, m - dy, kSteelLight, m + dx, m + dy, kRustDark));
        b.line(m - dx, m - dy, m + dx, m + dy, s * 0.03f, shade(kSteelLight, 0.3f).withAlpha(140));
    }
    c.blitCentered(b, cx, cy, 1, rotDeg);
}

void barbedWire(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed) {
    Rng rng(seed);
    float len = std::hypot(x1 - x0, y1 - y0);
    // One ring per 18 pixels; at radius 12 neighbours overlap. A wire shorter than 18 gets no
    // rings or barbs, just the straight strand.
    int loops = int(len / 18);
    for (int i = 0; i < loops; ++i) {
        float t = (i + 0.5f) / loops;
        float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        c.ring(x + 2, y + 3, 12, 1.6f, Color(0, 0, 0, 80));
        c.ring(x, y, 12, 1.6f, mix(kSteel, kRust, rng.uniform() * 0.6f));
    }
    c.line(x0, y0, x1, y1, 1.4f, kSteelLight);
    for (int i = 0; i < loops * 2; ++i) {
        float t = rng.uniform();
        float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        c.line(x - 3, y - 3, x + 3, y + 3, 1.2f, kSteelLight);
        c.line(x - 3, y + 3, x + 3, y - 3, 1.2f, kSteelLight);
    }
}

}  // namespace assetgen::ground
