// The survivor roster: its barracks backdrop, the hero slot with its
// selection frame and padlock, the portrait stand, the name plate, the
// value icons, the section header and the round back button.
#include "Generator.h"
#include "Kit.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

using namespace pal;

// A bunker barracks: concrete walls under a hanging lamp, lockers along the
// back, sandbags at the foot; dark enough for the panels to stand out.
Canvas barracks(int w, int h) {
    Canvas c(w, h);
    c.fillRect(0, 0, float(w), float(h), Paint::vertical(0, Color(30, 32, 30), float(h), Color(52, 48, 40)));
    // Concrete blocks of the back wall.
    Rng rng(4242);
    const float blockH = 56;
    for (int row = 0; row * blockH < h; ++row) {
        const float y = row * blockH;
        const float shift = (row % 2) * 60.f;
        for (float x = -shift; x < w; x += 120) {
            const float k = rng.range(-0.12f, 0.1f);
            c.fillRect(x + 2, y + 2, 116, blockH - 4, shade(Color(64, 64, 58), k));
        }
    }
    c.noise(77, 8);
    // Lockers behind the roster.
    for (int i = 0; i < 7; ++i) {
        const float x = 14 + i * 90.f, y = h * 0.30f;
        c.fillRect(x, y, 82, h * 0.34f, Paint::vertical(y, Color(70, 82, 70), y + h * 0.34f, Color(40, 48, 40)));
        c.fillRect(x + 8, y + 16, 66, 4, Color(24, 28, 24));
        c.fillRect(x + 8, y + 26, 66, 4, Color(24, 28, 24));
        c.fillRect(x + 64, y + h * 0.16f, 6, 24, kSteelLight);
    }
    // Light cone of a lamp hanging over the portrait.
    c.fillPolygon({{w * 0.38f, 0}, {w * 0.62f, 0}, {w * 0.95f, h * 0.62f}, {w * 0.05f, h * 0.62f}},
                  Paint::vertical(0, Color(255, 220, 150, 70), h * 0.62f, Color(255, 220, 150, 0)));
    c.fillEllipse(w * 0.5f, 10, 60, 16, Paint::radial(w * 0.5f, 10, 60, Color(255, 236, 180, 220), Color(255, 200, 120, 0)));
    // Sandbags along the bottom.
    for (int row = 0; row < 3; ++row)
        for (int i = -1; i < 8; ++i) {
            const float cx = i * 92.f + (row % 2) * 46 + 40, cy = h - 30.f - row * 36;
            c.fillEllipse(cx, cy, 50, 22, Paint::vertical(cy - 22, kKhaki, cy + 22, kKhakiDark));
            c.line(cx - 40, cy, cx + 40, cy, 2, Color(90, 76, 50, 160));
        }
    // Darken the edges.
    Canvas vignette(w, h);
    vignette.fillRect(0, 0, float(w), float(h), Paint::radial(w * 0.5f, h * 0.45f, h * 0.7f, Color(0, 0, 0, 0), Color(0, 0, 0, 170)));
    c.blit(vignette, 0, 0);
    return c;
}

// Round button with an arrow pointing left.
Canvas backButton(int d, bool pressed) {
    Canvas c = kit::roundButton(d, pressed ? kit::grey() : kit::blue());
    const float m = d / 2.f;
    c.fillPolygon({{m - d * 0.26f, m}, {m - d * 0.02f, m - d * 0.22f}, {m - d * 0.02f, m + d * 0.22f}}, kWhite);
    c.fillRoundRect(m - d * 0.06f, m - d * 0.08f, d * 0.32f, d * 0.16f, 3, kWhite);
    return c;
}

// The stand behind the half-length picture: a lit backdrop in a gold frame.
Canvas portraitStand(int w, int h) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, float(w), float(h), 14, kGoldDark);
    c.fillRoundRect(4, 4, float(w - 8), float(h - 8), 12,
                    Paint::radial(w * 0.5f, h * 0.4f, h * 0.7f, Color(96, 104, 112), Color(26, 30, 36)));
    c.strokeRoundRect(4, 4, float(w - 8), float(h - 8), 12, 2, kGoldLight.withAlpha(160));
    // A floor line the figure stands on.
    c.fillRect(10, h - 40.f, float(w - 20), 2, Color(255, 255, 255, 40));
    return c;
}

Canvas namePlate(int w, int h) {
    Canvas c(w, h);
    c.fillPolygon({{0, h / 2.f}, {18, 0}, {w - 18.f, 0}, {float(w), h / 2.f}, {w - 18.f, float(h)}, {18, float(h)}},
                  Paint::linear(0, 0, Color(90, 30, 22, 230), float(w), 0, Color(60, 20, 16, 230)));
    c.polyline({{0, h / 2.f}, {18, 1}, {w - 18.f, 1}, {w - 1.f, h / 2.f}, {w - 18.f, h - 1.f}, {18, h - 1.f}}, 2,
               kGold, true);
    return c;
}

// Force: a clenched fist shape read as a blade; exploration: a compass.
Canvas forceIcon(int d) {
    Canvas c(d, d);
    const float m = d / 2.f;
    c.line(m - d * 0.3f, m + d * 0.3f, m + d * 0.28f, m - d * 0.28f, d * 0.16f, kSteelLight);
    c.line(m - d * 0.3f, m + d * 0.3f, m - d * 0.12f, m + d * 0.12f, d * 0.2f, kRust);
    c.line(m - d * 0.26f, m + d * 0.02f, m - d * 0.02f, m + d * 0.26f, d * 0.1f, kGold);
    c.outline(1, kInk);
    return c;
}

