// Pictures of the settlement and exploration screens: the victory title and
// its stars, halo and glow, the result rows, the coin line, the heroine's
// speech bubble, the exploration backdrop, the survivor frames and the cards.
#include "Generator.h"
#include "Kit.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

using namespace pal;

Canvas victoryTitle() {
    Canvas c(440, 130);
    Canvas t = Canvas::renderText("守卫成功", 84, Paint::vertical(10, kWhite, 100, kGold), 5, kInk);
    t.dropShadow(0, 6, 4, Color(0, 0, 0, 200));
    // The text's size is known only after rendering, so its measured width and height centre it.
    // 220 and 65 are half of the 440 by 130 canvas and must change with it.
    c.blit(t, 220 - t.width() / 2, 65 - t.height() / 2);
    return c;
}

// Soft rays turning behind a title or a grade.
Canvas rays(int d, Color core, int count, float alpha) {
    // Every ray fills half of its share of the circle: with count 16 the step is 22.5 degrees,
    // 11.25 of ray and 11.25 of gap. alpha scales the opacity at the centre, about 121 for 0.55;
    // above roughly 1.15 the product no longer fits uint8_t.
    Canvas c(d, d);
    const float r = d * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float a0 = 360.f * i / count;
        c.pie(r, r, r, a0, a0 + 180.f / count, Paint::radial(r, r, r, core.withAlpha(uint8_t(220 * alpha)), core.withAlpha(0)));
    }
    // A soft disc covers the middle, where the wedges meet in sharp points.
    c.fillCircle(r, r, r * 0.45f, Paint::radial(r, r, r * 0.45f, core.withAlpha(uint8_t(200 * alpha)), core.withAlpha(0)));
    return c;
}

// The defeat's seal: a red stamp with "败", set a little askew and cracked.
Canvas lostSeal() {
    const int d = 170;
    // The seal is drawn upright on its own canvas, so that ring, sign and crack can be tilted as
    // one piece.
    Canvas seal(d, d);
    const float r = d * 0.5f;
    seal.fillCircle(r, r, r - 4, Color(40, 10, 10, 220));
    seal.ring(r, r, r - 8, 7, kBloodLight);
    seal.ring(r, r, r - 22, 2, kBlood);
    seal.textCentered("败", r, r, 78, Paint::vertical(r - 40, kBloodLight, r + 40, kBlood), 3, kInk);
    // The crack runs through ring and sign alike.
    seal.polyline({{r + 18, 8}, {r + 4, r - 30}, {r + 16, r - 6}, {r - 6, r + 26}, {r + 2, float(d - 10)}}, 3, Color(20, 6, 6, 230));
    seal.noise(919, 10);
    Canvas c(d, d);
    // The shrink to 0.94 leaves room for the shadow: the disc's radius drops from 81 to about 76,
    // so it ends near y 161 of 170. The shadow is added after the turn and therefore falls
    // straight down.
    c.blitCentered(seal, r, r, 0.94f, -14.f);
    c.dropShadow(0, 5, 4, Color(0, 0, 0, 140));
    return c;
}

Canvas star(int d) {
    Canvas c(d, d);
    const float r = d * 0.5f;
    // The ink star is 3 px larger in radius and sits 2 px lower, so the rim is thicker below than
    // at the top tip.
    c.fillPolygon(Canvas::star(r, r + 2, r - 2, r * 0.45f, 5, 0), kInk);
    c.fillPolygon(Canvas::star(r, r, r - 5, r * 0.42f, 5, 0), Paint::radial(r * 0.8f, r * 0.7f, r, kGoldLight, kGold));
    c.fillPolygon(Canvas::star(r, r, r * 0.5f, r * 0.22f, 5, 0), Color(255, 250, 210, 140));
    return c;
}

Canvas fullHealthMark() {
    Canvas c(150, 54);
    c.fillRoundRect(2, 2, 146, 50, 12, kInk);
    c.fillRoundRect(5, 5, 140, 44, 10, Paint::vertical(5, kBloodLight, 49, kBlood));
    c.strokeRoundRect(9, 9, 132, 36, 8, 2, kGoldLight.withAlpha(200));
    // The heart and the sign share the centre line y 27, half the canvas height.
    kit::drawHeart(c, 30, 27, 12, kWhite);
    c.textCentered("满血", 88, 27, 28, Paint::solid(kWhite), 2, kInk);
    return c;
}

