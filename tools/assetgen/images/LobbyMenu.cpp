// The loading screen's scene, splash and bar, and the main menu's base camp:
// the background, the four buildings with their name plates, the start
// button, the gift and top-up icons, the weather icons and the bars.
#include "Generator.h"
#include "Ground.h"
#include "Kit.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

using namespace pal;

// Dusk over a walled camp: sky, far ruins, the wall, the yard of packed dirt.
Canvas campBackground(int W, int H, uint32_t seed, bool loader) {
    // Both screens get the same scene, and loader only picks the shading laid over it at the end.
    // One Rng feeds the ruins and then the props, so an extra draw in the ruins loop moves every
    // crate and barrel after it.
    Canvas c(W, H);
    c.fillRect(0, 0, float(W), H * 0.42f, Paint::vertical(0, Color(26, 20, 38), H * 0.42f, kSkyGlow));
    Rng rng(seed);
    // The outline starts and ends on the horizon at 0.42 H, which closes the ruins along a flat
    // base. Each step adds two points of equal height, a flat top 14 to 40 px wide.
    std::vector<Vec2> sky{{0, H * 0.42f}};
    for (float x = 0; x < W; x += rng.range(24, 60)) {
        const float h = rng.range(20, 90);
        sky.push_back({x, H * 0.42f - h});
        sky.push_back({x + rng.range(14, 40), H * 0.42f - h});
    }
    sky.push_back({float(W), H * 0.42f});
    c.fillPolygon(sky, Color(40, 28, 34));
    // The dirt begins at 0.40 H, a little above the sky's lower edge, so no gap opens between
    // them. The wall is painted afterwards from 0.36 to 0.42 H and hides the seam.
    Canvas yard = ground::dirt(W, int(H * 0.6f), seed + 3, 0.25f);
    c.blit(yard, 0, int(H * 0.40f));
    // The camp wall across the horizon.
    c.fillRect(0, H * 0.36f, float(W), H * 0.06f, Paint::vertical(H * 0.36f, kSteel, H * 0.42f, kSteelDark));
    // Blocks 30 px wide every 48 px leave gaps of 18. They reach down to 0.365 H, just past the
    // wall's top at 0.36 H, so they join it.
    for (float x = 8; x < W; x += 48) c.fillRect(x, H * 0.34f, 30, H * 0.025f, kSteelDark);
    ground::sandbagRow(c, -30, H * 0.45f, W + 30.f, H * 0.45f, 70, 2, seed + 5);
    for (int i = 0; i < 6; ++i) ground::crate(c, rng.range(20, float(W - 20)), rng.range(H * 0.5f, H * 0.9f), 26, rng.range(0, 40));
    for (int i = 0; i < 4; ++i) ground::barrel(c, rng.range(20, float(W - 20)), rng.range(H * 0.5f, H * 0.9f), 12, kRust);
    // Each gradient has alpha 0 at its inner edge, so the shading fades into the scene without a
    // visible line.
    if (loader) {
        // The lower screen is dimmed under the logo and the bar.
        c.fillRect(0, H * 0.62f, float(W), H * 0.38f, Paint::vertical(H * 0.62f, Color(0, 0, 0, 0), float(H), Color(0, 0, 0, 210)));
    } else {
        // Darker top and bottom bands behind the status board and the start button.
        c.fillRect(0, 0, float(W), 230, Paint::vertical(0, Color(0, 0, 0, 170), 230, Color(0, 0, 0, 0)));
        c.fillRect(0, H - 260.f, float(W), 260, Paint::vertical(H - 260.f, Color(0, 0, 0, 0), float(H), Color(0, 0, 0, 190)));
    }
    // The grain goes on last so that it covers the shaded bands as well.
    c.noise(seed, 4);
    return c;
}

// The studio splash of the first run.
Canvas splash(int W, int H) {
    Canvas c(W, H, Color(12, 10, 10));
    // The glow ends in the canvas colour at alpha 0, so the circle's rim does not show.
    c.fillCircle(W / 2.f, H / 2.f, 260, Paint::radial(W / 2.f, H / 2.f, 260, Color(80, 40, 24, 200), Color(12, 10, 10, 0)));
    kit::drawShield(c, W / 2.f, H / 2.f - 70, 120, kSteel);
    kit::drawSkull(c, W / 2.f, H / 2.f - 76, 52, kBone);
    kit::caption(c, "VORNHOLD GAMES", W / 2.f, H / 2.f + 110, 44, kGoldLight, kGold, 3, kInk);
    kit::caption(c, "点击跳过", W / 2.f, H - 120.f, 26, kAsh, kSmoke, 2, kInk);
    return c;
}

