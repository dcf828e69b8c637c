#pragma once
// A developer's 3D test scene, nothing in the game opens it: a white layer
// over the root with the tilted backdrop, the cannon model pt01 turning at
// half speed with the boss model hung on its bone "Bone001", seen through an
// orthographic camera placed as the battle's, and a timer that counts frames
// and prints where the hung model is.
//
// - The camera is made on the first run only and stays on the first run's
//   layer; every run places it again and makes a new layer and models.
// - A second run stops the first run's timer before starting its own.
#include <memory>

#include "core/Camera3D.h"
#include "core/base_layer/LayerColorEX.h"
#include "engine/Node.h"
#include "engine/Sprite3D.h"
#include "utils/timer.h"

class labelTest {
public:
    static labelTest& getInstance();
    // Builds the scene on root (see above).
    static void test(eng::Node* root);
    // Back to the state before any run (for tests).
    void reset();

    std::shared_ptr<Camera3D> _camera;
    std::shared_ptr<LayerColorEX> layer;
    eng::Sprite3DPtr model;
    eng::Sprite3DPtr hung;
    timer frameTimer;
    int frames = 0;

private:
    labelTest() = default;
    void run(eng::Node* root);
};
