#pragma once
// The tutorial's dimming mask: a dark layer with a clear hole, and a touch
// filter to match. A touch that begins inside the hole passes on to whatever
// lies beneath; any other touch is taken and swallowed, and when a taken
// touch ends the one-shot end function runs (disarmed before the call).
//
// - The hole is the stencil of an inverted clipping node (alpha threshold 1),
//   and the touch test is an even-odd test on the same points, so what the
//   player sees clear is what lets touches through.
// - Points are design-canvas (screen) coordinates.
// - Fewer than three points make no hole: the whole layer dims and every
//   touch is taken.
// - The end function may destroy the mask that runs it; nothing of the mask
//   is used after the call.
// - After destroy() the mask is off the screen and takes no touch.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/EventListener.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

class Mask {
public:
    // Without a dimming layer: a black layer at alpha 200. Without a stencil:
    // the default circle, centre (320, 578), radius 100.
    static std::shared_ptr<Mask> create(eng::NodePtr maskDisp = nullptr, eng::NodePtr stencil = nullptr);
    Mask() = default;
    ~Mask();
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    // Each makes the shape the stencil and the hit outline, and returns the
    // new stencil node. Defaults: a five-point polygon off the right edge of
    // the screen; circle centre (0, 0), radius 100; rect centre (0, 0), half
    // height and width 100.
    eng::DrawNodePtr drawPolygon(std::optional<std::vector<eng::Vec2>> points = std::nullopt);
    eng::DrawNodePtr drawCircle(std::optional<eng::Vec2> center = std::nullopt,
                                std::optional<float> radius = std::nullopt);
    eng::DrawNodePtr drawRect(std::optional<eng::Vec2> center = std::nullopt, std::optional<float> halfHeight = std::nullopt,
                              std::optional<float> width = std::nullopt);

    void setOnTouchEndFun(std::function<void()> fn) { onTouchEndFun = std::move(fn); }
    bool isArmed() const { return static_cast<bool>(onTouchEndFun); }
    void setInverted(bool inverted);
    void setAlphaThreshold(float threshold);
    void destroy();

    // Even-odd test of the point against the outline; false for fewer than
    // two points.
    static bool containsPoint(const std::vector<eng::Vec2>& outline, eng::Vec2 p);

    eng::ClippingNodePtr clip;
    eng::NodePtr draw;
    eng::NodePtr maskDisp;
    std::vector<eng::Vec2> points;
    std::shared_ptr<eng::EventListenerTouchOneByOne> listener;
    std::function<void()> onTouchEndFun;

private:
    void setStencil(eng::DrawNodePtr stencil, std::vector<eng::Vec2> outline);
    void onEnded();
};
