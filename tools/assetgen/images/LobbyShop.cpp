// The shop's pack cards and backdrop, and the daily login board with its
// slots and the tick over a claimed day.
#include "Generator.h"
#include "Kit.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

using namespace pal;

// A corner tag ("热卖", "超值") slanted over a card's top right.
void cornerTag(Canvas& c, const std::string& text, Color body) {
    Canvas tag(120, 36);
    tag.fillRect(0, 0, 120, 36, Paint::vertical(0, shade(body, 0.25f), 36, shade(body, -0.25f)));
    tag.fillRect(0, 0, 120, 2, Color(255, 255, 255, 90));
    kit::caption(tag, text, 60, 18, 22, kWhite, Color(255, 236, 200), 2, kInk);
    c.blitCentered(tag, float(c.width()) - 34, 30, 1, 45);
}

// A heap of coins or gems; the tier (1 to 3) makes it bigger.
void hoard(Canvas& c, float cx, float cy, int tier, bool gems) {
    Rng rng(gems ? 733 + tier : 411 + tier);
    const int count = tier == 1 ? 3 : tier == 2 ? 6 : 10;
    const float spread = 24.f + 14.f * float(tier);
    // Back to front, so the lower pieces overlap the higher ones.
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / float(count);
        const float x = cx + rng.range(-spread, spread) * (1 - t * 0.4f);
        const float y = cy - 30 + t * 50 + rng.range(-6, 6);
        const float r = rng.range(15, 20);
        if (gems) {
            kit::drawGem(c, x, y, r + 2);
        } else {
            kit::drawCoin(c, x, y, r);
        }
    }
    // A glow under the heap.
    c.fillEllipse(cx, cy + 36, spread + 18, 12, Paint::radial(cx, cy + 36, spread + 18, Color(0, 0, 0, 90), kClear));
}

// A pack card: a riveted plate with the heap in a lit window at the top; the
// amount and the buy button stand on its lower half.
Canvas packCard(int tier, bool gems) {
    const int w = 190, h = 280;
    Canvas c = kit::panel(w, h, true);
    const Color glow = gems ? kBlueLight : kGoldLight;
    c.fillRoundRect(14, 16, float(w - 28), 140, 12,
                    Paint::vertical(16, shade(gems ? kBlueDark : kRustDark, 0.1f), 156, kPanelDark));
    c.fillEllipse(w / 2.f, 86, 70, 56, Paint::radial(w / 2.f, 86, 70, glow.withAlpha(120), kClear));
    hoard(c, w / 2.f, 92, tier, gems);
    c.strokeRoundRect(14, 16, float(w - 28), 140, 12, 2, Color(kGoldLight.r, kGoldLight.g, kGoldLight.b, 140));
    if (tier == 2) cornerTag(c, "热卖", kBlood);
    if (tier == 3) cornerTag(c, "超值", kRust);
    return c;
}

// The shop's backdrop: a supply depot wall of steel plates and stacked crates.
Canvas depot(int w, int h) {
    Canvas c(w, h);
    c.fillRect(0, 0, float(w), float(h), Paint::vertical(0, Color(38, 34, 30), float(h), Color(18, 16, 14)));
    // Wall plates with rivets.
    for (int y = 0; y < h; y += 142) {
        c.fillRect(0, float(y), float(w), 3, Color(0, 0, 0, 120));
        for (int x = 18; x < w; x += 64) c.fillCircle(float(x), float(y + 12), 3, Color(90, 84, 72));
    }
    // Crates along the floor and shelves.
    Rng rng(1105);
    for (int shelf = 0; shelf < 3; ++shelf) {
        const float base = h * (0.36f + 0.3f * float(shelf));
        c.fillRect(0, base, float(w), 10, Paint::vertical(base, kKhakiDark, base + 10, kDirtDark));
        float x = rng.range(-20, 10);
        while (x < w) {
            const float s = rng.range(60, 110);
            const Color wood = mix(kDirt, kKhakiDark, rng.uniform());
            c.fillRect(x, base - s, s, s, Paint::vertical(base - s, shade(wood, 0.1f), base, shade(wood, -0.35f)));
            c.line(x + 4, base - s + 4, x + s - 4, base - 4, 5, shade(wood, -0.4f));
            c.strokeRoundRect(x, base - s, s, s, 2, 4, shade(wood, -0.5f));
            x += s + rng.range(6, 40);
        }
    }
    c.noise(77, 10);
    // Darken the edges so the cards stand out.
    c.fillRect(0, 0, float(w), float(h),
               Paint::radial(w / 2.f, h / 2.f, float(h) * 0.7f, Color(0, 0, 0, 40), Color(0, 0, 0, 170)));
    return c;
}

// A day's reward plate in the look of the preparation screen's buy plates:
// the picture on the left, the name on the right.
Canvas rewardPlate(bool gems) {
    Canvas c = kit::button(220, 80, gems ? kit::red() : kit::yellow());
    if (gems) {
        kit::drawGem(c, 46, 38, 24);
    } else {
        kit::drawCoin(c, 46, 38, 22);
    }
    kit::caption(c, gems ? "宝石" : "金币", 140, 36, 30, kWhite, Color(250, 240, 210), 2, kInk);
    return c;
}

// The tick over a claimed day: the plate dimmed and a green check on it.
Canvas claimedTick() {
    Canvas c(220, 80);
    c.fillRoundRect(2, 2, 216, 76, 16, Color(0, 0, 0, 150));
    Canvas check(70, 70);
    check.fillCircle(35, 35, 30, Paint::vertical(5, kToxicLight, 65, kToxicDark));
    check.polyline({{18, 36}, {31, 49}, {53, 22}}, 9, kWhite);
    check.outline(2, kInk);
    c.blitCentered(check, 110, 40);
    return c;
}

// One day's cell on the board.
Canvas dayCell(int w, int h) {
    Canvas c(w, h);
    c.fillRoundRect(0, 0, float(w), float(h), 14, Paint::vertical(0, kSteelDark, float(h), kPanelDark));
    c.fillRoundRect(0, 0, float(w), 36, 14, Paint::vertical(0, shade(kRust, 0.1f), 36, kRustDark));
    c.fillRect(0, 22, float(w), 14, kRustDark);
    c.strokeRoundRect(1, 1, float(w - 2), float(h - 2), 14, 3, kGoldDark);
    return c;
}

void makeLobbyShop(GenContext& ctx) {
    for (int tier = 1; tier <= 3; ++tier) {
        writePNG(ctx, packCard(tier, false), "uix/shop/card_jinbi_" + std::to_string(tier) + ".png");
        writePNG(ctx, packCard(tier, true), "uix/shop/card_baoshi_" + std::to_string(tier) + ".png");
    }
    writeJPG(ctx, depot(640, 1136), "uix/shop/bg.jpg", 88);
    writePNG(ctx, kit::panel(600, 800), "uix/giftBag_0/board.png");
    writePNG(ctx, dayCell(178, 186), "uix/giftBag_0/cell.png");
    writePNG(ctx, rewardPlate(false), "uix/giftBag_0/slot_jinbi.png");
    writePNG(ctx, rewardPlate(true), "uix/giftBag_0/slot_baoshi.png");
    writePNG(ctx, claimedTick(), "uix/giftBag_0/ico_gou.png");
}

}  // namespace
VORNHOLD_GENERATOR("lobby_shop", makeLobbyShop);
}  // namespace assetgen
