// Battle pictures: the two grounds, their foreground and weather overlays,
// shots, impacts, the heat bar and the markers drawn over the field.
#include "Generator.h"
#include "Ground.h"
#include "Kit.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

using namespace pal;

// The base: a concrete wall along the bottom, sandbags, crates and the field beyond.
Canvas groundWall() {
    const int S = 1024;
    Canvas c = ground::dirt(S, S, 101, 0.4f);
    Rng rng(5);
    for (int i = 0; i < 7; ++i) ground::bloodStain(c, rng.range(80, 940), rng.range(60, 560), rng.range(10, 26), 200 + i, 150);
    for (int i = 0; i < 3; ++i) ground::crater(c, rng.range(120, 900), rng.range(120, 520), 46, 34, 300 + i);
    for (int i = 0; i < 5; ++i) ground::hedgehog(c, 110 + i * 200 + rng.range(-30, 30), 590 + rng.range(-20, 20), 70, rng.range(0, 90));
    ground::barbedWire(c, 20, 660, 1004, 650, 9);
    // Sandbag line in front of the wall.
    ground::sandbagRow(c, -20, 730, 1044, 730, 64, 2, 17);
    // The wall: a concrete top face with expansion joints and scorch marks.
    float wy = 790;
    c.fillRect(0, wy - 8, S, 14, Color(0, 0, 0, 120));
    c.fillRect(0, wy, S, S - wy, Paint::vertical(wy, Color(150, 146, 134), S, Color(104, 100, 92)));
    Canvas face(S, int(S - wy));
    auto& px = face.pixels();
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < S; ++x) {
            float n = fbm(x / 40.f, y / 40.f, 77, 4);
            px[size_t(y) * S + x] = Color(0, 0, 0, uint8_t(std::clamp((n - 0.45f) * 200.f, 0.f, 70.f)));
        }
    c.blit(face, 0, int(wy));
    for (int x = 0; x < S; x += 128) c.line(float(x), wy, float(x), S, 3, Color(70, 68, 62));
    c.fillRect(0, wy, S, 10, Paint::vertical(wy, Color(190, 186, 172), wy + 10, Color(140, 136, 126)));
    c.fillRect(0, wy + 110, S, 8, Color(84, 80, 72));
    // Crenels along the outer lip.
    for (int x = 0; x < S; x += 96) c.fillRect(x + 10, wy - 2, 60, 22, Paint::vertical(wy - 2, Color(176, 172, 160), wy + 20, Color(126, 122, 112)));
    // Crates and barrels on the walkway.
    ground::crate(c, 160, 930, 54, 8);
    ground::crate(c, 214, 946, 44, -12);
    ground::barrel(c, 820, 920, 26, kOlive);
    ground::barrel(c, 870, 950, 24, kRust);
    for (int i = 0; i < 4; ++i) ground::bloodStain(c, rng.range(100, 900), rng.range(820, 1000), rng.range(6, 12), 500 + i, 110);
    c.noise(3, 4);
    return c;
}