// One of the three result rows: a dark plate with a gold edge on the left.
Canvas rowPlate() {
    Canvas c(380, 66);
    c.fillRoundRect(0, 2, 380, 62, 14, Color(0, 0, 0, 200));
    c.fillRoundRect(3, 5, 374, 56, 12, Paint::vertical(5, Color(70, 64, 56), 61, Color(36, 32, 28)));
    // This darker field covers the left 120 px of the plate, and the gold line at x 124 closes its
    // right side.
    c.fillRoundRect(3, 5, 120, 56, 12, Paint::vertical(5, kKhakiDark, 61, kDirtDark));
    c.line(124, 10, 124, 56, 2, kGold.withAlpha(200));
    return c;
}

Canvas coinLine() {
    Canvas c(460, 74);
    // The radii 36, 34 and 30 are about half of each shape's height, which gives the plate fully
    // rounded ends.
    c.fillRoundRect(0, 0, 460, 74, 36, Color(0, 0, 0, 170));
    c.fillRoundRect(3, 3, 454, 68, 34, Paint::vertical(3, Color(90, 70, 30, 230), 71, Color(40, 30, 14, 230)));
    c.strokeRoundRect(6, 6, 448, 62, 30, 2, kGold.withAlpha(220));
    return c;
}

Canvas coinCaption() {
    Canvas c(170, 48);
    // The gradient runs 16 px either way from the text's centre at y 24, so the 30 px letters show
    // nearly its whole range.
    c.textCentered("本次获得", 85, 24, 30, Paint::vertical(8, kWhite, 40, kKhakiLight), 2, kInk);
    return c;
}

// Speech bubble of the heroine, tail to the lower left.
Canvas bubble() {
    Canvas c(330, 200);
    // Both ink shapes must come before the light ones. An ink tail drawn later would put a dark
    // edge across the bubble's body.
    c.fillRoundRect(20, 4, 306, 170, 26, kInk);
    c.fillPolygon({{40, 150}, {2, 196}, {90, 168}}, kInk);
    c.fillRoundRect(24, 8, 298, 162, 23, Paint::vertical(8, Color(255, 251, 238), 170, Color(234, 222, 194)));
    // The tail has the colour in which the body's gradient ends and starts inside the body, so the
    // two join without a seam.
    c.fillPolygon({{46, 152}, {10, 188}, {88, 164}}, Color(234, 222, 194));
    c.strokeRoundRect(30, 14, 286, 150, 18, 1.5f, kKhaki.withAlpha(170));
    return c;
}

Canvas searchBackdrop() {
    const int W = 640, H = 1136;
    Canvas c(W, H);
    c.fillRect(0, 0, W, H, Paint::vertical(0, Color(34, 30, 44), H, Color(20, 18, 16)));
    c.noise(5111, 8);
    // A map table under the cards.
    c.fillRoundRect(8, 626, 624, 390, 24, Color(0, 0, 0, 90));
    // The shadow below has the same sides but reaches 4 px further up and down, so it shows only
    // above and beneath the table.
    c.fillRoundRect(8, 630, 624, 382, 22, Paint::vertical(630, Color(78, 62, 44), 1012, Color(52, 40, 28)));
    // The lines are 70 px apart at the top and 72 at the bottom, so their lean lessens to the
    // right: the first goes from x 30 to 14, the last stays at 590.
    for (int i = 0; i < 9; ++i) c.line(30 + i * 70, 646, 14 + i * 72, 996, 1, Color(0, 0, 0, 40));
    c.fillCircle(W * 0.5f, 140, 260, Paint::radial(W * 0.5f, 140, 260, Color(214, 112, 58, 40), Color(214, 112, 58, 0)));
    return c;
}

