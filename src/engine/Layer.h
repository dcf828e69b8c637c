#pragma once
// A node the size of the design canvas, placed by its bottom left.
#include "engine/Node.h"

namespace eng {

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
};

using LayerPtr = std::shared_ptr<Layer>;

} // namespace eng
