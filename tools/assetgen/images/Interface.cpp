// Interface pictures: logo, loading screen, banners, captioned buttons,
// currency and item icons, result-screen marks, guide pieces and maps.
#include "Generator.h"
#include "Ground.h"
#include "Kit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

using namespace pal;

// The badge is composed on a canvas of the same size as the result, so it can be laid down at 0, 0
// before the lettering goes over it.
Canvas logo() {
    Canvas c(560, 260);
    // Shield-shaped badge behind the name.
    Canvas badge(560, 260);
    badge.fillPolygon({{40, 60}, {520, 60}, {500, 170}, {280, 215}, {60, 170}}, kInk);
    // The inner plate is inset from the ink shape by 8 pixels at the upper corners and 6 at the
    // top, and what stays uncovered forms the border.
    badge.fillPolygon({{48, 66}, {512, 66}, {494, 164}, {280, 207}, {66, 164}}, Paint::vertical(66, Color(92, 70, 40), 207, Color(40, 30, 20)));
    badge.fillPolygon({{48, 66}, {512, 66}, {508, 84}, {52, 84}}, kGold.withAlpha(200));
    // Five battlements, 50 wide with gaps of 40. They end at y 66, exactly where the plate begins,
    // so no gap shows between them.
    for (int i = 0; i < 5; ++i) badge.fillRect(90 + i * 90, 30, 50, 36, Paint::vertical(30, Color(150, 146, 134), 66, Color(96, 92, 84)));
    for (int i = 0; i < 5; ++i) badge.strokeRoundRect(90 + i * 90, 30, 50, 36, 0, 3, kInk);
    c.blit(badge, 0, 0);
    Canvas title = Canvas::renderText("VORNHOLD", 78, Paint::vertical(10, kGoldLight, 80, kRust), 4, kInk);
    title.dropShadow(0, 5, 3, Color(0, 0, 0, 180));
    // Centred from the measured width, so another font size still sits on x 280. The blood drip
    // below uses fixed coordinates and has to be moved by hand if the title changes.
    c.blit(title, 280 - title.width() / 2, 74);
    kit::caption(c, "末日堡垒 · 最后防线", 280, 186, 30, kBone, kKhaki, 3, kInk);
    // Blood drip off the last letter.
    c.fillRoundRect(438, 150, 7, 26, 3, kBlood);
    // The centre 441.5 is the middle of the streak, which spans 438 to 445.
    c.fillCircle(441.5f, 176, 5, kBlood);
    return c;
}

