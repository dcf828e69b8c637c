/*
 * Builds pictures by stacking filled shapes on a Canvas from back to front, so the order of calls
 * inside a function decides what stays visible. One group of functions creates a canvas of the
 * requested size and returns it; the other, caption and the draw functions, paints onto a canvas
 * the caller passes in, placed by a centre point. The groups meet where button and ribbon finish
 * with caption, and where closeButton builds on roundButton. No state is kept between calls, and
 * many tints are derived with shade from a few input colours, so changing one style or body colour
 * recolours a whole piece.
 */
#include "Kit.h"

#include <cmath>

namespace assetgen::kit {

using namespace pal;

// The four colours fill ButtonStyle by position (top, bottom, edge, shine), so reordering the
// struct's fields would silently recolour these styles.
ButtonStyle green() { return {Color(120, 176, 62), Color(58, 104, 30), Color(28, 52, 16), Color(200, 236, 140)}; }
ButtonStyle red() { return {Color(222, 76, 56), Color(140, 26, 22), Color(64, 10, 8), Color(255, 170, 140)}; }
ButtonStyle blue() { return {Color(84, 158, 222), Color(30, 78, 150), Color(12, 32, 70), Color(180, 224, 255)}; }
ButtonStyle yellow() { return {Color(255, 206, 80), Color(206, 130, 24), Color(96, 56, 10), Color(255, 240, 180)}; }
ButtonStyle grey() { return {Color(150, 150, 144), Color(86, 86, 82), Color(36, 36, 34), Color(220, 220, 214)}; }
ButtonStyle khaki() { return {kKhakiLight, kKhakiDark, kDirtDark, Color(240, 228, 190)}; }

// Renders the text to its own canvas first, so the shadow applies to the letters alone and not to
// what c already holds.
void caption(Canvas& c, const std::string& text, float cx, float cy, int size, Color top, Color bottom, int outline,
             Color outlineColor) {
    int tw = 0, th = 0;
    Canvas::textSize(text, size, tw, th);
    float y0 = cy - th * 0.5f;
    Canvas t = Canvas::renderText(text, size, Paint::vertical(th * 0.25f, top, th * 0.8f, bottom), outline, outlineColor);
    // The shadow drop grows with the font but stays at least one pixel: size 28 gives 2, size 10
    // gives 1.
    t.dropShadow(0, std::max(1.f, size / 14.f), 1, Color(0, 0, 0, 150));
    // Horizontal centring uses the rendered width, vertical centring the measured text height. The
    // row takes the text to start outline + 1 pixels below the top of t: with th 20, cy 50 and
    // outline 2, y0 is 40 and t lands at 37.
    c.blit(t, int(std::lround(cx - t.width() * 0.5f)), int(std::lround(y0 - outline - 1)));
}

// The pressed and normal pictures share one size and one rim; only the face, gloss and caption
// move, so swapping them does not shift the layout.
Canvas button(int w, int h, const ButtonStyle& s, const std::string& text, int fontSize, bool pressed) {
    Canvas c(w, h);
    float r = std::min(h * 0.32f, 22.f);
    // The lip is 8% of the height with a floor of 3 pixels: h = 100 gives 8, while anything under
    // 38 gets 3.
    float m = 2, bottomLip = std::max(3.f, h * 0.08f);
    // The face sinks by 60% of the lip, never all of it, so a strip of rim still shows below. At h
    // = 100 the face bottom moves from 88 to 92.8, and the rim ends at 98.
    float dy = pressed ? bottomLip * 0.6f : 0;
    // Dark rim and bottom lip give the button its thickness.
    c.fillRoundRect(m, m + 1, w - 2 * m, h - 2 * m - 1, r, s.edge);
    c.fillRoundRect(m + 2, m + 2 + dy, w - 2 * m - 4, h - 2 * m - bottomLip - 4, r - 2,
                    Paint::vertical(m + dy, s.top, h - bottomLip, s.bottom));
    // Glossy top half.
    c.fillRoundRect(m + 6, m + 5 + dy, w - 2 * m - 12, (h - bottomLip) * 0.38f, r * 0.7f,
                    Paint::vertical(m + 4 + dy, s.shine.withAlpha(150), m + (h - bottomLip) * 0.45f + dy,
                                    s.shine.withAlpha(10)));
    c.strokeRoundRect(m + 2, m + 2 + dy, w - 2 * m - 4, h - 2 * m - bottomLip - 4, r - 2, 1.5f,
                      shade(s.top, 0.25f).withAlpha(140));
    if (!text.empty()) {
        // A size of zero or less means automatic, 42% of the height: h = 60 gives 25.
        int fs = fontSize > 0 ? fontSize : int(h * 0.42f);
        // The face runs from 4 + dy to h - bottomLip - 4 + dy, so this is its middle plus one
        // pixel, and the text sinks together with the face.
        caption(c, text, w * 0.5f, (h - bottomLip) * 0.5f + dy + 1, fs, kWhite, Color(250, 240, 210), 2,
                shade(s.edge, -0.3f));
    }
    return c;
}

// The rim circle sits one pixel low and the face one pixel high, which makes the rim thin above
// and thick below. For d = 84 the rim spans rows 2 to 84 and the face 3 to 79.
Canvas roundButton(int d, const ButtonStyle& s) {
    Canvas c(d, d);
    float r = d * 0.5f;
    c.fillCircle(r, r + 1, r - 1, s.edge);
    c.fillCircle(r, r - 1, r - 4, Paint::vertical(3, s.top, d - 6, s.bottom));
    // The highlight fades to zero alpha at the centre line, just past the ellipse's lower end at
    // 0.96 r, so no hard edge shows across the face.
    c.fillEllipse(r, r * 0.62f, r * 0.62f, r * 0.34f, Paint::vertical(r * 0.3f, s.shine.withAlpha(140), r, s.shine.withAlpha(0)));
    return c;
}

// Nested plates leave bands at the edge: 3 pixels of ink, 4 of gold, 2 of ink, then the face. The
// corner radius shrinks with each inset (18, 16, 13, 12) to keep the bands even round the corners.
Canvas panel(int w, int h, bool riveted) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, w, h, 18, kInk);
    c.fillRoundRect(3, 3, w - 6, h - 6, 16, Paint::vertical(0, kGoldLight, h, kGoldDark));
    c.fillRoundRect(7, 7, w - 14, h - 14, 13, kInk);
    c.fillRoundRect(9, 9, w - 18, h - 18, 12, Paint::vertical(9, Color(70, 66, 54), h - 9, kPanelDark));
    // A faint inner plate line.
    c.strokeRoundRect(16, 16, w - 32, h - 32, 8, 1.5f, Color(120, 104, 70, 90));
    if (riveted) {
        // The first entry spells out std::pair so the list's element type can be deduced; the bare
        // braces after it cannot supply one.
        for (auto [x, y] : {std::pair{17.f, 17.f}, {w - 17.f, 17.f}, {17.f, h - 17.f}, {w - 17.f, h - 17.f}}) {
            c.fillCircle(x, y + 1, 4, Color(0, 0, 0, 140));
            c.fillCircle(x, y, 3.5f, Paint::radial(x - 1, y - 1, 4, kSteelLight, kSteelDark));
        }
    }
    return c;
}

