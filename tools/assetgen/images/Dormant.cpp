// Pictures of the survivor dispatch screens (the command center's four duty
// cards, the dispatch page's shutter halves, the mark on a dispatched
// survivor, the page dots) and the coin heap of the item-reveal screen.
#include "Generator.h"
#include "Kit.h"

#include <string>

namespace assetgen {
namespace {

using namespace pal;

// A duty card: a riveted plate with an emblem drawn by the caller above the
// duty's name.
template <class Emblem>
Canvas dutyCard(int w, int h, const std::string& name, Color tint, Emblem emblem) {
    Canvas c = kit::panel(w, h);
    c.fillRoundRect(18, 18, float(w - 36), float(h - 90), 14, Paint::radial(w / 2.f, h * 0.35f, w * 0.6f,
                                                                             shade(tint, 0.25f), shade(tint, -0.5f)));
    emblem(c, w / 2.f, (h - 72) / 2.f + 9);
    c.fillRect(18, float(h - 70), float(w - 36), 3, kGoldLight);
    kit::caption(c, name, w / 2.f, float(h - 38), 34);
    return c;
}

// One half of the steel shutter that closes over a confirmed page.
Canvas lockHalf(int w, int h, bool left) {
    Canvas c(w, h);
    c.fillRect(0, 0, float(w), float(h), Paint::vertical(0, kSteel, float(h), kSteelDark));
    for (int y = 24; y < h; y += 48) c.fillRect(0, float(y), float(w), 4, shade(kSteelDark, -0.3f));
    const float edge = left ? float(w - 10) : 0.f;
    c.fillRect(edge, 0, 10, float(h), Paint::vertical(0, kGoldLight, float(h), kGoldDark));
    // Half of the padlock sits on the meeting edge.
    const float cx = left ? float(w) : 0.f;
    c.fillCircle(cx, h / 2.f, 46, kInk);
    c.fillCircle(cx, h / 2.f, 40, Paint::radial(cx, h / 2.f - 10, 40, kGoldLight, kGoldDark));
    c.fillRect(cx - 6, h / 2.f - 4, 12, 24, kInk);
    return c;
}

// The green tick on the icon of a survivor already out on a duty.
Canvas dispatchMark(int d) {
    Canvas c(d, d);
    const float m = d / 2.f;
    c.fillCircle(m, m, m - 1, kInk);
    c.fillCircle(m, m, m - 4, kToxic);
    c.line(m * 0.55f, m * 1.0f, m * 0.9f, m * 1.35f, d * 0.12f, kWhite);
    c.line(m * 0.9f, m * 1.35f, m * 1.5f, m * 0.6f, d * 0.12f, kWhite);
    return c;
}

// A heap of gold coins, the item the reveal screen shows by default.
Canvas coinPile(int w, int h) {
    Canvas c(w, h);
    const float r = w * 0.16f;
    const float rows[][3] = {{0.30f, 0.78f, 0}, {0.50f, 0.80f, 0}, {0.70f, 0.78f, 0}, {0.40f, 0.58f, 0},
                             {0.60f, 0.58f, 0}, {0.50f, 0.38f, 0}};
    for (const auto& p : rows) kit::drawCoin(c, w * p[0], h * p[1], r);
    return c;
}

Canvas dot(int d, Color fill) {
    Canvas c(d, d);
    c.fillCircle(d / 2.f, d / 2.f, d / 2.f - 1, kInk);
    c.fillCircle(d / 2.f, d / 2.f, d / 2.f - 3, fill);
    return c;
}

void makeDormant(GenContext& ctx) {
    const int w = 260, h = 250;
    writePNG(ctx, dutyCard(w, h, "碉堡派遣", kSteel, [](Canvas& c, float x, float y) {
                 kit::drawShield(c, x, y, 54, kSteelLight);
                 kit::drawCrosshair(c, x, y, 26, kBloodLight, 5);
             }),
             "uix/command_center/btn_paiqian.png");
    writePNG(ctx, dutyCard(w, h, "城墙修葺", kKhakiDark, [](Canvas& c, float x, float y) {
                 for (int row = 0; row < 3; ++row)
                     for (int col = 0; col < 3; ++col)
                         c.fillRoundRect(x - 66 + col * 44 + (row % 2) * 22 - 11, y - 40 + row * 28, 40, 24, 3,
                                         row == 1 && col == 1 ? kRustLight : kSand);
             }),
             "uix/command_center/btn_xiuqi.png");
    writePNG(ctx, dutyCard(w, h, "夺还前线", kBloodDark, [](Canvas& c, float x, float y) {
                 c.fillRect(x - 30, y - 50, 6, 100, kBone);
                 c.fillPolygon({{x - 24, y - 50}, {x + 46, y - 34}, {x - 24, y - 14}}, kBloodLight);
                 kit::drawSkull(c, x + 18, y + 26, 20, kBone);
             }),
             "uix/command_center/btn_duohuani.png");
    writePNG(ctx, dutyCard(w, h, "探索派遣", kOliveDark, [](Canvas& c, float x, float y) {
                 c.ring(x, y, 48, 6, kGoldLight);
                 c.fillPolygon({{x, y - 40}, {x + 12, y}, {x, y + 40}, {x - 12, y}}, kBloodLight);
                 c.fillCircle(x, y, 6, kInk);
             }),
             "uix/command_center/btn_tansuo.png");
    writePNG(ctx, lockHalf(286, 306, true), "uix/dis/lock_left.png");
    writePNG(ctx, lockHalf(286, 306, false), "uix/dis/lock_right.png");
    writePNG(ctx, dispatchMark(40), "uix/dis/mark.png");
    writePNG(ctx, dot(18, kGoldLight), "uix/dis/dot_on.png");
    writePNG(ctx, dot(18, kSmoke), "uix/dis/dot_off.png");
    writePNG(ctx, coinPile(160, 140), "uix/NFightUI/gold.png");
    writePNG(ctx, kit::itemFrame(110, kGoldLight, kCharcoal), "uix/dis/place.png");
    writePNG(ctx, kit::button(180, 64, kit::khaki(), "", 0), "uix/dis/tab.png");
    writePNG(ctx, kit::button(180, 64, kit::yellow(), "", 0), "uix/dis/tab_on.png");
}

}  // namespace
VORNHOLD_GENERATOR("dormant", makeDormant);
}  // namespace assetgen