// Painted strictly from back to front, with the horizon at H * 0.62, about y 704. Each later layer
// hides the loose lower ends of the one before, so the order of the blocks matters.
Canvas loadingScreen() {
    const int W = 640, H = 1136;
    Canvas c(W, H);
    c.fillRect(0, 0, W, H, Paint::vertical(0, Color(30, 22, 40), H * 0.62f, kSkyGlow));
    c.fillCircle(W * 0.5f, H * 0.56f, 170, Paint::radial(W * 0.5f, H * 0.56f, 260, Color(255, 150, 80, 90), Color(255, 150, 80, 0)));
    // The sun reaches down to about y 746; the part under the horizon is covered later by the
    // ground.
    c.fillCircle(W * 0.5f, H * 0.56f, 110, Paint::radial(W * 0.5f, H * 0.52f, 120, Color(255, 214, 140), Color(236, 120, 60)));
    // Ruined skyline.
    Rng rng(77);
    std::vector<Vec2> sky = {{0, float(H)}};
    float x = 0;
    // Each building starts where the last one ended, so the shared x gives a vertical wall. The
    // last may run past the right edge, which is harmless to the outline because it lies off the
    // canvas.
    while (x < W) {
        float w = rng.range(30, 80), h = rng.range(30, 150);
        sky.push_back({x, H * 0.62f - h});
        // About four roofs in ten get a notch in the middle. A dip of 60 in a building only 30
        // high falls below the horizon, where the ground covers it.
        if (rng.uniform() < 0.4f) sky.push_back({x + w * 0.5f, H * 0.62f - h + rng.range(20, 60)});
        sky.push_back({x + w, H * 0.62f - h});
        x += w;
    }
    // Together with the first point this closes the skyline along the bottom of the canvas.
    sky.push_back({float(W), float(H)});
    c.fillPolygon(sky, Color(34, 24, 30));
    // A few windows still lit.
    for (int i = 0; i < 18; ++i)
        c.fillRect(rng.range(10, W - 10), rng.range(H * 0.62f - 110, H * 0.62f - 14), 5, 7, Color(255, 180, 90, uint8_t(rng.irange(60, 200))));
    c.fillRect(0, H * 0.62f, W, H * 0.38f, Paint::vertical(H * 0.62f, Color(50, 36, 30), H, Color(20, 16, 14)));
    // A horde of silhouettes advancing.
    for (int i = 0; i < 40; ++i) {
        // Here zy is the height of the feet, and size grows with it for perspective: s is about 10
        // at the far edge, y 750, and about 36 at the near edge, y 932.
        float zx = rng.range(0, W), zy = rng.range(H * 0.66f, H * 0.82f), s = (zy - H * 0.6f) / 180.f * 26.f;
        // The same span of zy is mapped to 0 to 1, so figures darken as they come closer.
        Color z = mix(Color(40, 50, 30), Color(14, 16, 12), (zy - H * 0.66f) / (H * 0.16f));
        c.fillEllipse(zx, zy - s * 2.2f, s * 0.45f, s * 0.5f, z);
        c.fillRoundRect(zx - s * 0.5f, zy - s * 1.8f, s, s * 1.8f, s * 0.3f, z);
        c.line(zx - s * 0.4f, zy - s * 1.5f, zx - s * 1.3f, zy - s * 1.4f, s * 0.28f, z);
        c.line(zx + s * 0.4f, zy - s * 1.5f, zx + s * 1.2f, zy - s * 1.2f, s * 0.28f, z);
    }
    // Sandbag parapet in the foreground.
    ground::sandbagRow(c, -40, 1010, 700, 1000, 110, 2, 3);
    c.fillRect(0, 940, W, 110, Paint::vertical(940, Color(30, 20, 24, 60), 1050, Color(20, 14, 12, 170)));
    // The second bag layer lies 44 pixels below the first, around y 1050, so this solid strip cuts
    // it off along its middle.
    c.fillRect(0, 1050, W, 86, Color(20, 16, 14));
    Canvas lg = logo();
    c.blitCentered(lg, W * 0.5f, 240, 1.0f);
    return c;
}

Canvas banner(const std::string& text, Color body, int w, int h, int fs) { return kit::ribbon(w, h, body, text, fs); }

// Hazard stripe that marches across the warning banner.
Canvas hazardStripe() {
    Canvas c(320, 46);
    c.fillRect(0, 3, 320, 40, kGold);
    // Each slanted bar is 20 wide and repeats every 40. As 320 is a multiple of 40, copies of the
    // picture set side by side continue the pattern without a break.
    for (int x = -40; x < 340; x += 40) c.fillPolygon({{float(x), 43}, {x + 20.f, 3}, {x + 40.f, 3}, {x + 20.f, 43}}, kInk);
    c.fillRect(0, 0, 320, 4, kInk);
    c.fillRect(0, 42, 320, 4, kInk);
    return c;
}