Canvas survivorFrame(int d) {
    Canvas c = kit::itemFrame(d, kGold, kSteelDark);
    // An empty place shows a dim head outline.
    c.fillCircle(d * 0.5f, d * 0.4f, d * 0.17f, Color(255, 255, 255, 30));
    // The shoulders begin at 0.62 d, below the head's end at 0.57 d, so the translucent shapes do
    // not overlap and brighten each other.
    c.fillEllipse(d * 0.5f, d * 0.78f, d * 0.3f, d * 0.16f, Color(255, 255, 255, 30));
    return c;
}

Canvas cardFace(int w, int h) {
    // The insets of 0, 3 and 8 px and their radii match those in cardBack(), so both sides of a
    // card have the same outline.
    Canvas c(w, h);
    c.fillRoundRect(0, 0, w, h, 12, kInk);
    c.fillRoundRect(3, 3, w - 6, h - 6, 10, Paint::vertical(3, Color(252, 244, 222), h - 3, Color(222, 204, 164)));
    c.strokeRoundRect(8, 8, w - 16, h - 16, 7, 2, kGold.withAlpha(200));
    return c;
}

Canvas cardBack(int w, int h) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, w, h, 12, kInk);
    c.fillRoundRect(3, 3, w - 6, h - 6, 10, Paint::vertical(3, kBlue, h - 3, kBlueDark));
    c.strokeRoundRect(8, 8, w - 16, h - 16, 7, 2, kGoldLight.withAlpha(220));
    // Diamond lattice.
    for (int i = -h; i < w + h; i += 18) {
        // The lines run h - 20 across and h - 20 down, exactly 45 degrees, and each pass adds the
        // mirrored one. Starting at -h lets lines that begin left of the card still fill its lower
        // corner.
        c.line(float(i), 10, float(i + h - 20), float(h - 10), 1, Color(255, 255, 255, 28));
        c.line(float(i + h - 20), 10, float(i), float(h - 10), 1, Color(255, 255, 255, 28));
    }
    // The dark disc mutes the lattice behind the question mark, so it must come after the loop and
    // before the text.
    c.fillCircle(w * 0.5f, h * 0.5f, w * 0.3f, Color(0, 0, 0, 90));
    c.ring(w * 0.5f, h * 0.5f, w * 0.3f, 3, kGoldLight);
    c.textCentered("?", w * 0.5f, h * 0.5f, 48, Paint::vertical(h * 0.35f, kWhite, h * 0.65f, kGoldLight), 3, kInk);
    return c;
}

void makeSettleAndSearch(GenContext& ctx) {
    writePNG(ctx, victoryTitle(), "uix/setter/text_shengli.png");
    // The victory and defeat rays share size and count and differ in colour and strength, so
    // either fits the same place.
    writePNG(ctx, rays(520, kGoldLight, 16, 0.55f), "uix/setter/bg_guanghuan.png");
    writePNG(ctx, rays(520, Color(150, 26, 22), 16, 0.5f), "uix/setter/bg_guanghuan_lost.png");
    writePNG(ctx, lostSeal(), "uix/setter/ico_lost_seal.png");
    writePNG(ctx, rays(240, kFireCore, 12, 0.9f), "uix/setter/bg_guang.png");
    writePNG(ctx, star(90), "uix/setter/ico_star.png");
    writePNG(ctx, fullHealthMark(), "uix/setter/ico_manxue.png");
    writePNG(ctx, rowPlate(), "uix/setter/bg_hang.png");
    writePNG(ctx, coinLine(), "uix/setter/bg_huode.png");
    writePNG(ctx, coinCaption(), "uix/setter/text_huode.png");
    writePNG(ctx, bubble(), "uix/setter/bg_qipao.png");

    writeJPG(ctx, searchBackdrop(), "uix/search/bg_tansuo.jpg", 88);
    writePNG(ctx, survivorFrame(116), "uix/search/frame_sur.png");
    // Face and back must keep the same size, or the card would change shape when turned.
    writePNG(ctx, cardFace(112, 150), "uix/search/card_face.png");
    writePNG(ctx, cardBack(112, 150), "uix/search/card_back.png");
}

}  // namespace
// This one entry writes the pictures for both uix/setter and uix/search.
VORNHOLD_GENERATOR("lobby_settle", makeSettleAndSearch);
}  // namespace assetgen
