/*
 * Turns touches into a whole percent and shows it with three stacked images. Size changes and
 * setPercent end in layoutParts, which places the parts from contentSize_ and percent_ alone.
 * Touches go through setPercentFromTouch, the one place that calls the percent listener.
 */
#include "engine/ui/Slider.h"

#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

std::shared_ptr<Slider> Slider::create() { return std::make_shared<Slider>(); }

Slider::Slider() {
    touchEnabled_ = true;
    progress_ = LoadingBar::create();
    progress_->setAnchorPoint({0, 0});
    addRenderer(progress_, 1);
}

void Slider::loadBarTexture(const std::string& file) {
    barFile_ = file;
    if (bar_) removeChild(bar_.get());
    bar_ = file.empty() ? nullptr : Sprite::create(file);
    if (!bar_) return;
    addRenderer(bar_, 0);
    // The slider takes the bar's natural size, and setContentSize lays out the parts through
    // onSizeChanged.
    setContentSize(bar_->getContentSize());
}

void Slider::loadProgressBarTexture(const std::string& file) {
    progressFile_ = file;
    progress_->loadTexture(file);
    layoutParts();
}

void Slider::loadSlidBallTexture(const std::string& file) {
    ballFile_ = file;
    if (ball_) removeChild(ball_.get());
    ball_ = file.empty() ? nullptr : Sprite::create(file);
    if (ball_) addRenderer(ball_, 2);
    layoutParts();
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    layoutParts();
}

void Slider::onSizeChanged() { layoutParts(); }

void Slider::layoutParts() {
    Size s = contentSize_;
    if (bar_) fitImage(bar_.get(), s);
    progress_->setPosition(0, 0);
    progress_->setContentSize(s);
    progress_->setPercent(float(percent_));
    // At 25 % of a 200 wide slider the ball goes to x = 50.
    if (ball_) ball_->setPosition(s.width * float(percent_) / 100.0f, s.height / 2);
}

bool Slider::hitTest(Vec2 worldPoint) const {
    if (Widget::hitTest(worldPoint)) return true;
    // Near 0 or 100 % the ball can reach past the bar, and that overhang must take touches too.
    if (!ball_) return false;
    Vec2 p = ball_->convertToNodeSpace(worldPoint);
    Size b = ball_->getContentSize();
    return Rect(0, 0, b.width, b.height).containsPoint(p);
}

void Slider::setPercentFromTouch(Vec2 worldPoint) {
    Vec2 p = convertToNodeSpace(worldPoint);
    if (contentSize_.width <= 0) return;
    // On a 200 wide slider x = 51.5 gives 25.75, rounded to 26, and a touch left of the bar gives
    // 0.
    int percent = std::clamp(int(std::lround(p.x / contentSize_.width * 100.0f)), 0, 100);
    if (percent == percent_) return;
    setPercent(percent);
    if (callback_) {
        // A copy, since the listener may replace itself while it runs.
        auto cb = callback_;
        cb(this, EventType::ON_PERCENTAGE_CHANGED);
    }
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    auto guard = shared_from_this();
    setPercentFromTouch(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    if (!touchOwned_) return;
    // Widget::onTouchMoved drops its own guard on return, and the percent step still needs the
    // slider alive.
    auto guard = shared_from_this();
    Widget::onTouchMoved(touch, event);
    // A scroll view around the slider may have taken the drag during the base call.
    if (touchActive_) setPercentFromTouch(touch->getLocation());
}

void Slider::onStateChanged() {
    Color3B tint = enabled_ && bright_ ? Color3B::white() : Color3B(128, 128, 128);
    setColor(tint);
}

WidgetPtr Slider::createCloneInstance() const { return create(); }

void Slider::copyOwnProperties(const Widget* source) {
    auto* s = dynamic_cast<const Slider*>(source);
    if (!s) return;
    loadBarTexture(s->barFile_);
    loadProgressBarTexture(s->progressFile_);
    loadSlidBallTexture(s->ballFile_);
    setPercent(s->percent_);
}

} // namespace eng::ui
