#pragma once
// A source/destination pair of blend factors (the usual GL factor values),
// drawn through SDL's blend modes: the common pairs are SDL's named modes,
// any other pair a composed mode where the renderer can draw one.
#include <cstdint>

namespace eng {

struct BlendFunc {
    enum Factor : uint32_t {
        ZERO = 0,
        ONE = 1,
        SRC_COLOR = 0x0300,
        ONE_MINUS_SRC_COLOR = 0x0301,
        SRC_ALPHA = 0x0302,
        ONE_MINUS_SRC_ALPHA = 0x0303,
        DST_ALPHA = 0x0304,
        ONE_MINUS_DST_ALPHA = 0x0305,
        DST_COLOR = 0x0306,
        ONE_MINUS_DST_COLOR = 0x0307,
    };
    uint32_t src = SRC_ALPHA;
    uint32_t dst = ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc&) const = default;
    // Straight alpha over what is below: what every node draws with.
    static constexpr BlendFunc alphaBlend() { return {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {SRC_ALPHA, ONE}; }
    static constexpr BlendFunc disable() { return {ONE, ZERO}; }
};

} // namespace eng
