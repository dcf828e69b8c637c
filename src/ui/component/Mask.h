#pragma once
// The older form of the tutorial's dimming mask, which nothing loads: a
// black layer (alpha 150 unless told otherwise) over the whole canvas, seen
// through an inverted clipping node whose stencil shape is a clear hole.
//
// - A touch that begins inside the hole (even-odd test over the shape's
//   points) is let through to what lies beneath and calls the began
//   function; any other touch is taken and swallowed, and its moves and its
//   end call the moved and ended functions.
// - Stencil shapes: a circle as 200 points 1.8 degrees apart (default centre
//   (0, 0), radius 100); a rectangle with corners at centre x +- w / 2 and
//   centre y +- h (defaults 100); a polygon (default a pentagon off the
//   canvas's right edge). create's hole is a circle of radius 100 at
//   (1000, 100).
// - It keeps the name it was written under in a namespace of its own beside
//   the live mask (core/Mask.h).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/EventListener.h"
#include "engine/LayerColor.h"
#include "engine/Touch.h"

namespace unloaded {

class Mask {
public:
    using TouchFn = std::function<void(eng::Touch*)>;
    struct Callbacks {
        TouchFn began, moved, ended;
    };

    static std::shared_ptr<Mask> create(Callbacks callbacks = {}, eng::Color4B dim = {0, 0, 0, 150});
    Mask() = default;
    ~Mask();
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    eng::DrawNodePtr drawCircle(std::optional<eng::Vec2> centre = std::nullopt,
                                std::optional<float> radius = std::nullopt);
    eng::DrawNodePtr drawRect(std::optional<eng::Vec2> centre = std::nullopt, std::optional<float> h = std::nullopt,
                              std::optional<float> w = std::nullopt);
    eng::DrawNodePtr drawPolygon(std::optional<std::vector<eng::Vec2>> points = std::nullopt);
    bool isInHole(eng::Vec2 p) const;
    // Takes the listener and the nodes away; the mask does nothing after.
    void destroy();

    eng::ClippingNodePtr clip;
    std::shared_ptr<eng::LayerColor> layer;
    eng::DrawNodePtr stencil;
    std::vector<eng::Vec2> points;
    std::shared_ptr<eng::EventListenerTouchOneByOne> listener;
    Callbacks callbacks;

private:
    eng::DrawNodePtr useShape(std::vector<eng::Vec2> outline);
};

} // namespace unloaded