// Building silhouettes on a base plate, each with its own mark.
Canvas building(int kind) {
    // All four buildings share this shape and differ only in wall colour and mark. kind must be 0
    // to 3, because it indexes walls before the switch is reached.
    const int W = 230, H = 190;
    Canvas c(W, H);
    c.fillEllipse(W / 2.f, H - 18.f, 108, 18, Color(0, 0, 0, 110));
    const Color walls[] = {kOliveDark, kKhakiDark, kRustDark, kSteelDark};
    const Color wall = walls[kind];
    // The wall ends at y 168 (58 + 110), where its gradient and the door (112 + 56) end too.
    // Change H or these offsets together.
    c.fillRoundRect(22, 58, W - 44.f, H - 80.f, 8, Paint::vertical(58, shade(wall, 0.25f), float(H - 22), shade(wall, -0.3f)));
    c.strokeRoundRect(22, 58, W - 44.f, H - 80.f, 8, 3, kInk);
    // Roof.
    c.fillPolygon({{12, 64}, {W / 2.f, 14}, {W - 12.f, 64}}, Paint::vertical(14, kSteelLight, 64, kSteel));
    c.polyline({{12, 64}, {W / 2.f, 14}, {W - 12.f, 64}}, 3, kInk, true);
    // Door and windows.
    c.fillRoundRect(W / 2.f - 24, H - 78.f, 48, 56, 6, kInk);
    c.fillRect(44, 84, 34, 26, Color(255, 200, 110));
    c.fillRect(W - 78.f, 84, 34, 26, Color(255, 200, 110));
    // The marks centre on y 100, between the windows (x 78 to 152) and just above the door's top
    // at 112. They come after the door and may overlap it.
    const float mx = W / 2.f, my = 104;
    switch (kind) {
    case 0:  // Arsenal: crossed bullets.
        kit::drawBullet(c, mx - 10, my - 4, 40, -35);
        kit::drawBullet(c, mx + 10, my - 4, 40, 35);
        break;
    case 1: kit::drawHeart(c, mx, my - 4, 18, kBloodLight); break;
    case 2: kit::drawCoin(c, mx, my - 4, 17); break;
    default: kit::drawCrosshair(c, mx, my - 4, 18, kGoldLight, 4); break;
    }
    return c;
}

Canvas plate(const std::string& text) {
    Canvas c = kit::ribbon(200, 56, kRust, text, 28);
    return c;
}

// Glowing frame that highlights a building until it is first used.
Canvas highlight(int w, int h) {
    Canvas c(w, h);
    // Each stroke lies 1 px further in than the last but is 2 px wide, so no gaps show. Alpha
    // falls from 200 to 38 at i = 9; from i = 12 it would be negative and wrap in uint8_t.
    for (int i = 0; i < 10; ++i)
        c.strokeRoundRect(6.f + i, 6.f + i, w - 12.f - 2 * i, h - 12.f - 2 * i, 22, 2, kGoldLight.withAlpha(uint8_t(200 - i * 18)));
    return c;
}

// mark is called last, over the finished disc, with half the icon's size as its centre. The marks
// with fixed pixel offsets are laid out for d = 96, where m is 48; markPlus and markGear scale
// with m and serve the 48 and 80 px buttons.
Canvas roundIcon(int d, Color ring, void (*mark)(Canvas&, float)) {
    Canvas c(d, d);
    const float m = d / 2.f;
    c.fillCircle(m, m, m - 2, kInk);
    // The gradient's centre is raised to 0.7 m, which makes the disc look lit from above.
    c.fillCircle(m, m, m - 5, Paint::radial(m, m * 0.7f, m, shade(ring, 0.3f), shade(ring, -0.4f)));
    c.ring(m, m, m - 5, 3, kGoldLight);
    mark(c, m);
    return c;
}

