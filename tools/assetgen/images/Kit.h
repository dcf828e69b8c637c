// Shared drawing recipes for the interface pictures: buttons, panels, frames,
// bars and icon plates, so every screen looks like the same game.
#pragma once

#include "Canvas.h"
#include "Palette.h"

#include <string>

namespace assetgen::kit {

// Button faces: a colour family for the body.
struct ButtonStyle {
    Color top, bottom, edge, shine;
};
ButtonStyle green();
ButtonStyle red();
ButtonStyle blue();
ButtonStyle yellow();
ButtonStyle grey();
ButtonStyle khaki();

// A rounded, bevelled button (w x h) with an optional caption.
Canvas button(int w, int h, const ButtonStyle& s, const std::string& caption = "", int fontSize = 0,
              bool pressed = false);
// Round button with a picture drawn in by the caller.
Canvas roundButton(int d, const ButtonStyle& s);
// Dark riveted panel with a gold-trimmed edge; corners fit 24 px insets.
Canvas panel(int w, int h, bool riveted = true);
// Title ribbon / banner plate.
Canvas ribbon(int w, int h, Color body, const std::string& caption, int fontSize);
// Square item frame.
Canvas itemFrame(int d, Color edge, Color inner);
// Horizontal bar background and fill.
Canvas barBack(int w, int h);
Canvas barFill(int w, int h, Color top, Color bottom);
// Close "X" round button.
Canvas closeButton(int d);
// Gold coin and blue gem.
void drawCoin(Canvas& c, float cx, float cy, float r);
void drawGem(Canvas& c, float cx, float cy, float r);
void drawLightning(Canvas& c, float cx, float cy, float h, Color fill);
void drawBomber(Canvas& c, float cx, float cy, float span, Color body);
void drawSkull(Canvas& c, float cx, float cy, float r, Color bone);
void drawHeart(Canvas& c, float cx, float cy, float r, Color fill);
void drawShield(Canvas& c, float cx, float cy, float r, Color fill);
void drawCrosshair(Canvas& c, float cx, float cy, float r, Color col, float thick);
void drawBullet(Canvas& c, float cx, float cy, float len, float rot);
// Standard caption look: bone-white text with dark outline.
void caption(Canvas& c, const std::string& text, float cx, float cy, int size, Color top = pal::kWhite,
             Color bottom = pal::kKhakiLight, int outline = 2, Color outlineColor = pal::kInk);

}  // namespace assetgen::kit