Canvas warningBanner() {
    Canvas c(600, 200);
    c.fillRoundRect(20, 40, 560, 120, 14, Color(60, 6, 6, 220));
    c.strokeRoundRect(20, 40, 560, 120, 14, 4, kBloodLight);
    Canvas t = Canvas::renderText("警 告", 72, Paint::vertical(0, Color(255, 230, 200), 90, kBloodLight), 4, kInk);
    t.glow(8, Color(255, 40, 20, 200));
    // Raised 16 pixels above the middle to leave room for the caption at y 143.
    c.blit(t, 300 - t.width() / 2, 100 - t.height() / 2 - 16);
    kit::caption(c, "尸潮来袭", 300, 143, 22, kGoldLight, kGold, 2, kInk);
    // Warning triangles either side.
    for (float cx : {80.f, 520.f}) {
        // The gold triangle drawn next is smaller, so a rim of this ink one stays visible around
        // it.
        c.fillPolygon(Canvas::regular(cx, 104, 40, 3), kInk);
        c.fillPolygon(Canvas::regular(cx, 106, 32, 3), kGold);
        c.fillRoundRect(cx - 4, 86, 8, 22, 3, kInk);
        c.fillCircle(cx, 116, 4.5f, kInk);
    }
    return c;
}

// Captioned buttons for the layouts.
struct Captioned {
    // Bare name without folder or extension; makeInterface adds both, and a _down suffix for the
    // second picture.
    const char* file;
    const char* text;
    // A function rather than a finished style, so the table holds just a pointer and the style is
    // built anew for each button.
    kit::ButtonStyle (*style)();
};

Canvas coinIcon(int d) {
    Canvas c(d, d);
    // The radius stays short of half the size to leave space for the outline: at d = 48 the coin
    // ends about 2 pixels below the top edge.
    kit::drawCoin(c, d * 0.5f, d * 0.48f, d * 0.44f);
    c.outline(1, kInk);
    return c;
}

Canvas gemIcon(int d) {
    Canvas c(d, d);
    kit::drawGem(c, d * 0.5f, d * 0.52f, d * 0.44f);
    c.outline(1, kInk);
    return c;
}

Canvas coinPile(int d) {
    Canvas c(d, d);
    float r = d * 0.2f;
    // Rows hold 3, 2 and 1 coins from the bottom up. Coins stand 1.7 r apart and rows 1.3 r, so
    // they overlap, and upper rows are drawn later and cover the lower ones.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i <= 2 - row; ++i) kit::drawCoin(c, d * 0.5f + (i - (2 - row) * 0.5f) * r * 1.7f, d * 0.72f - row * r * 1.3f, r);
    c.outline(2, kInk);
    return c;
}

Canvas emptySearch(int d) {
    Canvas c = kit::itemFrame(d, kSteel, kCharcoal);
    // The skull gets its own canvas so that the outline traces the skull and not the frame.
    Canvas s(d, d);
    kit::drawSkull(s, d * 0.5f, d * 0.48f, d * 0.28f, kBone);
    s.outline(2, kInk);
    c.blit(s, 0, 0);
    return c;
}

Canvas lightningIcon(int d) {
    Canvas c(d, d);
    c.fillCircle(d * 0.5f, d * 0.5f, d * 0.46f, Paint::radial(d * 0.5f, d * 0.5f, d * 0.46f, Color(120, 180, 255, 160), Color(40, 60, 160, 0)));
    kit::drawLightning(c, d * 0.5f, d * 0.5f, d * 0.84f, Color(140, 210, 255));
    return c;
}

Canvas bomberIcon(int d) {
    Canvas c(d, d);
    kit::drawBomber(c, d * 0.5f, d * 0.52f, d * 0.92f, kOliveLight);
    c.outline(1, kInk);
    return c;
}

// Round big-move button with a picture and a plate.
Canvas bigMoveButton(bool thunder) {
    // The flag picks the button colour, the picture and its angle together. The bomber is tilted
    // by 30 degrees, while the bolt stays upright.
    int d = 110;
    Canvas c = kit::roundButton(d, thunder ? kit::blue() : kit::khaki());
    c.ring(d * 0.5f, d * 0.5f - 1, d * 0.5f - 4, 3, kGoldLight);
    Canvas pic = thunder ? lightningIcon(80) : bomberIcon(80);
    c.blitCentered(pic, d * 0.5f, d * 0.5f - 2, 1, thunder ? 0 : -30);
    return c;
}

