// The survivors fighting behind the defence line ("vhld_rw": an idle loop and
// an attack per hero; the attack's end fires the shot) and their bullets
// ("vhld_zd"). Heroes face down the screen towards the zombies.
#include "ArmatureFile.h"
#include "Pen.h"

namespace assetgen::anim {
namespace {

using namespace pal;

// Draws eight heroes and eight bullets from simple shapes and writes them as two armatures. For
// heroes, one table row feeds the leg, body, head and gun drawings, which are stored as image
// lists in row order. All heroes share one skeleton, and a clip picks its hero by keying the same
// display index on those four bones. Bullets work the same way with a single bone. Each armature
// is written only after its images, bones and clips are in place.
struct HeroLook {
    Color skin, top, trousers, hair;
    int headgear;  // 0 cap, 1 helmet, 2 bald and beard, 3 ponytail, 4 beret, 5 hood, 6 goggles, 7 heavy helmet
    int weapon;    // 0 pistol, 1 rifle, 2 shotgun, 3 smg, 4 sniper, 5 crossbow, 6 grenade launcher, 7 minigun
};

// The row index drives everything: row 4 supplies images such as "legs5", display index 4 and the
// clips "rw5_1" and "rw5_2". Moving a row therefore renumbers that hero everywhere, and a ninth
// row also needs the loops in makeHeroes extended.
const HeroLook kHeroes[8] = {
    {Color(224, 178, 136), Color(120, 82, 52), kDirtDark, kDirtDark, 0, 0},
    {Color(206, 160, 120), kOlive, kOliveDark, kInk, 1, 1},
    {Color(214, 164, 124), Color(170, 48, 40), kBlueDark, Color(96, 60, 36), 2, 2},
    {Color(236, 192, 156), kBlue, kCharcoal, Color(60, 34, 24), 3, 3},
    {Color(186, 140, 104), kKhaki, kKhakiDark, kInk, 4, 4},
    {Color(222, 180, 146), kCharcoal, kSteelDark, kInk, 5, 5},
    {Color(200, 152, 112), Color(214, 120, 40), kCharcoal, kInk, 6, 6},
    {Color(170, 124, 92), kSteel, kSteelDark, kInk, 7, 7},
};

Canvas drawLegs(const HeroLook& h) {
    Canvas c(28, 22);
    Pen p(c);
    // Steps through -1 and 1 only, giving legs from x -8.5 to -1.5 and from 1.5 to 8.5. Canvas
    // coordinates have their origin in the middle and y growing downwards, unlike the bone
    // offsets.
    for (int s = -1; s <= 1; s += 2) {
        p.roundRect(s * 5.f - 3.5f, -10, 7, 15, 3, p.linear(0, -10, shade(h.trousers, 0.15f), 0, 6, shade(h.trousers, -0.2f)));
        p.roundRect(s * 5.f - 4.f, 3, 8, 6, 2.5f, kInk);
    }
    // Outlined last so that the line follows the finished silhouette; the shapes leave a margin
    // inside the canvas for it.
    c.outline(1, kInk);
    return c;
}

Canvas drawBody(const HeroLook& h) {
    Canvas c(38, 32);
    Pen p(c);
    // Arms come forward to hold the weapon in front of the chest.
    p.line(-12, -8, -5, 8, 5.5f, shade(h.top, -0.15f));
    p.line(12, -8, 6, 8, 5.5f, shade(h.top, -0.15f));
    // The torso covers the inner part of the arms, so it has to come after them; the hands are
    // painted later still and stay on top.
    p.roundRect(-12, -12, 24, 24, 6, p.linear(-12, -12, shade(h.top, 0.25f), 12, 12, shade(h.top, -0.25f)));
    // Belt, straps, pockets.
    p.rect(-11, 7, 22, 3, kInk);
    p.line(-9, -11, 7, 7, 2.2f, shade(h.top, -0.4f));
    p.rect(-8, -2, 5, 4, shade(h.top, -0.3f));
    p.rect(3, -2, 5, 4, shade(h.top, -0.3f));
    // The plates reach from y -12 to -2, hiding the upper strap but leaving the pockets, which
    // start at -2.
    if (h.weapon == 7) {  // armour plates
        p.roundRect(-12, -12, 24, 10, 3, kSteelLight);
        p.rect(-12, -4, 24, 2, kSteelDark);
    }
    p.circle(-5, 9, 3.2f, h.skin);
    p.circle(6, 9, 3.2f, h.skin);
    c.outline(1, kInk);
    return c;
}

Canvas drawHead(const HeroLook& h) {
    Canvas c(28, 30);
    Pen p(c);
    // Ponytail and hood go down before the face so that they show only around its edge. Both
    // styles get a second part in the switch below, in front of the face.
    if (h.headgear == 3) p.ellipse(7, 4, 3, 7, h.hair);  // ponytail
    if (h.headgear == 5) p.ellipse(0, 1, 11, 12, shade(h.top, -0.1f));  // hood
    p.ball(0, 2, 8, 9, h.skin);
    // Eyes and a grim mouth.
    p.circle(-3, 2, 1.2f, kInk);
    p.circle(3, 2, 1.2f, kInk);
    p.line(-2, 7, 2, 7, 1.f, shade(h.skin, -0.45f));
    // There is no default: a headgear value outside 0 to 7 leaves the bare face.
    switch (h.headgear) {
        case 0:
            p.ellipse(0, -5, 8.5f, 4.5f, kRust);
            p.ellipse(0, -2.5f, 9.5f, 2.f, kRustDark);
            break;
        case 1:
        case 7:
            p.ellipse(0, -4, 9.5f, 7, h.headgear == 7 ? kSteelLight : kOliveLight);
            p.ellipse(0, -1, 10.5f, 2.2f, h.headgear == 7 ? kSteel : kOlive);
            // Partly transparent, so the eyes beneath are darkened rather than fully replaced.
            if (h.headgear == 7) p.rect(-6, 0, 12, 3, kInk.withAlpha(200));
            break;
        case 2:
            p.ellipse(0, 8, 7, 4.5f, h.hair);
            // The beard has just covered the mouth drawn earlier, so it is drawn again.
            p.line(-2, 6.5f, 2, 6.5f, 1.f, kInk);
            break;
        case 3:
            p.ellipse(0, -4, 8.5f, 5.5f, h.hair);
            p.ellipse(-5, 0, 3, 5, h.hair);
            break;
        case 4:
            p.ellipse(-1, -5, 9, 4, kBloodDark);
            p.circle(-5, -5, 1.5f, kGold);
            break;
        case 5:
            p.ellipse(0, -6, 9, 4, shade(h.top, -0.2f));
            break;
        case 6:
            p.ellipse(0, -4, 8.5f, 5.5f, h.hair);
            p.roundRect(-8, -1, 16, 5, 2.5f, kBlueLight);
            p.rect(-9, 0.5f, 18, 1.5f, kInk);
            break;
    }
    c.outline(1, kInk);
    return c;
}

// Weapons point down the screen; the muzzle is at the bottom edge.
Canvas drawGun(const HeroLook& h) {
    Canvas c(20, 44);
    Pen p(c);
    Color m = kSteelDark, l = kSteel;
    // Most barrels end 20 or 21 below the middle of the canvas, which is what the flash bone's
    // offset relies on. Keep new weapons to a similar length, or the flash will sit apart from the
    // muzzle.
    switch (h.weapon) {
        case 0: p.roundRect(-3, 2, 6, 16, 2, m); p.rect(-2, 14, 4, 6, l); break;
        case 1: p.roundRect(-3, -16, 6, 24, 2, kDirt); p.rect(-2, 6, 4, 14, m); p.rect(-3.5f, -2, 7, 5, m); break;
        case 2: p.roundRect(-3.5f, -14, 7, 20, 2, kRustDark); p.rect(-3, 4, 6, 16, m); p.rect(-3.5f, 8, 7, 4, kDirt); break;
        case 3: p.roundRect(-3.5f, -8, 7, 18, 2, m); p.rect(-2, 10, 4, 10, l); p.rect(2, -4, 5, 3, m); break;
        case 4: p.roundRect(-2.5f, -20, 5, 24, 2, kKhakiDark); p.rect(-1.5f, 4, 3, 17, m); p.roundRect(-3.5f, -10, 7, 8, 3, kInk); break;
        case 5:
            p.rect(-1.5f, -14, 3, 30, kDirt);
            p.arc(0, 12, 9, 2.f, 270, 450, kSteelLight);
            p.line(-9, 12, 9, 12, 0.8f, kBone);
            break;
        case 6: p.roundRect(-5, -12, 10, 18, 3, kOliveDark); p.roundRect(-4, 4, 8, 16, 3, m); p.circle(0, 19, 3, kInk); break;
        case 7:
            p.roundRect(-7, -14, 14, 14, 3, kSteelDark);
            // Three barrels with left edges at x -4.7, -1.2 and 2.3, each 2.4 wide; the band that
            // follows ties them together.
            for (int i = -1; i <= 1; ++i) p.rect(i * 3.5f - 1.2f, -1, 2.4f, 21, l);
            p.rect(-6, 14, 12, 3, m);
            break;
    }
    c.outline(1, kInk);
    return c;
}

Canvas drawFlash() {
    Canvas c(28, 28);
    Pen p(c);
    // Painted from largest to smallest, so each hotter colour sits inside the one before.
    p.poly(Canvas::star(0, 0, 13, 5, 7, 10), kFire);
    p.poly(Canvas::star(0, 0, 8, 3.5f, 7, 30), kFireCore);
    p.circle(0, 0, 3.5f, kWhite);
    return c;
}

Canvas drawShadow() {
    Canvas c(40, 16);
    Pen p(c);
    p.ellipse(0, 0, 18, 6, kInk.withAlpha(100));
    return c;
}

void makeHeroes(GenContext& ctx) {
    Armature a("vhld_rw", "uix/Armature/vhld_rw");
    std::vector<json> legs, body, head, gun;
    // All four lists must grow in step, because a single display index selects from each of them.
    for (int i = 0; i < 8; ++i) {
        std::string n = std::to_string(i + 1);
        legs.push_back(a.image(ctx, drawLegs(kHeroes[i]), "legs" + n));
        body.push_back(a.image(ctx, drawBody(kHeroes[i]), "body" + n));
        head.push_back(a.image(ctx, drawHead(kHeroes[i]), "head" + n));
        gun.push_back(a.image(ctx, drawGun(kHeroes[i]), "gun" + n));
    }
    // y up; the hero's feet are at the origin.
    a.bone("shadow", "", 0, 2, 0, {a.image(ctx, drawShadow(), "shadow")});
    a.bone("legs", "", 0, 10, 1, legs);
    // Not a child of the legs, so breathing lifts the body while the feet stay planted. Head and
    // gun hang from the body and follow it.
    a.bone("body", "", 0, 28, 2, body);
    a.bone("head", "body", 0, 20, 3, head);
    a.bone("gun", "body", 2, -12, 4, gun);
    // Child of the gun, so it follows the recoil. It sits 24 below the gun bone, a few units past
    // the barrel's end.
    a.bone("flash", "gun", 0, -24, 5, {a.image(ctx, drawFlash(), "flash")});
    for (int i = 0; i < 8; ++i) {
        std::string n = std::to_string(i + 1);
        int d = i;
        // Idle: breathing and a little weapon sway, one second round.
        Clip& idle = a.clip("rw" + n + "_1", 24, true);
        for (const char* b : {"legs", "body", "head", "gun"}) idle.key(b, 0, {{"display", d}});
        // The skeleton always has a flash bone, so idle has to hide it with display -1.
        idle.key("flash", 0, {{"display", -1}});
        // Bone keys here repeat the rest offsets given to a.bone, so change both together. First
        // and last keys match, which lets the loop restart without a jump.
        idle.key("body", 0, {{"y", 28}}).key("body", 12, {{"y", 29}}).key("body", 24, {{"y", 28}});
        // Odd and even rows tilt opposite ways: hero 1 by -3, hero 2 by 3.
        idle.key("head", 0, {{"y", 20}, {"rotation", 0}}).key("head", 12, {{"y", 20.5}, {"rotation", i % 2 ? 3 : -3}})
            .key("head", 24, {{"y", 20}, {"rotation", 0}});
        idle.key("gun", 0, {{"rotation", 0}}).key("gun", 12, {{"rotation", 4}}).key("gun", 24, {{"rotation", 0}});
        // Attack: shoulder the weapon, fire, recoil; half a second, shorter
        // than the quickest hero's interval so every attack completes.
        Clip& atk = a.clip("rw" + n + "_2", 12, false);
        for (const char* b : {"legs", "body", "head", "gun"}) atk.key(b, 0, {{"display", d}});
        // The gun dips slightly by frame 5, then jumps back from -13 to -8 by frame 7, and ends in
        // its rest pose.
        atk.key("gun", 0, {{"y", -12}, {"rotation", 0}, {"scaleY", 1}})
            .key("gun", 5, {{"y", -13}, {"rotation", 0}, {"scaleY", 1.05}})
            .key("gun", 7, {{"y", -8}, {"rotation", -4}, {"scaleY", 0.92}})
            .key("gun", 12, {{"y", -12}, {"rotation", 0}, {"scaleY", 1}});
        // This adds to the gun's own kick: at frame 7 the gun is at 29.5 - 8 = 21.5, against 28 -
        // 12 = 16 at rest.
        atk.key("body", 0, {{"y", 28}}).key("body", 7, {{"y", 29.5}}).key("body", 12, {{"y", 28}});
        // Visible from frame 6 until it is hidden at frame 9, a quarter of the clip, overlapping
        // the recoil peak at frame 7.
        atk.key("flash", 0, {{"display", -1}}).key("flash", 6, {{"display", 0}, {"scaleX", 0.7}, {"scaleY", 0.7}})
            .key("flash", 7, {{"display", 0}, {"scaleX", 1.3}, {"scaleY", 1.3}, {"rotation", 25}})
            .key("flash", 9, {{"display", -1}, {"scaleX", 1}, {"scaleY", 1}});
    }
    writeArmatures(ctx, "uix/Armature/vhld_rw", {&a});
}

// Bullets point along +x with their head on the right.
Canvas drawBullet(int kind) {
    Canvas c(48, 20);
    Pen p(c);
    // Every kind shares one canvas size, so the same anchor suits them all. Translucent trails are
    // drawn before the heads, which cover their front ends.
    switch (kind) {
        case 0: p.line(-10, 0, 6, 0, 3, kGold.withAlpha(150)); p.ellipse(8, 0, 4, 2.2f, kGoldLight); break;
        case 1: p.line(-18, 0, 8, 0, 2.5f, kFire.withAlpha(160)); p.ellipse(10, 0, 5, 1.8f, kFireCore); break;
        // Pellets land at (4,-4), (7,-2), (10,0), (4,2) and (7,4): the modulo staggers them in x
        // while y keeps rising.
        case 2: for (int i = 0; i < 5; ++i) p.circle(4 + (i % 3) * 3.f, -4 + i * 2.f, 1.8f, kSteelLight); break;
        case 3: p.line(-12, 0, 6, 0, 2, kBlueLight.withAlpha(160)); p.ellipse(8, 0, 3.5f, 1.6f, kWhite); break;
        case 4: p.line(-22, 0, 12, 0, 1.6f, kWhite.withAlpha(190)); p.ellipse(14, 0, 5, 1.5f, kWhite); break;
        case 5:
            p.line(-16, 0, 12, 0, 2, kDirtLight);
            p.poly({{12, -3}, {18, 0}, {12, 3}}, kSteelLight);
            p.poly({{-16, 0}, {-20, -4}, {-12, 0}}, kBloodLight);
            p.poly({{-16, 0}, {-20, 4}, {-12, 0}}, kBloodLight);
            break;
        case 6: p.line(-12, 0, 4, 0, 4, kAsh.withAlpha(120)); p.ball(8, 0, 5, 4, kOlive); break;
        case 7: p.line(-16, 0, 8, 0, 5, kToxicLight.withAlpha(120)); p.circle(10, 0, 5, p.radial(10, 0, 5, kWhite, kToxicLight)); break;
    }
    return c;
}

void makeHeroBullets(GenContext& ctx) {
    Armature a("vhld_zd", "uix/Armature/vhld_zd");
    std::vector<json> shapes;
    // Anchored a little behind the head of the shot.
    for (int k = 0; k < 8; ++k) shapes.push_back(a.image(ctx, drawBullet(k), "zd" + std::to_string(k + 1), 0, 0, 0.5f, 0.5f));
    a.bone("b", "", 0, 0, 0, shapes);
    // Clip names count from 1 but displays from 0, so clip "3" shows display 2, the image "zd3".
    for (int k = 0; k < 8; ++k) {
        Clip& c = a.clip(std::to_string(k + 1), 6, true);
        // A pulse that stretches the shot along its flight while thinning it, returning to normal
        // size for the loop.
        c.key("b", 0, {{"display", k}, {"scaleX", 1}, {"scaleY", 1}})
            .key("b", 3, {{"display", k}, {"scaleX", 1.15}, {"scaleY", 0.9}})
            .key("b", 6, {{"display", k}, {"scaleX", 1}, {"scaleY", 1}});
    }
    writeArmatures(ctx, "uix/Armature/vhld_zd", {&a});
}

void makeHeroArmatures(GenContext& ctx) {
    // The two calls build separate armatures with separate output paths, so neither depends on the
    // other having run.
    makeHeroes(ctx);
    makeHeroBullets(ctx);
}

}  // namespace

// The function has internal linkage, so it has to be registered within this source file.
VORNHOLD_GENERATOR("anim_armature_heroes", makeHeroArmatures);

}  // namespace assetgen::anim
