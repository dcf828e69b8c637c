#pragma once
// A horizontal slider: a bar, the progress part of it cut to the percent, and
// a ball at the percent. Touching or dragging along it sets the percent and
// sends an event on every change; setPercent in code sends none.
#include "engine/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED };
    using Callback = std::function<void(Slider*, EventType)>;

    static std::shared_ptr<Slider> create();
    Slider();

    void loadBarTexture(const std::string& file);
    void loadProgressBarTexture(const std::string& file);
    void loadSlidBallTexture(const std::string& file);
    // Kept within 0..100.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void addEventListener(Callback cb) { callback_ = std::move(cb); }
    Sprite* getBallRenderer() const { return ball_.get(); }

    // The bar's rectangle, widened by the ball.
    bool hitTest(Vec2 worldPoint) const override;

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;
    void onSizeChanged() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onStateChanged() override;

    void setPercentFromTouch(Vec2 worldPoint);
    void layoutParts();

    std::string barFile_, progressFile_, ballFile_;
    SpritePtr bar_, ball_;
    LoadingBarPtr progress_;
    int percent_ = 0;
    Callback callback_;
};

using SliderPtr = std::shared_ptr<Slider>;

} // namespace eng::ui