// The tails go down first and run under the plate. At h = 100 they reach 72 pixels in from each
// end while the plate starts at 45, so 27 pixels are hidden and no gap shows at the joint.
Canvas ribbon(int w, int h, Color body, const std::string& text, int fontSize) {
    Canvas c(w, h);
    float tail = h * 0.45f;
    // Folded tails.
    for (int side = 0; side < 2; ++side) {
        float x0 = side ? w - tail * 1.6f : 0, x1 = side ? w : tail * 1.6f;
        // Naming the ends inner and outer lets one polygon serve both sides; only the notch needs
        // its sign flipped, so that it cuts inwards by half a tail.
        float inner = side ? x0 : x1;
        float outer = side ? x1 : x0;
        c.fillPolygon({{inner, h * 0.25f}, {outer, h * 0.25f}, {outer + (side ? -tail * 0.5f : tail * 0.5f), h * 0.62f},
                       {outer, h * 1.0f - 2}, {inner, h * 1.0f - 2}},
                      shade(body, -0.45f));
    }
    c.fillRoundRect(tail, 2, w - tail * 2, h * 0.8f, 6, shade(body, -0.6f));
    c.fillRoundRect(tail + 2, 4, w - tail * 2 - 4, h * 0.8f - 4, 5, Paint::vertical(4, shade(body, 0.25f), h * 0.8f, shade(body, -0.2f)));
    c.line(tail + 8, 9, w - tail - 8, 9, 1.5f, shade(body, 0.5f).withAlpha(150));
    // The plate covers about 80% of the height, so the caption centres near 0.4 h and not on the
    // canvas middle. There is no automatic font size here, unlike in button.
    if (!text.empty()) caption(c, text, w * 0.5f, h * 0.4f + 1, fontSize, kWhite, kGoldLight, 2, shade(body, -0.7f));
    return c;
}

