// Small skeletal animations of the battle and the lobby: hit marks, glow
// rings, lightning, the pointing hand, button shines, menu ambience, gift
// pack shows, the victory burst, the tutorial arrow and the item reveal.
#include "ArmatureFile.h"
#include "Pen.h"
#include "images/Kit.h"

namespace assetgen::anim {
namespace {

using namespace pal;

// The disc ends one pixel inside the canvas while its gradient runs the full half size. At size 96
// the radius is 47 and the gradient's is 48, so the colour has almost faded out where the disc
// stops.
Canvas glowDisc(int size, Color c) {
    Canvas img(size, size);
    Pen p(img);
    p.circle(0, 0, size * 0.5f - 1, p.radial(0, 0, size * 0.5f, c, c.withAlpha(0)));
    return img;
}

// The inner radius of 0.18 r makes four thin needles. The white core is painted after the star, so
// it covers the place where they meet.
Canvas sparkle(int size, Color c) {
    Canvas img(size, size);
    Pen p(img);
    float r = size * 0.5f - 1;
    p.poly(Canvas::star(0, 0, r, r * 0.18f, 4), c);
    p.circle(0, 0, r * 0.3f, p.radial(0, 0, r * 0.3f, kWhite, c.withAlpha(0)));
    return img;
}

// Each wedge fills half of its share of the circle, leaving equal gaps: with n = 10 the shares are
// 36 degrees and the wedges 18. Using sin for x and -cos for y starts the first wedge straight up,
// since y runs down.
Canvas rays(int size, Color c, int n) {
    Canvas img(size, size);
    Pen p(img);
    float r = size * 0.5f - 1;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * i / n, a1 = a0 + kPi / n;
        p.poly({{0, 0}, {std::sin(a0) * r, -std::cos(a0) * r}, {std::sin(a1) * r, -std::cos(a1) * r}},
               p.radial(0, 0, r, c, c.withAlpha(0)));
    }
    return img;
}

// Fades a bone in over `in` frames and out at the end.
void pulse(Clip& c, const std::string& bone, int dur, float s0, float s1, int op0 = 255, int op1 = 255) {
    // The first and last keys are equal, so a looping clip closes without a jump. The turning
    // point is the middle frame, 12 for a length of 24; s0 and op0 are the values at both ends, s1
    // and op1 those in the middle.
    c.key(bone, 0, {{"scaleX", s0}, {"scaleY", s0}, {"opacity", op0}})
        .key(bone, dur / 2, {{"scaleX", s1}, {"scaleY", s1}, {"opacity", op1}})
        .key(bone, dur, {{"scaleX", s0}, {"scaleY", s0}, {"opacity", op0}});
}

// Turns at a constant rate from zero: 0.25 turns end at 90 degrees. In a looping clip the picture
// has to look the same at both ends for the restart to stay unseen.
void spin(Clip& c, const std::string& bone, int dur, float turns) {
    c.key(bone, 0, {{"rotation", 0}}).key(bone, dur, {{"rotation", 360 * turns}});
}

// Shows the pattern the other makers follow: draw the pictures, hang them on named bones, key
// those bones in one or more clips, then write the armature. Keys refer to bones by name, so a
// renamed bone must be renamed in its keys too.
void makeSkillBlow(GenContext& ctx) {
    Armature a("skillblow", "uix/Armature/skillblow");
    Canvas ring(64, 64);
    Pen(ring).ring(0, 0, 26, 4, kFireCore);
    a.bone("flash", "", 0, 0, 1, {a.image(ctx, sparkle(48, kFireCore), "spark")});
    a.bone("ring", "", 0, 0, 0, {a.image(ctx, ring, "ring")});
    // One hit: a spark and a spreading ring, gone at the end.
    Clip& c = a.clip("skillblow", 10, false);
    // The spark swells until frame 3, then shrinks and fades over seven frames while it keeps
    // turning. Both bones end at opacity 0 because this clip does not loop, so its last frame must
    // show nothing.
    c.key("flash", 0, {{"scaleX", 0.4}, {"scaleY", 0.4}, {"opacity", 255}, {"rotation", 0}})
        .key("flash", 3, {{"scaleX", 1.1}, {"scaleY", 1.1}, {"opacity", 255}, {"rotation", 20}})
        .key("flash", 10, {{"scaleX", 0.6}, {"scaleY", 0.6}, {"opacity", 0}, {"rotation", 45}});
    c.key("ring", 0, {{"scaleX", 0.2}, {"scaleY", 0.2}, {"opacity", 255}})
        .key("ring", 10, {{"scaleX", 1.2}, {"scaleY", 1.2}, {"opacity", 0}});
    writeArmatures(ctx, "uix/Armature/skillblow", {&a});
}

void makeGuangquan(GenContext& ctx) {
    Armature a("guangquan", "uix/Armature/guangquan");
    Canvas ring(160, 80);
    // The gradient is round but the ellipse is flat, so the colour is strongest at the left and
    // right tips, 76 from the centre. The top edge is only 36 away and stays paler.
    ring.fillEllipse(80, 40, 76, 36, Paint::radial(80, 40, 76, kBloodLight.withAlpha(20), kBloodLight.withAlpha(110)));
    Canvas edge(160, 80);
    Pen q(edge);
    // Stamps overlapping dots to draw an elliptical outline. A step of 0.02 radians moves at most
    // about 1.5 pixels at radius 74, less than the dot radius of 2.2, so no gaps show. A larger
    // step or smaller dots could break the line.
    for (float t = 0; t < 2 * kPi; t += 0.02f) q.circle(std::cos(t) * 74, std::sin(t) * 34, 2.2f, kBloodLight);
    Canvas cross(40, 40);
    Pen x(cross);
    x.line(-14, 0, 14, 0, 3, kBloodLight);
    x.line(0, -14, 0, 14, 3, kBloodLight);
    a.bone("fill", "", 0, 0, 0, {a.image(ctx, ring, "fill")});
    a.bone("edge", "", 0, 0, 1, {a.image(ctx, edge, "edge")});
    // Uses the outer ring's picture again at about half size.
    a.bone("inner", "", 0, 0, 2, {a.image(ctx, edge, "edge")}, 0, 0.5f);
    a.bone("cross", "", 0, 0, 3, {a.image(ctx, cross, "cross")});
    // A target that keeps beating.
    Clip& c = a.clip("guangquan", 24, true);
    // The two rings beat against each other: the outer one shrinks and fades by frame 12 while the
    // inner one grows and brightens, then both return.
    pulse(c, "edge", 24, 1.0f, 0.85f, 255, 180);
    pulse(c, "inner", 24, 0.45f, 0.6f, 120, 255);
    pulse(c, "fill", 24, 1.0f, 0.9f, 200, 120);
    pulse(c, "cross", 24, 1.0f, 1.2f, 255, 160);
    writeArmatures(ctx, "uix/Armature/guangquan", {&a});
}

// Builds a jagged path from top to bottom in steps of 24 pixels, moving up to 14 sideways each
// time. The height should be a multiple of 24, or the path stops short of the bottom edge; 720
// gives 31 points. The width must be at least 24, since std::clamp needs its lower bound not to
// exceed the upper one.
Canvas bolt(int w, int h, uint32_t seed) {
    Canvas img(w, h);
    Rng rng(seed);
    std::vector<Vec2> pts;
    float x = w * 0.5f;
    for (int y = 0; y <= h; y += 24) {
        pts.push_back({x, float(y)});
        x = std::clamp(x + rng.range(-14, 14), 12.f, w - 12.f);
    }
    // The walk may end off to one side, so the last point is pulled back to the middle. The bolt
    // is anchored at its bottom centre, and without this it would miss the strike point.
    pts.back().x = w * 0.5f;
    // Widest and faintest first: a glow, the blue body, then a white core. Drawn in another order,
    // the wide strokes would cover the core.
    img.polyline(pts, 12, kBlueLight.withAlpha(90));
    img.polyline(pts, 6, kBlueLight);
    img.polyline(pts, 2.5f, kWhite);
    // Side forks.
    for (size_t i = 2; i + 2 < pts.size(); i += 5) {
        // Each fork leaves the path downwards by 40 pixels and up to 30 to a side. With 31 points
        // they start at indices 2, 7, 12, 17, 22 and 27, clear of both ends.
        Vec2 a = pts[i], b{a.x + rng.range(-30, 30), a.y + 40};
        img.line(a.x, a.y, b.x, b.y, 2, kBlueLight);
    }
    return img;
}

// Two seeds give two bolt shapes on one bone. The display keys swap between them, which makes the
// lightning flicker instead of standing still.
void makeShandian(GenContext& ctx) {
    Armature a("shandian", "uix/Armature/shandian");
    Canvas burst(120, 60);
    Pen p(burst);
    p.ellipse(0, 0, 58, 28, p.radial(0, 0, 58, kWhite, kBlueLight.withAlpha(0)));
    // The bolt stands on its bottom centre, the strike point.
    a.bone("bolt", "", 0, 0, 1,
           {a.image(ctx, bolt(80, 720, 5), "bolt1", 0, 0, 0.5f, 0.0f), a.image(ctx, bolt(80, 720, 9), "bolt2", 0, 0, 0.5f, 0.0f)});
    a.bone("burst", "", 0, 0, 2, {a.image(ctx, burst, "burst")});
    // Frame 0 is empty: the game stops the clip there at the strike.
    Clip& c = a.clip("dg_5", 12, false);
    // The opacity jumps along with the shape: a weak flash by frame 2, full strength from 3 to 5,
    // then a fading afterglow.
    c.key("bolt", 0, {{"display", 0}, {"opacity", 0}})
        .key("bolt", 1, {{"display", 0}, {"opacity", 200}})
        .key("bolt", 2, {{"display", 1}, {"opacity", 120}})
        .key("bolt", 3, {{"display", 0}, {"opacity", 255}})
        .key("bolt", 5, {{"display", 1}, {"opacity", 255}})
        .key("bolt", 8, {{"display", 0}, {"opacity", 180}})
        .key("bolt", 12, {{"display", 0}, {"opacity", 0}});
    // The key at frame 4 repeats the hidden state of frame 0. Without it the burst would blend in
    // slowly from the start instead of breaking out within a single frame.
    c.key("burst", 0, {{"opacity", 0}, {"scaleX", 0.3}, {"scaleY", 0.3}})
        .key("burst", 4, {{"opacity", 0}, {"scaleX", 0.3}, {"scaleY", 0.3}})
        .key("burst", 5, {{"opacity", 255}, {"scaleX", 1.2}, {"scaleY", 1.2}})
        .key("burst", 12, {{"opacity", 0}, {"scaleX", 1.6}, {"scaleY", 1.6}});
    // Raised on the frame where the burst reaches full opacity. If the strike's timing moves, the
    // event must move with it.
    c.event(5, "t1");
    writeArmatures(ctx, "uix/Armature/shandian", {&a});
}

// The finger is centred on x = 0 and its tip lies 4 pixels below the canvas top, which leaves room
// for the outline. makeButtonHand anchors the picture at its top centre, so moving the finger here
// would shift the point it taps.
Canvas hand() {
    Canvas img(60, 80);
    Pen p(img);
    Color skin{244, 206, 170};
    // Index finger pointing up at the tap point, the fist below.
    p.roundRect(-5, -36, 10, 34, 5, skin);
    p.roundRect(-16, -8, 30, 30, 9, skin);
    for (int i = 0; i < 3; ++i) p.line(-12 + i * 8.f, -4, -12 + i * 8.f, 4, 1.5f, shade(skin, -0.3f));
    p.roundRect(-20, 4, 8, 16, 4, skin);
    p.roundRect(-14, 20, 26, 14, 4, kBlue);
    // Outlining comes last, so the line runs around the whole hand and not around each part.
    img.outline(2, kInk);
    return img;
}

// The hand's last pose in "down" is its first in "up", at y 0 and scale 0.92, so it does not jump
// when one clip follows the other. Change both together.
void makeButtonHand(GenContext& ctx) {
    Armature a("button", "uix/Armature/button");
    Canvas tap(60, 60);
    Pen(tap).ring(0, 0, 24, 4, kWhite);
    a.bone("tap", "", 0, 0, 0, {a.image(ctx, tap, "tap")});
    // The fingertip is the armature's origin.
    a.bone("hand", "", 0, 0, 1, {a.image(ctx, hand(), "hand", 0, 0, 0.5f, 1.0f)});
    Clip& down = a.clip("down", 16, false);
    down.key("hand", 0, {{"y", 30}, {"scaleX", 1}, {"scaleY", 1}})
        .key("hand", 10, {{"y", 0}, {"scaleX", 0.92}, {"scaleY", 0.92}})
        .key("hand", 16, {{"y", 0}, {"scaleX", 0.92}, {"scaleY", 0.92}});
    // The ring is fully visible at frame 10, just when the finger arrives, then spreads and fades
    // while the hand holds still.
    down.key("tap", 0, {{"opacity", 0}, {"scaleX", 0.3}, {"scaleY", 0.3}})
        .key("tap", 10, {{"opacity", 255}, {"scaleX", 0.5}, {"scaleY", 0.5}})
        .key("tap", 16, {{"opacity", 0}, {"scaleX", 1.3}, {"scaleY", 1.3}});
    Clip& up = a.clip("up", 12, false);
    up.key("hand", 0, {{"y", 0}, {"scaleX", 0.92}, {"scaleY", 0.92}})
        .key("hand", 12, {{"y", 30}, {"scaleX", 1}, {"scaleY", 1}});
    up.key("tap", 0, {{"opacity", 200}, {"scaleX", 0.5}, {"scaleY", 0.5}})
        .key("tap", 8, {{"opacity", 0}, {"scaleX", 1.4}, {"scaleY", 1.4}});
    writeArmatures(ctx, "uix/Armature/button", {&a});
}

// Shine on the gift-pack buttons, one clip per pack id.
void makeNewAnimation(GenContext& ctx) {
    Armature a("NewAnimation", "uix/Armature/NewAnimation");
    // The position in this list is the display index: clip i + 1 shows entry i, so the order must
    // follow kGiftPack.
    std::vector<json> glows;
    for (int i = 0; i < 9; ++i)
        glows.push_back(a.image(ctx, glowDisc(96, shade(kGiftPack[i], 0.55f).withAlpha(170)), "glow" + std::to_string(i + 1)));
    a.bone("glow", "", 0, 0, 0, glows);
    a.bone("rays", "", 0, 0, 1, {a.image(ctx, rays(110, kGoldLight.withAlpha(140), 10), "rays")});
    a.bone("s1", "", -28, 26, 2, {a.image(ctx, sparkle(22, kWhite), "sparkle")});
    a.bone("s2", "", 30, 10, 2, {a.image(ctx, sparkle(22, kWhite), "sparkle")});
    a.bone("s3", "", 6, -26, 2, {a.image(ctx, sparkle(22, kWhite), "sparkle")});
    for (int i = 0; i < 9; ++i) {
        // Lengths of 30, 36 and 42 frames keep neighbouring packs from shining in step.
        int dur = 30 + (i % 3) * 6;
        Clip& c = a.clip(std::to_string(i + 1), dur, true);
        c.key("glow", 0, {{"display", i}});
        pulse(c, "glow", dur, 0.85f, 1.05f, 150, 255);
        spin(c, "rays", dur, 0.25f);
        c.key("rays", 0, {{"opacity", 110}});
        for (int s = 0; s < 3; ++s) {
            std::string b = "s" + std::to_string(s + 1);
            // The sparkles start a third of the clip apart, at 0, 10 and 20 for 30 frames. Each
            // grows for 5 frames and shrinks for 5, so the last ends exactly at 30; std::min would
            // hold the keys inside a shorter clip.
            int t0 = (s * dur) / 3;
            c.key(b, 0, {{"scaleX", 0}, {"scaleY", 0}})
                .key(b, t0, {{"scaleX", 0}, {"scaleY", 0}})
                .key(b, std::min(dur, t0 + 5), {{"scaleX", 1.2}, {"scaleY", 1.2}})
                .key(b, std::min(dur, t0 + 10), {{"scaleX", 0}, {"scaleY", 0}});
        }
    }
    writeArmatures(ctx, "uix/Armature/NewAnimation", {&a});
}

// Main menu ambience: a flickering fire glow over the base and smoke rising
// from its chimneys.
void makeMenuAmbience(GenContext& ctx) {
    // One armature carries two clips, fire and smoke, over the same set of bones. Each clip
    // therefore has to hide the bones that belong to the other, or they would stand still in the
    // picture.
    Armature a("vhld_tx01", "uix/Armature/vhld_tx01");
    Canvas puff(48, 48);
    Pen q(puff);
    q.circle(0, 0, 22, q.radial(-4, -4, 24, kAsh.withAlpha(200), kSmoke.withAlpha(0)));
    a.bone("glow", "", 0, -60, 0, {a.image(ctx, glowDisc(360, kSkyGlow.withAlpha(90)), "glow")});
    for (int i = 0; i < 4; ++i)
        a.bone("ember" + std::to_string(i), "", -80 + i * 50.f, -120, 1, {a.image(ctx, glowDisc(10, kFireCore), "ember")});
    for (int i = 0; i < 3; ++i) a.bone("puff" + std::to_string(i), "", 0, 0, 2, {a.image(ctx, puff, "puff")});
    Clip& tx = a.clip("vhld_jmtx1", 48, true);
    tx.key("glow", 0, {{"opacity", 160}}).key("glow", 10, {{"opacity", 230}}).key("glow", 22, {{"opacity", 140}})
        .key("glow", 34, {{"opacity", 255}}).key("glow", 48, {{"opacity", 160}});
    for (int i = 0; i < 4; ++i) {
        std::string b = "ember" + std::to_string(i);
        int o = i * 11;
        tx.key(b, 0, {{"y", -120 + o * 4}, {"opacity", 255 - o * 4}})
            .key(b, 48 - o, {{"y", 80}, {"opacity", 0}})
            .key(b, 48, {{"y", -120}, {"opacity", 255}});
    }
    // The puffs belong to the smoke clip; this clip shows only the glow and the embers.
    for (int i = 0; i < 3; ++i) tx.key("puff" + std::to_string(i), 0, {{"opacity", 0}});
    Clip& yw = a.clip("vhld_jmyw", 48, true);
    // The reverse for the smoke clip: glow and embers are switched off and only the puffs are
    // animated.
    yw.key("glow", 0, {{"opacity", 0}});
    for (int i = 0; i < 4; ++i) yw.key("ember" + std::to_string(i), 0, {{"opacity", 0}});
    for (int i = 0; i < 3; ++i) {
        std::string b = "puff" + std::to_string(i);
        int t0 = i * 8;
        // Each puff rises, drifts, swells and thins out; staggered.
        yw.key(b, 0, {{"x", 0}, {"y", 0}, {"scaleX", 0.3}, {"scaleY", 0.3}, {"opacity", 0}})
            .key(b, t0, {{"x", 0}, {"y", 0}, {"scaleX", 0.3}, {"scaleY", 0.3}, {"opacity", 0}})
            .key(b, t0 + 8, {{"x", 3}, {"y", 12}, {"scaleX", 0.6}, {"scaleY", 0.6}, {"opacity", 200}})
            .key(b, t0 + 32, {{"x", 12}, {"y", 60}, {"scaleX", 1.5}, {"scaleY", 1.5}, {"opacity", 0}});
        // The puffs end at frames 32, 40 and 48. The first two need a closing key to stay hidden
        // until the loop restarts; the third already has one at 48.
        if (t0 + 32 < 48) yw.key(b, 48, {{"opacity", 0}});
    }
    writeArmatures(ctx, "uix/Armature/vhld_tx01", {&a});
}

// Gift pack shows: rays behind a gift box whose colour says the pack.
Canvas giftBox(Color body, Color ribbon) {
    // The lid is 6 pixels wider than the box on each side and overlaps its top by 4, so no gap
    // shows between them. The ribbon follows both because it crosses them, and the outline closes
    // the whole shape.
    Canvas img(110, 110);
    Pen p(img);
    p.roundRect(-40, -12, 80, 52, 6, p.linear(0, -12, shade(body, 0.2f), 0, 40, shade(body, -0.35f)));
    p.roundRect(-46, -28, 92, 20, 5, p.linear(0, -28, shade(body, 0.35f), 0, -8, shade(body, -0.1f)));
    p.rect(-7, -28, 14, 68, ribbon);
    p.ellipse(-14, -36, 13, 8, ribbon);
    p.ellipse(14, -36, 13, 8, ribbon);
    p.circle(0, -34, 6, shade(ribbon, -0.2f));
    img.outline(2, kInk);
    return img;
}

// What each pack holds, written under its box: the pack's name and contents.
Canvas giftCaption(const std::string& name, const std::string& contents) {
    // The popup shows the animation at 1.5 times: 330 wide stays inside its frame.
    Canvas img(330, 100);
    // Both lines are placed at x = 165, half of the canvas width; if the width changes, these must
    // follow.
    kit::caption(img, name, 165, 28, 34, kGoldLight, kGold, 3);
    kit::caption(img, contents, 165, 76, 21, kWhite, kKhakiLight, 2);
    return img;
}

void makeGiftShows(GenContext& ctx) {
    Armature a("123456", "uix/Armature/123456");
    // Pack 1 is the daily-login board and never shown here.
    const char* names[9] = {"每日登录", "升级礼包", "新手礼包", "豪华礼包", "金币礼包",
                            "钻石礼包", "复活礼包", "英雄礼包", "大招礼包"};
    // Entry i here, in names and in kGiftPack describes the same pack and becomes clip i + 1. The
    // three lists must keep one order.
    const char* contents[9] = {"连续九天的登录奖励",          "所有武器升到满级",
                               "金币×5000  空袭×1",           "金币×10000  落雷×2  空袭×2",
                               "金币×95000",                  "钻石×390",
                               "落雷×1  防线立即复活",        "解锁四名幸存者  金币×10000",
                               "落雷×2  空袭×2  金币×5000"};
    std::vector<json> captions;
    for (int i = 0; i < 9; ++i)
        captions.push_back(a.image(ctx, giftCaption(names[i], contents[i]), "caption" + std::to_string(i + 1)));
    std::vector<json> boxes;
    for (int i = 0; i < 9; ++i) boxes.push_back(a.image(ctx, giftBox(kGiftPack[i], kGold), "box" + std::to_string(i + 1)));
    a.bone("rays", "", 0, 0, 0, {a.image(ctx, rays(300, kGoldLight.withAlpha(150), 14), "rays")});
    a.bone("glow", "", 0, 0, 1, {a.image(ctx, glowDisc(220, kGoldLight.withAlpha(160)), "glow")});
    a.bone("box", "", 0, 0, 2, boxes);
    // Steps of 1.6 radians, about 92 degrees, spread the four sparkles around the box on an
    // ellipse of 70 by 60.
    for (int s = 0; s < 4; ++s)
        a.bone("s" + std::to_string(s), "", std::cos(s * 1.6f) * 70, std::sin(s * 1.6f) * 60, 3, {a.image(ctx, sparkle(28, kWhite), "sparkle")});
    a.bone("caption", "", 0, -105, 4, captions);
    for (int i = 0; i < 9; ++i) {
        Clip& c = a.clip(std::to_string(i + 1), 48, true);
        c.key("caption", 0, {{"display", i}});
        // The box hops twice, leaning first one way and then the other. Frame 48 repeats frame 0,
        // which closes the loop.
        c.key("box", 0, {{"display", i}, {"y", 0}, {"rotation", 0}})
            .key("box", 12, {{"display", i}, {"y", 8}, {"rotation", -3}})
            .key("box", 24, {{"display", i}, {"y", 0}, {"rotation", 0}})
            .key("box", 36, {{"display", i}, {"y", 8}, {"rotation", 3}})
            .key("box", 48, {{"display", i}, {"y", 0}, {"rotation", 0}});
        spin(c, "rays", 48, 0.25f);
        pulse(c, "glow", 48, 0.9f, 1.1f, 180, 255);
        for (int s = 0; s < 4; ++s) {
            std::string b = "s" + std::to_string(s);
            // The sparkles take turns of 12 frames: 0, 12, 24 and 36, the last ending at 48. A
            // longer turn would run past the clip.
            int t0 = s * 12;
            c.key(b, 0, {{"scaleX", 0}, {"scaleY", 0}})
                .key(b, t0, {{"scaleX", 0}, {"scaleY", 0}})
                .key(b, t0 + 6, {{"scaleX", 1}, {"scaleY", 1}})
                .key(b, t0 + 12, {{"scaleX", 0}, {"scaleY", 0}});
        }
    }
    writeArmatures(ctx, "uix/Armature/123456", {&a});
}

void makeWin(GenContext& ctx) {
    Armature a("win", "uix/Armature/win");
    Canvas star(64, 64);
    Pen p(star);
    p.poly(Canvas::star(0, 0, 30, 13, 5), p.linear(0, -30, kGoldLight, 0, 30, kGoldDark));
    star.outline(2, kInk);
    a.bone("rays", "", 0, 0, 0, {a.image(ctx, rays(320, kGoldLight.withAlpha(130), 16), "rays")});
    // Position and resting scale of each star. The middle one is larger and higher, and the scales
    // are used again as the final keys below.
    const float sx[3] = {-70, 0, 70}, sy[3] = {-10, 14, -10}, ss[3] = {0.8f, 1.1f, 0.8f};
    for (int i = 0; i < 3; ++i) a.bone("star" + std::to_string(i), "", sx[i], sy[i], 1, {a.image(ctx, star, "star")}, 0, ss[i]);
    // Rays open, the three stars pop in one after another, then settle.
    Clip& c = a.clip("win_01", 36, false);
    // The rays finish opening at frame 10 but keep turning to the end, so the picture stays alive
    // after the stars have settled.
    c.key("rays", 0, {{"scaleX", 0}, {"scaleY", 0}, {"rotation", 0}})
        .key("rays", 10, {{"scaleX", 1}, {"scaleY", 1}, {"rotation", 20}})
        .key("rays", 36, {{"scaleX", 1}, {"scaleY", 1}, {"rotation", 60}});
    for (int i = 0; i < 3; ++i) {
        std::string b = "star" + std::to_string(i);
        // The stars start at frames 4, 10 and 16. Each shoots to 1.4 times its size after 5 frames
        // and settles after 9, so the middle one passes 1.54 on its way to 1.1 and the last one
        // rests from frame 25.
        int t0 = 4 + i * 6;
        c.key(b, 0, {{"scaleX", 0}, {"scaleY", 0}})
            .key(b, t0, {{"scaleX", 0}, {"scaleY", 0}})
            .key(b, t0 + 5, {{"scaleX", ss[i] * 1.4}, {"scaleY", ss[i] * 1.4}})
            .key(b, t0 + 9, {{"scaleX", ss[i]}, {"scaleY", ss[i]}});
    }
    writeArmatures(ctx, "uix/Armature/win", {&a});
}

void makeGuideArrow(GenContext& ctx) {
    Armature a("jt", "armature/guide/jt");
    Canvas arrow(60, 80);
    Pen p(arrow);
    // The tip ends 4 pixels above the canvas bottom, which leaves room for the outline of 3.
    p.poly({{-12, -36}, {12, -36}, {12, 4}, {26, 4}, {0, 36}, {-26, 4}, {-12, 4}}, p.linear(0, -36, kGoldLight, 0, 36, kGold));
    arrow.outline(3, kInk);
    // Anchored at its bottom left like the game places it; the tip points down.
    a.bone("arrow", "", 30, 40, 0, {a.image(ctx, arrow, "arrow")});
    Clip& c = a.clip("jt", 24, true);
    // The bone rests at half the canvas size, which puts the picture's lower left corner on the
    // origin. The bobbing runs from 40 up to 52, so it does not dip below that corner.
    c.key("arrow", 0, {{"y", 52}}).key("arrow", 12, {{"y", 40}}).key("arrow", 24, {{"y", 52}});
    writeArmatures(ctx, "armature/guide/jt", {&a});
}

void makeLuck(GenContext& ctx) {
    Armature a("luck", "armature/itemshow/luck");
    a.bone("rays", "", 0, 0, 0, {a.image(ctx, rays(280, kGoldLight.withAlpha(140), 12), "rays")});
    a.bone("glow", "", 0, 0, 1, {a.image(ctx, glowDisc(200, kFireCore.withAlpha(170)), "glow")});
    for (int s = 0; s < 3; ++s)
        a.bone("s" + std::to_string(s), "", -50 + s * 50.f, s == 1 ? 60 : 20, 2, {a.image(ctx, sparkle(30, kWhite), "sparkle")});
    Clip& c = a.clip("ty", 48, true);
    // Twelve rays repeat every 30 degrees, so a quarter turn ends on the same picture it began
    // with and the loop shows no jump. Another number of rays needs this checked again.
    spin(c, "rays", 48, 0.25f);
    pulse(c, "glow", 48, 0.9f, 1.15f, 200, 255);
    for (int s = 0; s < 3; ++s) {
        std::string b = "s" + std::to_string(s);
        // One sparkle at a time: turns of 16 frames starting at 0, 16 and 32 fill the 48 frames
        // exactly.
        int t0 = s * 16;
        c.key(b, 0, {{"scaleX", 0}, {"scaleY", 0}})
            .key(b, t0, {{"scaleX", 0}, {"scaleY", 0}})
            .key(b, t0 + 8, {{"scaleX", 1.2}, {"scaleY", 1.2}})
            .key(b, t0 + 16, {{"scaleX", 0}, {"scaleY", 0}});
    }
    writeArmatures(ctx, "armature/itemshow/luck", {&a});
}

// Each maker builds its own local Armature and writes it before returning, so no armature state
// passes from one to the next.
void makeUiArmatures(GenContext& ctx) {
    makeSkillBlow(ctx);
    makeGuangquan(ctx);
    makeShandian(ctx);
    makeButtonHand(ctx);
    makeNewAnimation(ctx);
    makeMenuAmbience(ctx);
    makeGiftShows(ctx);
    makeWin(ctx);
    makeGuideArrow(ctx);
    makeLuck(ctx);
}

}  // namespace

VORNHOLD_GENERATOR("anim_armature_ui", makeUiArmatures);

}  // namespace assetgen::anim
