// Frame-sheet effects of the battle canvas: explosions, the scorch mark they
// leave, blood, muzzle fire and a cool-down ring.
#include "ModelSheet.h"
#include "Pen.h"

namespace assetgen::anim {
namespace {

using namespace pal;

// A ball of fire and smoke of radius r; heat 1 is white-hot, 0 cold smoke.
void fireball(Pen& p, float x, float y, float r, float heat, float alpha, uint32_t seed) {
    // The seed fixes the angle, relative distance and relative size of each puff, so calls with
    // the same seed share one layout and differ only through position, r, heat and alpha. Heat and
    // alpha must stay within 0..1, or the casts to uint8_t go out of range.
    Rng rng(seed);
    uint8_t a = uint8_t(255 * alpha);
    Color smokeOut = mix(kCharcoal, kSmoke, 0.4f), smokeIn = mix(kSmoke, kAsh, 0.3f);
    // Smoke billows first, fire on top.
    float smokeK = std::min(1.f, 1.4f - heat);
    // Smoke strength is 0.4 at heat 1 and reaches its full 1 once heat has dropped to 0.4.
    if (smokeK > 0) {
        for (int i = 0; i < 16; ++i) {
            float ang = rng.range(0, 2 * kPi), d = rng.range(0.25f, 0.62f) * r, rr = rng.range(0.3f, 0.45f) * r;
            float px = x + std::cos(ang) * d, py = y + std::sin(ang) * d * 0.9f - (1 - heat) * r * 0.15f;
            p.circle(px, py, rr, p.radial(px - rr * 0.2f, py - rr * 0.25f, rr * 1.2f, smokeIn.withAlpha(uint8_t(a * smokeK * 0.95f)),
                                         smokeOut.withAlpha(uint8_t(a * smokeK * 0.35f))));
        }
    }
    if (heat > 0.05f) {
        // The fire has its own generator, so changing how many values the smoke draws does not
        // move the flames.
        Rng f(seed * 7 + 1);
        for (int i = 0; i < 14; ++i) {
            // Flames shrink with the heat, down to half their size as it nears 0.
            float ang = f.range(0, 2 * kPi), d = f.range(0.f, 0.45f) * r, rr = f.range(0.28f, 0.42f) * r * (0.5f + heat * 0.5f);
            float px = x + std::cos(ang) * d, py = y + std::sin(ang) * d;
            Color in = mix(kFire, kFireCore, heat), out = mix(kRust, kFire, heat * 0.6f);
            // Opacity holds until heat falls below 0.625, then drops in step with it: heat 0.25
            // gives 0.4 of a.
            uint8_t fa = uint8_t(a * std::min(1.f, heat * 1.6f));
            p.circle(px, py, rr, p.radial(px, py, rr, in.withAlpha(fa), out.withAlpha(uint8_t(fa * 0.3f))));
        }
        if (heat > 0.5f)
            p.circle(x, y, r * 0.35f * heat, p.radial(x, y, r * 0.35f * heat, kWhite.withAlpha(a), kFireCore.withAlpha(0)));
    }
}

// Each frame is painted on a fresh canvas from values worked out from its number alone, back to
// front: shock ring, debris, then the cloud over both.
void makeBigBoom(GenContext& ctx) {
    ModelSheet sheet("eff_bigboom", 1024);
    const float radius[18] = {16, 36, 62, 90, 112, 126, 134, 140, 144, 147, 150, 152, 153, 154, 156, 158, 160, 160};
    for (int f = 0; f <= 17; ++f) {
        Canvas w(440, 440);
        Pen p(w);
        float t = f / 17.f, r = radius[f];
        // Heat runs out before the animation does: frame 7 has about 0.53, the last with a white
        // core, frame 14 about 0.05, the last with any fire, and from frame 15 only smoke is left.
        float heat = std::max(0.f, 1.f - t * 1.15f);
        // Opaque through frame 12, then fading: 0.85 at frame 13 and 0.23 at frame 17.
        float alpha = f < 13 ? 1.f : 1.f - (f - 12) / 6.5f;
        float cy = 22 - t * 30;  // the cloud rises as it cools
        // Shock ring on the ground and flying debris while it is young.
        if (f >= 1 && f <= 6) {
            // The ring widens from about 58 to 150 while it thins and fades, reaching zero alpha
            // at frame 6.
            float k = f / 6.f;
            p.ring(4, 40, 40 + 110 * k, 6 * (1 - k) + 1.5f, kFireCore.withAlpha(uint8_t(200 * (1 - k))));
        }
        if (f >= 2 && f <= 10) {
            // Reseeding with the same number in every frame gives each fragment the same angle, so
            // it flies outward in a straight line instead of jumping about.
            Rng d(99);
            for (int i = 0; i < 10; ++i) {
                float ang = d.range(0, 2 * kPi), dist = r * (0.8f + f * 0.06f) * d.range(0.8f, 1.1f);
                float px = 4 + std::cos(ang) * dist, py = cy + std::sin(ang) * dist * 0.8f;
                p.line(px, py, px - std::cos(ang) * 10, py - std::sin(ang) * 8, 3, mix(kFireCore, kRust, f / 10.f));
            }
        }
        if (f == 0) {
            p.circle(4, 22, 18, p.radial(4, 22, 18, kWhite, kFireCore.withAlpha(0)));
            p.circle(4, 22, 9, kWhite);
        } else {
            // Integer division changes the seed every third frame: frames 1 and 2 use 5, frames 3
            // to 5 use 6. The cloud churns in steps rather than flickering on each frame.
            fireball(p, 4, cy, r, heat, alpha, 5 + f / 3);
        }
        if (f == 12)
            sheet.addFixed(12, 2, w, 312, 316, 4, -22);
        else
            sheet.add(f, f < 12 ? 1 : 2, w);
    }
    sheet.actionRange("playeffect", 0, 17);
    sheet.write(ctx);
}

// The mark spreads over the first five frames, then holds its size while the embers die. Heights
// are 0.45 of widths throughout, so it lies flat on the ground.
void makeCrash(GenContext& ctx) {
    ModelSheet sheet("crash", 512);
    for (int f = 1; f <= 10; ++f) {
        Canvas w(220, 220);
        Pen p(w);
        // rx goes from 33.6 at frame 1 to 80 at frame 5 and stays there.
        float k = std::min(1.f, f / 5.f), rx = 22 + 58 * k, ry = rx * 0.45f;
        // Seeded afresh per frame so that the streaks keep their directions and only lengthen and
        // thicken with rx and k.
        Rng rng(7);
        // Burnt streaks thrown out from the centre.
        for (int i = 0; i < 14; ++i) {
            float ang = rng.range(0, 2 * kPi), l = rx * rng.range(0.9f, 1.25f);
            p.line(0, 0, std::cos(ang) * l, std::sin(ang) * l * 0.45f, rng.range(3, 7) * k + 1, kInk.withAlpha(150));
        }
        p.ellipse(0, 0, rx, ry, p.radial(0, 0, rx, kInk.withAlpha(240), kCharcoal.withAlpha(60)));
        p.ellipse(0, 0, rx * 0.55f, ry * 0.55f, kInk.withAlpha(230));
        // Embers glow at first and cool down.
        float glow = std::max(0.f, 1.f - (f - 1) / 8.f);
        // glow is 1 at frame 1 and 0 from frame 9 on, so the last two frames show the burnt mark
        // alone.
        if (glow > 0) {
            p.ellipse(0, 0, rx * 0.45f, ry * 0.45f, p.radial(0, 0, rx * 0.45f, kFire.withAlpha(uint8_t(230 * glow)), kRust.withAlpha(0)));
            Rng e(3);
            for (int i = 0; i < 8; ++i)
                p.circle(e.range(-0.6f, 0.6f) * rx, e.range(-0.5f, 0.5f) * ry, 1.8f, kFireCore.withAlpha(uint8_t(255 * glow)));
        }
        sheet.add(f, 1, w);
    }
    sheet.actionRange("playeffect", 1, 10);
    sheet.write(ctx);
}

void makeCriticalBlood(GenContext& ctx) {
    ModelSheet sheet("criticalBlood", 512);
    // The spurt leaves the wound at (-62, 142) and falls into a pool at (-46, 31).
    const float sx = -62, sy = -142, px = -46, py = -31;
    for (int f = 0; f <= 11; ++f) {
        Canvas w(400, 400);
        Pen p(w);
        // The same seed in every frame keeps each drop on its own course through the frames of a
        // phase.
        Rng rng(17);
        if (f == 0) {
            p.ellipse(sx, sy, 5, 6.5f, kBlood);
            p.circle(sx - 4, sy - 6, 1.8f, kBloodLight);
            p.circle(sx + 4, sy + 5, 1.6f, kBloodDark);
            w.outline(1, kBloodDark);
            sheet.addFixed(0, 1, w, 14, 18, -62, 142);
            // Frame 0 has already been added with fixed bounds; going on would add it a second
            // time below. Its y is passed as 142 where the drawing uses -142, as the sheet call
            // takes the opposite sign.
            continue;
        }
        if (f <= 3) {
            // Splash bursting out.
            float r = 8 + f * 6;
            p.poly(Canvas::star(sx, sy, r, r * 0.5f, 9, f * 13.f), kBlood);
            p.circle(sx, sy, r * 0.45f, kBloodDark);
            for (int i = 0; i < 10; ++i) {
                float ang = rng.range(0, 2 * kPi), d = r * rng.range(1.0f, 1.7f);
                p.circle(sx + std::cos(ang) * d, sy + std::sin(ang) * d, rng.range(1.2f, 2.8f), i % 3 ? kBlood : kBloodLight);
            }
        } else if (f <= 6) {
            // Drops falling towards the ground.
            float k = (f - 3) / 3.f;
            // k is 1/3, 2/3 and 1 over frames 4 to 6, carrying the drops from the wound to the
            // pool while their streaks stretch from 8 to 12.
            for (int i = 0; i < 9; ++i) {
                float ox = rng.range(-18, 18), oy = rng.range(-10, 10);
                float x = sx + ox + (px - sx) * k, y = sy + oy + (py - sy) * k;
                p.line(x, y - 6 - 6 * k, x, y, rng.range(2, 3.5f), kBlood);
            }
            // The pool starts under the last falling drops. Its size argument runs 6, 11, then 14
            // from frame 7 up to 32 at frame 11, so it keeps growing across the two branches.
            if (f >= 5) bloodPool(p, px, py, 6 + (f - 5) * 5, 5);
        } else {
            bloodPool(p, px, py, 14 + (f - 7) * 4.5f, 5);
        }
        sheet.add(f, 1, w);
    }
    sheet.actionRange("playeffect", 0, 11);
    // Stops at frame 3, so this action shows the splash without the falling drops or the pool.
    sheet.actionRange("playeffect2", 0, 3);
    sheet.write(ctx);
}

// Muzzle fire. The game turns the sprite so that the flame, drawn pointing
// up and 50 degrees to the left, points along the shot.
void makeFire(GenContext& ctx) {
    ModelSheet sheet("eff_fire", 512);
    const float dx = -std::sin(50 * kPi / 180), dy = -std::cos(50 * kPi / 180);
    // Entry 0 is a filler that lets frame numbers 1 to 9 index both tables directly. Frame 2 is
    // the peak, 74 long and 26 wide; later frames alternate longer and shorter to flicker.
    const float len[10] = {0, 46, 74, 58, 50, 64, 44, 60, 52, 66};
    const float wid[10] = {0, 16, 26, 20, 14, 18, 13, 17, 15, 19};
    for (int f = 1; f <= 9; ++f) {
        Canvas w(200, 200);
        Pen p(w);
        float L = len[f], W = wid[f], nx = -dy, ny = dx;
        // Maps a distance along the flame and a distance to its side onto the canvas. (nx, ny) is
        // (dx, dy) turned by 90 degrees, so every shape below follows if the direction changes.
        auto at = [&](float along, float side) { return Vec2{dx * along + nx * side, dy * along + ny * side}; };
        // Side spikes, main cone, hot core.
        for (int s = -1; s <= 1; s += 2) {
            Vec2 a = at(4, 0), b = at(L * 0.45f, s * W * 1.3f), c = at(L * 0.2f, s * W * 0.2f);
            p.poly({a, b, c}, kFire.withAlpha(220));
        }
        p.poly({at(-2, -W * 0.5f), at(L * 0.55f, -W * 0.6f), at(L, 0), at(L * 0.55f, W * 0.6f), at(-2, W * 0.5f)},
               p.radial(0, 0, L, kFireCore, kFire.withAlpha(140)));
        p.poly({at(0, -W * 0.25f), at(L * 0.5f, -W * 0.25f), at(L * 0.75f, 0), at(L * 0.5f, W * 0.25f), at(0, W * 0.25f)},
               kWhite.withAlpha(230));
        p.circle(0, 0, W * 0.7f, p.radial(0, 0, W * 0.7f, kWhite, kFireCore.withAlpha(0)));
        // Frame 3 is the last one of playeffect2; playeffect passes through the same frame and
        // shows the puff too.
        if (f == 3) {
            // The short flash ends in a puff of smoke.
            Vec2 s = at(L * 0.6f, 0);
            p.circle(s.x, s.y, W * 0.8f, kAsh.withAlpha(110));
        }
        sheet.add(f, 1, w);
    }
    sheet.actionRange("playeffect", 1, 9);
    sheet.actionRange("playeffect2", 1, 3);
    sheet.write(ctx);
}

void makeCooldown(GenContext& ctx) {
    ModelSheet sheet("eff_cooldown", 512);
    for (int f = 1; f <= 15; ++f) {
        Canvas w(90, 90);
        Pen p(w);
        p.ring(0, 0, 26, 8, kInk.withAlpha(170));
        // Each frame adds 24 degrees, and frame 15 closes the full 360.
        float deg = 360.f * f / 15;
        // The arc is 6 thick on a track of 8, which leaves a dark rim of 1 on either side.
        p.arc(0, 0, 26, 6, 0, deg, mix(kBlue, kBlueLight, f / 15.f));
        // The full ring gets a wider translucent band over it, marking the end of the wait.
        if (f == 15) p.ring(0, 0, 26, 10, kBlueLight.withAlpha(120));
        p.ring(0, 0, 31, 1.5f, kSteelLight.withAlpha(200));
        sheet.add(f, 1, w);
    }
    sheet.actionRange("playeffect", 1, 15);
    sheet.write(ctx);
}

void makeEffects(GenContext& ctx) {
    makeBigBoom(ctx);
    makeCrash(ctx);
    makeCriticalBlood(ctx);
    makeFire(ctx);
    makeCooldown(ctx);
}

}  // namespace

// Registers during static initialisation, before main runs, and is the only way into the functions
// above, which are local to this source file.
VORNHOLD_GENERATOR("anim_model_effects", makeEffects);

}  // namespace assetgen::anim
