#pragma once
// For layout tests: where widgets and texts land on the design canvas.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace vtest {

// The node's own rectangle on the canvas (its content box through every
// parent's transform).
eng::Rect canvasRect(const eng::Node& n);

// True when the two rectangles share more than `slack` points both ways.
bool overlaps(const eng::Rect& a, const eng::Rect& b, float slack = 1);

// True when `inner` lies inside `outer`, give or take `slack` points.
bool inside(const eng::Rect& inner, const eng::Rect& outer, float slack = 1);

struct PlacedText {
    std::string path;   // names from the root down, for messages
    std::string text;
    eng::Rect rect;     // the rendered text on the canvas
    float areaWidth = 0;  // the wrapping width (0: none), in canvas points
    const eng::Node* node = nullptr;
};

// Every visible, non-empty text widget (TrueType and bitmap) under `root`,
// skipping hidden subtrees.
std::vector<PlacedText> visibleTexts(const eng::Node& root);

} // namespace vtest
