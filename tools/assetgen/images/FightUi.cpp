// The battle HUD pieces the shared kit lacks: pause and settings buttons, the
// third and fourth big-move buttons, the day-bar marker and the banner plate.
#include <cmath>

#include "Canvas.h"
#include "Generator.h"
#include "Kit.h"
#include "Palette.h"

namespace assetgen {
namespace {

Canvas roundIcon(int d, Color face) {
    Canvas c(d, d);
    const float r = d / 2.f;
    c.fillCircle(r, r, r - 2, Paint::vertical(0, face, float(d), pal::kInk));
    c.ring(r, r, r - 3, 3, pal::kBone);
    return c;
}

Canvas pauseButton() {
    Canvas c = roundIcon(64, pal::kSteel);
    c.fillRoundRect(21, 18, 8, 28, 2, pal::kWhite);
    c.fillRoundRect(35, 18, 8, 28, 2, pal::kWhite);
    return c;
}

Canvas settingsButton() {
    Canvas c = roundIcon(64, pal::kSteel);
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 3.14159265f / 4;
        c.line(32, 32, 32 + 17 * std::cos(a), 32 + 17 * std::sin(a), 8, pal::kWhite);
    }
    c.fillCircle(32, 32, 12, pal::kWhite);
    c.fillCircle(32, 32, 5, pal::kSteelDark);
    return c;
}

Canvas bigMove(Color face, bool shield) {
    Canvas c = roundIcon(110, face);
    if (shield) {
        kit::drawShield(c, 55, 55, 30, pal::kBone);
    } else {
        kit::drawBomber(c, 55, 55, 70, pal::kBone);
    }
    return c;
}

Canvas dayMarker() {
    Canvas c(28, 36);
    c.fillPolygon({{14, 35}, {2, 14}, {26, 14}}, pal::kBloodLight);
    c.fillCircle(14, 12, 11, pal::kBloodLight);
    kit::drawSkull(c, 14, 12, 8, pal::kBone);
    return c;
}

// The dark band behind the top of the HUD. It is shallow over the middle,
// where the cannon's ready ring and the machine gun's bar reach up under
// it, and deep at the ends behind the day bar and the two buttons.
Canvas hudBand() {
    const float W = 640, H = 96, shallow = 60, left = 240, right = 505, slant = 18;
    Canvas c(static_cast<int>(W), static_cast<int>(H));
    const Color tone(14, 16, 20, 150);
    c.fillPolygon({{0, 0}, {W, 0}, {W, H}, {right + slant, H}, {right, shallow}, {left, shallow}, {left - slant, H}, {0, H}}, tone);
    return c;
}

Canvas tipPlate() {
    Canvas c(560, 240);
    c.fillRoundRect(4, 4, 552, 232, 24, Paint::vertical(0, Color(30, 28, 26, 220), 240, Color(10, 10, 10, 220)));
    c.strokeRoundRect(4, 4, 552, 232, 24, 4, pal::kKhaki);
    return c;
}

void makeFightUi(GenContext& ctx) {
    writePNG(ctx, pauseButton(), "uix/fight_ui/btn_stop.png");
    writePNG(ctx, settingsButton(), "uix/fight_ui/btn_set.png");
    writePNG(ctx, bigMove(pal::kRust, false), "uix/fight_ui/btn_skill3.png");
    writePNG(ctx, bigMove(pal::kOlive, true), "uix/fight_ui/btn_skill4.png");
    writePNG(ctx, dayMarker(), "uix/fight_ui/icon_day_jindu.png");
    writePNG(ctx, tipPlate(), "uix/fight_ui/tip_bg.png");
    writePNG(ctx, hudBand(), "uix/fight_ui/hud_band.png");
}

}  // namespace
VORNHOLD_GENERATOR("ui_fight", makeFightUi);
}  // namespace assetgen
