#pragma once
// A small scene that shows the engine at work until the game's own start-up
// takes over, drawn with the game's own art: the tilted battle ground,
// zombies, explosions, rain, a survivor, the air-raid bomber, both fonts, and
// a crater where a tap lands.
#include "engine/Scene.h"

namespace app {

eng::ScenePtr makeKernelDemo();

} // namespace app
