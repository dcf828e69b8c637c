// Painted head-and-shoulders people: the survivors, the guide and the
// result-screen heroine are all drawn from one parametric look.
#pragma once

#include "Canvas.h"

namespace assetgen::people {

enum class Hair { Short, Long, Ponytail, Mohawk, Bald, Bob };
enum class Headgear { None, Helmet, Beret, Cap, Hood, Bandana, Goggles, CatEars };
enum class Mood { Calm, Smile, Grim, Sad };

struct Look {
    Color skin;
    Color hair;
    Color outfit;
    Color outfitTrim;
    Color eyes;
    Hair hairStyle = Hair::Short;
    Headgear gear = Headgear::None;
    Color gearColor;
    Mood mood = Mood::Calm;
    bool female = false;
    bool beard = false;
    bool eyepatch = false;
    bool scar = false;
    bool medicCross = false;
    bool scarf = false;
    bool glowEyes = false;
};

// Draws a bust whose head (radius u) is centred at (cx, cy); shoulders reach about 2.6u below.
void drawBust(Canvas& c, float cx, float cy, float u, const Look& look);

}  // namespace assetgen::people
