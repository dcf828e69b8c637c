// The weapon upgrade hall: the armoury backdrop, the three guns on their
// stands, stat rows and icons, page arrows and dots, the gun slider and the
// back button.
#include "Generator.h"
#include "Kit.h"

#include <cmath>

namespace assetgen {
namespace {

using namespace pal;

// A dim armoury: concrete blocks, steel girders, weapon racks in shadow and
// a warm lamp over the stand.
Canvas armoury(int w, int h) {
    Canvas c(w, h);
    c.fillRect(0, 0, float(w), float(h), Paint::vertical(0, Color(34, 34, 36), float(h), Color(18, 16, 14)));
    // A reference, so the loop edits the canvas itself. The noise has to run before the other
    // shapes are drawn, or it would mottle the girders and racks as well.
    auto& px = c.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float n = fbm(x / 90.f, y / 90.f, 7108, 4);
            Color& p = px[size_t(y) * w + x];
            // Noise of 0.5 leaves the amount at zero; higher values lighten and lower ones darken.
            // For example, 0.7 gives 0.07.
            p = shade(p, (n - 0.5f) * 0.35f);
        }
    // Block courses.
    for (int y = 40; y < h; y += 64) {
        c.fillRect(0, float(y), float(w), 2, Color(0, 0, 0, 90));
        // Shifts every other course by half of the 160 pixel block, so the vertical joints
        // alternate. Integer division numbers the courses: y = 40 gives 0 and an offset of 80, y =
        // 104 gives 1 and 0, y = 168 gives 2 and 80.
        const int off = (y / 64) % 2 ? 0 : 80;
        for (int x = off; x < w; x += 160) c.fillRect(float(x), float(y), 2, 64, Color(0, 0, 0, 70));
    }
    // Girders down both sides and across the top.
    for (float gx : {18.f, float(w - 42)}) {
        // The girders are 24 wide, so starting at 18 and at w - 42 leaves the same 18 pixel margin
        // on both sides.
        c.fillRect(gx, 0, 24, float(h), Paint::linear(gx, 0, kSteel, gx + 24, 0, kSteelDark));
        for (int y = 30; y < h; y += 90) c.fillCircle(gx + 12, float(y), 4, kSteelLight);
    }
    c.fillRect(0, 150, float(w), 26, Paint::vertical(150, kSteel, 176, kSteelDark));
    // Racks of rifles in the dark.
    Rng rng(7109);
    // Positions are fixed pixels, not shares of w: the racks start at x = 60 and the last at 554,
    // which suits the 640 wide backdrop.
    for (int i = 0; i < 14; ++i) {
        const float x = 60 + i * 38.f, y = 200 + rng.range(-6, 6);
        c.fillRoundRect(x, y, 10, 110, 4, Color(12, 12, 12, 200));
        c.fillRect(x - 2, y + 80, 14, 28, Color(46, 34, 24, 200));
    }
    // The rail is drawn after the rifles and crosses their lower ends, which tie them to one shelf
    // despite the uneven heights.
    c.fillRect(40, 300, float(w - 80), 10, Color(60, 44, 30, 220));
    // Lamp light falling on the stand.
    c.fillCircle(w * 0.5f, h * 0.36f, w * 0.55f,
                 Paint::radial(w * 0.5f, h * 0.36f, w * 0.55f, Color(255, 214, 140, 70), Color(255, 200, 120, 0)));
    // Hazard stripes along the floor.
    const float fy = h - 70.f;
    c.fillRect(0, fy, float(w), 70, Color(30, 26, 20));
    // Starting at -40 lets a slanted stripe enter from outside: its foot is off the canvas but its
    // top reaches x = 10, so the pattern does not begin with a gap.
    for (int x = -40; x < w; x += 40)
        c.fillPolygon({{float(x), fy + 70}, {float(x) + 20, fy + 70}, {float(x) + 50, fy + 40}, {float(x) + 30, fy + 40}},
                      Color(200, 160, 40, 200));
    c.fillRect(0, fy, float(w), 4, kGoldDark);
    return c;
}

// The gun stand: a steel plate on a low plinth under a spotlight.
Canvas showcase(int w, int h) {
    // Only the panel's rim is kept; the plate drawn next starts at inset 12 and covers the panel's
    // own inner line at 16.
    Canvas c = kit::panel(w, h, true);
    c.fillRoundRect(12, 12, float(w - 24), float(h - 24), 12,
                    Paint::radial(w * 0.5f, h * 0.4f, w * 0.55f, Color(86, 80, 64), Color(30, 28, 24)));
    c.fillEllipse(w * 0.5f, h * 0.78f, w * 0.36f, 22, Paint::radial(w * 0.5f, h * 0.78f, w * 0.36f, Color(0, 0, 0, 150), kClear));
    // The beam widens from 60 pixels at the top to 340 at the bottom while its alpha falls from 60
    // to 0, so it fades out before the panel's lower edge.
    c.fillPolygon({{w * 0.5f - 30, 14}, {w * 0.5f + 30, 14}, {w * 0.5f + 170, float(h - 30)}, {w * 0.5f - 170, float(h - 30)}},
                  Paint::vertical(14, Color(255, 230, 170, 60), float(h - 30), Color(255, 230, 170, 0)));
    return c;
}

// y is the centre line and r is both half the thickness and the corner radius, which gives round
// ends.
void barrel(Canvas& c, float x, float y, float len, float r) {
    c.fillRoundRect(x, y - r, len, 2 * r, r, Paint::vertical(y - r, kSteelLight, y + r, kSteelDark));
}

// Heavy machine gun on a tripod, muzzle to the right.
Canvas machineGun() {
    // The three guns use the same 420 x 250 canvas, so one can replace another on the stand
    // without a change of layout. The tripod legs come first so that the body hides where they
    // meet.
    Canvas c(420, 250);
    c.line(170, 150, 110, 235, 10, kSteelDark);
    c.line(190, 150, 250, 235, 10, kSteelDark);
    c.line(180, 150, 180, 238, 10, kSteel);
    barrel(c, 200, 96, 200, 9);
    // The jacket ends at 372 and the barrel at 400, so a length of bare barrel shows before the
    // muzzle piece, which starts at 388.
    c.fillRoundRect(222, 80, 150, 32, 10, Paint::vertical(80, kSteel, 112, kSteelDark));
    for (int i = 0; i < 9; ++i) c.fillRect(230 + i * 15.f, 84, 5, 24, Color(20, 22, 26, 170));
    c.fillRoundRect(388, 84, 26, 24, 6, kCharcoal);
    c.fillRoundRect(90, 70, 140, 64, 12, Paint::vertical(70, kOliveLight, 134, kOliveDark));
    c.fillRoundRect(40, 96, 64, 26, 8, Paint::vertical(96, kDirtLight, 122, kDirtDark));
    c.fillRoundRect(120, 130, 60, 50, 8, Paint::vertical(130, kOlive, 180, kOliveDark));
    // Each round sits 9 pixels right of and 4 below the last, so the belt sags from (138, 196) to
    // (183, 216).
    for (int i = 0; i < 6; ++i) kit::drawBullet(c, 138 + i * 9.f, 196 + i * 4.f, 22, 100);
    c.fillRoundRect(150, 44, 40, 30, 6, kSteelDark);
    // The outline must come before the shadow. It traces everything on the canvas, so the other
    // way round it would run along the shadow's edge too.
    c.outline(2, kInk);
    c.dropShadow(0, 6, 4, Color(0, 0, 0, 120));
    return c;
}

// Twin-rack missile tower: two pods of missiles on a turntable.
Canvas rocketTower() {
    Canvas c(420, 250);
    c.fillRoundRect(130, 190, 160, 46, 10, Paint::vertical(190, kSteel, 236, kSteelDark));
    c.fillRoundRect(180, 140, 60, 60, 8, Paint::vertical(140, kOlive, 200, kOliveDark));
    for (int pod = 0; pod < 2; ++pod) {
        // Pods 120 wide at 64 and 236 are mirror images about x = 210, the canvas middle.
        const float px = pod ? 236 : 64;
        c.fillRoundRect(px, 40, 120, 110, 12, Paint::vertical(40, kOliveLight, 150, kOliveDark));
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) {
                // Columns fall at 24, 60 and 96 inside the pod, which leaves equal margins left
                // and right.
                const float cx = px + 24 + k * 36.f, cy = 70 + r * 48.f;
                c.fillCircle(cx, cy, 15, kInk);
                c.fillCircle(cx, cy, 11, Paint::radial(cx - 3, cy - 3, 12, kBloodLight, kBloodDark));
                c.fillCircle(cx - 3, cy - 3, 3, Color(255, 220, 200, 200));
            }
    }
    // The bridge spans x = 184 to 236, exactly the gap between the two pods.
    c.fillRect(184, 90, 52, 16, kSteelDark);
    c.outline(2, kInk);
    c.dropShadow(0, 6, 4, Color(0, 0, 0, 120));
    return c;
}