void markCalendar(Canvas& c, float m) {
    c.fillRoundRect(m - 22, m - 18, 44, 40, 6, kBone);
    c.fillRect(m - 22, m - 18, 44, 12, kBlood);
    // The sign is centred on the paper below the red strip, which runs from m - 6 to m + 22.
    c.textCentered("签", m, m + 8, 22, kInk);
}
// The starter pack's box, in the colour its popup shows.
void markGift(Canvas& c, float m) {
    const Color box = kGiftPack[2];
    c.fillRoundRect(m - 22, m - 10, 44, 32, 4, shade(box, 0.25f));
    c.fillRect(m - 4, m - 10, 8, 32, kGoldLight);
    // The lid follows the ribbon because it overlaps the top 2 px of both ribbon and box.
    c.fillRoundRect(m - 26, m - 20, 52, 12, 4, shade(box, 0.45f));
    c.fillEllipse(m - 9, m - 24, 9, 6, kGoldLight);
    c.fillEllipse(m + 9, m - 24, 9, 6, kGoldLight);
}
void markChest(Canvas& c, float m) {
    c.fillRoundRect(m - 24, m - 12, 48, 34, 5, kKhakiDark);
    c.fillRoundRect(m - 24, m - 22, 48, 14, 5, kGold);
    kit::drawCoin(c, m, m + 4, 10);
}
void markSurvivor(Canvas& c, float m) {
    c.fillCircle(m, m - 12, 11, kBone);
    c.fillRoundRect(m - 17, m + 2, 34, 22, 10, kOliveLight);
    kit::drawHeart(c, m + 16, m + 16, 8, kBloodLight);
}
void markMore(Canvas& c, float m) {
    for (int i = -1; i <= 1; ++i) c.fillCircle(m + i * 14.f, m, 5, kBone);
}
void markPlus(Canvas& c, float m) {
    // Both bars are as long as half the icon: at d = 48 they measure 24 by about 6 px and cross at
    // the centre.
    c.fillRoundRect(m - m * 0.5f, m - m * 0.13f, m, m * 0.26f, 3, kWhite);
    c.fillRoundRect(m - m * 0.13f, m - m * 0.5f, m * 0.26f, m, 3, kWhite);
}
void markGear(Canvas& c, float m) {
    c.fillPolygon(Canvas::star(m, m, m * 0.62f, m * 0.45f, 8), kBone);
    // The hub is painted in dark steel, not cut out, so it suits the steel disc the gear is used
    // on.
    c.fillCircle(m, m, m * 0.2f, kSteelDark);
}

Canvas sun(int d) {
    Canvas c(d, d);
    const float m = d / 2.f;
    c.fillPolygon(Canvas::star(m, m, m * 0.95f, m * 0.6f, 12), kGold);
    // The disc's radius of 0.55 m stays just inside the star's inner radius of 0.6 m, leaving the
    // rays whole.
    c.fillCircle(m, m, m * 0.55f, Paint::radial(m, m, m * 0.55f, kFireCore, kFire));
    return c;
}
Canvas moon(int d) {
    const float m = d / 2.f;
    Canvas cut(d, d);
    cut.fillCircle(m, m, m * 0.8f, kBone);
    // The crescent is what remains after a second circle, shifted right and up, is cleared from
    // the disc. At d = 64 the disc has radius 25.6 and the bite is centred near (44, 24) with
    // radius 19.8. Squared distances save the root.
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            const float dx = x - (m + m * 0.38f), dy = y - (m - m * 0.25f);
            if (dx * dx + dy * dy < m * 0.62f * m * 0.62f) cut.set(x, y, kClear);
        }
    return cut;
}
Canvas snow(int d) {
    Canvas c(d, d);
    const float m = d / 2.f;
    // Each line runs through the centre, so three of them at 0, 60 and 120 degrees give six arms.
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 3.14159f / 3;
        c.line(m - std::cos(a) * m * 0.85f, m - std::sin(a) * m * 0.85f, m + std::cos(a) * m * 0.85f,
               m + std::sin(a) * m * 0.85f, 4, kBlueLight);
    }
    c.fillCircle(m, m, 5, kWhite);
    return c;
}

// The kit:: prefix is needed: without it this function would call itself.
Canvas barBack(int w, int h) { return kit::barBack(w, h); }
// White fill: the screen tints it by the line's state.
Canvas barWhite(int w, int h) { return kit::barFill(w, h, Color(255, 255, 255), Color(190, 190, 190)); }

// LobbyReady.cpp has a function of the same name that draws the same picture. Both sit in
// anonymous namespaces, so a change here does not reach the other.
Canvas sparkle(int d) {
    Canvas c(d, d);
    const float m = d / 2.f;
    c.fillCircle(m, m, m * 0.5f, Paint::radial(m, m, m * 0.5f, Color(255, 255, 230, 200), Color(255, 240, 160, 0)));
    c.fillPolygon(Canvas::star(m, m, m * 0.95f, m * 0.16f, 4), Color(255, 255, 240, 255));
    return c;
}