Canvas probeIcon(int d) {
    Canvas c(d, d);
    const float m = d / 2.f;
    c.fillCircle(m, m, m - 2, kGoldDark);
    c.fillCircle(m, m, m - 4, Color(230, 236, 240));
    c.fillPolygon({{m, m - d * 0.36f}, {m + d * 0.1f, m}, {m - d * 0.1f, m}}, kBloodLight);
    c.fillPolygon({{m, m + d * 0.36f}, {m + d * 0.1f, m}, {m - d * 0.1f, m}}, kSteel);
    return c;
}

// The framed plate behind the heroes, with a caption strip for each row.
Canvas rosterPlate(int w, int h) {
    Canvas c = kit::panel(w, h, true);
    c.fillRect(20, h * 0.52f, float(w - 40), 2, kGoldLight.withAlpha(90));
    return c;
}

// One hero slot: a dark plate in a steel rim; the head icon covers the middle.
Canvas slotPlate(int d) {
    Canvas c(d, d);
    c.fillRoundRect(0, 0, float(d), float(d), 14, kSteel);
    c.fillRoundRect(3, 3, float(d - 6), float(d - 6), 12, Paint::vertical(3, Color(40, 46, 52), float(d - 3), Color(18, 20, 24)));
    c.strokeRoundRect(1, 1, float(d - 2), float(d - 2), 14, 2, kSteelLight);
    return c;
}

// The glowing gold frame around the selected slot.
Canvas selectFrame(int d) {
    Canvas c(d, d);
    Canvas ringC(d, d);
    ringC.strokeRoundRect(8, 8, float(d - 16), float(d - 16), 16, 6, kGoldLight);
    ringC.glow(6, kFire.withAlpha(200));
    c.blit(ringC, 0, 0);
    c.strokeRoundRect(8, 8, float(d - 16), float(d - 16), 16, 3, Color(255, 250, 220));
    return c;
}

Canvas padlock(int w, int h) {
    Canvas c(w, h);
    const float m = w / 2.f;
    c.arc(m, h * 0.38f, w * 0.3f, w * 0.12f, 180, 360, kSteelLight);
    c.fillRect(m - w * 0.3f - w * 0.06f, h * 0.38f, w * 0.12f, h * 0.1f, kSteelLight);
    c.fillRect(m + w * 0.3f - w * 0.06f, h * 0.38f, w * 0.12f, h * 0.1f, kSteelLight);
    c.fillRoundRect(2, h * 0.44f, w - 4.f, h * 0.54f, 5, Paint::vertical(h * 0.44f, kGoldLight, float(h), kGoldDark));
    c.fillCircle(m, h * 0.66f, w * 0.09f, kInk);
    c.fillRect(m - w * 0.04f, h * 0.66f, w * 0.08f, h * 0.16f, kInk);
    c.outline(2, kInk);
    return c;
}

// A rust strip that fades out towards both ends, behind a section title.
Canvas sectionHeader(int w, int h) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, float(w), float(h), h / 2.f, Color(120, 56, 28, 230));
    c.fillRect(0, 1, float(w), 2, kGold.withAlpha(200));
    c.fillRect(0, h - 3.f, float(w), 2, kGold.withAlpha(200));
    for (int x = 0; x < w; ++x) {
        const float k = 1 - std::fabs((x - w / 2.f) / (w / 2.f));
        for (int y = 0; y < h; ++y) {
            Color p = c.get(x, y);
            p.a = uint8_t(p.a * std::min(1.f, k * 2.2f));
            c.set(x, y, p);
        }
    }
    return c;
}

// A page dot of the examine pages: dark rim, grey when off, gold when on.
Canvas pageDot(int d, bool on) {
    Canvas c(d, d);
    c.fillCircle(d / 2.f, d / 2.f, d / 2.f - 1, kInk);
    c.fillCircle(d / 2.f, d / 2.f, d / 2.f - 3, on ? kGoldLight : kSmoke);
    return c;
}

void makeLobbyRoster(GenContext& ctx) {
    writeJPG(ctx, barracks(640, 1136), "uix/survivor_ui/bg.jpg", 86);
    writePNG(ctx, backButton(76, false), "uix/survivor_ui/btn_back.png");
    writePNG(ctx, backButton(76, true), "uix/survivor_ui/btn_back_down.png");
    writePNG(ctx, portraitStand(204, 258), "uix/survivor_ui/portrait_bg.png");
    writePNG(ctx, namePlate(340, 46), "uix/survivor_ui/name_plate.png");
    writePNG(ctx, forceIcon(30), "uix/survivor_ui/ico_force.png");
    writePNG(ctx, probeIcon(30), "uix/survivor_ui/ico_probe.png");
    writePNG(ctx, rosterPlate(612, 300), "uix/survivor_ui/roster_bg.png");
    writePNG(ctx, slotPlate(104), "uix/survivor_ui/slot.png");
    writePNG(ctx, selectFrame(128), "uix/survivor_ui/select.png");
    writePNG(ctx, padlock(30, 38), "uix/survivor_ui/lock.png");
    writePNG(ctx, sectionHeader(320, 40), "uix/survivor_ui/header.png");
    writePNG(ctx, pageDot(18, false), "uix/survivor_ui/dot.png");
    writePNG(ctx, pageDot(18, true), "uix/survivor_ui/dot_on.png");
}

}  // namespace
VORNHOLD_GENERATOR("lobby_roster", makeLobbyRoster);
}  // namespace assetgen
