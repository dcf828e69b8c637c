/*
 * Shows one page at a time by moving an inner container that holds the pages side by side or
 * stacked. layoutPages sizes and places them, pagePosition gives the container position that shows
 * a page, and a scheduled stepTurn eases towards it. current_ changes when a turn finishes, not
 * when it starts; until then target_ holds the destination.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

namespace eng::ui {

namespace {
const char* const kTurnKey = "pageview-turn";
} // namespace

std::shared_ptr<PageView> PageView::create() { return std::make_shared<PageView>(); }

PageView::PageView() { direction_ = Direction::HORIZONTAL; }

void PageView::addContentChild(const NodePtr& child, int) {
    // Widgets become pages in the order they are added, and the z-order argument is not used.
    if (auto w = std::dynamic_pointer_cast<Widget>(child)) addPage(w);
    else inner_->addChild(child);
}

void PageView::addPage(const WidgetPtr& page) {
    if (!page) return;
    pages_.push_back(page);
    inner_->addChild(page);
    layoutPages();
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= pages_.size()) return;
    inner_->removeChild(pages_[index].get());
    pages_.erase(pages_.begin() + long(index));
    // Removing the last of three pages while it is shown moves the index from 2 to 1.
    current_ = std::min(current_, pages_.empty() ? 0 : pages_.size() - 1);
    layoutPages();
}

Widget* PageView::getPage(size_t index) const {
    return index < pages_.size() ? pages_[index].get() : nullptr;
}

Vec2 PageView::pagePosition(size_t index) const {
    float i = float(index);
    if (direction_ == Direction::HORIZONTAL) return {-i * contentSize_.width, 0};
    // Vertical pages run downwards from the top.
    float n = float(std::max<size_t>(pages_.size(), 1));
    // With three pages 1000 high, page 0 sits at y 2000 in the container, so the container goes to
    // -2000; page 2 needs 0.
    return {0, -(n - 1 - i) * contentSize_.height};
}

void PageView::layoutPages() {
    Size s = contentSize_;
    float n = float(std::max<size_t>(pages_.size(), 1));
    Size in = direction_ == Direction::HORIZONTAL ? Size(s.width * n, s.height) : Size(s.width, s.height * n);
    inner_->setContentSize(in);
    for (size_t i = 0; i < pages_.size(); ++i) {
        auto& p = pages_[i];
        p->setAnchorPoint({0, 0});
        p->setContentSize(s);
        if (direction_ == Direction::HORIZONTAL) p->setPosition(float(i) * s.width, 0);
        else p->setPosition(0, in.height - float(i + 1) * s.height);
    }
    // During a turn the container is left to stepTurn, which recomputes its destination on each
    // call and so follows a new size.
    if (!turning_) inner_->setPosition(pagePosition(current_));
}

void PageView::onSizeChanged() {
    Panel::onSizeChanged();
    layoutPages();
}

void PageView::setCurrentPageIndex(size_t index) {
    // With no pages, size() - 1 would wrap round to a huge index.
    if (pages_.empty()) return;
    unschedule(kTurnKey);
    turning_ = false;
    current_ = target_ = std::min(index, pages_.size() - 1);
    inner_->setPosition(pagePosition(current_));
}

void PageView::scrollToPage(size_t index) { startTurn(index, true); }

void PageView::startTurn(size_t index, bool announce) {
    if (pages_.empty()) return;
    announce_ = announce;
    target_ = std::min(index, pages_.size() - 1);
    // Starts from wherever the container is now, so a turn can carry on from a half-finished drag.
    turnFrom_ = inner_->getPosition();
    turnElapsed_ = 0;
    turning_ = true;
    unschedule(kTurnKey);
    schedule([this](float dt) { stepTurn(dt); }, 0, kTurnKey);
}

void PageView::stepTurn(float dt) {
    turnElapsed_ += dt;
    float t = std::min(1.0f, turnElapsed_ / kTurnTime);
    // Eases out: fast at first, settling on the page.
    float k = 1.0f - (1.0f - t) * (1.0f - t);
    Vec2 to = pagePosition(target_);
    inner_->setPosition(turnFrom_ + (to - turnFrom_) * k);
    if (t < 1.0f) return;
    unschedule(kTurnKey);
    turning_ = false;
    current_ = target_;
    // The turn is fully settled before the callback runs, so it may start another. The guard keeps
    // this object alive and the copy keeps the function alive during the call.
    if (announce_ && callback_) {
        auto guard = shared_from_this();
        auto cb = callback_;
        cb(this, EventType::TURNING);
    }
}

void PageView::dragBegan(Vec2 p) {
    ScrollView::dragBegan(p);
    if (turning_) {
        unschedule(kTurnKey);
        turning_ = false;
    }
}

void PageView::dragEnded() {
    ScrollView::dragEnded();
    if (pages_.empty()) return;
    Vec2 off = inner_->getPosition() - pagePosition(current_);
    // Positive means towards the next page: with pages 640 wide, dragging from -640 to -800 gives
    // 160.
    float moved = direction_ == Direction::HORIZONTAL ? -off.x : off.y;
    float page = direction_ == Direction::HORIZONTAL ? contentSize_.width : contentSize_.height;
    const float need = customThreshold_ > 0 ? customThreshold_ : page * kTurnShare;
    size_t to = current_;
    if (moved > need && current_ + 1 < pages_.size()) to = current_ + 1;
    else if (moved < -need && current_ > 0) to = current_ - 1;
    // A drag that was too short slides back to the same page without an announcement.
    startTurn(to, to != current_);
}

WidgetPtr PageView::createCloneInstance() const { return create(); }

void PageView::copyOwnProperties(const Widget* source) {
    Panel::copyOwnProperties(source);
    if (auto* p = dynamic_cast<const PageView*>(source)) {
        direction_ = p->direction_;
        customThreshold_ = p->customThreshold_;
    }
}

void PageView::copyClonedChildren(const Widget* source) {
    auto* p = dynamic_cast<const PageView*>(source);
    if (!p) return;
    for (const auto& page : p->pages_) addPage(page->clone());
    // Comes after the pages are added, because the index is clamped to their count.
    setCurrentPageIndex(p->current_);
}

} // namespace eng::ui
