/*
 * Paints a head-and-shoulders figure onto a Canvas from one Look, with each length given as a
 * multiple of the head radius u so that the figure scales as a whole. drawBust works from back to
 * front: rear hair and hood, torso, neck, head, face, top hair, and headgear last. Later shapes
 * hide the edges of earlier ones, so the order of the calls is part of the picture. The two
 * helpers draw one eye or one brow and are called per side, with a flag that mirrors them. The
 * Canvas is the only thing changed; the Look is only read.
 */
#include "People.h"

#include "Palette.h"

#include <cmath>

namespace assetgen::people {

using namespace pal;

namespace {

// left means the left side of the picture, where x is smaller. x and y are the eye's centre, and w
// and h are half its width and height. A Grim mood lowers h from 0.1u to 0.07u, and since iris,
// pupil and glint are sized from h, they shrink with it and stay inside the narrower eye.
void drawEye(Canvas& c, float x, float y, float u, const Look& l, bool left) {
    float w = u * 0.17f, h = u * (l.mood == Mood::Grim ? 0.07f : 0.1f);
    c.fillEllipse(x, y, w, h, Color(246, 240, 230));
    // The iris sits 0.02u towards the nose on both sides, hence the sign change. glowEyes replaces
    // the colour in l.eyes instead of tinting it.
    c.fillCircle(x + (left ? 0.02f : -0.02f) * u, y, h * 0.95f, l.glowEyes ? Color(120, 230, 255) : l.eyes);
    c.fillCircle(x, y, h * 0.45f, kInk);
    c.fillCircle(x - h * 0.35f, y - h * 0.35f, h * 0.25f, Color(255, 255, 255, 220));
    // Upper lid line.
    c.arc(x, y + h * 0.6f, w * 1.05f, u * 0.035f, 290, 70, shade(l.skin, -0.65f));
    // The lash starts at the outer corner, which is x - w for the left eye and x + w for the
    // right, and flicks outwards and up.
    if (l.female) c.line(x + (left ? -w : w), y - h * 0.2f, x + (left ? -w * 1.35f : w * 1.35f), y - h * 0.7f, u * 0.03f, kInk);
    // Drawn last and nearly transparent, so the halo tints the finished eye without hiding it.
    if (l.glowEyes) c.fillCircle(x, y, w * 1.2f, Color(120, 230, 255, 50));
}

void drawBrow(Canvas& c, float x, float y, float u, const Look& l, bool left) {
    float tilt = 0;
    if (l.mood == Mood::Grim) tilt = 0.06f;
    if (l.mood == Mood::Sad) tilt = -0.06f;
    // Mirrors the brow: the end away from the nose reaches 0.17u from x and the end near it 0.15u,
    // on either side.
    float s = left ? 1.f : -1.f;
    float t = u * (l.female ? 0.035f : 0.06f);
    c.line(x - s * u * 0.17f, y - tilt * u * -1.f, x + s * u * 0.15f, y + tilt * u, t, shade(l.hair, -0.2f));
}

}  // namespace

void drawBust(Canvas& c, float cx, float cy, float u, const Look& l) {
    Color skinDark = shade(l.skin, -0.22f), skinLight = shade(l.skin, 0.15f);
    Color hairDark = shade(l.hair, -0.35f), hairLight = shade(l.hair, 0.25f);

    // Hair behind the head.
    if (l.hairStyle == Hair::Long)
        c.fillRoundRect(cx - u * 1.05f, cy - u * 0.6f, u * 2.1f, u * 2.3f, u * 0.9f, Paint::vertical(cy - u, l.hair, cy + u * 1.7f, hairDark));
    // The tail hangs on the right only. It covers 0.63u to 1.27u from cx, and the head painted
    // later hides the part inside 0.88u.
    if (l.hairStyle == Hair::Ponytail) {
        c.fillEllipse(cx + u * 0.95f, cy + u * 0.3f, u * 0.32f, u * 0.9f, Paint::vertical(cy - u * 0.5f, l.hair, cy + u * 1.2f, hairDark));
    }
    // The bob ends at cy + 0.9u, above the shoulders, while long hair runs to cy + 1.7u and goes
    // behind the torso, which starts at cy + 1.15u.
    if (l.hairStyle == Hair::Bob)
        c.fillRoundRect(cx - u * 1.05f, cy - u * 0.7f, u * 2.1f, u * 1.6f, u * 0.7f, Paint::vertical(cy - u, l.hair, cy + u, hairDark));
    // The hood has two layers. This back one must come before the torso and face, or it would
    // cover them; the rim is added in the headgear switch.
    if (l.gear == Headgear::Hood)
        c.fillEllipse(cx, cy - u * 0.05f, u * 1.3f, u * 1.35f, Paint::vertical(cy - u * 1.3f, shade(l.gearColor, 0.15f), cy + u, shade(l.gearColor, -0.4f)));

    // Shoulders and torso.
    float sy = cy + u * 1.25f;
    std::vector<Vec2> torso = {{cx - u * 0.45f, sy - u * 0.1f}, {cx + u * 0.45f, sy - u * 0.1f}, {cx + u * 1.9f, sy + u * 0.55f},
                               {cx + u * 2.3f, sy + u * 1.6f},  {cx + u * 2.3f, sy + u * 2.6f},  {cx - u * 2.3f, sy + u * 2.6f},
                               {cx - u * 2.3f, sy + u * 1.6f},  {cx - u * 1.9f, sy + u * 0.55f}};
    c.fillPolygon(torso, Paint::vertical(sy, shade(l.outfit, 0.12f), sy + u * 2.6f, shade(l.outfit, -0.35f)));
    // Collar / straps.
    c.fillPolygon({{cx - u * 0.5f, sy - u * 0.05f}, {cx, sy + u * 0.7f}, {cx + u * 0.5f, sy - u * 0.05f}, {cx + u * 0.75f, sy + u * 0.25f},
                   {cx, sy + u * 1.05f}, {cx - u * 0.75f, sy + u * 0.25f}},
                  l.outfitTrim);
    // Neck.
    c.fillRoundRect(cx - u * 0.32f, cy + u * 0.55f, u * 0.64f, u * 0.85f, u * 0.2f, Paint::vertical(cy + u * 0.6f, skinDark, cy + u * 1.3f, l.skin));
    // A wedge of bare skin below the neck. Its tip at sy + 0.55u stays above the collar's inner
    // tip at sy + 0.7u, so a sliver of outfit shows between them.
    c.fillPolygon({{cx - u * 0.32f, sy - u * 0.1f}, {cx + u * 0.32f, sy - u * 0.1f}, {cx, sy + u * 0.55f}}, Paint::vertical(sy - u * 0.1f, l.skin, sy + u * 0.5f, skinDark));
    // Shoulder pads / seams.
    c.line(cx - u * 1.55f, sy + u * 0.55f, cx - u * 1.2f, sy + u * 2.5f, u * 0.06f, shade(l.outfit, -0.45f));
    c.line(cx + u * 1.55f, sy + u * 0.55f, cx + u * 1.2f, sy + u * 2.5f, u * 0.06f, shade(l.outfit, -0.45f));
    // The cross and the rank patch share the same arm, so a figure has one or the other. Both bars
    // are centred on the disc: 0.98u + 0.22u and 1.13u + 0.07u each give 1.2u.
    if (l.medicCross) {
        c.fillCircle(cx - u * 1.45f, sy + u * 1.2f, u * 0.32f, kWhite);
        c.fillRect(cx - u * 1.45f - u * 0.07f, sy + u * 0.98f, u * 0.14f, u * 0.44f, kBlood);
        c.fillRect(cx - u * 1.67f, sy + u * 1.13f, u * 0.44f, u * 0.14f, kBlood);
    } else {
        // Rank patch.
        c.fillRoundRect(cx - u * 1.7f, sy + u * 0.95f, u * 0.5f, u * 0.36f, u * 0.06f, l.outfitTrim);
        c.line(cx - u * 1.62f, sy + u * 1.08f, cx - u * 1.28f, sy + u * 1.08f, u * 0.05f, kGold);
        c.line(cx - u * 1.62f, sy + u * 1.18f, cx - u * 1.28f, sy + u * 1.18f, u * 0.05f, kGold);
    }
    // The scarf takes gearColor, so it matches any headgear, and that colour matters even when
    // gear is None. It goes over the neck but under the chin.
    if (l.scarf) {
        c.fillEllipse(cx, sy + u * 0.1f, u * 0.95f, u * 0.38f, Paint::vertical(sy - u * 0.2f, shade(l.gearColor, 0.2f), sy + u * 0.4f, shade(l.gearColor, -0.3f)));
        c.fillPolygon({{cx + u * 0.3f, sy + u * 0.2f}, {cx + u * 0.75f, sy + u * 0.3f}, {cx + u * 0.65f, sy + u * 1.3f}, {cx + u * 0.35f, sy + u * 1.2f}}, shade(l.gearColor, -0.2f));
    }

    // Ears and head.
    if (l.gear != Headgear::Hood && l.gear != Headgear::Helmet) {
        // The ears come before the head, which covers their inner halves. A hood or helmet leaves
        // them out.
        c.fillEllipse(cx - u * 0.86f, cy + u * 0.05f, u * 0.16f, u * 0.24f, skinDark);
        c.fillEllipse(cx + u * 0.86f, cy + u * 0.05f, u * 0.16f, u * 0.24f, skinDark);
    }
    // Jaw: a slightly pointed ellipse.
    float jaw = l.female ? 0.78f : 0.86f;
    c.fillPolygon({{cx - u * 0.88f, cy}, {cx - u * jaw * 0.8f, cy + u * 0.5f}, {cx - u * 0.3f, cy + u * 0.92f}, {cx, cy + u * 1.0f},
                   {cx + u * 0.3f, cy + u * 0.92f}, {cx + u * jaw * 0.8f, cy + u * 0.5f}, {cx + u * 0.88f, cy}},
                  Paint::radial(cx - u * 0.2f, cy - u * 0.2f, u * 1.4f, skinLight, skinDark));
    // The skull overlaps the jaw and hides its straight top edge at cy, leaving the chin to show
    // below cy + 0.8u.
    c.fillEllipse(cx, cy - u * 0.12f, u * 0.88f, u * 0.92f, Paint::radial(cx - u * 0.2f, cy - u * 0.3f, u * 1.3f, skinLight, l.skin));
    // Cheek shadow on the right side.
    c.fillEllipse(cx + u * 0.62f, cy + u * 0.25f, u * 0.22f, u * 0.45f, skinDark.withAlpha(90));
    // The outline runs ear to ear under the chin and back along a higher inner edge, keeping the
    // nose and cheeks clear. It has to precede the mouth, which lies on it at cy + 0.66u.
    if (l.beard) {
        c.fillPolygon({{cx - u * 0.85f, cy + u * 0.05f}, {cx - u * 0.7f, cy + u * 0.6f}, {cx - u * 0.3f, cy + u * 1.0f}, {cx, cy + u * 1.1f},
                       {cx + u * 0.3f, cy + u * 1.0f}, {cx + u * 0.7f, cy + u * 0.6f}, {cx + u * 0.85f, cy + u * 0.05f},
                       {cx + u * 0.55f, cy + u * 0.45f}, {cx, cy + u * 0.55f}, {cx - u * 0.55f, cy + u * 0.45f}},
                      Paint::vertical(cy, l.hair, cy + u, hairDark));
    }

    // Face.
    float ey = cy + u * 0.08f;
    drawEye(c, cx - u * 0.36f, ey, u, l, true);
    // The patch replaces the right eye, so lashes and glow are absent there too. The brow above is
    // still drawn, over the strap.
    if (l.eyepatch) {
        c.fillEllipse(cx + u * 0.36f, ey, u * 0.21f, u * 0.17f, kInk);
        c.line(cx - u * 0.85f, cy - u * 0.4f, cx + u * 0.85f, cy + u * 0.05f, u * 0.05f, kInk);
    } else {
        drawEye(c, cx + u * 0.36f, ey, u, l, false);
    }
    drawBrow(c, cx - u * 0.36f, ey - u * 0.2f, u, l, true);
    drawBrow(c, cx + u * 0.36f, ey - u * 0.2f, u, l, false);
    // Nose.
    c.line(cx + u * 0.02f, ey + u * 0.05f, cx + u * 0.08f, ey + u * 0.33f, u * 0.04f, skinDark);
    c.line(cx + u * 0.08f, ey + u * 0.33f, cx - u * 0.06f, ey + u * 0.36f, u * 0.04f, skinDark);
    // Mouth.
    float my = cy + u * 0.66f;
    Color lip = l.female ? Color(180, 70, 70) : shade(l.skin, -0.5f);
    // Smile is the bottom of a circle: its middle lies at my + 0.08u and its corners higher. Sad
    // is the top of one, with the corners lower. There is no default, so a new Mood without a case
    // here gets no mouth.
    switch (l.mood) {
        case Mood::Smile:
            c.arc(cx, my - u * 0.16f, u * 0.24f, u * 0.05f, 115, 245, lip);
            break;
        case Mood::Sad: c.arc(cx, my + u * 0.14f, u * 0.2f, u * 0.045f, 300, 60, lip); break;
        case Mood::Grim: c.line(cx - u * 0.2f, my, cx + u * 0.2f, my - u * 0.02f, u * 0.05f, lip); break;
        case Mood::Calm: c.line(cx - u * 0.15f, my, cx + u * 0.15f, my, u * 0.045f, lip); break;
    }
    if (l.female) c.fillEllipse(cx, my + u * 0.06f, u * 0.09f, u * 0.03f, lip.withAlpha(120));
    if (l.scar) {
        c.line(cx - u * 0.55f, cy - u * 0.25f, cx - u * 0.3f, cy + u * 0.45f, u * 0.05f, Color(150, 70, 60));
        // Stitches at fractions t of the scar, which moves 0.25u across and 0.7u down. For t = 0.2
        // the stitch is centred at cx - 0.5u, cy - 0.11u.
        for (float t : {0.2f, 0.45f, 0.7f}) {
            float x = cx - u * 0.55f + u * 0.25f * t, y = cy - u * 0.25f + u * 0.7f * t;
            c.line(x - u * 0.07f, y + u * 0.02f, x + u * 0.07f, y - u * 0.02f, u * 0.03f, Color(150, 70, 60));
        }
    }

    // Hair on top.
    switch (l.hairStyle) {
        case Hair::Bald: c.fillEllipse(cx - u * 0.3f, cy - u * 0.65f, u * 0.3f, u * 0.14f, Color(255, 255, 255, 50)); break;
        case Hair::Mohawk:
            c.fillPolygon({{cx - u * 0.2f, cy - u * 0.95f}, {cx - u * 0.1f, cy - u * 1.5f}, {cx + u * 0.25f, cy - u * 1.35f}, {cx + u * 0.2f, cy - u * 0.9f}},
                          Paint::vertical(cy - u * 1.5f, hairLight, cy - u * 0.9f, l.hair));
            c.fillEllipse(cx, cy - u * 0.62f, u * 0.85f, u * 0.4f, l.hair.withAlpha(60));
            break;
        // Short, Long, Ponytail and Bob share this cap of hair and differ in the rear shapes and
        // the fringe. A new style without its own case also lands here.
        default: {
            std::vector<Vec2> top = {{cx - u * 0.95f, cy + u * 0.1f}, {cx - u * 1.0f, cy - u * 0.5f}, {cx - u * 0.6f, cy - u * 1.0f},
                                     {cx, cy - u * 1.15f},            {cx + u * 0.65f, cy - u * 1.0f}, {cx + u * 1.0f, cy - u * 0.5f},
                                     {cx + u * 0.95f, cy + u * 0.1f}, {cx + u * 0.78f, cy - u * 0.35f}};
            // A fringe cut in steps.
            float fr = l.hairStyle == Hair::Short ? 0.45f : 0.3f;
            // These points go from right to left and close the outline, so their order matters.
            // Short hair has its lowest step at cy - 0.35u, the others at cy - 0.2u, just above
            // the calm brows at cy - 0.12u.
            top.push_back({cx + u * 0.4f, cy - u * fr});
            top.push_back({cx + u * 0.25f, cy - u * (fr + 0.15f)});
            top.push_back({cx - u * 0.05f, cy - u * (fr - 0.05f)});
            top.push_back({cx - u * 0.3f, cy - u * (fr + 0.1f)});
            top.push_back({cx - u * 0.6f, cy - u * (fr - 0.1f)});
            top.push_back({cx - u * 0.8f, cy - u * 0.3f});
            c.fillPolygon(top, Paint::linear(cx - u, cy - u, hairLight, cx + u, cy, hairDark));
            c.arc(cx - u * 0.1f, cy - u * 0.2f, u * 0.75f, u * 0.06f, 320, 355, Color(255, 255, 255, 70));
            break;
        }
    }

    // Headgear.
    switch (l.gear) {
        case Headgear::Helmet: {
            Color g = l.gearColor;
            c.fillEllipse(cx, cy - u * 0.45f, u * 1.12f, u * 0.82f, Paint::radial(cx - u * 0.3f, cy - u * 0.9f, u * 1.6f, shade(g, 0.3f), shade(g, -0.35f)));
            c.fillRect(cx - u * 1.14f, cy - u * 0.45f, u * 2.28f, u * 0.14f, shade(g, -0.25f));
            c.fillRoundRect(cx - u * 1.2f, cy - u * 0.36f, u * 2.4f, u * 0.18f, u * 0.08f, shade(g, -0.45f));
            // Net and strap.
            for (float k = -0.8f; k <= 0.81f; k += 0.4f) c.line(cx + u * k, cy - u * 1.1f, cx + u * k * 1.2f, cy - u * 0.45f, u * 0.025f, shade(g, -0.5f).withAlpha(150));
            c.line(cx - u * 0.86f, cy - u * 0.25f, cx - u * 0.55f, cy + u * 0.8f, u * 0.05f, kDirtDark);
            c.line(cx + u * 0.86f, cy - u * 0.25f, cx + u * 0.55f, cy + u * 0.8f, u * 0.05f, kDirtDark);
            break;
        }
        case Headgear::Beret:
            c.fillEllipse(cx - u * 0.2f, cy - u * 0.78f, u * 1.05f, u * 0.42f, Paint::vertical(cy - u * 1.2f, shade(l.gearColor, 0.2f), cy - u * 0.4f, shade(l.gearColor, -0.3f)));
            c.fillRoundRect(cx - u * 0.95f, cy - u * 0.62f, u * 1.9f, u * 0.14f, u * 0.07f, shade(l.gearColor, -0.5f));
            c.fillCircle(cx + u * 0.45f, cy - u * 0.7f, u * 0.13f, kGold);
            break;
        case Headgear::Cap:
            c.fillEllipse(cx, cy - u * 0.62f, u * 0.95f, u * 0.55f, Paint::vertical(cy - u * 1.2f, shade(l.gearColor, 0.2f), cy - u * 0.3f, shade(l.gearColor, -0.25f)));
            c.fillEllipse(cx + u * 0.1f, cy - u * 0.38f, u * 1.0f, u * 0.18f, shade(l.gearColor, -0.5f));
            // The band comes after the brim to cover its upper edge: it spans cy - 0.66u to cy -
            // 0.46u, and the brim begins at cy - 0.56u.
            c.fillRect(cx - u * 0.95f, cy - u * 0.66f, u * 1.9f, u * 0.2f, Paint::vertical(cy - u * 0.7f, shade(l.gearColor, 0.05f), cy - u * 0.45f, shade(l.gearColor, -0.2f)));
            break;
        case Headgear::Hood:
            // The rim sweeps 220 degrees, from 250 through 0 at the top to 110, and stays open at
            // the bottom for the chin.
            c.arc(cx, cy - u * 0.05f, u * 1.05f, u * 0.3f, 250, 110, Paint::vertical(cy - u * 1.3f, shade(l.gearColor, 0.2f), cy, shade(l.gearColor, -0.3f)));
            break;
        case Headgear::Bandana:
            c.fillPolygon({{cx - u * 0.95f, cy - u * 0.35f}, {cx - u * 0.8f, cy - u * 0.75f}, {cx + u * 0.8f, cy - u * 0.75f}, {cx + u * 0.95f, cy - u * 0.35f},
                           {cx, cy - u * 0.5f}},
                          Paint::vertical(cy - u * 0.8f, shade(l.gearColor, 0.2f), cy - u * 0.35f, shade(l.gearColor, -0.3f)));
            c.fillPolygon({{cx + u * 0.9f, cy - u * 0.5f}, {cx + u * 1.45f, cy - u * 0.2f}, {cx + u * 1.3f, cy + u * 0.05f}}, shade(l.gearColor, -0.2f));
            break;
        case Headgear::Goggles:
            c.fillRoundRect(cx - u * 0.95f, cy - u * 0.62f, u * 1.9f, u * 0.14f, u * 0.07f, kInk);
            // The lenses use the eyes' spacing of 0.36u but sit on the forehead; their lower edge
            // at cy - 0.33u leaves the brows free.
            for (float s : {-1.f, 1.f}) {
                c.fillCircle(cx + s * u * 0.36f, cy - u * 0.58f, u * 0.25f, kSteelDark);
                c.fillCircle(cx + s * u * 0.36f, cy - u * 0.58f, u * 0.18f, Paint::radial(cx + s * u * 0.3f, cy - u * 0.65f, u * 0.25f, Color(255, 200, 120), kRust));
            }
            break;
        case Headgear::CatEars:
            for (float s : {-1.f, 1.f}) {
                // The ears use the hair colour, not gearColor, so they blend into the hair they
                // overlap.
                c.fillPolygon({{cx + s * u * 0.35f, cy - u * 0.95f}, {cx + s * u * 0.9f, cy - u * 1.55f}, {cx + s * u * 0.95f, cy - u * 0.6f}}, l.hair);
                c.fillPolygon({{cx + s * u * 0.5f, cy - u * 0.92f}, {cx + s * u * 0.85f, cy - u * 1.35f}, {cx + s * u * 0.86f, cy - u * 0.75f}}, Color(230, 150, 150));
            }
            break;
        case Headgear::None: break;
    }
}

}  // namespace assetgen::people