// Corner radii follow the insets, down to r - 3. That stays positive only for d of 19 or more,
// since r is 16% of d.
Canvas itemFrame(int d, Color edge, Color inner) {
    Canvas c(d, d);
    float r = d * 0.16f;
    c.fillRoundRect(1, 1, d - 2, d - 2, r, kInk);
    c.fillRoundRect(3, 3, d - 6, d - 6, r - 1, Paint::vertical(3, shade(edge, 0.35f), d - 3, shade(edge, -0.35f)));
    c.fillRoundRect(7, 7, d - 14, d - 14, r - 3, Paint::radial(d * 0.5f, d * 0.4f, d * 0.6f, shade(inner, 0.15f), shade(inner, -0.4f)));
    c.strokeRoundRect(7, 7, d - 14, d - 14, r - 3, 1.2f, Color(0, 0, 0, 120));
    return c;
}

Canvas barBack(int w, int h) {
    Canvas c(w, h);
    float r = h * 0.5f;
    c.fillRoundRect(0, 0, w, h, r, kInk);
    // An inset of 2 with radius r - 2 is again half the inner height, so the trough keeps fully
    // round ends. The darker colour on top makes it look sunken.
    c.fillRoundRect(2, 2, w - 4, h - 4, r - 2, Paint::vertical(2, Color(30, 28, 24), h - 2, Color(60, 56, 48)));
    return c;
}

Canvas barFill(int w, int h, Color top, Color bottom) {
    Canvas c(w, h);
    float r = h * 0.5f;
    c.fillRoundRect(0, 0, w, h, r, Paint::vertical(0, top, h, bottom));
    // The gloss strip is 6 pixels narrower than the bar, so w has to be greater than 6 for it to
    // have any width.
    c.fillRoundRect(3, 1.5f, w - 6, h * 0.38f, r * 0.5f, Color(255, 255, 255, 70));
    return c;
}

Canvas closeButton(int d) {
    Canvas c = roundButton(d, red());
    float r = d * 0.5f, k = d * 0.18f;
    // The wide dark cross goes first and the white one over it, which leaves a border of 3% of d
    // on each side: at d = 100 the strokes are 16 and 10 wide. The crossing point at r - 1 matches
    // the centre of roundButton's face.
    for (int pass = 0; pass < 2; ++pass) {
        Color col = pass ? kWhite : shade(red().edge, -0.2f);
        float t = pass ? d * 0.1f : d * 0.16f;
        c.line(r - k, r - 1 - k, r + k, r - 1 + k, t, col);
        c.line(r + k, r - 1 - k, r - k, r - 1 + k, t, col);
    }
    return c;
}

void drawCoin(Canvas& c, float cx, float cy, float r) {
    // This lowered disc is the coin's thickness. It reaches 1.08 r below the centre, so the caller
    // needs room beyond r.
    c.fillCircle(cx, cy + r * 0.08f, r, kGoldDark);
    c.fillCircle(cx, cy, r, Paint::radial(cx - r * 0.3f, cy - r * 0.35f, r * 1.4f, kGoldLight, kGold));
    c.ring(cx, cy, r * 0.74f, r * 0.1f, kGoldDark.withAlpha(200));
    c.fillCircle(cx, cy, r * 0.66f, Paint::vertical(cy - r, Color(255, 214, 96), cy + r, Color(214, 148, 34)));
    // Embossed star.
    c.fillPolygon(Canvas::star(cx, cy + r * 0.04f, r * 0.44f, r * 0.19f, 5), kGoldDark.withAlpha(200));
    // The light star is slightly smaller and higher than the dark one, which leaves a shadow along
    // its lower edges.
    c.fillPolygon(Canvas::star(cx, cy - r * 0.02f, r * 0.42f, r * 0.18f, 5), Color(255, 236, 150));
    c.fillEllipse(cx - r * 0.35f, cy - r * 0.5f, r * 0.22f, r * 0.12f, Color(255, 255, 240, 170));
}

