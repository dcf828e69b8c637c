// The generic interface kit every layout can reference.
#include "Generator.h"
#include "Kit.h"

namespace assetgen {
namespace {

void makeCommon(GenContext& ctx) {
    using namespace pal;
    // Every picture here is drawn afresh and written under a fixed path, so no line depends on an
    // earlier one.
    writePNG(ctx, Canvas(4, 4, Color(255, 255, 255, 255)), "uix/common/white.png");
    writePNG(ctx, kit::panel(128, 128), "uix/common/panel_bg.png");
    writePNG(ctx, kit::panel(128, 128, false), "uix/common/panel_plain.png");
    writePNG(ctx, kit::button(200, 72, kit::green()), "uix/common/btn_green.png");
    writePNG(ctx, kit::button(200, 72, kit::red()), "uix/common/btn_red.png");
    writePNG(ctx, kit::button(200, 72, kit::blue()), "uix/common/btn_blue.png");
    writePNG(ctx, kit::button(200, 72, kit::yellow()), "uix/common/btn_yellow.png");
    writePNG(ctx, kit::button(200, 72, kit::grey()), "uix/common/btn_grey.png");
    // The empty label and size 0 are passed only to reach the last argument, which selects the
    // pressed look. Green is the one colour that gets a pressed picture here.
    writePNG(ctx, kit::button(200, 72, kit::green(), "", 0, true), "uix/common/btn_green_down.png");
    writePNG(ctx, kit::itemFrame(110, kGold, kSteelDark), "uix/common/frame_item.png");
    writePNG(ctx, kit::barBack(300, 28), "uix/common/bar_bg.png");
    // The fills share the 300 by 28 size of bar_bg.png, so resize all three together.
    writePNG(ctx, kit::barFill(300, 28, kToxicLight, kToxicDark), "uix/common/bar_fill.png");
    writePNG(ctx, kit::barFill(300, 28, kGoldLight, kGoldDark), "uix/common/bar_fill_gold.png");
    writePNG(ctx, kit::closeButton(72), "uix/common/close.png");
    // Alpha 160 of 255 is roughly 63% black, so what lies beneath stays visible.
    Canvas dim(4, 4, Color(0, 0, 0, 160));
    writePNG(ctx, dim, "uix/common/dim.png");
}

}  // namespace
VORNHOLD_GENERATOR("ui_common", makeCommon);
}  // namespace assetgen