// Rail cannon: two long rails with blue coils and a heavy breech.
Canvas railCannon() {
    Canvas c(420, 250);
    c.fillRoundRect(90, 170, 180, 64, 12, Paint::vertical(170, kSteel, 234, kSteelDark));
    c.fillRoundRect(40, 88, 150, 90, 16, Paint::vertical(88, kSteelLight, 178, kSteelDark));
    // Both rails start at 170, inside the breech that ends at 190, so no gap can open between
    // them.
    barrel(c, 170, 104, 236, 8);
    barrel(c, 170, 152, 236, 8);
    for (int i = 0; i < 5; ++i) {
        const float x = 196 + i * 40.f;
        // Each coil runs from 90 to 168 and so crosses both rails, at 96 to 112 and 144 to 160.
        // Drawn after them, it appears to clamp them together.
        c.fillRoundRect(x, 90, 18, 78, 6, Paint::vertical(90, kBlueLight, 168, kBlueDark));
    }
    c.fillEllipse(404, 128, 14, 30, Paint::radial(404, 128, 30, Color(200, 240, 255, 230), Color(120, 190, 240, 0)));
    c.fillCircle(110, 132, 24, Paint::radial(104, 126, 26, kBlueLight, kBlueDark));
    c.outline(2, kInk);
    c.dropShadow(0, 6, 4, Color(0, 0, 0, 120));
    return c;
}

