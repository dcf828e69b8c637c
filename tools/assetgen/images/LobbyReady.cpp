// The preparation screen's panels, start button, shine and top-up buttons,
// and the picture of the story screen of a lost front line.
#include "Generator.h"
#include "Kit.h"

#include <cmath>

namespace assetgen {
namespace {

using namespace pal;

// A buff row plate: dark steel with a thin gold rule at the top.
Canvas rowPlate(int w, int h) {
    Canvas c = kit::panel(w, h, false);
    c.fillRect(18, 6, float(w - 36), 2, Color(kGoldLight.r, kGoldLight.g, kGoldLight.b, 120));
    return c;
}

// The two charge cards side by side.
Canvas chargeCard(int w, int h, Color accent) {
    Canvas c = kit::panel(w, h, true);
    c.fillRoundRect(14, 14, float(w - 28), 44, 10, Paint::vertical(14, shade(accent, 0.2f), 58, shade(accent, -0.3f)));
    return c;
}

Canvas startButton(bool pressed) {
    Canvas c = kit::button(300, 96, kit::green(), "开始战斗", 40, pressed);
    return c;
}

// Round "+" that opens a top-up pack.
Canvas addButton(int d) {
    Canvas c = kit::roundButton(d, kit::green());
    const float m = float(d) / 2;
    c.fillRoundRect(m - d * 0.28f, m - d * 0.07f, d * 0.56f, d * 0.14f, 3, kWhite);
    c.fillRoundRect(m - d * 0.07f, m - d * 0.28f, d * 0.14f, d * 0.56f, 3, kWhite);
    return c;
}

// A four-pointed sparkle that swells and shrinks on the start button.
Canvas sparkle(int d) {
    Canvas c(d, d);
    const float m = float(d) / 2;
    c.fillCircle(m, m, m * 0.5f, Paint::radial(m, m, m * 0.5f, Color(255, 255, 230, 200), Color(255, 240, 160, 0)));
    c.fillPolygon(Canvas::star(m, m, m * 0.95f, m * 0.16f, 4), Color(255, 255, 240, 255));
    return c;
}

// A slanted band of light swept across the start button.
Canvas lightSweep(int w, int h) {
    Canvas c(w, h);
    for (int x = 0; x < w; ++x) {
        const float t = 1 - std::fabs((x - w / 2.f) / (w / 2.f));
        c.fillRect(float(x), 0, 1, float(h), Color(255, 255, 255, uint8_t(150 * t * t)));
    }
    Canvas out(w + h / 3, h);
    out.blitCentered(c, out.width() / 2.f, h / 2.f, 1, 18);
    return out;
}

// The fallen front-line base: a burning ruin under a red sky.
Canvas baseLost(int w, int h) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, float(w), float(h), 18, Paint::vertical(0, Color(60, 12, 10), float(h), kSkyDusk));
    c.fillCircle(w * 0.72f, h * 0.32f, h * 0.16f, Paint::radial(w * 0.72f, h * 0.32f, h * 0.16f, kFireCore, kClear));
    Rng rng(512);
    // Broken walls and towers.
    std::vector<Vec2> ruin{{0, float(h)}};
    float x = 0;
    while (x < w) {
        const float top = h * rng.range(0.45f, 0.75f);
        ruin.push_back({x, top});
        x += rng.range(18, 46);
        ruin.push_back({x, top + rng.range(-12, 12)});
    }
    ruin.push_back({float(w), float(h)});
    c.fillPolygon(ruin, Color(20, 16, 16));
    // Fires along the ruins.
    for (int i = 0; i < 9; ++i) {
        const float fx = rng.range(20, float(w - 20)), fy = h * rng.range(0.62f, 0.82f), r = rng.range(14, 30);
        // A tongue of flame: wide at its foot, pointed above (y grows downwards).
        c.fillPolygon({{fx - r * 0.6f, fy}, {fx - r * 0.2f, fy - r * 1.6f}, {fx + r * 0.1f, fy - r * 0.9f},
                       {fx + r * 0.3f, fy - r * 2.2f}, {fx + r * 0.6f, fy}},
                      Paint::vertical(fy - r * 2.2f, kFire.withAlpha(40), fy, kFire));
        c.fillEllipse(fx, fy - r * 0.3f, r * 0.45f, r * 0.6f, Paint::radial(fx, fy - r * 0.3f, r * 0.6f, kFireCore, kFire.withAlpha(0)));
    }
    // Smoke drifting up.
    for (int i = 0; i < 14; ++i) {
        const float sx = rng.range(0, float(w)), sy = h * rng.range(0.05f, 0.45f), r = rng.range(20, 50);
        c.fillCircle(sx, sy, r, Paint::radial(sx, sy, r, kSmoke.withAlpha(120), kSmoke.withAlpha(0)));
    }
    c.strokeRoundRect(1, 1, float(w - 2), float(h - 2), 18, 4, kGoldDark);
    return c;
}

// The story screen's plate: a dark board whose head carries the screen's
// title, so the battle under the dimmed layer never shows through it, and
// the burning base below.
Canvas storyPlate() {
    const int W = 600, H = 490, head = 170;
    Canvas c(W, H);
    c.fillRoundRect(0, 0, W, H, 22, Color(0, 0, 0, 230));
    c.fillRoundRect(3, 3, W - 6, H - 6, 20, Paint::vertical(0, Color(44, 20, 18), float(H), Color(20, 14, 14)));
    c.fillEllipse(W * 0.5f, head * 0.55f, W * 0.45f, head * 0.4f, Paint::radial(W * 0.5f, head * 0.55f, W * 0.45f, Color(110, 20, 14, 120), Color(110, 20, 14, 0)));
    c.strokeRoundRect(8, 8, W - 16, H - 16, 16, 2, kGoldDark.withAlpha(200));
    c.blit(baseLost(W - 40, H - head - 20), 20, head);
    return c;
}

void makeLobbyReady(GenContext& ctx) {
    writePNG(ctx, rowPlate(580, 124), "uix/Readystrike/row_bg.png");
    writePNG(ctx, chargeCard(284, 280, kBlue), "uix/Readystrike/card_kongxi.png");
    writePNG(ctx, chargeCard(284, 280, kRust), "uix/Readystrike/card_luolei.png");
    writePNG(ctx, startButton(false), "uix/Readystrike/btn_start.png");
    writePNG(ctx, startButton(true), "uix/Readystrike/btn_start_down.png");
    writePNG(ctx, addButton(52), "uix/Readystrike/btn_add.png");
    writePNG(ctx, sparkle(64), "uix/Readystrike/bg_star.png");
    writePNG(ctx, lightSweep(60, 200), "uix/Readystrike/bg_star2.png");
    writePNG(ctx, storyPlate(), "uix/endCur/base_lost.png");
}

}  // namespace
VORNHOLD_GENERATOR("lobby_ready", makeLobbyReady);
}  // namespace assetgen
