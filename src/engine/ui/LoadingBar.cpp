/*
 * Draws an image cut to a percentage of its width. loadTexture sets the texture and the widget's
 * size, and setPercent keeps the fraction in range. getBarRect turns size, percent and direction
 * into the rectangle that draw fills, and the texture coordinates come from that same rectangle.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>

namespace eng::ui {

std::shared_ptr<LoadingBar> LoadingBar::create() { return std::make_shared<LoadingBar>(); }

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& file, float percent) {
    auto b = create();
    b->loadTexture(file);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const std::string& file) {
    file_ = file;
    // An empty name drops the texture, and the content size then stays as it was.
    texture_ = file.empty() ? nullptr : Director::getInstance().getTextureCache().addImage(file);
    if (texture_)
        setContentSize({float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())});
}

void LoadingBar::setPercent(float percent) {
    // NaN falls to 0 with the rest of the out-of-range values.
    percent_ = percent >= 0 ? std::min(percent, 100.0f) : 0.0f;
}

Rect LoadingBar::getBarRect() const {
    float w = contentSize_.width * percent_ / 100.0f;
    // A bar 200 wide at 25 percent is 50 wide; growing from the right it starts at x 150, and draw
    // samples the image from 0.75 to 1.
    float x = direction_ == Direction::LEFT ? 0 : contentSize_.width - w;
    return {x, 0, w, contentSize_.height};
}

void LoadingBar::draw(Renderer& r, const Affine3& transform) {
    if (!texture_ || percent_ <= 0) return;
    Rect bar = getBarRect();
    // The image is cut, not squeezed: the texture range follows the rectangle.
    float u0 = contentSize_.width > 0 ? bar.getMinX() / contentSize_.width : 0;
    // A bar without width takes the full range instead of dividing by zero.
    float u1 = contentSize_.width > 0 ? bar.getMaxX() / contentSize_.width : 1;
    Color3B c = displayedColor_;
    r.drawTexturedQuad(texture_.get(), transform, bar, u0, 0, u1, 1,
                       {c.r, c.g, c.b, displayedOpacity_});
}

WidgetPtr LoadingBar::createCloneInstance() const { return create(); }

void LoadingBar::copyOwnProperties(const Widget* source) {
    auto* b = dynamic_cast<const LoadingBar*>(source);
    if (!b) return;
    loadTexture(b->file_);
    percent_ = b->percent_;
    direction_ = b->direction_;
}

} // namespace eng::ui