Canvas sweep(int w, int h) {
    Canvas c(w, h);
    for (int x = 0; x < w; ++x) {
        // t is 0 at the left edge and 1 in the middle, and squaring it softens the sides. At w =
        // 60, column 30 gets alpha 140 and column 15 only 35.
        const float t = 1 - std::fabs((x - w / 2.f) / (w / 2.f));
        c.fillRect(float(x), 0, 1, float(h), Color(255, 255, 255, uint8_t(140 * t * t)));
    }
    // The extra width makes room for the 18 degree tilt. A 60 by 200 band then spans about 119 px,
    // within the 126 px here.
    Canvas out(w + h / 3, h);
    out.blitCentered(c, out.width() / 2.f, h / 2.f, 1, 18);
    return out;
}

void makeLobbyMenu(GenContext& ctx) {
    // The backgrounds can be JPG as they need no transparency; pictures with see-through parts
    // must stay PNG.
    writeJPG(ctx, campBackground(640, 1136, 4101, true), "uix/loader/bg.jpg", 88);
    writePNG(ctx, splash(640, 1136), "uix/loader/splash.png");
    writePNG(ctx, barBack(520, 34), "uix/loader/bar_back.png");
    // The fill is 12 px narrower and 10 px lower than its back, which leaves a rim of 6 and 5 px
    // when centred. The menu's 292 by 22 fills leave 4 px all round in their 300 by 30 back.
    writePNG(ctx, kit::barFill(508, 24, kGoldLight, kRust), "uix/loader/bar_fill.png");

    writeJPG(ctx, campBackground(640, 1136, 5102, false), "uix/menu/bg_camp.jpg", 88);
    // plates, files and the kinds in building() run in parallel: index 2 is the shop's name plate,
    // file name and coin mark. Reorder all of them together.
    const char* plates[] = {"武器升级", "幸存者", "商 店", "作战准备"};
    const char* files[] = {"arsenal", "survivor", "shop", "command"};
    for (int i = 0; i < 4; ++i) {
        writePNG(ctx, building(i), std::string("uix/menu/building_") + files[i] + ".png");
        writePNG(ctx, plate(plates[i]), std::string("uix/menu/plate_") + files[i] + ".png");
    }
    writePNG(ctx, highlight(250, 250), "uix/menu/kuang.png");
    writePNG(ctx, kit::button(380, 120, kit::red(), "", 0), "uix/menu/btn_begin.png");
    // The last argument draws the pressed state. Keep its size equal to the normal picture's, so
    // that swapping them does not shift the button.
    writePNG(ctx, kit::button(380, 120, kit::red(), "", 0, true), "uix/menu/btn_begin_down.png");
    writePNG(ctx, roundIcon(96, kBlue, markCalendar), "uix/menu/icon_mrdl.png");
    writePNG(ctx, roundIcon(96, kOlive, markGift), "uix/menu/icon_xslb.png");
    writePNG(ctx, roundIcon(96, kGoldDark, markChest), "uix/menu/icon_tuhaojin.png");
    writePNG(ctx, roundIcon(96, kGiftPack[7], markSurvivor), "uix/menu/icon_zengsong.png");
    writePNG(ctx, roundIcon(96, kSteel, markMore), "uix/menu/icon_more.png");
    writePNG(ctx, roundIcon(48, kOlive, markPlus), "uix/menu/btn_add.png");
    writePNG(ctx, roundIcon(80, kSteel, markGear), "uix/menu/btn_set.png");
    writePNG(ctx, kit::panel(620, 150, true), "uix/menu/board.png");
    writePNG(ctx, kit::panel(300, 52, false), "uix/menu/ticker.png");
    writePNG(ctx, kit::itemFrame(84, kGold, kSteelDark), "uix/menu/frame_tianqi.png");
    writePNG(ctx, sun(64), "uix/menu/taiyang.png");
    writePNG(ctx, moon(64), "uix/menu/yueliang.png");
    writePNG(ctx, snow(64), "uix/menu/xuehua.png");
    writePNG(ctx, barBack(300, 30), "uix/menu/bar_back.png");
    writePNG(ctx, barWhite(292, 22), "uix/menu/bar_white.png");
    writePNG(ctx, kit::barFill(292, 22, kBlueLight, kBlue), "uix/menu/bar_serum.png");
    writePNG(ctx, sparkle(64), "uix/menu/bg_star.png");
    writePNG(ctx, sweep(60, 200), "uix/menu/bg_star2.png");
    writePNG(ctx, kit::button(320, 100, kit::green(), "开启新周目", 38), "uix/menu/btn_check.png");
    writePNG(ctx, kit::button(320, 100, kit::green(), "开启新周目", 38, true), "uix/menu/btn_check_down.png");
}

}  // namespace
// The registration stands outside the anonymous namespace but can still name makeLobbyMenu, as
// both are in the same source file.
VORNHOLD_GENERATOR("lobby_menu", makeLobbyMenu);
}  // namespace assetgen
