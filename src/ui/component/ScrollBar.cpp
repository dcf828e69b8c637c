/*
 * Polls a scroll view's inner position, turns it into the thumb's place on a bar, and fades that
 * bar with touches. create builds the nodes, schedules follow and registers the listener. From
 * then on follow places the thumb, while the listener drives fadeIn, fadeOut and hideNow. The
 * scroll view is held weakly, so follow and the touch test lock it first and do nothing once it is
 * gone.
 */
#include "ui/component/ScrollBar.h"

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Touch.h"

#include <algorithm>
#include <string>

std::unique_ptr<ScrollBar> ScrollBar::create(std::shared_ptr<eng::ui::ScrollView> scrollView) {
    if (!scrollView) return nullptr;
    auto b = std::make_unique<ScrollBar>();
    b->scroll_ = scrollView;
    b->view = eng::Node::create();
    b->bg_ = eng::Sprite::create(std::string(kFolder) + "ScrollBarbg.png");
    b->thumb_ = eng::Sprite::create(std::string(kFolder) + "ScrollBarpoint.png");
    const float h = scrollView->getContentSize().height;
    b->bg_->setAnchorPoint({0.5f, 0});
    const float bgH = b->bg_->getContentSize().height;
    if (bgH > 0) b->bg_->setScaleY(h / bgH);
    b->view->addChild(b->bg_);
    b->thumb_->setAnchorPoint({0.5f, 1});
    b->thumb_->setPosition(0, h);
    b->view->addChild(b->thumb_, 1);
    b->view->setVisible(false);
    b->bg_->setOpacity(0);
    b->thumb_->setOpacity(0);

    // The callbacks keep this raw pointer, so the destructor has to detach them: the node may
    // outlive the bar under a parent.
    ScrollBar* self = b.get();
    b->view->schedule([self](float) { self->follow(); }, 0, "ScrollBar.follow");

    auto l = eng::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(false);
    l->onTouchBegan = [self](eng::Touch* t, eng::Event*) {
        auto sv = self->scroll_.lock();
        // Returning false leaves the touch unclaimed, so its end or cancel starts no fade.
        if (!sv || !sv->isVisible()) return false;
        auto p = sv->convertToNodeSpace(t->getLocation());
        auto s = sv->getContentSize();
        if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
        self->fadeIn();
        return true;
    };
    l->onTouchEnded = [self](eng::Touch*, eng::Event*) { self->fadeOut(); };
    l->onTouchCancelled = [self](eng::Touch*, eng::Event*) { self->hideNow(); };
    // Bound to the bar's own node, so it goes with the bar.
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, b->view.get());
    b->listener_ = l;
    return b;
}

ScrollBar::~ScrollBar() {
    if (view) view->unschedule("ScrollBar.follow");
    if (listener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
}

float ScrollBar::barHeight() const { return bg_->getContentSize().height * bg_->getScaleY(); }

float ScrollBar::thumbHeight() const { return thumb_->getContentSize().height * thumb_->getScaleY(); }

void ScrollBar::follow() {
    auto sv = scroll_.lock();
    if (!sv) return;
    const float y = sv->getInnerContainerPosition().y;
    // With y at -600, then -590, then -580, the first value is stored as the start, the change to
    // -590 is dropped and the change to -580 moves the thumb.
    if (seen_ && y == lastY_) return;
    const bool first = !seen_;
    seen_ = true;
    lastY_ = y;
    if (first) return;  // where the view starts is no scroll
    if (!ignoredFirst_) {
        ignoredFirst_ = true;
        return;
    }
    const float innerH = sv->getInnerContainerSize().height;
    if (innerH <= 0) return;
    const float range = -y / innerH;
    const float barH = barHeight(), thumbH = thumbHeight();
    // The thumb hangs from its top edge, so ty is that edge. With a bar of 400, a thumb of 80 and
    // an inner height of 1000, y = -300 gives 0.3 * 400 + 80 = 200.
    float ty = range * barH + thumbH;
    ty = std::min(std::max(ty, thumbH), barH - thumbH);
    thumb_->setPosition(thumb_->getPosition().x, ty);
}

void ScrollBar::fadeIn() {
    view->setVisible(true);
    // Stopping first also drops a pending fade-out, whose last step would hide the bar under the
    // new touch.
    bg_->stopAllActions();
    thumb_->stopAllActions();
    bg_->runAction(eng::FadeIn::create(0.51f));
    thumb_->runAction(eng::FadeIn::create(0.5f));
}

void ScrollBar::fadeOut() {
    bg_->stopAllActions();
    thumb_->stopAllActions();
    thumb_->runAction(eng::Sequence::create(eng::DelayTime::create(1), eng::FadeOut::create(1)));
    auto* v = view.get();
    // The hiding step sits on the slower fade: the thumb is clear after 2 s, the background after
    // 2.1 s, so neither is cut short.
    bg_->runAction(eng::Sequence::create(eng::DelayTime::create(1), eng::FadeOut::create(1.1f),
                                         eng::CallFunc::create([v] { v->setVisible(false); })));
}

void ScrollBar::hideNow() {
    bg_->stopAllActions();
    thumb_->stopAllActions();
    bg_->setOpacity(0);
    thumb_->setOpacity(0);
    view->setVisible(false);
}

void ScrollBar::setProportion(float p) {
    const float h = thumb_->getContentSize().height;
    // Scales from the unscaled image height, so repeated calls do not add up: a bar of 400, an
    // image of 50 and p = 0.25 give a scale of 2.
    if (h > 0) thumb_->setScaleY(p * barHeight() / h);
}
