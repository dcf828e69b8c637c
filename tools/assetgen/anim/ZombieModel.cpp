// The "zombie" frame sheet: four kinds, each with attack, die, walk and sick
// (stagger) actions. Zombies walk up the screen towards the defence line, so
// they are drawn from above and behind, arms reaching up the screen.
#include "ModelSheet.h"
#include "Pen.h"

#include <functional>

namespace assetgen::anim {
namespace {

using namespace pal;

// Side of the square work canvas. Figures and finished frames share this size, so a blit at (0, 0)
// keeps their centres together; ModelSheet crops the empty border later.
constexpr int kWork = 200;

// How one humanoid kind is built, in pixels at scale 1.
struct Build {
    // The kinds are filled in by position, so the order of these fields must match the lists in
    // makeZombie. X values are distances from the middle line, used on both sides; y runs down, so
    // a negative torsoTop lies above the sprite's centre.
    float shoulderX, waistX, torsoTop, torsoBottom, hipX, hipY, footY, headY, headR, armT, legT;
    Color skin, shirt, pants, hair;
    float poseX = 1, poseY = 1;  // scale of the pose tables
    bool fat = false, king = false;
    uint32_t seed = 1;
};

// A moment of a humanoid: hands in body coordinates, feet stride, shifts.
struct Pose {
    // Hands are given for a figure of normal size and are scaled by the build's poseX and poseY
    // when drawn. Negative y is up the screen, which is forward for the zombies.
    float dy = 0;                  // body shift, down +
    float legL = 0, legR = 0;      // foot forward (up the screen) +
    Vec2 handL{-6, -12}, handR{6, -12};
    Vec2 head{0, 0};
    float sway = 0;
    float swipe = 0;   // claw streak strength 0..1
    float smash = 0;   // ground shock ring 0..1
    float hurt = 0;    // blood spurt 0..1
};


// Draws three claws fanned 0.45 radians apart along the direction from the elbow to the hand. The
// length is held at 0.01 or more, so a hand lying on the elbow does not divide by zero. The palm
// is painted last and hides the claw roots.
void drawHand(Pen& p, Vec2 from, Vec2 h, float r, Color skin) {
    float dx = h.x - from.x, dy = h.y - from.y, l = std::max(0.01f, std::hypot(dx, dy));
    dx /= l, dy /= l;
    for (int i = -1; i <= 1; ++i) {
        float a = i * 0.45f;
        float cx = dx * std::cos(a) - dy * std::sin(a), cy = dx * std::sin(a) + dy * std::cos(a);
        p.line(h.x, h.y, h.x + cx * r * 1.9f, h.y + cy * r * 1.9f, std::max(1.f, r * 0.55f), kBone);
    }
    p.ball(h.x, h.y, r, r, skin);
}

void drawArm(Pen& p, const Build& b, Vec2 sh, Vec2 hand) {
    Vec2 mid{(sh.x + hand.x) * 0.5f, (sh.y + hand.y) * 0.5f};
    float out = sh.x < 0 ? -1.5f : 1.5f;
    Vec2 elbow{mid.x + out * b.armT * 0.4f, mid.y + b.armT * 0.3f};
    Color sleeve = b.king ? shade(b.skin, -0.2f) : b.shirt;
    p.line(sh.x, sh.y, elbow.x, elbow.y, b.armT * 1.1f, sleeve);
    p.line(elbow.x, elbow.y, hand.x, hand.y, b.armT, b.skin);
    p.line(elbow.x - 0.3f, elbow.y, hand.x - 0.3f, hand.y, b.armT * 0.35f, shade(b.skin, 0.2f));
    // Torn sleeve edge.
    p.circle(elbow.x, elbow.y, b.armT * 0.55f, shade(sleeve, -0.25f));
    drawHand(p, elbow, hand, b.armT * (b.king ? 0.75f : 0.62f), b.skin);
}

// side is -1 for left and 1 for right. A positive stride moves the foot up the screen, so 5 takes
// it from y 30 to 25. The foot follows only 30 percent of the body's shift, which makes the body
// lean over nearly planted feet.
void drawLeg(Pen& p, const Build& b, float side, float stride, float dy) {
    float hx = side * b.hipX, hy = b.hipY + dy;
    float fx = side * (b.hipX + 0.6f), fy = b.footY - stride + dy * 0.3f;
    p.line(hx, hy, fx, fy - b.legT * 0.3f, b.legT, b.pants);
    p.line(hx - side * 0.8f, hy, fx - side * 0.8f, fy - b.legT * 0.4f, b.legT * 0.3f, shade(b.pants, 0.18f));
    // Shoe: the back foot shows its sole.
    p.ellipse(fx, fy, b.legT * 0.62f, b.legT * 0.5f, stride < -0.5f ? kKhakiDark : kCharcoal);
}

// The humanoid figure on `fig` (origin = sprite centre).
void drawHumanoid(Canvas& fig, const Build& b, Pose ps) {
    Pen p(fig);
    // Works on its own copy of the pose, so the caller's values stay unscaled. For the king, with
    // 1.6 and 1.65, a hand at (-10, -15) moves to (-16, -24.75).
    ps.handL = {ps.handL.x * b.poseX, ps.handL.y * b.poseY};
    ps.handR = {ps.handR.x * b.poseX, ps.handR.y * b.poseY};
    float dy = ps.dy, sw = ps.sway;
    Vec2 shL{-b.shoulderX + sw, b.torsoTop + 2 + dy}, shR{b.shoulderX + sw, b.torsoTop + 2 + dy};
    Vec2 hL{ps.handL.x + sw, ps.handL.y + dy}, hR{ps.handR.x + sw, ps.handR.y + dy};

    // The order of drawing is the order of depth: legs, arms, torso, cape, then the head on top.
    drawLeg(p, b, -1, ps.legL, dy);
    drawLeg(p, b, 1, ps.legR, dy);
    // Arms reach ahead of the body, so they go behind it.
    drawArm(p, b, shL, hL);
    drawArm(p, b, shR, hR);

    // Torso: shoulders, waist and a ragged hem.
    float t = b.torsoTop + dy, bt = b.torsoBottom + dy;
    std::vector<Vec2> torso{{-b.shoulderX + sw, t + 1}, {-b.shoulderX * 0.6f + sw, t - 1}, {b.shoulderX * 0.6f + sw, t - 1},
                            {b.shoulderX + sw, t + 1}, {b.waistX + sw, bt - 2}};
    // Seeding from the build and not from the frame gives the same rips, hem and hair in each
    // pose; otherwise the clothes would flicker while the zombie moves. Random draws must not
    // depend on the pose, or everything drawn after them changes.
    Rng rng(b.seed);
    int teeth = b.fat ? 6 : 4;
    for (int i = 0; i <= teeth; ++i) {
        // Continues the outline along the hem from right to left, with odd points hanging 2.5
        // lower. For a waist of 5.5 and four teeth the points lie at 5.5, 2.75, 0, -2.75 and -5.5.
        float x = b.waistX - (2 * b.waistX) * i / teeth;
        torso.push_back({x + sw, bt + (i % 2 ? 2.5f : 0.f) + rng.range(-0.5f, 0.8f)});
    }
    torso.push_back({-b.waistX + sw, bt - 2});
    p.poly(torso, p.linear(-b.shoulderX, t, shade(b.shirt, 0.2f), b.shoulderX, bt, shade(b.shirt, -0.35f)));
    if (b.fat) {
        // Broad back and overall straps.
        p.ellipse(sw, (t + bt) * 0.5f + 2, b.waistX * 0.95f, (bt - t) * 0.45f,
                  p.linear(-b.waistX, t, shade(b.shirt, 0.15f), b.waistX, bt, shade(b.shirt, -0.3f)));
        p.line(-b.shoulderX * 0.45f + sw, t, -b.waistX * 0.35f + sw, bt, 2.2f, kBlueDark);
        p.line(b.shoulderX * 0.45f + sw, t, b.waistX * 0.35f + sw, bt, 2.2f, kBlueDark);
    }
    // Spine crease, rips showing skin and dried blood.
    p.line(sw, t + 2, sw, bt - 2, 1.f, shade(b.shirt, -0.3f).withAlpha(160));
    for (int i = 0; i < 3; ++i) {
        float x = rng.range(-b.waistX * 0.7f, b.waistX * 0.7f), y = rng.range(t + 3, bt - 3);
        // The first patch is a hole showing skin, the other two are blood stains.
        p.ellipse(x + sw, y, rng.range(1.2f, 2.4f), rng.range(0.8f, 1.6f), i == 0 ? b.skin : kBloodDark.withAlpha(200));
    }
    if (b.king) {
        // Tattered royal cape over the back.
        float cb = bt + 14;
        std::vector<Vec2> cape{{-b.shoulderX + 1 + sw, t + 1}, {b.shoulderX - 1 + sw, t + 1}};
        for (int i = 0; i <= 7; ++i) {
            // The lower edge is 6 wider than the shoulders on each side and has alternate points
            // raised by 4. It takes 1.5 times the sway, so the cape swings further than the body.
            float x = (b.shoulderX + 6) - (2 * (b.shoulderX + 6)) * i / 7;
            cape.push_back({x + sw * 1.5f, cb + (i % 2 ? -4.f : 0.f)});
        }
        p.poly(cape, p.linear(0, t, Color(120, 40, 110), 0, cb, Color(52, 16, 54)));
        p.line(-b.shoulderX + 1 + sw, t + 1, b.shoulderX - 1 + sw, t + 1, 3.f, kGold);
        p.line(sw, t + 4, sw * 1.5f, cb - 4, 1.2f, Color(40, 10, 40, 160));
    }

    // Head from behind: scalp, hair patches, ears, a wound.
    float hx = ps.head.x + sw, hy = b.headY + ps.head.y + dy;
    p.ellipse(hx - b.headR, hy + 1, b.headR * 0.25f, b.headR * 0.35f, shade(b.skin, -0.15f));
    p.ellipse(hx + b.headR, hy + 1, b.headR * 0.25f, b.headR * 0.35f, shade(b.skin, -0.15f));
    p.ball(hx, hy, b.headR, b.headR * 1.05f, b.skin);
    if (!b.fat) {
        // Matted hair covers the back of the head down to the nape.
        p.ellipse(hx, hy - b.headR * 0.15f, b.headR * 0.92f, b.headR * 0.85f, b.hair);
        // Five tufts from -0.8 to 0.8 of the head's radius; only their tips move at random.
        for (int i = 0; i < 5; ++i) {
            float x = hx - b.headR * 0.8f + b.headR * 0.4f * i;
            p.poly({{x - 1.2f, hy + b.headR * 0.4f}, {x + 1.2f, hy + b.headR * 0.4f}, {x + rng.range(-1.f, 1.f), hy + b.headR * 0.85f}},
                   b.hair);
        }
        p.ellipse(hx - b.headR * 0.3f, hy - b.headR * 0.45f, b.headR * 0.35f, b.headR * 0.2f, shade(b.hair, 0.25f));
    } else {
        // Stitches on a bald scalp.
        p.line(hx - b.headR * 0.5f, hy - b.headR * 0.2f, hx + b.headR * 0.4f, hy - b.headR * 0.5f, 1.f, kBloodDark);
    }
    p.ellipse(hx + b.headR * 0.3f, hy + b.headR * 0.2f, b.headR * 0.25f, b.headR * 0.18f, kBloodDark);
    if (b.king) {
        std::vector<Vec2> crown;
        float cy = hy - b.headR * 0.35f, w = b.headR * 0.95f;
        crown.push_back({hx - w, cy + 2});
        // Points 0, 2 and 4 rise by 6 and the two between by 2, which makes three spikes.
        for (int i = 0; i <= 4; ++i) crown.push_back({hx - w + 2 * w * i / 4, cy - (i % 2 ? 2.f : 6.f)});
        crown.push_back({hx + w, cy + 2});
        p.poly(crown, p.linear(0, cy - 6, kGoldLight, 0, cy + 2, kGoldDark));
        p.circle(hx, cy - 1, 1.3f, kBloodLight);
    }
    if (ps.hurt > 0) {
        // A spurt thrown back over the shoulder by the hit.
        float k = ps.hurt;
        // The spurt grows with hurt. For a head radius of 5.5 at full strength its tip lies about
        // 12 to the right of the head's centre and 8 above it.
        p.poly({{hx + 1, hy - 2}, {hx + b.headR * (1.2f + k), hy - b.headR * (0.9f + k * 0.6f)},
                {hx + b.headR * 0.6f, hy + 1}}, kBlood);
        p.circle(hx + b.headR * (1.4f + k * 1.2f), hy - b.headR * (1.1f + k * 0.8f), 1.0f + k * 0.8f, kBlood);
        p.circle(hx + b.headR * (0.6f + k * 0.8f), hy - b.headR * (1.3f + k * 1.1f), 0.8f + k * 0.5f, kBloodLight);
        p.circle(hx - b.headR * 0.4f, hy - b.headR * (1.2f + k * 0.5f), 0.9f, kBlood);
    }
    // The outline goes around what is on the figure's canvas so far. The shadow is drawn on
    // another canvas and the claw streaks come afterwards, so neither gets a dark edge.
    fig.outline(1, kInk);
    if (ps.swipe > 0) {
        // Claw streaks ahead of the hands.
        for (int i = -1; i <= 1; ++i) {
            // Starts from the hand that reaches further up the screen, which has the smaller y.
            float x = i * 3.f * b.poseX + sw, y = std::min(hL.y, hR.y) - 3;
            p.line(x - 3 * b.poseX, y + 2, x + 3 * b.poseX, y - 3, 1.2f, kWhite.withAlpha(uint8_t(200 * ps.swipe)));
        }
    }
}

// Callers draw the shadow on the frame before the figure, so the figure covers it.
void drawShadow(Pen& p, float y, float rx) { p.ellipse(0, y, rx, rx * 0.32f, kInk.withAlpha(90)); }

// Dog seen from above, nose up the screen.
struct DogPose {
    // phase is an angle in radians for the legs, stretch scales the body along its length, and
    // headFwd moves the head further up the screen.
    float dy = 0, phase = 0, stretch = 1, jaw = 0, headFwd = 0, tail = 0, hurt = 0;
};

void drawDog(Canvas& fig, DogPose d) {
    Pen p(fig);
    Color fur{128, 96, 66}, furDark{78, 56, 40}, flesh{150, 70, 64};
    float s = d.stretch, dy = d.dy;
    // Swings between -1 and 1. At 1 the front paws reach 8 ahead of their joints and the hind paws
    // 10 behind; at -1 the legs are gathered under the body.
    float gal = std::sin(d.phase);
    // Legs under the body, paws splayed.
    for (int side = -1; side <= 1; side += 2) {
        float fy = -9 * s + dy, hy = 9 * s + dy;
        float ff = fy - 3 - 5 * gal, hf = hy + 5 + 5 * gal;
        p.line(side * 5.f, fy, side * 9.f, ff, 4.2f, furDark);
        p.ellipse(side * 9.f, ff - 1, 2.4f, 2.f, kCharcoal);
        p.line(side * 4.5f, hy, side * 8.5f, hf, 4.6f, furDark);
        p.ellipse(side * 8.5f, hf + 1, 2.4f, 2.f, kCharcoal);
    }
    // Tail, hips, chest.
    p.line(0, 14 * s + dy, d.tail, 25 * s + dy, 2.8f, furDark);
    p.ball(0, 7 * s + dy, 7.f, 9.f * s, fur);
    p.ball(0, -7 * s + dy, 8.f, 9.5f * s, fur);
    // Dark saddle along the back, a torn flank with ribs showing.
    p.ellipse(0, 0 + dy, 4.5f, 13.f * s, shade(furDark, -0.1f).withAlpha(200));
    p.ellipse(4.f, 4 * s + dy, 3.f, 4.f * s, flesh);
    for (int i = 0; i < 3; ++i) p.line(2.2f, (1.5f + i * 2.2f) * s + dy, 6.f, (1.f + i * 2.2f) * s + dy, 0.9f, kBone);
    // Head with ears pricked forward and a long snout.
    float hy = -19 * s + dy - d.headFwd;
    p.ball(0, hy, 6.2f, 6.5f, fur);
    p.poly({{-5.5f, hy - 1}, {-8.f, hy - 9}, {-2.5f, hy - 5}}, furDark);
    p.poly({{5.5f, hy - 1}, {8.f, hy - 9}, {2.5f, hy - 5}}, furDark);
    if (d.jaw > 0) {
        // An open jaw is drawn as two halves that move apart over a dark mouth. At jaw 1 they
        // stand 3.3 from the middle line, with the teeth in front.
        float o = d.jaw * 2.5f;
        p.ellipse(0, hy - 8.f - o * 0.4f, 2.8f + o * 0.5f, 4.f + o * 0.3f, kBloodDark);
        p.ellipse(-1.8f - o * 0.6f, hy - 8.f - o * 0.3f, 1.8f, 3.8f, fur);
        p.ellipse(1.8f + o * 0.6f, hy - 8.f - o * 0.3f, 1.8f, 3.8f, fur);
        p.line(-1.2f, hy - 10.5f - o, 1.2f, hy - 10.5f - o, 0.9f, kBone);
    } else {
        p.ball(0, hy - 7.f, 3.2f, 4.2f, shade(fur, -0.1f));
        p.circle(0, hy - 10.5f, 1.3f, kInk);
    }
    p.circle(-3.4f, hy - 3.f, 1.2f, kBloodLight);
    p.circle(3.4f, hy - 3.f, 1.2f, kBloodLight);
    if (d.hurt > 0) {
        p.poly({{-1, hy - 2}, {-6 - 4 * d.hurt, hy - 8 - 4 * d.hurt}, {-4, hy + 1}}, kBlood);
        p.circle(-8 - 4 * d.hurt, hy - 10 - 4 * d.hurt, 1.f + d.hurt, kBlood);
    }
    fig.outline(1, kInk);
}

// One frame of a lying or falling body: figure `fig` turned by rot on a pool.
Canvas collapseFrame(const Canvas& fig, float rot, float dx, float dy, float squash, float pool, float poolY,
                     float darken, uint32_t seed, float shadowY, float shadowR) {
    // Ground first, body second. A pool above 0 takes the place of the shadow, so callers pass
    // zeros for whichever of the two is not in use.
    Canvas w(kWork, kWork);
    Pen p(w);
    if (pool > 0)
        bloodPool(p, dx * 0.5f, poolY, pool, seed);
    else
        drawShadow(p, shadowY, shadowR);
    // A copy, because tint and squash change it while the caller uses the same figure for several
    // frames.
    Canvas f = fig;
    if (darken > 0) f.tint(Paint(mix(kWhite, kAsh, darken)));
    if (squash != 1.f) {
        // Squash shortens the body along its own length, before it is turned. At 0.8 the 200 rows
        // become 160, placed 30 rows down on a full-size canvas, so the rotation below still turns
        // around the work canvas's centre. At least one row is kept.
        Canvas s = f.scaled(f.width(), std::max(1, int(f.height() * squash)));
        Canvas back(kWork, kWork);
        back.blit(s, 0, int((f.height() - s.height()) * 0.75f));
        f = back;
    }
    p.blit(f, dx, dy, 1.f, rot);
    return w;
}

struct KindDesc {
    int kind;
    Build build;
    float shadowY, shadowR;
};

// Composes one upright frame: shadow, outlined figure, then the ground shock on top.
Canvas humanFrame(const KindDesc& k, const Pose& ps) {
    Canvas w(kWork, kWork);
    Pen p(w);
    drawShadow(p, k.shadowY, k.shadowR);
    Canvas fig(kWork, kWork);
    drawHumanoid(fig, k.build, ps);
    w.blit(fig, 0, 0);
    if (ps.smash > 0) {
        // The ring spreads and fades as smash grows: radius 18.8 with alpha about 167 at 0.4,
        // radius 32 with alpha 88 at 1.
        p.ring(0, k.build.torsoTop - 10, 10 + 22 * ps.smash, 3.f, kKhakiLight.withAlpha(uint8_t(220 * (1 - ps.smash * 0.6f))));
        for (int i = 0; i < 6; ++i) {
            // Six clods of dirt, 60 degrees apart, thrown along a flattened circle just outside
            // the ring.
            float a = i * kPi / 3 + 0.3f, r = 12 + 24 * ps.smash;
            p.circle(std::cos(a) * r, k.build.torsoTop - 10 + std::sin(a) * r * 0.5f, 2.2f, kDirtLight.withAlpha(200));
        }
    }
    return w;
}

// Action frames of a humanoid kind, appended in table order.
void addHumanKind(ModelSheet& sheet, const KindDesc& k, int first) {
    // n runs through 26 numbers: 7 attack, 6 die, 9 walk and 4 sick frames. makeZombie's action
    // ranges rely on this order and these counts, so a frame added here shifts what follows it.
    int n = first;
    const Build& b = k.build;
    // Attack: wind-up, lunge and claw, recover.
    const Vec2 atk[7][2] = {{{-10, -15}, {10, -15}}, {{-11, -18}, {11, -18}}, {{-7, -22}, {7, -22}},
                            {{-3, -24}, {3, -24}},   {{-1, -18}, {1, -18}},   {{-5, -14}, {5, -14}},
                            {{-6, -13}, {6, -13}}};
    // Positive values lean back for the wind-up, negative ones carry the body into the lunge, and
    // the last returns to rest.
    const float atkDy[7] = {1, 1.5f, -2, -4, -4, -2, 0};
    for (int i = 0; i < 7; ++i) {
        Pose ps;
        ps.handL = atk[i][0];
        ps.handR = atk[i][1];
        ps.dy = atkDy[i] * b.poseY;
        ps.head = {0, i == 1 ? 1.f : (i == 3 ? -1.5f : 0.f)};
        ps.legL = (i >= 2 && i <= 4) ? 3.f : 0.f;
        ps.swipe = i == 3 ? 1.f : (i == 4 ? 0.5f : 0.f);
        // The king slams the ground instead of clawing: the shock starts at frame 4, when his arms
        // come down, and is strongest at frame 5.
        if (b.king) ps.smash = i == 4 ? 0.4f : (i == 5 ? 1.f : 0.f), ps.swipe = 0;
        Canvas f = humanFrame(k, ps);
        // Only the walker begins at number 1. Its first frame gets a fixed 30x60 rectangle instead
        // of a crop, cut from (86, 75) on the work canvas.
        if (n == 1)
            sheet.addFixed(n, 1, f, 30, 60, 1, -5);
        else
            sheet.add(n, 1, f);
        ++n;
    }
    // Die: thrown back, knees buckle, topple sideways into a pool.
    Pose hit;
    hit.dy = 3 * b.poseY;
    hit.handL = {-13, -8};
    hit.handR = {13, -9};
    hit.head = {1, 3};
    hit.hurt = 1;
    Canvas fig(kWork, kWork);
    drawHumanoid(fig, b, hit);
    // The body on the ground takes the hit pose without the spurt and with loose arms. The first
    // two die frames use the hit figure, the other four this one.
    Pose limp = hit;
    limp.hurt = 0;
    limp.handL = {-12, -2};
    limp.handR = {10, -14};
    Canvas lying(kWork, kWork);
    drawHumanoid(lying, b, limp);
    float s = b.poseY;
    sheet.add(n++, 1, collapseFrame(fig, 0, 0, 0, 1, 0, 0, 0, b.seed, k.shadowY, k.shadowR));
    sheet.add(n++, 1, collapseFrame(fig, -12, -1, 4 * s, 0.9f, 0, 0, 0, b.seed, k.shadowY, k.shadowR));
    sheet.add(n++, 1, collapseFrame(lying, -38, -4 * s, 9 * s, 0.85f, 0, 0, 0, b.seed, k.shadowY, k.shadowR));
    // From here the pool replaces the shadow and grows from 6 to 17, scaled by poseY, so the
    // king's ends at about 28. The body darkens alongside it, and the shared seed keeps the pool's
    // shape.
    sheet.add(n++, 1, collapseFrame(lying, -72, -8 * s, 15 * s, 0.8f, 6 * s, 18 * s, 0.1f, b.seed, 0, 0));
    sheet.add(n++, 1, collapseFrame(lying, -90, -9 * s, 17 * s, 0.8f, 12 * s, 19 * s, 0.25f, b.seed, 0, 0));
    sheet.add(n++, 1, collapseFrame(lying, -90, -9 * s, 18 * s, 0.75f, 17 * s, 19 * s, 0.45f, b.seed, 0, 0));
    // Walk: nine frames of a shambling stride with arms swaying.
    for (int i = 0; i < 9; ++i) {
        // Divides the full turn by nine, so frame 9 would equal frame 0 and the walk loops without
        // a doubled frame.
        float ph = 2 * kPi * i / 9, st = std::sin(ph);
        Pose ps;
        ps.legL = 5 * st;
        ps.legR = -5 * st;
        ps.dy = -std::fabs(st) * 1.2f;
        ps.handL = {-5.5f, -12 + 2.5f * st};
        // The legs swing against each other, and so do the arms. The body rises at the widest
        // point of each step because dy uses the absolute value.
        ps.handR = {5.5f, -12 - 2.5f * st};
        ps.sway = st * 0.8f;
        ps.head = {st * 0.6f, 0};
        sheet.add(n++, 1, humanFrame(k, ps));
    }
    // Sick: knocked back by the fire, then catching itself.
    const Vec2 sick[4][2] = {{{-13, -5}, {13, -5}}, {{-14, -2}, {14, -3}}, {{-10, -8}, {11, -8}}, {{-7, -11}, {7, -11}}};
    // The second frame is the worst of the stagger, with the largest shift, a full spurt and one
    // foot back; by the last the body is nearly at rest again.
    const float sickDy[4] = {2, 4, 2, 0.5f};
    for (int i = 0; i < 4; ++i) {
        Pose ps;
        ps.handL = sick[i][0];
        ps.handR = sick[i][1];
        ps.dy = sickDy[i] * b.poseY;
        ps.head = {i == 1 ? 1.f : 0.f, i < 2 ? 2.5f : 1.f};
        ps.hurt = i == 0 ? 0.6f : (i == 1 ? 1.f : 0.f);
        ps.legR = i == 1 ? -3.f : 0.f;
        sheet.add(n++, 1, humanFrame(k, ps));
    }
}

void addDog(ModelSheet& sheet, int first) {
    int n = first;
    // The dog has its own frame builder because its shadow is long and narrow, lying under the
    // whole body.
    auto frame = [](const DogPose& d) {
        Canvas w(kWork, kWork);
        Pen p(w);
        p.ellipse(0, 4, 11, 17, kInk.withAlpha(70));
        Canvas fig(kWork, kWork);
        drawDog(fig, d);
        w.blit(fig, 0, 0);
        return w;
    };
    // Attack: crouch, leap, snap.
    const float fwd[7] = {-1, 2, 6, 9, 8, 4, 1}, jaw[7] = {0, 0.4f, 1, 1, 0.1f, 0, 0}, st[7] = {0.92f, 0.95f, 1.08f, 1.12f, 1.05f, 1, 0.97f};
    for (int i = 0; i < 7; ++i) {
        DogPose d;
        d.headFwd = fwd[i];
        d.jaw = jaw[i];
        d.stretch = st[i];
        // The body follows the head at half the distance: for a reach of 9 it moves 4.5, and the
        // head goes a further 9 beyond that.
        d.dy = -fwd[i] * 0.5f;
        // Negative phase gathers the legs for the crouch; positive phase spreads them for the
        // leap.
        d.phase = i < 3 ? -1.2f : 1.2f;
        d.tail = (i % 2 ? 2.f : -2.f);
        sheet.add(n++, 1, frame(d));
    }
    // Die: yelp, roll on its side, bleed out.
    DogPose hit;
    hit.hurt = 1;
    hit.jaw = 0.6f;
    hit.dy = 2;
    Canvas fig(kWork, kWork);
    drawDog(fig, hit);
    // All six die frames turn the same figure, up to 90 degrees. Unlike the humans' poses, the
    // dog's are not scaled, so these are plain pixels.
    sheet.add(n++, 1, collapseFrame(fig, 0, 0, 0, 1, 0, 0, 0, 33, 4, 11));
    sheet.add(n++, 1, collapseFrame(fig, 25, 1, 2, 0.95f, 0, 0, 0, 33, 4, 11));
    sheet.add(n++, 1, collapseFrame(fig, 60, 2, 4, 0.9f, 0, 0, 0, 33, 4, 11));
    sheet.add(n++, 1, collapseFrame(fig, 85, 2, 5, 0.85f, 7, 7, 0.1f, 33, 0, 0));
    sheet.add(n++, 1, collapseFrame(fig, 90, 2, 5, 0.85f, 12, 7, 0.25f, 33, 0, 0));
    sheet.add(n++, 1, collapseFrame(fig, 90, 2, 6, 0.8f, 16, 7, 0.45f, 33, 0, 0));
    // Walk: a five-frame lope.
    for (int i = 0; i < 5; ++i) {
        DogPose d;
        // Five steps of 72 degrees; stretch, height and tail all follow the same phase, so the
        // lope closes with its loop.
        d.phase = 2 * kPi * i / 5;
        d.stretch = 1 + 0.06f * std::sin(d.phase);
        d.dy = -0.8f * std::fabs(std::sin(d.phase));
        d.tail = 3 * std::sin(d.phase + 1);
        sheet.add(n++, 1, frame(d));
    }
}

void makeZombie(GenContext& ctx) {
    ModelSheet sheet("zombie", 512);
    // Kind 1: the thin walker in a torn work shirt.
    KindDesc walker{1, {7, 5.5f, -2, 15, 3.5f, 14, 30, -7, 5.5f, 3.6f, 4.6f, Color(140, 160, 104), Color(80, 96, 112),
                        kDirtDark, Color(44, 40, 30)},
                    31, 10};
    walker.build.seed = 11;
    // Kind 2: the fat one in overalls.
    KindDesc fat{2, {11, 13, -3, 17, 6, 16, 31, -9, 6, 5.2f, 6, Color(150, 166, 120), Color(196, 186, 160), kBlueDark,
                     kInk},
                 32, 15};
    // The fat one's shoulders are wider than the walker's, so the shared hand positions are spread
    // by 1.4 to suit them.
    fat.build.poseX = 1.4f;
    fat.build.poseY = 1.05f;
    fat.build.fat = true;
    fat.build.seed = 22;
    // Kind 4: the king, huge, caped and crowned.
    KindDesc king{4, {15, 12, -8, 20, 7, 20, 44, -17, 8, 7, 8.5f, Color(120, 150, 96), Color(70, 60, 56), kCharcoal,
                      kInk},
                  45, 22};
    // Scales the shared poses for the king's larger frame; poseY also enlarges his falls and
    // pools.
    king.build.poseX = 1.6f;
    king.build.poseY = 1.65f;
    king.build.king = true;
    king.build.seed = 44;

    // Each start leaves room for the kind before it: 26 numbers for a human and 18 for the dog. So
    // the walker has 1 to 26, the fat one 27 to 52, the dog 53 to 70 and the king 71 to 96.
    addHumanKind(sheet, walker, 1);
    addHumanKind(sheet, fat, 27);
    addDog(sheet, 53);
    addHumanKind(sheet, king, 71);

    // Must repeat the starting numbers passed above; the action table is worked out from these
    // alone. Index 2 is the dog, so it becomes "zombie3" and the king "zombie4".
    const int firsts[4] = {1, 27, 53, 71};
    for (int k = 0; k < 4; ++k) {
        std::string pre = "zombie" + std::to_string(k + 1);
        int a = firsts[k];
        // The ranges follow the order in which frames were added. For the fat one attack is 27 to
        // 33, die 34 to 39, walk 40 to 48 and sick 49 to 52.
        sheet.actionRange(pre + "_attack", a, a + 6);
        sheet.actionRange(pre + "_die", a + 7, a + 12);
        // The dog has only five walk frames and no sick frames. Its sick action is still listed,
        // with an empty set of frames, so each kind has the same four action names.
        if (k == 2) {
            sheet.actionRange(pre + "_walk", 66, 70);
            sheet.action(pre + "_sick", {});
        } else {
            sheet.actionRange(pre + "_walk", a + 13, a + 21);
            sheet.actionRange(pre + "_sick", a + 22, a + 25);
        }
    }
    sheet.write(ctx);
}

}  // namespace

VORNHOLD_GENERATOR("anim_model_zombie", makeZombie);

}  // namespace assetgen::anim
