#pragma once
// A nine-slice image: the corners keep their pixel size, the edges stretch
// along one axis and the middle along both, to fill the content size.
// Cap insets are the widths of the left and right columns and the heights of
// the top and bottom rows, in image pixels; all zero takes the middle third.
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace eng {

struct CapInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const CapInsets&) const = default;
};

class Scale9Sprite : public Node {
public:
    // A missing file gives an empty node (and one console line).
    static std::shared_ptr<Scale9Sprite> create(const std::string& file, CapInsets insets = {});
    static std::shared_ptr<Scale9Sprite> createWithSpriteFrame(SpriteFramePtr frame,
                                                               CapInsets insets = {});
    Scale9Sprite();

    void setSpriteFrame(SpriteFramePtr frame);
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }
    void setCapInsets(CapInsets insets) { insets_ = insets; }
    CapInsets getCapInsets() const { return insets_; }
    // The insets drawn: the given ones, or the middle third when all are zero.
    CapInsets getEffectiveInsets() const;
    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return contentSize_; }
    // The image's own size in pixels.
    Size getOriginalSize() const;

    void draw(Renderer& r, const Affine3& transform) override;

private:
    SpriteFramePtr frame_;
    CapInsets insets_;
};

using Scale9SpritePtr = std::shared_ptr<Scale9Sprite>;

} // namespace eng