// The front line: a zig-zag trench with duckboards and sandbag lips, wire and craters.
Canvas groundFront() {
    const int S = 1024;
    Canvas c = ground::dirt(S, S, 202, 0.25f);
    Rng rng(8);
    for (int i = 0; i < 9; ++i) ground::crater(c, rng.range(60, 960), rng.range(60, 560), rng.range(30, 60), rng.range(22, 40), 400 + i);
    for (int i = 0; i < 10; ++i) ground::bloodStain(c, rng.range(60, 960), rng.range(60, 640), rng.range(8, 24), 600 + i, 160);
    ground::barbedWire(c, 0, 610, 1024, 630, 21);
    ground::barbedWire(c, 0, 660, 1024, 648, 22);
    for (int i = 0; i < 6; ++i) ground::hedgehog(c, 80 + i * 175, 560 + rng.range(-25, 25), 64, rng.range(0, 90));
    // Trench path.
    std::vector<Vec2> path;
    for (int k = 0; k <= 8; ++k) path.push_back({S * k / 8.f, 800.f + ((k % 2) ? -36.f : 36.f)});
    c.polyline(path, 118, Color(30, 22, 16));
    c.polyline(path, 96, Paint::vertical(740, Color(56, 42, 30), 860, Color(34, 26, 20)));
    // Duckboards.
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        Vec2 a = path[k], b = path[k + 1];
        float len = std::hypot(b.x - a.x, b.y - a.y);
        int n = int(len / 20);
        for (int i = 0; i < n; ++i) {
            float t = (i + 0.5f) / n;
            float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            float nx = -(b.y - a.y) / len * 26, ny = (b.x - a.x) / len * 26;
            c.line(x - nx, y - ny, x + nx, y + ny, 9, Color(110, 80, 48));
            c.line(x - nx, y - ny, x + nx, y + ny, 2, Color(140, 104, 64));
        }
    }
    // Sandbag lips on both sides.
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        Vec2 a = path[k], b = path[k + 1];
        ground::sandbagRow(c, a.x, a.y - 66, b.x, b.y - 66, 48, 1, 40 + k);
        ground::sandbagRow(c, a.x, a.y + 66, b.x, b.y + 66, 48, 1, 60 + k);
    }
    ground::crate(c, 300, 930, 50, 20);
    ground::barrel(c, 700, 940, 24, kSteel);
    c.noise(4, 4);
    return c;
}

// Foreground overlay: parapet at the bottom of the screen, vignetted corners.
Canvas foreground() {
    const int W = 640, H = 1136;
    Canvas c(W, H);
    // Dark corner vignette so the field sits in a frame.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = (x - W * 0.5f) / (W * 0.5f), dy = (y - H * 0.5f) / (H * 0.5f);
            float v = std::clamp((std::sqrt(dx * dx * 0.7f + dy * dy) - 0.85f) * 1.2f, 0.f, 0.55f);
            if (v > 0) c.set(x, y, Color(10, 8, 6, uint8_t(v * 255)));
        }
    // Its middle stays clear, so that only the frame is drawn over the field.
    return c;
}

// Weather overlay: drifting dust haze.
Canvas haze(uint32_t seed, Color tint) {
    const int W = 640, H = 1136;
    Canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float n = fbm(x / 180.f, y / 120.f, seed, 5);
            float band = 0.6f + 0.4f * std::sin(y / 140.f + n * 3);
            float a = std::clamp((n - 0.35f) * 1.6f, 0.f, 1.f) * band * 150.f;
            c.set(x, y, tint.withAlpha(uint8_t(a)));
        }
    return c;
}

// The red screen edge shown when the line is nearly lost. It lies over the
// whole HUD, so it thickens only along the sides: across the top band (hit
// points, pause, settings) and the big-move row it is a faint tint that
// leaves them readable.
Canvas bloodOverlay() {
    const int W = 640, H = 1136;
    // Image rows, top down: the HUD band ends at 150, the button row starts at 986.
    const float topBand = 150, bottomBand = 986, ramp = 70;
    Canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float dx = std::abs(x - W * 0.5f) / (W * 0.5f), dy = std::abs(y - H * 0.5f) / (H * 0.5f);
            float d = dx + 0.25f * dy * dy;
            float n = fbm(x / 60.f, y / 60.f, 31, 3);
            float a = std::clamp((d - 0.78f + n * 0.3f) * 2.4f, 0.f, 0.9f);
            if (a > 0) c.set(x, y, mix(kBlood, kBloodDark, a).withAlpha(uint8_t(a * 255)));
        }
    Rng rng(12);
    for (int i = 0; i < 14; ++i) {
        float x = rng.uniform() < 0.5f ? rng.range(0, 70) : rng.range(570, 640);
        float y = rng.range(topBand + 40, bottomBand - 40);
        ground::bloodStain(c, x, y, rng.range(12, 28), 700 + i, 200);
    }
    // Runs down the side edges, from under the HUD band.
    for (int i = 0; i < 10; ++i) {
        float x = i % 2 ? rng.range(6, 60) : rng.range(580, 634), len = rng.range(60, 220), w = rng.range(5, 12);
        float y0 = rng.range(topBand, topBand + 260);
        c.fillRoundRect(x - w / 2, y0, w, len, w / 2, kBloodDark.withAlpha(220));
        c.fillCircle(x, y0 + len - 8, w * 0.7f, kBloodDark.withAlpha(220));
    }
    // Thin the top band and the button row down to a faint tint.
    auto& px = c.pixels();
    for (int y = 0; y < H; ++y) {
        const float fromBand = std::min(y - topBand, bottomBand - y);
        const float keep = 0.14f + 0.86f * std::clamp(fromBand / ramp, 0.f, 1.f);
        if (keep >= 1) continue;
        for (int x = 0; x < W; ++x) {
            Color& p = px[size_t(y) * W + x];
            p.a = uint8_t(std::min(p.a * keep, 40.f + 215.f * std::clamp(fromBand / ramp, 0.f, 1.f)));
        }
    }
    return c;
}