// A stat row: dark plate with an icon well on the left.
Canvas statRow(int w, int h) {
    // Asks for no rivets: one would sit at 17, 17, under the corner of the icon well. The well is
    // a square of side h - 32, so a 128 high row gets 96 with a 16 pixel margin.
    Canvas c = kit::panel(w, h, false);
    c.fillRoundRect(16, 16, float(h - 32), float(h - 32), 10, Paint::vertical(16, kSteelDark, float(h - 16), kInk));
    c.strokeRoundRect(16, 16, float(h - 32), float(h - 32), 10, 2, kGoldDark);
    return c;
}

// kind is the index into the icons list in makeLobbyHall; the two orders must stay in step, or
// pictures are saved under the wrong names.
Canvas statIcon(int kind) {
    const int d = 64;
    Canvas c(d, d);
    const float m = d / 2.f;
    switch (kind) {
    case 0:  // damage: a burst
        c.fillPolygon(Canvas::star(m, m, 28, 12, 8), Paint::radial(m, m, 28, kFireCore, kFire));
        break;
    case 1:  // speed: three chevrons
        for (int i = 0; i < 3; ++i)
            c.polyline({{10.f + i * 14, 14}, {26.f + i * 14, m}, {10.f + i * 14, d - 14.f}}, 6, kGoldLight);
        break;
    case 2:  // penetration: a bullet through a plate
        c.fillRect(m - 4, 8, 8, d - 16.f, kSteelLight);
        // Drawn after the plate so that the bullet passes over it; the turn of 90 lays it on its
        // side.
        kit::drawBullet(c, m, m, 50, 90);
        break;
    case 3:  // count: three missiles
        for (int i = 0; i < 3; ++i) {
            const float x = 14 + i * 18.f;
            c.fillRoundRect(x - 5, 16, 10, 36, 5, kBone);
            c.fillCircle(x, 18, 5, kBloodLight);
        }
        break;
    case 4:  // cool-down: a stopwatch
        c.ring(m, m + 3, 22, 5, kBlueLight);
        c.fillRect(m - 5, 4, 10, 8, kBlueLight);
        c.line(m, m + 3, m, m - 12, 4, kWhite);
        c.line(m, m + 3, m + 10, m + 8, 4, kWhite);
        break;
    // Also catches any kind outside 0 to 4, so an unknown number still yields a picture.
    default:  // range: a crosshair
        kit::drawCrosshair(c, m, m, 24, kToxicLight, 4);
        break;
    }
    // Shared by all the kinds, so a case only has to draw its shape and break.
    c.outline(2, kInk);
    return c;
}

Canvas arrow(bool right) {
    const int w = 64, h = 110;
    Canvas c(w, h);
    std::vector<Vec2> pts = {{50, 8}, {14, h / 2.f}, {50, h - 8.f}, {50, h - 30.f}, {34, h / 2.f}, {50, 30}};
    if (right)
        for (auto& p : pts) p.x = w - p.x;
    c.fillPolygon(pts, Paint::vertical(0, kGoldLight, float(h), kGoldDark));
    c.outline(3, kInk);
    c.glow(4, Color(0, 0, 0, 120));
    return c;
}

Canvas dot(bool lit) {
    // Both states have the same canvas and centre, so changing the lit page does not move the row
    // of dots.
    Canvas c(28, 28);
    if (lit)
        c.fillCircle(14, 14, 10, Paint::radial(11, 11, 11, kGoldLight, kGold));
    else
        c.ring(14, 14, 10, 3, kAsh.withAlpha(200));
    return c;
}