void drawGem(Canvas& c, float cx, float cy, float r) {
    // The order of the points matters, as the facets below pick them by index: 0 left, 1 top left,
    // 2 top right, 3 right, 4 bottom tip.
    std::vector<Vec2> outer = {{cx - r, cy - r * 0.3f}, {cx - r * 0.5f, cy - r * 0.8f}, {cx + r * 0.5f, cy - r * 0.8f},
                               {cx + r, cy - r * 0.3f}, {cx, cy + r}};
    c.fillPolygon(outer, kBlueDark);
    float k = 0.88f;
    std::vector<Vec2> inner;
    // Scales each point towards the centre, so the dark shape underneath remains as a rim.
    for (auto v : outer) inner.push_back({cx + (v.x - cx) * k, cy + (v.y - cy) * k});
    c.fillPolygon(inner, Paint::linear(cx - r, cy - r, kBlueLight, cx + r, cy + r, kBlue));
    // Facets.
    c.fillPolygon({inner[0], inner[1], {cx - r * 0.25f, cy - r * 0.3f}}, Color(190, 236, 255, 200));
    c.fillPolygon({inner[1], inner[2], {cx + r * 0.25f, cy - r * 0.3f}, {cx - r * 0.25f, cy - r * 0.3f}}, Color(150, 214, 255));
    c.fillPolygon({inner[3], inner[4], {cx + r * 0.25f, cy - r * 0.3f}}, Color(30, 80, 150, 200));
    // The upper right and lower left facets are not painted; the base gradient shows through
    // there.
    c.fillPolygon({{cx - r * 0.25f, cy - r * 0.3f}, {cx + r * 0.25f, cy - r * 0.3f}, inner[4]}, Color(70, 150, 220));
    c.line(cx - r * 0.55f, cy - r * 0.55f, cx - r * 0.3f, cy - r * 0.7f, r * 0.1f, Color(255, 255, 255, 200));
}

void drawLightning(Canvas& c, float cx, float cy, float h, Color fill) {
    float w = h * 0.55f;
    std::vector<Vec2> bolt = {{cx + w * 0.15f, cy - h * 0.5f}, {cx - w * 0.45f, cy + h * 0.06f}, {cx - w * 0.02f, cy + h * 0.06f},
                              {cx - w * 0.2f, cy + h * 0.5f},  {cx + w * 0.45f, cy - h * 0.1f},  {cx + w * 0.03f, cy - h * 0.1f},
                              {cx + w * 0.3f, cy - h * 0.5f}};
    // outline works on a whole canvas, so the bolt gets its own layer; run on c it would also
    // trace what was drawn earlier. The layer has c's size, so the coordinates hold and it is
    // copied at 0, 0.
    Canvas t(c.width(), c.height());
    t.fillPolygon(bolt, Paint::vertical(cy - h * 0.5f, shade(fill, 0.6f), cy + h * 0.5f, fill));
    t.outline(std::max(1, int(h * 0.04f)), shade(fill, -0.7f));
    c.blit(t, 0, 0);
}

void drawBomber(Canvas& c, float cx, float cy, float s, Color body) {
    // Top-down bomber pointing up.
    Color dark = shade(body, -0.4f), light = shade(body, 0.3f);
    // s is the full wing span, half to each side. Wings and tail come before the fuselage, which
    // covers their joints.
    c.fillPolygon({{cx, cy - s * 0.18f}, {cx + s * 0.5f, cy + s * 0.08f}, {cx + s * 0.5f, cy + s * 0.16f},
                   {cx, cy + s * 0.06f}, {cx - s * 0.5f, cy + s * 0.16f}, {cx - s * 0.5f, cy + s * 0.08f}},
                  Paint::vertical(cy - s * 0.2f, light, cy + s * 0.2f, body));
    c.fillPolygon({{cx, cy + s * 0.28f}, {cx + s * 0.2f, cy + s * 0.4f}, {cx - s * 0.2f, cy + s * 0.4f}}, dark);
    c.fillRoundRect(cx - s * 0.07f, cy - s * 0.45f, s * 0.14f, s * 0.9f, s * 0.07f, Paint::linear(cx - s * 0.07f, 0, light, cx + s * 0.07f, 0, dark));
    c.fillEllipse(cx, cy - s * 0.33f, s * 0.04f, s * 0.07f, Color(140, 200, 230));
    for (float e : {-0.3f, -0.16f, 0.16f, 0.3f}) c.fillRoundRect(cx + s * e - s * 0.025f, cy - s * 0.04f, s * 0.05f, s * 0.14f, s * 0.02f, dark);
    // Roundel.
    c.fillCircle(cx - s * 0.34f, cy + s * 0.1f, s * 0.04f, kBone);
    c.fillCircle(cx + s * 0.34f, cy + s * 0.1f, s * 0.04f, kBone);
}

