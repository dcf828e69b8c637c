#pragma once
// A wrapper of a layer that shows one of several layers at a time. The
// engine has no such layer, so the view is a plain layer and the wrapper
// keeps the list, holding only the shown layer as the view's child.
//
// - create(layers) shows the first one; switchTo(n) shows layer n (from 0),
//   an index out of range prints a line and changes nothing.
// - switchToAndReleaseMe(n) also drops the layer that was shown.
#include "core/base_layer/LayerEX.h"

#include <vector>

class LayerMultiplexEX : public LayerEX {
public:
    static std::shared_ptr<LayerMultiplexEX> create(std::vector<eng::NodePtr> layers = {});
    LayerMultiplexEX();

    void addLayer(const eng::NodePtr& layer);
    void switchTo(size_t n);
    void switchToAndReleaseMe(size_t n);
    std::optional<size_t> getEnabledIndex() const;

private:
    bool show(size_t n, bool releaseShown);

    std::vector<eng::NodePtr> layers_;
    size_t enabled_ = 0;
};