Canvas craterPic() {
    Canvas c(140, 104);
    ground::crater(c, 70, 52, 44, 32, 42);
    return c;
}

// Tracer round pointing right (rotation 0 = +x).
Canvas bulletPic() {
    Canvas c(40, 14);
    c.fillRoundRect(0, 4, 30, 6, 3, Paint::linear(0, 0, kFire.withAlpha(0), 30, 0, kFire.withAlpha(220)));
    c.fillEllipse(31, 7, 8, 4, Paint::radial(33, 7, 8, kFireCore, kFire));
    c.fillEllipse(33, 7, 4, 2, kWhite);
    c.glow(3, kFire.withAlpha(150));
    return c;
}

// Rocket falling nose down.
Canvas rocketPic() {
    Canvas c(40, 110);
    float m = 20;
    c.fillPolygon({{m - 8, 30}, {m - 18, 10}, {m - 18, 2}, {m - 6, 14}}, kOliveDark);
    c.fillPolygon({{m + 8, 30}, {m + 18, 10}, {m + 18, 2}, {m + 6, 14}}, kOliveDark);
    c.fillRoundRect(m - 8, 8, 16, 80, 6, Paint::linear(m - 8, 0, kOliveLight, m + 8, 0, kOliveDark));
    c.fillPolygon({{m - 8, 86}, {m + 8, 86}, {m, 108}}, Paint::linear(m - 8, 0, kSteelLight, m + 8, 0, kSteelDark));
    c.fillRect(m - 8, 70, 16, 6, kBlood);
    c.fillRect(m - 8, 22, 16, 4, kGold);
    c.fillRoundRect(m - 5, 0, 10, 10, 3, kSteelDark);
    c.outline(1, kInk);
    return c;
}

Canvas shootMarker() {
    Canvas c(160, 160);
    Canvas t(160, 160);
    kit::drawCrosshair(t, 80, 80, 66, kBloodLight, 6);
    t.arc(80, 80, 72, 4, 20, 70, kBloodLight);
    t.arc(80, 80, 72, 4, 110, 160, kBloodLight);
    t.arc(80, 80, 72, 4, 200, 250, kBloodLight);
    t.arc(80, 80, 72, 4, 290, 340, kBloodLight);
    t.outline(2, Color(40, 0, 0, 200));
    t.glow(4, Color(255, 60, 40, 120));
    c.blit(t, 0, 0);
    return c;
}

// One segment of the aiming line, pointing right.
Canvas connectorPic() {
    Canvas c(44, 24);
    c.fillPolygon({{4, 4}, {22, 4}, {38, 12}, {22, 20}, {4, 20}, {16, 12}}, Paint::linear(0, 0, kGold.withAlpha(160), 40, 0, kGoldLight));
    c.outline(1, Color(60, 30, 0, 200));
    return c;
}

// Ready ring, spun by the game: bright dashes round a circle.
Canvas cooldownRing() {
    Canvas c(104, 104);
    for (int i = 0; i < 12; ++i) {
        float a0 = i * 30.f + 4, a1 = i * 30.f + 22;
        Color col = mix(kGoldLight, kGold, (i % 3) / 2.f);
        c.arc(52, 52, 46, 5, a0, a1, col.withAlpha(uint8_t(120 + i * 11)));
    }
    c.glow(3, kGoldLight.withAlpha(160));
    return c;
}

