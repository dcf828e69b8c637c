#pragma once
// A fading vertical scroll bar for a scroll view. `view` holds the
// background "ScrollBarbg.png" (anchored at its bottom centre, stretched to
// the scroll view's height) and the thumb "ScrollBarpoint.png", both from
// "uix/pelmira/UIbase/"; the caller places `view` beside the scroll view.
//
// - Scrolling moves the thumb: range = -(inner y) / inner height, thumb y =
//   range * bar height + thumb height, kept between the thumb height and the
//   bar height minus the thumb height. The first scroll is ignored.
// - A touch that begins inside the scroll view fades the bar in (bar 0.51 s,
//   thumb 0.5 s) and still reaches the view; its end waits 1 s and fades the
//   bar out (thumb 1 s, bar 1.1 s, then hidden); a cancel hides it at once.
#include <memory>

#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "ui/component/AbstractNode.h"

class ScrollBar : public AbstractNode {
public:
    static constexpr const char* kFolder = "uix/pelmira/UIbase/";

    static std::unique_ptr<ScrollBar> create(std::shared_ptr<eng::ui::ScrollView> scrollView);
    ~ScrollBar() override;

    // The thumb's height as a share of the bar's.
    void setProportion(float p);

    eng::Sprite* bar() const { return bg_.get(); }
    eng::Sprite* thumb() const { return thumb_.get(); }
    float barHeight() const;
    float thumbHeight() const;

private:
    void follow();
    void fadeIn();
    void fadeOut();
    void hideNow();

    std::weak_ptr<eng::ui::ScrollView> scroll_;
    eng::SpritePtr bg_, thumb_;
    std::shared_ptr<eng::EventListenerTouchOneByOne> listener_;
    bool seen_ = false;
    bool ignoredFirst_ = false;
    float lastY_ = 0;
};