// Buy buttons on the preparation screen: icon + caption.
Canvas buyButton(bool thunder) {
    Canvas c = kit::button(220, 80, thunder ? kit::blue() : kit::green());
    Canvas pic = thunder ? lightningIcon(60) : bomberIcon(60);
    // Picture and caption share y 36, 4 above the middle of the 80 high button, and must be moved
    // together.
    c.blitCentered(pic, 46, 36, 1, thunder ? 0 : -30);
    kit::caption(c, thunder ? "落雷" : "空袭", 140, 36, 30, kWhite, Color(250, 240, 210), 2, kInk);
    return c;
}

// The bomber seen from above, flying left.
Canvas bomberSprite() {
    Canvas b(300, 300);
    kit::drawBomber(b, 150, 150, 290, kOlive);
    b.outline(2, kInk);
    // Added before the quarter turn, so the shadow's offset is turned along with the plane. A
    // different angle below would also change the side the shadow falls on.
    b.dropShadow(20, 40, 8, Color(0, 0, 0, 90));
    Canvas out(300, 300);
    out.blitCentered(b, 150, 150, 1, -90);
    return out;
}

// Buff icons 1-4: damage up, wall up, double reward, no cool-down.
Canvas buffIcon(int id) {
    // The symbol is built on its own layer p over a frame that is blue for id 4 and olive
    // otherwise. Outlining p alone keeps the frame's edges untouched.
    int d = 100;
    Canvas c = kit::itemFrame(d, kGold, id == 4 ? kBlueDark : kOliveDark);
    Canvas p(d, d);
    float m = d * 0.5f;
    switch (id) {
        case 1:
            kit::drawBullet(p, m - 10, m + 4, 56, 20);
            kit::drawBullet(p, m + 10, m + 4, 56, 20);
            // Arrow head and shaft share the centre line m + 22: the head spans m + 4 to m + 40,
            // the shaft m + 16 to m + 28.
            p.fillPolygon({{m + 22, m - 38}, {m + 40, m - 14}, {m + 4, m - 14}}, kBloodLight);
            p.fillRect(m + 16, m - 16, 12, 20, kBloodLight);
            break;
        case 2:
            kit::drawShield(p, m, m, 34, kSteel);
            kit::drawHeart(p, m, m, 14, kBloodLight);
            break;
        case 3:
            kit::drawCoin(p, m - 10, m + 8, 22);
            kit::drawCoin(p, m + 10, m - 6, 22);
            // This pass separates the coins from the text, which is added afterwards. The common
            // pass after the switch then goes round the whole layer.
            p.outline(1, kInk);
            p.text("x2", m + 18, m + 12, 24, kGoldLight, Align::Center, 2, kInk);
            break;
        // Handles id 4, and would also take any id outside 1 to 4.
        default:
            p.ring(m, m, 28, 7, kBlueLight);
            p.pie(m, m, 22, 0, 300, Color(120, 190, 240, 120));
            kit::drawLightning(p, m, m, 46, kGoldLight);
            break;
    }
    p.outline(1, kInk);
    c.blit(p, 0, 0);
    return c;
}

Canvas gradeBadge(const char* letter, Color body) {
    Canvas c(160, 160);
    // The ink star is 4 larger in radius and sits 2 lower than the coloured one, so the border is
    // heavier below than above.
    c.fillPolygon(Canvas::star(80, 82, 76, 60, 12), kInk);
    c.fillPolygon(Canvas::star(80, 80, 72, 56, 12), Paint::radial(70, 60, 90, shade(body, 0.5f), shade(body, -0.3f)));
    c.fillCircle(80, 80, 52, shade(body, -0.5f));
    c.fillCircle(80, 80, 48, Paint::radial(70, 64, 60, shade(body, 0.3f), body));
    Canvas t = Canvas::renderText(letter, 84, Paint::vertical(10, kWhite, 90, kGoldLight), 4, kInk);
    c.blit(t, 80 - t.width() / 2, 80 - t.height() / 2);
    return c;
}

