// Survivor head icons, half-length portraits, big-move frames, the guide
// officer, the result-screen heroine and the roster's explanation icons.
#include "Generator.h"
#include "Kit.h"
#include "People.h"

#include <string>

namespace assetgen {
namespace {

using namespace pal;
using people::Hair;
using people::Headgear;
using people::Look;
using people::Mood;

// Joins a survivor's look to the names of its pictures: makeSurvivors turns id 1 into
// heroIco/1.png and heroIco/half/c1.png. Ids must therefore be unique, or a later entry writes
// over the pictures of an earlier one. They need not be consecutive, and the roster goes from 4
// straight to 6.
struct Survivor {
    int id;
    Look look;
    Color backdrop;  // colour of the portrait's glow
    int frame;       // which big-move frame the survivor uses
};

std::vector<Survivor> roster() {
    std::vector<Survivor> r;
    // One Look is reused for the whole roster. It is reset with l = {} before each survivor,
    // because flags such as beard, scar or medicCross are set only where wanted and would
    // otherwise carry over to the next entry. push_back stores a copy, so later changes to l leave
    // earlier entries alone.
    Look l;
    // 1: thunder commander, steel helmet, heavy beard.
    l = {};
    l.skin = Color(214, 168, 130), l.hair = Color(70, 52, 36), l.outfit = kOlive, l.outfitTrim = kOliveDark, l.eyes = Color(70, 110, 150);
    l.hairStyle = Hair::Short, l.gear = Headgear::Helmet, l.gearColor = kOliveLight, l.mood = Mood::Grim, l.beard = true;
    r.push_back({1, l, kBlueLight, 4});
    // 2: field medic, red-cross patch, bob hair.
    l = {};
    l.skin = Color(236, 198, 166), l.hair = Color(150, 88, 48), l.outfit = Color(206, 200, 184), l.outfitTrim = kBlood, l.eyes = Color(90, 140, 80);
    l.hairStyle = Hair::Bob, l.gear = Headgear::None, l.mood = Mood::Smile, l.female = true, l.medicCross = true;
    r.push_back({2, l, kToxicLight, 2});
    // 3: war-fire empress, red beret, long dark hair.
    l = {};
    l.skin = Color(240, 204, 176), l.hair = Color(44, 30, 34), l.outfit = Color(80, 40, 36), l.outfitTrim = kGold, l.eyes = Color(170, 60, 40);
    l.hairStyle = Hair::Long, l.gear = Headgear::Beret, l.gearColor = kBlood, l.mood = Mood::Calm, l.female = true;
    r.push_back({3, l, kFire, 1});
    // 4: order keeper, officer cap, scar.
    l = {};
    l.skin = Color(196, 148, 110), l.hair = Color(186, 170, 140), l.outfit = kSteelDark, l.outfitTrim = kGold, l.eyes = Color(60, 80, 110);
    l.hairStyle = Hair::Short, l.gear = Headgear::Cap, l.gearColor = kSteel, l.mood = Mood::Grim, l.scar = true;
    r.push_back({4, l, kGoldLight, 3});
    // 6: psychic, hood, glowing eyes.
    l = {};
    l.skin = Color(222, 196, 176), l.hair = Color(210, 210, 220), l.outfit = Color(58, 50, 86), l.outfitTrim = Color(140, 120, 200), l.eyes = kBlueLight;
    l.hairStyle = Hair::Long, l.gear = Headgear::Hood, l.gearColor = Color(70, 60, 110), l.mood = Mood::Calm, l.glowEyes = true;
    r.push_back({6, l, Color(160, 140, 255), 4});
    // 7: red-lotus blade, bandana, mohawk.
    l = {};
    l.skin = Color(168, 118, 84), l.hair = Color(190, 40, 30), l.outfit = Color(60, 46, 40), l.outfitTrim = kRust, l.eyes = Color(60, 40, 30);
    l.hairStyle = Hair::Mohawk, l.gear = Headgear::Bandana, l.gearColor = kBloodLight, l.mood = Mood::Grim, l.scarf = true;
    r.push_back({7, l, kBloodLight, 2});
    // 8: one-eyed cat spirit, sniper.
    l = {};
    l.skin = Color(246, 216, 196), l.hair = Color(236, 226, 214), l.outfit = kKhakiDark, l.outfitTrim = kOliveDark, l.eyes = Color(230, 180, 40);
    l.hairStyle = Hair::Ponytail, l.gear = Headgear::CatEars, l.mood = Mood::Smile, l.female = true, l.eyepatch = true;
    r.push_back({8, l, kToxic, 1});
    // 9: engineer, goggles, bald.
    l = {};
    l.skin = Color(128, 88, 62), l.hair = Color(30, 26, 24), l.outfit = kRustDark, l.outfitTrim = kSteel, l.eyes = Color(50, 36, 28);
    l.hairStyle = Hair::Bald, l.gear = Headgear::Goggles, l.mood = Mood::Smile, l.beard = true;
    r.push_back({9, l, kRustLight, 3});
    return r;
}

// Layers a glow, then the outlined bust, then fades the bottom rows of the combined picture.
// Positions and the bust size u scale with w and h (w = 320 gives u = 64), while the outline and
// shadow stay a fixed number of pixels.
Canvas halfPortrait(const Survivor& s, int w, int h) {
    Canvas c(w, h);
    float u = w * 0.2f;
    Canvas glow(w, h);
    // Both gradient stops share the backdrop's red, green and blue and differ only in alpha, so
    // the glow thins out without drifting towards another colour.
    glow.fillEllipse(w * 0.5f, h * 0.42f, w * 0.46f, h * 0.4f, Paint::radial(w * 0.5f, h * 0.42f, w * 0.5f, s.backdrop.withAlpha(170), s.backdrop.withAlpha(0)));
    c.blit(glow, 0, 0);
    // The bust gets a canvas of its own so that the outline and shadow follow its silhouette.
    // Drawn straight onto c, they would have the glow as part of their shape.
    Canvas body(w, h);
    people::drawBust(body, w * 0.5f, h * 0.34f, u, s.look);
    body.outline(2, kInk);
    body.dropShadow(4, 6, 6, Color(0, 0, 0, 120));
    c.blit(body, 0, 0);
    // Fade the bottom edge so the cut reads as a vignette.
    for (int y = int(h * 0.86f); y < h; ++y) {
        // k falls from about 1 at 86% of the height to almost 0 at the bottom. With h = 420 the
        // fade runs over rows 361 to 419, and on the last row k is about 0.017, which turns an
        // alpha of 255 into 4.
        float k = 1.f - float(y - h * 0.86f) / (h * 0.14f);
        for (int x = 0; x < w; ++x) {
            Color p = c.get(x, y);
            p.a = uint8_t(p.a * k);
            c.set(x, y, p);
        }
    }
    return c;
}

// Draws the bust on a canvas twice the icon's size, cuts a d by d window out of it and masks that
// window to the frame's plate. The larger canvas gives hair, headgear and shoulders room before
// the cut.
Canvas headIcon(const Survivor& s, int d) {
    Canvas c = kit::itemFrame(d, kGold, s.backdrop);
    Canvas face(d * 2, d * 2);
    people::drawBust(face, d, d * 0.9f, d * 0.3f, s.look);
    face.outline(2, kInk);
    // The window's offset places the face. The bust is anchored at (d, 0.9d), so after the cut it
    // sits at (0.5d, 0.48d), centred across and slightly above the middle. Change the anchor and
    // the offset together.
    Canvas crop = face.sub(int(d * 0.5f), int(d * 0.42f), d, d);
    // Keep the face inside the frame's inner plate.
    Canvas inner(d, d);
    // This shape is used only as a mask: the loop below reads its alpha and ignores the white.
    inner.fillRoundRect(7, 7, d - 14, d - 14, d * 0.16f - 3, Color(255, 255, 255));
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            Color p = crop.get(x, y);
            // The product is computed as int, at most 255 * 255, and divided before it is narrowed
            // to a byte. A mask alpha of 128 on an opaque pixel gives 128, so the plate's soft
            // corners stay smooth.
            p.a = uint8_t(p.a * inner.get(x, y).a / 255);
            crop.set(x, y, p);
        }
    c.blit(crop, 0, 0);
    // Traces the same rounded rectangle as the mask, and comes after the blit so that the line
    // covers the cut edge of the portrait.
    c.strokeRoundRect(7, 7, d - 14, d - 14, d * 0.16f - 3, 2, Color(0, 0, 0, 90));
    return c;
}

// Slanted big-move banner the portrait slides in on; four colourways.
Canvas skillFrame(int variant) {
    const Color bodies[4] = {kFire, kToxic, kGold, kBlueLight};
    // Variants count from 1, so 1 picks kFire and 4 picks kBlueLight, while 5 wraps round to
    // kFire. The argument must be at least 1, since 0 would give index -1.
    Color b = bodies[(variant - 1) % 4];
    const float w = 640, h = 300;
    Canvas c{int(w), int(h)};
    c.fillPolygon({{0, 60}, {w, 10}, {w, 250}, {0, 290}}, Paint::linear(0, 0, shade(b, -0.7f).withAlpha(230), w, 0, shade(b, -0.3f).withAlpha(200)));
    // Speed streaks.
    Rng rng(uint64_t(variant) * 77);
    for (int i = 0; i < 26; ++i) {
        float y = rng.range(70, 240), x = rng.range(0, w), len = rng.range(60, 220);
        // The streaks climb 0.08 pixels per pixel, close to the banner's top edge, which rises 50
        // over a width of 640 (about 0.078). They look parallel to it, so a change of slant needs
        // both.
        c.line(x, y, x + len, y - len * 0.08f, rng.range(1.5f, 4.f), shade(b, 0.4f).withAlpha(uint8_t(rng.irange(40, 140))));
    }
    // The two edge bands are 12 pixels thick and overlap the body by 4, which leaves no gap along
    // the slant. They are drawn after the streaks, so a streak that reaches an edge passes
    // underneath.
    c.fillPolygon({{0, 52}, {w, 2}, {w, 14}, {0, 64}}, shade(b, 0.3f));
    c.fillPolygon({{0, 286}, {w, 246}, {w, 258}, {0, 298}}, shade(b, 0.3f));
    c.fillPolygon({{0, 64}, {w, 14}, {w, 20}, {0, 70}}, kInk.withAlpha(160));
    return c;
}

// Roster explanation icons.
Canvas survInfoIcon(int which) {
    int d = 96;
    Canvas c = kit::itemFrame(d, kKhaki, kSteelDark);
    float m = d * 0.5f;
    switch (which) {
        case 1: {  // attack: crossed rifles / upward arrow sword
            // The long steel strokes go first and the short dark ones afterwards, so that the
            // grips cover the lower ends of the crossed weapons.
            c.line(m - 24, m + 22, m + 22, m - 24, 8, kSteelLight);
            c.line(m + 24, m + 22, m - 22, m - 24, 8, kSteelLight);
            c.line(m - 24, m + 22, m - 10, m + 8, 10, kDirt);
            c.line(m + 24, m + 22, m + 10, m + 8, 10, kDirt);
            c.fillPolygon({{m, m - 36}, {m + 12, m - 18}, {m - 12, m - 18}}, kBloodLight);
            break;
        }
        case 2: {  // heroes join the fight: helmet
            people::Look l;
            l.skin = Color(214, 168, 130), l.hair = kDirtDark, l.outfit = kOlive, l.outfitTrim = kOliveDark, l.eyes = kInk;
            l.gear = Headgear::Helmet, l.gearColor = kOliveLight, l.mood = Mood::Grim;
            Canvas p(d, d);
            people::drawBust(p, m, m - 6, 18, l);
            p.outline(2, kInk);
            // Leaves out the lowest 10 rows of the bust so that the shoulders stop before the
            // bottom of the frame.
            c.blit(p.sub(0, 0, d, d - 10), 0, 0);
            break;
        }
        case 3: {  // card flip
            c.fillRoundRect(m - 30, m - 22, 34, 48, 5, kInk);
            c.fillRoundRect(m - 28, m - 20, 30, 44, 4, Paint::vertical(m - 20, kBlue, m + 24, kBlueDark));
            // The front card is built on its own canvas, so its border, face and question mark are
            // placed as one piece over the card behind.
            Canvas card(40, 54);
            card.fillRoundRect(1, 1, 38, 52, 5, kInk);
            card.fillRoundRect(3, 3, 34, 48, 4, Paint::vertical(0, kGoldLight, 54, kGold));
            card.text("?", 20, 6, 30, kGoldDark, Align::Center);
            c.blitCentered(card, m + 10, m + 2, 1, 14);
            break;
        }
        default: {  // wall repair: brick wall with wrench
            for (int row = 0; row < 4; ++row)
                for (int col = -1; col < 4; ++col) {
                    // Odd rows shift by half a brick, 10 pixels, and column -1 fills the gap this
                    // leaves at the left. The clamps below hold the wall between m - 34 and m +
                    // 34: in an even row column 3 starts at m + 26 and is cut to a width of 8.
                    float x = m - 34 + col * 20 + (row % 2) * 10, y = m - 4 + row * 10;
                    c.fillRect(std::max(x, m - 34), y, std::min(18.f, m + 34 - std::max(x, m - 34)), 8, Paint::vertical(y, kRustLight, y + 8, kRust));
                }
            c.line(m - 20, m - 12, m + 18, m - 34, 7, kSteelLight);
            c.fillCircle(m + 22, m - 36, 9, kSteelLight);
            // The dark circle, set up and to the right of the light one, bites a notch out of it
            // to form the wrench's open jaw.
            c.fillCircle(m + 26, m - 40, 5, kSteelDark);
            c.fillRect(m - 4, m - 40, 8, 22, kToxicLight);
            c.fillRect(m - 11, m - 33, 22, 8, kToxicLight);
            break;
        }
    }
    return c;
}

void makeSurvivors(GenContext& ctx) {
    for (const Survivor& s : roster()) {
        std::string n = std::to_string(s.id);
        writePNG(ctx, headIcon(s, 100), "uix/heroIco/" + n + ".png");
        writePNG(ctx, halfPortrait(s, 320, 420), "uix/heroIco/half/c" + n + ".png");
    }
    for (int v = 1; v <= 4; ++v) writePNG(ctx, skillFrame(v), "uix/heroIco/frame_dazhao" + std::to_string(v) + ".png");
    // The order must match the cases of survInfoIcon, which receives index + 1. The last name
    // falls through to the default case, the brick wall.
    const char* info[4] = {"ico_gongjili", "ico_yinxiong", "ico_fanpai", "ico_chengqiang"};
    for (int i = 0; i < 4; ++i) writePNG(ctx, survInfoIcon(i + 1), std::string("uix/survivor_ui/") + info[i] + ".png");
}

// The guide officer and the heroine of the result screen.
Look officer(Mood m) {
    // Shared by the guide and both result pictures, so the character stays the same and only the
    // mood changes.
    Look l;
    l.skin = Color(242, 208, 182), l.hair = Color(120, 64, 36), l.outfit = kOlive, l.outfitTrim = kGold, l.eyes = Color(60, 120, 90);
    l.hairStyle = Hair::Ponytail, l.gear = Headgear::Beret, l.gearColor = kOliveDark, l.mood = m, l.female = true;
    return l;
}

Canvas heroine(Mood m, Color glowColor, int w, int h) {
    Canvas c(w, h);
    c.fillEllipse(w * 0.5f, h * 0.45f, w * 0.48f, h * 0.42f, Paint::radial(w * 0.5f, h * 0.45f, w * 0.5f, glowColor.withAlpha(150), glowColor.withAlpha(0)));
    Canvas body(w, h);
    people::drawBust(body, w * 0.5f, h * 0.33f, w * 0.2f, officer(m));
    body.outline(3, kInk);
    c.blit(body, 0, 0);
    return c;
}

void makeGuideAndHeroine(GenContext& ctx) {
    writePNG(ctx, heroine(Mood::Smile, kGoldLight, 300, 400), "uix/guide/char.png");
    writePNG(ctx, heroine(Mood::Smile, kGoldLight, 360, 480), "uix/setter/bg_jiesuan_shenglinvshen.png");
    writePNG(ctx, heroine(Mood::Sad, kBloodLight, 360, 480), "uix/setter/bg_jiesuan_shibainvshen.png");
}

}  // namespace
// The name is what --only is compared with, as a substring, so --only survivors also selects
// survivors_guide.
VORNHOLD_GENERATOR("survivors", makeSurvivors);
VORNHOLD_GENERATOR("survivors_guide", makeGuideAndHeroine);
}  // namespace assetgen
