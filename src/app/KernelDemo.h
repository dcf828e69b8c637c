#pragma once
// A small scene that shows the engine at work until the game's own start-up
// takes over: a sprite moving, a label, and a reaction to taps.
#include "engine/Scene.h"

namespace app {

eng::ScenePtr makeKernelDemo();

} // namespace app