// The gun slider: a groove with three notches, its filled part and a sight knob.
Canvas sliderBar(int w, int h, bool fill) {
    Canvas c(w, h);
    if (fill) {
        // The filled part takes the same inset and radius as the inside of the groove, so at equal
        // sizes the two line up when stacked.
        c.fillRoundRect(2, 2, float(w - 4), float(h - 4), (h - 4) / 2.f, Paint::vertical(2, kGoldLight, float(h - 2), kGoldDark));
        return c;
    }
    c.fillRoundRect(0, 0, float(w), float(h), h / 2.f, kInk);
    c.fillRoundRect(2, 2, float(w - 4), float(h - 4), (h - 4) / 2.f, Paint::vertical(2, kCharcoal, float(h - 2), kSteelDark));
    // Notches are shares of the width: for 440 they fall near 79, 220 and 370. They belong to the
    // empty groove only, as the filled version has already returned.
    for (float t : {0.18f, 0.5f, 0.84f}) c.fillRect(w * t - 1, 2, 3, float(h - 4), kAsh);
    return c;
}

Canvas sliderBall() {
    Canvas c(48, 48);
    c.fillCircle(24, 24, 20, Paint::radial(18, 18, 22, kSteelLight, kSteelDark));
    c.ring(24, 24, 19, 3, kGold);
    kit::drawCrosshair(c, 24, 24, 11, kBloodLight, 2);
    return c;
}

Canvas backButton(int d) {
    Canvas c = kit::roundButton(d, kit::blue());
    const float m = d / 2.f;
    // One seven-point outline makes the arrow: tip, upper barb, shaft, lower barb. All offsets are
    // shares of d, so it scales with the button.
    c.fillPolygon({{m - d * 0.28f, m}, {m, m - d * 0.24f}, {m, m - d * 0.1f}, {m + d * 0.26f, m - d * 0.1f},
                   {m + d * 0.26f, m + d * 0.1f}, {m, m + d * 0.1f}, {m, m + d * 0.24f}},
                  kWhite);
    return c;
}

Canvas namePlate(int w, int h) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, float(w), float(h), h / 2.f, kInk);
    // The inset of 3 is taken off the height before halving, so both layers stay capsules: at 300
    // x 54 the radii are 27 and 24.
    c.fillRoundRect(3, 3, float(w - 6), float(h - 6), (h - 6) / 2.f, Paint::vertical(3, kRustLight, float(h - 3), kRustDark));
    return c;
}

void makeLobbyHall(GenContext& ctx) {
    // The backdrop fills its whole canvas, so JPG, which has no alpha channel, will do. The other
    // pictures have clear areas and go out as PNG.
    writeJPG(ctx, armoury(640, 1136), "uix/battle_hall/bg.jpg", 88);
    writePNG(ctx, showcase(580, 350), "uix/battle_hall/showcase.png");
    writePNG(ctx, machineGun(), "uix/battle_hall/gun1.png");
    writePNG(ctx, rocketTower(), "uix/battle_hall/gun2.png");
    writePNG(ctx, railCannon(), "uix/battle_hall/gun3.png");
    writePNG(ctx, namePlate(300, 54), "uix/battle_hall/name_plate.png");
    writePNG(ctx, statRow(580, 128), "uix/battle_hall/row.png");
    // Entry i names the picture from statIcon(i). A new icon needs a case there, a name here and a
    // higher loop limit.
    const char* icons[] = {"damage", "speed", "through", "count", "cooldown", "range"};
    for (int i = 0; i < 6; ++i) writePNG(ctx, statIcon(i), std::string("uix/battle_hall/stat_") + icons[i] + ".png");
    writePNG(ctx, arrow(false), "uix/battle_hall/arrow_left.png");
    writePNG(ctx, arrow(true), "uix/battle_hall/arrow_right.png");
    writePNG(ctx, dot(false), "uix/battle_hall/dot.png");
    writePNG(ctx, dot(true), "uix/battle_hall/dot_lit.png");
    writePNG(ctx, sliderBar(440, 22, false), "uix/battle_hall/slider_bar.png");
    writePNG(ctx, sliderBar(440, 22, true), "uix/battle_hall/slider_fill.png");
    writePNG(ctx, sliderBall(), "uix/battle_hall/slider_ball.png");
    writePNG(ctx, backButton(84), "uix/battle_hall/btn_back.png");
    // The pack button's face is clear: the pack's picture and glow sit on it.
    writePNG(ctx, Canvas(120, 120), "uix/battle_hall/btn_pack.png");
}

}  // namespace
// makeLobbyHall sits in the unnamed namespace and is visible only in this source file, so it has
// to be registered here.
VORNHOLD_GENERATOR("lobby_hall", makeLobbyHall);
}  // namespace assetgen