Canvas lostTitle() {
    Canvas c(440, 130);
    Canvas t = Canvas::renderText("防线失守", 84, Paint::vertical(10, Color(255, 200, 180), 100, kBlood), 5, kInk);
    t.dropShadow(0, 6, 4, Color(0, 0, 0, 200));
    // A smoulder of ember red behind the letters.
    c.fillEllipse(220, 70, 210, 52, Paint::radial(220, 70, 210, Color(120, 16, 12, 150), Color(120, 16, 12, 0)));
    // Goes on after the ember so that the glow stays behind the letters.
    c.blit(t, 220 - t.width() / 2, 65 - t.height() / 2);
    return c;
}

// Guide speech bubble, cut as a nine-slice with 100/50 insets and a 10 x 10
// centre. The guide stretches it to 380 x 250 and writes its text 150 above
// the bottom, so the body stands on a tall foot for the tail: stretched, the
// body runs from 4 to 196 below the top and its middle meets the text.
Canvas speechBubble() {
    // Stretching from 200 to 250 adds 50 pixels, which moves the body's end from 146 to 196. Its
    // middle is then (4 + 196) / 2 = 100, the same as 250 - 150 where the text goes. Changing H or
    // bodyBottom alone breaks that match.
    const float W = 220, H = 200, bodyBottom = 146;
    Canvas c(static_cast<int>(W), static_cast<int>(H));
    c.fillRoundRect(4, 4, W - 8, bodyBottom - 4, 22, kInk);
    c.fillPolygon({{30, bodyBottom - 4}, {18, H - 4}, {70, bodyBottom - 4}}, kInk);
    c.fillRoundRect(7, 7, W - 14, bodyBottom - 10, 20, Paint::vertical(7, Color(255, 250, 236), bodyBottom - 3, Color(232, 220, 190)));
    // Starts 3 pixels inside the pale body and so wipes out the ink line between body and tail.
    // The flat colour equals the end of the body's gradient, which hides the join.
    c.fillPolygon({{34, bodyBottom - 6}, {24, H - 12}, {64, bodyBottom - 6}}, Color(232, 220, 190));
    c.strokeRoundRect(12, 12, W - 24, bodyBottom - 20, 16, 1.5f, kKhaki.withAlpha(160));
    return c;
}

// A pointing hand, index finger up-left.
Canvas fingerPic(int d) {
    Canvas c(d, d);
    // All coordinates below are laid out on a 120 grid and scaled by k, so the hand keeps its
    // proportions at other sizes.
    float k = d / 120.f;
    Color skin(250, 220, 190);
    Canvas h(d, d);
    h.fillRoundRect(44 * k, 8 * k, 22 * k, 62 * k, 11 * k, skin);
    h.fillRoundRect(36 * k, 52 * k, 60 * k, 50 * k, 18 * k, skin);
    for (int i = 0; i < 3; ++i) h.fillRoundRect((64 + i * 12) * k, (40 + i * 4) * k, 14 * k, 30 * k, 7 * k, skin);
    h.fillRoundRect(26 * k, 60 * k, 20 * k, 32 * k, 10 * k, skin);
    h.fillRoundRect(40 * k, 96 * k, 56 * k, 20 * k, 6 * k, kBlue);
    h.tint(Paint::linear(0, 0, Color(255, 255, 255), d, d, Color(220, 200, 190)));
    // Done once after all parts are joined, so no lines appear between the fingers and the palm.
    // The width follows the size: 4 at d = 120 and 3 at d = 100, where 3.5 is truncated.
    h.outline(int(3 * k + 1), kInk);
    c.blitCentered(h, d * 0.5f, d * 0.5f, 1, -20);
    return c;
}

