// The settings and pause panel: its board, the switch rows with their music
// and speaker icons, the on/off switch, the pause emblem and the two large
// buttons of the pause panel.
#include "Generator.h"
#include "Kit.h"

#include <cmath>

namespace assetgen {
namespace {

using namespace pal;

// A row plate for one switch: dark steel with a gold rule along the top.
Canvas rowPlate(int w, int h) {
    Canvas c = kit::panel(w, h, false);
    c.fillRect(18, 7, float(w - 36), 2, Color(kGoldLight.r, kGoldLight.g, kGoldLight.b, 110));
    return c;
}

// A round icon plate, gold-ringed, with the mark drawn in by the caller.
Canvas iconPlate(int d, Color face) {
    Canvas c(d, d);
    const float m = d / 2.f;
    c.fillCircle(m, m, m - 2, kInk);
    c.fillCircle(m, m, m - 5, Paint::radial(m, m * 0.7f, m, shade(face, 0.3f), shade(face, -0.45f)));
    c.ring(m, m, m - 5, 3, kGoldLight);
    return c;
}

// Two beamed quavers.
Canvas musicIcon(int d) {
    Canvas c = iconPlate(d, kBlue);
    const float m = d / 2.f;
    const float s = d / 80.f;
    c.fillEllipse(m - 14 * s, m + 16 * s, 9 * s, 7 * s, kBone);
    c.fillEllipse(m + 14 * s, m + 11 * s, 9 * s, 7 * s, kBone);
    c.fillRect(m - 7 * s, m - 20 * s, 4 * s, 36 * s, kBone);
    c.fillRect(m + 21 * s, m - 25 * s, 4 * s, 36 * s, kBone);
    c.fillPolygon({{m - 7 * s, m - 20 * s}, {m + 25 * s, m - 25 * s}, {m + 25 * s, m - 16 * s}, {m - 7 * s, m - 11 * s}},
                  kBone);
    return c;
}

// A loudspeaker with two sound waves.
Canvas soundIcon(int d) {
    Canvas c = iconPlate(d, kOlive);
    const float m = d / 2.f;
    const float s = d / 80.f;
    c.fillRect(m - 22 * s, m - 8 * s, 12 * s, 16 * s, kBone);
    c.fillPolygon({{m - 12 * s, m - 8 * s}, {m + 2 * s, m - 20 * s}, {m + 2 * s, m + 20 * s}, {m - 12 * s, m + 8 * s}},
                  kBone);
    c.arc(m + 4 * s, m, 11 * s, 4 * s, 45, 135, kBone);
    c.arc(m + 4 * s, m, 20 * s, 4 * s, 45, 135, kBone);
    return c;
}

// The on/off switch. On: a green track with the knob at the right and "开";
// off: a grey track with the knob at the left and "关". Both are opaque and
// of one size, so the off picture covers the on picture when it shows.
Canvas toggle(int w, int h, bool on) {
    Canvas c(w, h);
    const float r = h / 2.f;
    c.fillRoundRect(0, 0, float(w), float(h), r, kInk);
    const Color top = on ? kToxicLight : kSteelLight;
    const Color bottom = on ? kToxicDark : kSteelDark;
    c.fillRoundRect(3, 3, float(w - 6), float(h - 6), r - 3, Paint::vertical(3, bottom, float(h - 3), top));
    c.strokeRoundRect(3, 3, float(w - 6), float(h - 6), r - 3, 2, on ? kGoldLight : kAsh);
    const float knobR = r - 7;
    const float knobX = on ? w - r : r;
    const float textX = on ? (w - 2 * r) / 2.f + 6 : 2 * r + (w - 2 * r) / 2.f - 6;
    c.textCentered(on ? "开" : "关", textX, r, int(h * 0.5f), kWhite, 2, kInk);
    c.fillCircle(knobX, r + 2, knobR, Color(0, 0, 0, 90));
    c.fillCircle(knobX, r, knobR, Paint::radial(knobX - knobR * 0.3f, r - knobR * 0.3f, knobR * 1.3f, kWhite, kAsh));
    c.ring(knobX, r, knobR, 2, kInk);
    return c;
}

// The paused battle: two bars in a big red-steel plate.
Canvas pauseEmblem(int d) {
    Canvas c = iconPlate(d, kRust);
    const float m = d / 2.f;
    const float bw = d * 0.13f, bh = d * 0.44f;
    c.fillRoundRect(m - bw * 1.6f, m - bh / 2, bw, bh, 4, kBone);
    c.fillRoundRect(m + bw * 0.6f, m - bh / 2, bw, bh, 4, kBone);
    return c;
}

void makeLobbyTip(GenContext& ctx) {
    writePNG(ctx, kit::panel(500, 470), "uix/tip/frame_set.png");
    writePNG(ctx, kit::panel(500, 520), "uix/tip/frame_stop.png");
    writePNG(ctx, rowPlate(420, 104), "uix/tip/row_bg.png");
    writePNG(ctx, musicIcon(80), "uix/tip/icon_music.png");
    writePNG(ctx, soundIcon(80), "uix/tip/icon_sound.png");
    writePNG(ctx, toggle(132, 60, true), "uix/tip/switch_on.png");
    writePNG(ctx, toggle(132, 60, false), "uix/tip/switch_off.png");
    writePNG(ctx, pauseEmblem(140), "uix/tip/icon_pause.png");
    for (bool pressed : {false, true}) {
        const std::string down = pressed ? "_down" : "";
        writePNG(ctx, kit::button(300, 92, kit::green(), "继续战斗", 38, pressed), "uix/tip/btn_resume" + down + ".png");
        writePNG(ctx, kit::button(300, 92, kit::red(), "返回主菜单", 36, pressed), "uix/tip/btn_menu" + down + ".png");
    }
}

}  // namespace
VORNHOLD_GENERATOR("lobby_tip", makeLobbyTip);
}  // namespace assetgen
