#pragma once
// A paged list over a scroll view, which nothing loads: the view is filled
// with copies of an item template and, once a scroll comes to rest between
// items, it snaps to the nearest whole item.
//
// - Modes: 1 lays the items out left to right (x = item width * (i - 1)),
//   2 top to bottom (y = inner height - item height * i), 3 all at one point.
//   The inner container is sized to the items; itemPercent is the scroll
//   percent of one item (0 when there is nothing to scroll, as in mode 3).
// - Whenever the view moves or a drag lets go, unless the user has flagged a
//   drag in progress (setbMouse(true)) or the finger is still down, a
//   position between items starts a 0.5 s eased scroll to the nearest one; std::lround stands in for the host's nearest whole
//   number, halves going away from zero.
// - The end callback hears "Left" with true when the first item comes to rest
//   in front and "Right" with true for the last; false when the list moves
//   away from that end again. A slider given with setSlider follows the
//   scrolled percent.
// - It keeps the name it was written under in a namespace of its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"

namespace unloaded {

class MyScrollView {
public:
    using ItemFn = std::function<void(eng::ui::Widget* item, int index)>;
    using EndFn = std::function<void(const std::string& side, bool reached)>;
    static constexpr float kSnapSeconds = 0.5f;

    MyScrollView() = default;
    ~MyScrollView();
    MyScrollView(const MyScrollView&) = delete;
    MyScrollView& operator=(const MyScrollView&) = delete;

    // Fills the view with `count` copies of the template; perItem is called
    // with each copy and its index from 1.
    void IniterScroll(eng::ui::ScrollView* view, eng::ui::Widget* itemTemplate, int count, int mode,
                      ItemFn perItem = nullptr);
    // Takes the items away and lays out `count` new copies.
    void AgainAllChildren(int count);
    // Scrolls at once so that item `index` (from 1) is in front.
    void jumpToItem(int index);
    // The item in front (from 1), by the scrolled percent.
    int getCurItem() const;
    // While set, nothing snaps; clearing it snaps at once if need be.
    void setbMouse(bool dragging);
    void setEndCallback(EndFn fn) { endFn = std::move(fn); }
    void setSlider(eng::ui::Slider* s) { slider = s; }

    eng::ui::ScrollView* view = nullptr;
    eng::ui::WidgetPtr itemTemplate;
    std::vector<eng::ui::WidgetPtr> items;
    int mode = 1;
    float itemPercent = 0;
    bool bMouse = false;
    ItemFn perItem;
    EndFn endFn;
    eng::ui::Slider* slider = nullptr;

private:
    void layOut(int count);
    float scrolled() const;
    void scrollTo(float percent, float seconds);
    void onScroll(eng::ui::ScrollView::EventType type);
    void snap();
    void reportEnds();
    bool atLeft_ = false, atRight_ = false;
};

} // namespace unloaded