Canvas badgeRed(int d) {
    Canvas c(d, d);
    c.fillCircle(d * 0.5f, d * 0.5f, d * 0.47f, kWhite);
    // The smaller red disc leaves a white rim of 0.07 * d, a little over 2 pixels at d = 32.
    c.fillCircle(d * 0.5f, d * 0.5f, d * 0.4f, Paint::radial(d * 0.4f, d * 0.35f, d * 0.5f, kBloodLight, kBlood));
    return c;
}

Canvas scrollBarBg() {
    Canvas c(12, 200);
    c.fillRoundRect(2, 0, 8, 200, 4, Color(0, 0, 0, 120));
    return c;
}

Canvas scrollBarPoint() {
    // Same width as the track's canvas, so both are centred on x 6 and the handle stands out 1
    // pixel on each side of the track.
    Canvas c(12, 48);
    c.fillRoundRect(1, 0, 10, 48, 5, Paint::linear(0, 0, kGoldLight, 12, 0, kGoldDark));
    return c;
}

// Gift-pack icons: a crate with a ribbon, varied by colour and content.
Canvas giftIcon(int id) {
    int d = 120;
    // Ids count from 1, so 1 to 9 map to entries 0 to 8 and 10 starts over. An id of 0 would give
    // index -1.
    const Color b = kGiftPack[(id - 1) % 9];
    Canvas c(d, d);
    c.fillRoundRect(14, 44, 92, 66, 8, Paint::vertical(44, shade(b, 0.2f), 110, shade(b, -0.35f)));
    c.fillRoundRect(8, 30, 104, 24, 6, Paint::vertical(30, shade(b, 0.4f), 54, shade(b, -0.1f)));
    c.fillRect(52, 30, 16, 80, Paint::vertical(30, kGoldLight, 110, kGoldDark));
    c.fillEllipse(46, 24, 16, 10, kGold);
    c.fillEllipse(74, 24, 16, 10, kGold);
    c.fillCircle(60, 28, 8, kGoldLight);
    c.outline(2, kInk);
    // Ids 3, 6 and 9 carry a gem, 1, 4 and 7 a coin, and 2, 5 and 8 nothing extra.
    if (id % 3 == 0) kit::drawGem(c, 92, 92, 18);
    else if (id % 3 == 1) kit::drawCoin(c, 92, 92, 18);
    return c;
}

// Region map for the lobby: coastline, roads, the base marked.
Canvas regionMap(uint32_t seed) {
    const int W = 1024, H = 768;
    Canvas c(W, H);
    auto& px = c.pixels();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float n = fbm(x / 200.f, y / 200.f, seed, 5);
            // The height gains up to 0.25 from left to right, so water, below 0.45, gathers
            // towards the left side.
            float e = n + (x / float(W)) * 0.25f;
            Color col = e < 0.45f ? mix(Color(30, 50, 60), Color(50, 76, 80), e / 0.45f)
                                  : mix(Color(120, 110, 76), Color(84, 92, 52), std::clamp((e - 0.45f) * 2.5f, 0.f, 1.f));
            // Measures how far e * 20 is from the middle of its unit step, which gives a thin line
            // for each 0.05 of height. At e = 0.525 the product is 10.5, the distance is 0 and the
            // pixel is darkened.
            float contour = std::fabs(std::fmod(e * 20.f, 1.f) - 0.5f);
            if (e > 0.45f && contour < 0.04f) col = shade(col, -0.15f);
            px[size_t(y) * W + x] = col;
        }
    Rng rng(seed);
    std::vector<Vec2> road;
    // Eleven points climb from lower left to upper right, with only the height jittered. The first
    // one doubles as the site of the base.
    for (int k = 0; k <= 10; ++k) road.push_back({W * 0.15f + k * W * 0.07f, H * 0.8f - k * H * 0.06f + rng.range(-30, 30)});
    // The wide dark stroke has to come first; the narrow light one over it leaves 2 pixels of edge
    // on each side.
    c.polyline(road, 8, Color(60, 44, 30));
    c.polyline(road, 4, kKhakiLight);
    for (int i = 0; i < 8; ++i) {
        float x = rng.range(W * 0.3f, W * 0.95f), y = rng.range(H * 0.1f, H * 0.9f);
        kit::drawSkull(c, x, y, 12, kBloodLight);
    }
    // Drawn after the road and the skulls, so neither can cover the base marker.
    c.fillCircle(road[0].x, road[0].y, 24, kInk);
    c.fillCircle(road[0].x, road[0].y, 20, kGold);
    c.fillPolygon(Canvas::star(road[0].x, road[0].y, 14, 6, 5), kBlood);
    c.noise(seed, 5);
    return c;
}

