/*
 * Fills a scroll view with item copies and makes it rest on whole items. layOut() builds the
 * copies and works out itemPercent, the unit by which the other methods turn a scroll percent into
 * an item and back: item i lies at itemPercent * (i - 1), capped at 100. After that the view's
 * events drive it through onScroll(), which either reports the ends or calls snap(), whose own
 * scroll finishes with another event.
 */
#include "ui/component/MyScrollView.h"

#include "engine/Console.h"

#include <algorithm>
#include <cmath>

namespace unloaded {

MyScrollView::~MyScrollView() {
    // The view is held by raw pointer and used here, so it has to outlive this object.
    if (view) view->addEventListener(nullptr);
}

void MyScrollView::IniterScroll(eng::ui::ScrollView* v, eng::ui::Widget* tmpl, int count, int m, ItemFn fn) {
    if (!v || !tmpl) {
        eng::Console::print("MyScrollView: IniterScroll needs a scroll view and an item template");
        return;
    }
    // A view bound earlier would otherwise keep a listener that points to this object.
    if (view) view->addEventListener(nullptr);
    view = v;
    itemTemplate = std::dynamic_pointer_cast<eng::ui::Widget>(tmpl->getShared());
    mode = m;
    perItem = std::move(fn);
    view->setDirection(mode == 2 ? eng::ui::ScrollView::Direction::VERTICAL
                                 : eng::ui::ScrollView::Direction::HORIZONTAL);
    layOut(count);
    view->addEventListener([this](eng::ui::ScrollView*, eng::ui::ScrollView::EventType t) { onScroll(t); });
    reportEnds();
}

void MyScrollView::AgainAllChildren(int count) {
    if (!view || !itemTemplate) return;
    layOut(count);
    reportEnds();
}

void MyScrollView::layOut(int count) {
    for (auto& item : items) item->removeFromParent();
    items.clear();
    count = std::max(0, count);
    const eng::Size item = itemTemplate->getContentSize();
    const eng::Size shown = view->getContentSize();
    eng::Size inner = item;
    if (mode == 1) inner.width = item.width * float(count);
    if (mode == 2) inner.height = item.height * float(count);
    view->setInnerContainerSize(inner);
    // setInnerContainerSize keeps it at least the view's size.
    const eng::Size sized = view->getInnerContainerSize();
    for (int i = 1; i <= count; ++i) {
        auto copy = itemTemplate->clone();
        copy->setVisible(true);
        // Heights count from the bottom: two items of 100 in a view 250 high get y = 150 and 50,
        // so the list still starts at the top.
        if (mode == 1) copy->setPosition(item.width * float(i - 1), 0);
        else if (mode == 2) copy->setPosition(0, sized.height - item.height * float(i));
        else copy->setPosition(0, 0);
        view->addContentChild(copy);
        items.push_back(copy);
        if (perItem) perItem(copy.get(), i);
    }
    const float range = mode == 1 ? sized.width - shown.width : mode == 2 ? sized.height - shown.height : 0;
    const float step = mode == 1 ? item.width : item.height;
    // Five items 100 wide in a view of 300 leave a range of 200, so one item is 50 percent and
    // item 3 is already at the end.
    itemPercent = range > 0 ? step / range * 100 : 0;
}

float MyScrollView::scrolled() const {
    if (!view) return 0;
    return mode == 2 ? view->getScrolledPercentVertical() : view->getScrolledPercentHorizontal();
}

void MyScrollView::scrollTo(float percent, float seconds) {
    if (mode == 2) view->scrollToPercentVertical(percent, seconds, true);
    else view->scrollToPercentHorizontal(percent, seconds, true);
}

int MyScrollView::getCurItem() const {
    if (itemPercent <= 0) return items.empty() ? 0 : 1;
    // With 50 percent an item, a scroll of 60 rounds to one step, so item 2 is in front.
    return int(std::lround(scrolled() / itemPercent)) + 1;
}

void MyScrollView::jumpToItem(int index) {
    if (!view || items.empty()) return;
    index = std::clamp(index, 1, int(items.size()));
    scrollTo(std::min(100.0f, itemPercent * float(index - 1)), 0);
}

void MyScrollView::onScroll(eng::ui::ScrollView::EventType type) {
    const float at = scrolled();
    if (slider) slider->setPercent(int(std::lround(at)));
    if (type == eng::ui::ScrollView::EventType::AUTOSCROLL_ENDED) {
        reportEnds();
        return;
    }
    snap();
}

void MyScrollView::setbMouse(bool dragging) {
    bMouse = dragging;
    if (!bMouse) snap();
}

void MyScrollView::snap() {
    // The check for a running scroll stops the snap's own movement events from starting further
    // snaps; the last check also guards the division below.
    if (!view || bMouse || view->isAutoScrolling() || view->isDragging() || itemPercent <= 0) return;
    const float at = scrolled();
    // With 40 percent an item, 90 goes back to 80, while 100 rounds up to 120 and is capped at
    // 100, so the end is a resting place too.
    const float whole = std::min(100.0f, float(std::lround(at / itemPercent)) * itemPercent);
    if (std::fabs(whole - at) > 0.01f) scrollTo(whole, kSnapSeconds);
    else reportEnds();
}

void MyScrollView::reportEnds() {
    if (!view) return;
    const float at = scrolled();
    const bool left = at <= 0.01f;
    const bool right = itemPercent <= 0 || at >= 99.99f;
    // Only a change is reported. The flags start false and are updated even without a callback, so
    // setEndCallback() has to come before IniterScroll() to hear the first state.
    if (left != atLeft_) {
        atLeft_ = left;
        if (endFn) endFn("Left", left);
    }
    if (right != atRight_) {
        atRight_ = right;
        if (endFn) endFn("Right", right);
    }
}

} // namespace unloaded
