#pragma once
// A developer's touch test, nothing in the game opens it: tap two points and
// the aiming line is drawn between them, and the console says whether the
// segment meets the yellow square from (270, 518) to (370, 618)
// (">>>>>>>>>>true" or ">>>>>>>>>>false").
//
// - The touch functions belong to the test's own layer (a listener on it that
//   claims every touch); they are members here, so nothing of the battle
//   screen's touch handling is replaced.
// - A first tap hides the line and remembers the point; the second draws the
//   line and tests it; the third starts over.
#include <memory>

#include "engine/Layer.h"
#include "engine/Node.h"
#include "entity/Connector.h"

class test {
public:
    static test& getInstance();
    // Builds the layer on root.
    static void init(eng::Node* root);
    static bool onTouchBegan(float x, float y);
    static void onTouchMoved(float x, float y);
    static void onTouchEnded(float x, float y);
    // Back to the state before init (for tests).
    void reset();

    // The square's corners, counter-clockwise from the lower left.
    static const std::vector<eng::Vec2>& square();

    eng::LayerPtr layer;
    ConnectorPtr connector;
    bool flag = true;
    float touchx = 0, touchy = 0;

private:
    test() = default;
    void build(eng::Node* root);
    bool began(float x, float y);
};