void drawSkull(Canvas& c, float cx, float cy, float r, Color bone) {
    // Cranium and jaw overlap between 0.3 r and 0.7 r below the centre, so in one colour they read
    // as one shape. The sockets are painted ink, not cut out.
    c.fillEllipse(cx, cy - r * 0.15f, r, r * 0.85f, bone);
    c.fillRoundRect(cx - r * 0.5f, cy + r * 0.3f, r, r * 0.55f, r * 0.15f, bone);
    Color hole = kInk;
    c.fillEllipse(cx - r * 0.38f, cy, r * 0.26f, r * 0.3f, hole);
    c.fillEllipse(cx + r * 0.38f, cy, r * 0.26f, r * 0.3f, hole);
    c.fillPolygon({{cx, cy + r * 0.2f}, {cx - r * 0.12f, cy + r * 0.42f}, {cx + r * 0.12f, cy + r * 0.42f}}, hole);
    for (float x : {-0.25f, 0.f, 0.25f}) c.line(cx + r * x, cy + r * 0.6f, cx + r * x, cy + r * 0.85f, r * 0.07f, hole);
}

void drawHeart(Canvas& c, float cx, float cy, float r, Color fill) {
    c.fillCircle(cx - r * 0.45f, cy - r * 0.2f, r * 0.52f, fill);
    c.fillCircle(cx + r * 0.45f, cy - r * 0.2f, r * 0.52f, fill);
    // The triangle joins the two lobes. The three shapes overlap, so a translucent fill would show
    // darker patches where they meet.
    c.fillPolygon({{cx - r * 0.95f, cy - r * 0.05f}, {cx + r * 0.95f, cy - r * 0.05f}, {cx, cy + r * 0.9f}}, fill);
    c.fillEllipse(cx - r * 0.5f, cy - r * 0.35f, r * 0.2f, r * 0.13f, Color(255, 255, 255, 150));
}

void drawShield(Canvas& c, float cx, float cy, float r, Color fill) {
    std::vector<Vec2> s = {{cx - r * 0.8f, cy - r * 0.7f}, {cx, cy - r}, {cx + r * 0.8f, cy - r * 0.7f},
                           {cx + r * 0.7f, cy + r * 0.2f}, {cx, cy + r}, {cx - r * 0.7f, cy + r * 0.2f}};
    c.fillPolygon(s, shade(fill, -0.5f));
    std::vector<Vec2> in;
    for (auto v : s) in.push_back({cx + (v.x - cx) * 0.82f, cy + (v.y - cy) * 0.82f});
    c.fillPolygon(in, Paint::linear(cx - r, cy - r, shade(fill, 0.35f), cx + r, cy + r, fill));
    // Points 1 to 4 of the inset outline are top, upper right, lower right and tip, so this shades
    // the right half. Reordering s would move the shading.
    c.fillPolygon({in[1], in[2], in[3], in[4]}, shade(fill, -0.15f).withAlpha(120));
}

// t is in pixels and does not scale with r. Arms stop at 0.3 r to leave the dot free: for r = 24
// and t = 4 they end at 7.2 and the dot at 3.2.
void drawCrosshair(Canvas& c, float cx, float cy, float r, Color col, float t) {
    c.ring(cx, cy, r * 0.62f, t, col);
    c.line(cx, cy - r, cx, cy - r * 0.3f, t, col);
    c.line(cx, cy + r, cx, cy + r * 0.3f, t, col);
    c.line(cx - r, cy, cx - r * 0.3f, cy, t, col);
    c.line(cx + r, cy, cx + r * 0.3f, cy, t, col);
    c.fillCircle(cx, cy, t * 0.8f, col);
}

// Draws the bullet upright on a small canvas with 2 pixels of margin, nose up, and turns it only
// while copying, so the shapes need no rotated coordinates. At len = 50 that canvas is 24 x 54.
void drawBullet(Canvas& c, float cx, float cy, float len, float rot) {
    Canvas b(int(len * 0.4f) + 4, int(len) + 4);
    float w = len * 0.34f, x = b.width() * 0.5f;
    b.fillRoundRect(x - w / 2, 2 + len * 0.35f, w, len * 0.63f, 2, Paint::linear(x - w / 2, 0, Color(214, 160, 70), x + w / 2, 0, Color(120, 80, 30)));
    b.fillEllipse(x, 2 + len * 0.38f, w / 2, len * 0.34f, Paint::linear(x - w / 2, 0, Color(214, 200, 190), x + w / 2, 0, Color(120, 110, 100)));
    b.fillRect(x - w / 2, 2 + len * 0.38f, w, len * 0.05f, Color(90, 60, 26));
    c.blitCentered(b, cx, cy, 1, rot);
}

}  // namespace assetgen::kit