// Dark disc the radial cool-down timer sweeps over a button.
Canvas coolingDisc() {
    Canvas c(104, 104);
    c.fillCircle(52, 52, 50, Color(0, 0, 0, 160));
    return c;
}

// Where a gun's pit lies in the pictures laid under it. The battle puts the
// base picture (scale 0.5) and the shadow (scale 1) at fixed points beside
// the gun's model; under the battle camera the model's turning point shows
// 35 points right of the base and 65 to 69 points above it (by gun), and
// 2 to 4 points above the shadow. Both pictures draw the pit 10 points above
// that turning point, so each gun stands in it and its bar stays clear below.
constexpr float kPitRight = 35.4f, kPitAboveBase = 67.4f + 10.f, kPitAboveShadow = 3.f + 10.f;

// Soft contact shadow round the pit.
Canvas shadowPic() {
    Canvas c(180, 124);
    const float cx = 90, cy = 62 - kPitAboveShadow;
    c.fillEllipse(cx, cy + 4, 84, 44, Paint::radial(cx, cy + 4, 86, Color(0, 0, 0, 150), Color(0, 0, 0, 0)));
    return c;
}

// Gun emplacement: a ring of sandbags round a steel floor plate, lying on
// the ground as the camera sees it (squashed to an ellipse).
Canvas gunBase() {
    // The picture is drawn at twice its size on screen.
    const float dx = kPitRight * 2, dy = kPitAboveBase * 2;
    const float rx = 84, ry = 40;
    const int W = int(2 * (dx + rx + 16)), H = int(2 * (dy + ry + 16));
    Canvas c(W, H);
    const float cx = W / 2.f + dx, cy = H / 2.f - dy;
    c.fillEllipse(cx, cy + 6, rx + 10, ry + 8, Color(0, 0, 0, 80));
    // Floor: a dark earth pit with a steel plate.
    c.fillEllipse(cx, cy, rx - 12, ry - 8, Paint::vertical(cy - ry, Color(40, 32, 24), cy + ry, Color(70, 56, 40)));
    c.fillEllipse(cx, cy, rx - 30, ry - 18, Paint::radial(cx - 14, cy - 8, rx, kSteel, kSteelDark));
    c.ring(cx, cy, rx - 31, 3, kInk);
    for (int i = 0; i < 10; ++i) {
        const float a = i * 2 * 3.14159f / 10;
        c.fillCircle(cx + std::cos(a) * (rx - 38), cy + std::sin(a) * (ry - 24), 2.5f, kSteelLight);
    }
    // Sandbags along the rim: the back ones first, so the front row overlaps them.
    const int bags = 16;
    std::vector<int> order(bags);
    for (int i = 0; i < bags; ++i) order[size_t(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return std::sin(a * 2 * 3.14159f / bags) < std::sin(b * 2 * 3.14159f / bags);
    });
    for (int i : order) {
        const float a = i * 2 * 3.14159f / bags;
        const float x = cx + std::cos(a) * (rx - 6), y = cy + std::sin(a) * (ry - 4);
        // The bag lies along the rim: its angle follows the ellipse's tangent.
        const float tangent = std::atan2(std::cos(a) * (ry - 4), -std::sin(a) * (rx - 6)) * 180.f / 3.14159f;
        ground::sandbag(c, x, y, 40, 22, tangent, 900 + uint32_t(i));
    }
    return c;
}

// A bar's frame: a dark slot from `left` across `length` points, `height`
// high, with a gauge dial of radius `dial` centred at `dialX` on its left.
Canvas gaugeFrame(int width, float left, float length, float height, float dialX, float dial) {
    Canvas c(width, 30);
    const float top = (30 - height) / 2;
    c.fillRoundRect(left, top, length, height, 9, kInk);
    c.fillRoundRect(left + 2, top + 2, length - 4, height - 4, 8, Color(38, 34, 30));
    c.strokeRoundRect(left + 1, top + 1, length - 2, height - 2, 8, 1.5f, kSteel);
    c.fillCircle(dialX, 15, dial, kInk);
    c.fillCircle(dialX, 15, dial - 2, Paint::radial(dialX - 4, 11, dial + 1, kSteelLight, kSteelDark));
    c.arc(dialX, 15, dial - 7, 3, 240, 120, kGoldLight);
    c.line(dialX, 15, dialX + 5, 9, 2.5f, kBloodLight);
    return c;
}