// Paints each picture in memory and hands it to a writer along with its output path. The calls
// share no pictures except where a local canvas is reused, so entries can be added or moved
// freely, but a path must stay as it is for whatever loads it.
void makeInterface(GenContext& ctx) {
    writePNG(ctx, logo(), "uix/logo.png");
    writeJPG(ctx, loadingScreen(), "uix/loading.jpg", 88);
    writePNG(ctx, banner("战斗开始", kOlive, 520, 130, 48), "uix/start_fight.png");
    writePNG(ctx, banner("坚守阵地", kRust, 520, 130, 44), "uix/survive.png");
    writePNG(ctx, banner("新的一天", kGoldDark, 520, 130, 44), "uix/day_start.png");
    writePNG(ctx, hazardStripe(), "uix/warning1.png");
    writePNG(ctx, warningBanner(), "uix/warning2.png");
    writePNG(ctx, badgeRed(32), "uix/emailNUM.png");
    writePNG(ctx, fingerPic(100), "uix/ico_shouzhi1.png");
    writePNG(ctx, coinIcon(48), "uix/common/icon_jinbi.png");
    writePNG(ctx, gemIcon(48), "uix/common/icon_baoshi.png");
    writePNG(ctx, coinPile(120), "uix/NFightUI/gold.png");
    {
        Canvas q = kit::itemFrame(100, kGold, kOliveDark);
        q.blitCentered(coinPile(84), 50, 52);
        writePNG(ctx, q, "uix/search/icon_qian.png");
        Canvas g = kit::itemFrame(100, kBlueLight, kBlueDark);
        g.blitCentered(gemIcon(72), 50, 50);
        writePNG(ctx, g, "uix/search/icon_baoshi.png");
    }
    writePNG(ctx, emptySearch(100), "uix/search/icon_die.png");
    writePNG(ctx, bigMoveButton(true), "uix/fight_ui/btn_dazhao_luolei.png");
    writePNG(ctx, bigMoveButton(false), "uix/fight_ui/btn_dazhao_kongjiang.png");
    writePNG(ctx, bomberSprite(), "uix/fight_ui/frame_hongzhaji.png");
    writePNG(ctx, buyButton(true), "uix/Readystrike/btn_buy_luolei.png");
    writePNG(ctx, buyButton(false), "uix/Readystrike/btn_buy_kongxi.png");
    for (int i = 1; i <= 4; ++i) {
        // Painted once and written twice, so the preparation screen and the Stop folder show the
        // same icon. The numbers 5 and 6 in that folder are filled by the block below.
        Canvas b = buffIcon(i);
        writePNG(ctx, b, "uix/Readystrike/buff" + std::to_string(i) + ".png");
        writePNG(ctx, b, "uix/game/ImageView/Stop/" + std::to_string(i) + ".png");
    }
    {
        Canvas t = kit::itemFrame(100, kGold, kBlueDark);
        t.blitCentered(lightningIcon(80), 50, 50);
        writePNG(ctx, t, "uix/game/ImageView/Stop/5.png");
        Canvas a = kit::itemFrame(100, kGold, kOliveDark);
        a.blitCentered(bomberIcon(80), 50, 50, 1, -30);
        writePNG(ctx, a, "uix/game/ImageView/Stop/6.png");
    }
    writePNG(ctx, lostTitle(), "uix/Settlement/text_game_lost.png");
    writePNG(ctx, gradeBadge("S", kGold), "uix/setter/ico_jiesuan_S.png");
    writePNG(ctx, gradeBadge("A", kSteel), "uix/setter/ico_jiesuan_A.png");
    writePNG(ctx, speechBubble(), "uix/guide/frame_qipao.png");
    writePNG(ctx, fingerPic(120), "uix/guide/ico_xinshou_shouzhi.png");
    writePNG(ctx, scrollBarBg(), "uix/pelmira/UIbase/ScrollBarbg.png");
    writePNG(ctx, scrollBarPoint(), "uix/pelmira/UIbase/ScrollBarpoint.png");
    writePNG(ctx, kit::button(220, 80, kit::yellow(), "领取", 34), "uix/gift/btn_lin1.png");
    writePNG(ctx, kit::button(220, 80, kit::grey(), "已领取", 30), "uix/gift/btn_lin2.png");
    writePNG(ctx, kit::panel(520, 660), "uix/gift/frame_gift.png");
    for (int i = 1; i <= 9; ++i) writePNG(ctx, giftIcon(i), "uix/gift/icon/" + std::to_string(i) + ".png");
    // The raid maps under uix/sence/ come from the raid map generator.
    for (int i = 1; i <= 3; ++i)
        writeJPG(ctx, regionMap(800 + i).scaled(512, 384), "map" + std::to_string(i) + ".jpg", 85);
    // Exactly half of 560 x 260, so the logo is not distorted.
    writePNG(ctx, logo().scaled(280, 130), "images/begin.png");
    {
        // A grass value of 0.5 instead of the default 0.35 lets patches begin at a noise level of
        // 0.5 rather than 0.65, so more of the ground is green.
        Canvas chunk = ground::dirt(256, 256, 320, 0.5f);
        writeJPG(ctx, chunk, "spaces/zhucheng/zhucheng_3_20.jpg", 85);
    }
    const Captioned caps[] = {
        {"btn_kaishi", "开始", kit::green},   {"btn_chuzhan", "出战", kit::red},   {"btn_shengji", "升级", kit::green},
        {"btn_goumai", "购买", kit::yellow},  {"btn_queding", "确定", kit::green}, {"btn_quxiao", "取消", kit::grey},
        {"btn_guanbi", "关闭", kit::red},     {"btn_lingqu", "领取", kit::yellow}, {"btn_fanhui", "返回", kit::blue},
        {"btn_jixu", "继续", kit::green},     {"btn_fuhuo", "复活", kit::red},     {"btn_jiesuo", "解锁", kit::yellow},
        {"btn_shezhi", "设置", kit::blue},    {"btn_shangdian", "商店", kit::yellow}, {"btn_chongshi", "重试", kit::blue},
    };
    for (const auto& cap : caps) {
        // The folder is wrapped in std::string because two plain character pointers cannot be
        // joined with a plus sign.
        writePNG(ctx, kit::button(200, 72, cap.style(), cap.text, 32), std::string("uix/common/") + cap.file + ".png");
        // Same style, text and size as the normal picture, so the two can be swapped without a
        // jump; only the last argument differs.
        writePNG(ctx, kit::button(200, 72, cap.style(), cap.text, 32, true), std::string("uix/common/") + cap.file + "_down.png");
    }
    writePNG(ctx, kit::button(200, 72, kit::grey(), "", 0), "uix/common/btn_disabled.png");
    writePNG(ctx, kit::ribbon(440, 90, kRust, "", 0), "uix/common/title_ribbon.png");
    writePNG(ctx, kit::itemFrame(110, kSteelLight, kCharcoal), "uix/common/frame_item_grey.png");
}

}  // namespace
// Has to stay in this file, because makeInterface sits in an unnamed namespace and cannot be
// reached from elsewhere by name.
VORNHOLD_GENERATOR("interface", makeInterface);
}  // namespace assetgen
