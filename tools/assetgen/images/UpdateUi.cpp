// The content-download screen: its board, the spinning cog with the
// download arrow beside it, the bar and the confirm and cancel buttons.
#include "Generator.h"
#include "Kit.h"

#include <cmath>

namespace assetgen {
namespace {

using namespace pal;

// A steel cog with twelve teeth around a dark hub; drawn alone so that the
// layout can turn it.
Canvas cog(int d) {
    Canvas c(d, d);
    const float m = d / 2.f;
    const float outer = m - 2, body = m * 0.74f;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 3.14159265f / 6.f;
        const float s = std::sin(a), k = std::cos(a);
        const float w = d * 0.075f;
        c.fillPolygon({{m + s * body - k * w, m - k * body - s * w},
                       {m + s * outer - k * w * 0.7f, m - k * outer - s * w * 0.7f},
                       {m + s * outer + k * w * 0.7f, m - k * outer + s * w * 0.7f},
                       {m + s * body + k * w, m - k * body + s * w}},
                      kSteelLight);
    }
    c.fillCircle(m, m, body + 1, kInk);
    c.fillCircle(m, m, body - 2, Paint::radial(m * 0.8f, m * 0.7f, body * 1.2f, kSteelLight, kSteelDark));
    c.ring(m, m, body * 0.62f, d * 0.05f, kGoldLight);
    c.fillCircle(m, m, body * 0.3f, kInk);
    return c;
}

// A bold gold arrow pointing down onto a tray.
Canvas downloadArrow(int w, int h) {
    Canvas c(w, h);
    const float m = w / 2.f;
    const std::vector<Vec2> arrow = {{m - w * 0.16f, 4},         {m + w * 0.16f, 4},
                                     {m + w * 0.16f, h * 0.45f}, {m + w * 0.36f, h * 0.45f},
                                     {m, h * 0.78f},             {m - w * 0.36f, h * 0.45f},
                                     {m - w * 0.16f, h * 0.45f}};
    c.fillPolygon(arrow, kInk);
    std::vector<Vec2> inner;
    for (const auto& p : arrow) inner.push_back({m + (p.x - m) * 0.8f, 4 + (p.y - 4) * 0.86f + 3});
    c.fillPolygon(inner, Paint::vertical(0, kGoldLight, h * 0.8f, kGoldDark));
    c.fillRoundRect(4, h * 0.84f, w - 8, h * 0.14f, 4, kInk);
    c.fillRoundRect(7, h * 0.86f, w - 14, h * 0.09f, 3, kSteelLight);
    return c;
}

void makeUpdateUi(GenContext& ctx) {
    const std::string dir = "uix/UpdateUIbg/";
    Canvas board = kit::panel(560, 440);
    // A darker well behind the bar.
    board.fillRoundRect(40, 250, 480, 70, 16, Color(16, 14, 12, 170));
    writePNG(ctx, board, dir + "board.png");
    writePNG(ctx, kit::ribbon(420, 84, kRust, "资源更新", 38), dir + "title.png");
    writePNG(ctx, cog(120), dir + "cog.png");
    writePNG(ctx, downloadArrow(70, 90), dir + "arrow.png");
    writePNG(ctx, kit::barBack(440, 36), dir + "bar_back.png");
    writePNG(ctx, kit::barFill(432, 28, kToxicLight, kToxicDark), dir + "bar_fill.png");
    for (bool pressed : {false, true}) {
        const std::string down = pressed ? "_down" : "";
        writePNG(ctx, kit::button(200, 80, kit::green(), "确定", 36, pressed), dir + "btn_ok" + down + ".png");
        writePNG(ctx, kit::button(200, 80, kit::red(), "取消", 36, pressed), dir + "btn_no" + down + ".png");
    }
}

}  // namespace
VORNHOLD_GENERATOR("update_ui", makeUpdateUi);
}  // namespace assetgen