// The frame of a gun's heat or cool-down bar; the bar sits at (45, 5). The
// gun centres the picture under itself, but the bar is drawn in its left 150
// points: the clear right end keeps the bar off the survivors standing right
// of the rocket launcher and off the pause button beside the machine gun.
Canvas barFrame() { return gaugeFrame(190, 24, 124, 24, 15, 14); }

// The bar itself is light so the game's tint gives it its colour; it sits
// at (45, 5) in the frame.
Canvas barStrip() {
    Canvas c(98, 20);
    c.fillRoundRect(0, 2, 98, 16, 6, Paint::vertical(2, Color(255, 255, 255), 18, Color(170, 170, 170)));
    c.fillRoundRect(3, 4, 92, 5, 2, Color(255, 255, 255, 140));
    return c;
}

// The HUD's hit-point bar keeps the long frame.
Canvas hpFrame() { return gaugeFrame(210, 30, 178, 26, 18, 15); }

Canvas hpStrip() {
    Canvas c(156, 20);
    c.fillRoundRect(0, 0, 156, 20, 6, Paint::vertical(0, Color(255, 255, 255), 20, Color(170, 170, 170)));
    c.fillRoundRect(3, 2, 150, 6, 3, Color(255, 255, 255, 140));
    return c;
}

// The grounds are drawn with the defences along the bottom; the battle puts
// the line near the top of the screen, so they ship upside down.
Canvas upsideDown(const Canvas& src) {
    Canvas out(src.width(), src.height());
    const int w = src.width(), h = src.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.pixels()[size_t(y) * size_t(w) + size_t(x)] = src.pixels()[size_t(h - 1 - y) * size_t(w) + size_t(x)];
    return out;
}

void makeBattle(GenContext& ctx) {
    // Drawn at 1024 and enlarged so that, tilted under the battle camera, the
    // ground still covers the canvas on both lines.
    const int kGroundSize = 1200;
    Canvas wall = upsideDown(groundWall()).scaled(kGroundSize, kGroundSize);
    // The wall's ground is a shade colder than the front line's.
    wall.fillRect(0, 0, float(kGroundSize), float(kGroundSize), Color(20, 24, 30, 26));
    writeJPG(ctx, wall, "uix/bg1.jpg", 88);
    writePNG(ctx, wall.scaled(512, 512), "uix/bg1.png");
    writeJPG(ctx, upsideDown(groundFront()).scaled(kGroundSize, kGroundSize), "uix/bg2.jpg", 88);
    writePNG(ctx, foreground(), "uix/bg3.png");
    writePNG(ctx, foreground(), "uix/bg4.png");
    writePNG(ctx, haze(51, Color(196, 170, 128)), "uix/zeizao_daben.png");
    writePNG(ctx, haze(52, Color(170, 176, 140)), "uix/zeizao_qianxian.png");
    writePNG(ctx, bloodOverlay(), "uix/blood.png");
    writePNG(ctx, craterPic(), "uix/crater.png");
    writePNG(ctx, bulletPic(), "uix/bullet.png");
    writePNG(ctx, rocketPic(), "uix/rocket.png");
    writePNG(ctx, shootMarker(), "uix/shoot.png");
    writePNG(ctx, connectorPic(), "uix/connector.png");
    writePNG(ctx, cooldownRing(), "uix/cooldown.png");
    writePNG(ctx, coolingDisc(), "uix/cooling.png");
    writePNG(ctx, shadowPic(), "uix/3D/yingzi.png");
    writePNG(ctx, gunBase(), "uix/3D/dizuo.png");
    writePNG(ctx, barFrame(), "uix/frame_xuekuang.png");
    writePNG(ctx, barStrip(), "uix/frame_xuetiao.png");
    writePNG(ctx, hpFrame(), "uix/fight_ui/hp_frame.png");
    writePNG(ctx, hpStrip(), "uix/fight_ui/hp_strip.png");
}

}  // namespace
VORNHOLD_GENERATOR("battle", makeBattle);
}  // namespace assetgen
