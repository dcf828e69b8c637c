// The paged list: layout by mode, snapping to whole items with timed scrolls
// stepped frame by frame, the end reports, the slider, and replacing items.
#include "ui/component/MyScrollView.h"

#include "engine/ui/Panel.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace {

class MyScrollViewTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A 200 x 100 window; items of 100 x 50.
        view = eng::ui::ScrollView::create();
        view->setContentSize({200, 100});
        scene().addChild(view);
        item = eng::ui::Panel::create();
        item->setContentSize({100, 50});
        // The item is a hidden pattern; the ones made from it must be visible, which the first
        // test checks.
        item->setVisible(false);
        scene().addChild(item);
        // Records a side with + when the list arrives there and - when it leaves. Set before the
        // list is filled, so the first report is caught too.
        list.setEndCallback([this](const std::string& side, bool reached) {
            ends.push_back(side + (reached ? "+" : "-"));
        });
    }
    std::shared_ptr<eng::ui::ScrollView> view;
    eng::ui::PanelPtr item;
    // Declared after view and item, so it is destroyed before the widgets it was given as plain
    // pointers.
    unloaded::MyScrollView list;
    std::vector<std::string> ends;
};

TEST_F(MyScrollViewTest, ModesLayTheItemsOutAndSizeTheContainer) {
    // In mode 2 y counts upwards, so the second of six items of 50 in a 300 high container sits at
    // 300 - 2 * 50 = 200 and the last at 0. Mode 3 leaves the container at window size with the
    // items at the origin.
    struct Case {
        int mode;
        eng::Size inner;
        eng::Vec2 second, last;
        float itemPercent;
    } cases[] = {
        {1, {600, 100}, {100, 0}, {500, 0}, 25},     // 400 points of range, 100 per item
        {2, {200, 300}, {0, 200}, {0, 0}, 25},       // 200 of range, 50 per item
        {3, {200, 100}, {0, 0}, {0, 0}, 0},
    };
    // The same list is filled again for each mode, so the count of 6 also shows that the earlier
    // items were replaced.
    for (const Case& c : cases) {
        std::vector<int> seen;
        list.IniterScroll(view.get(), item.get(), 6, c.mode, [&](eng::ui::Widget* w, int i) {
            // Items are numbered from 1 here, while list.items starts at 0.
            seen.push_back(i);
            EXPECT_TRUE(w->isVisible());
        });
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6})) << c.mode;
        ASSERT_EQ(list.items.size(), 6u);
        EXPECT_EQ(view->getInnerContainerSize(), c.inner) << c.mode;
        EXPECT_EQ(list.items[1]->getPosition(), c.second) << c.mode;
        EXPECT_EQ(list.items[5]->getPosition(), c.last) << c.mode;
        EXPECT_FLOAT_EQ(list.itemPercent, c.itemPercent) << c.mode;
        EXPECT_EQ(list.items[0]->getParent(), view->getInnerContainer());
    }
}

TEST_F(MyScrollViewTest, SnapsToTheNearestItemWithAHalfSecondScroll) {
    list.IniterScroll(view.get(), item.get(), 6, 1);
    EXPECT_EQ(ends, (std::vector<std::string>{"Left+"}));
    // Dragged 60 points to the left, then let go: nearer item 2 than item 1.
    view->setPosition(0, 0);
    touch(eng::TouchPhase::Began, {150, 50});
    touch(eng::TouchPhase::Moved, {120, 50});
    touch(eng::TouchPhase::Moved, {90, 50});
    EXPECT_FALSE(view->isAutoScrolling()) << "no snap while the finger is down";
    touch(eng::TouchPhase::Ended, {90, 50});
    EXPECT_TRUE(view->isAutoScrolling());
    // Half of the 24 frames in the scroll, so the list is between where it was let go (-60) and
    // its goal (-100).
    step(12);
    EXPECT_LT(view->getInnerContainerPosition().x, -60);
    EXPECT_GT(view->getInnerContainerPosition().x, -100);
    step(12);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -100);
    // One item of 100 scrolled away makes item 2 the first in the window.
    EXPECT_EQ(list.getCurItem(), 2);
    EXPECT_EQ(ends, (std::vector<std::string>{"Left+", "Left-"}));
    // 40 points on: back to item 2.
    view->setInnerContainerPosition({-140, 0});
    step(24);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -100);
}

TEST_F(MyScrollViewTest, AFlaggedDragHoldsTheSnapUntilItIsCleared) {
    list.IniterScroll(view.get(), item.get(), 6, 1);
    // Holds off the snap as a finger on the list would.
    list.setbMouse(true);
    // Item 5 stops at -400, 30 away, and item 4 at -300, 70 away; the snap takes the nearer, which
    // is also the right end.
    view->setInnerContainerPosition({-370, 0});
    step(24);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -370);
    list.setbMouse(false);
    step(24);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);
    EXPECT_EQ(ends, (std::vector<std::string>{"Left+", "Left-", "Right+"}));
}

TEST_F(MyScrollViewTest, JumpSliderAndNewItems) {
    auto slider = eng::ui::Slider::create();
    list.setSlider(slider.get());
    list.IniterScroll(view.get(), item.get(), 6, 1);
    list.jumpToItem(3);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -200);
    EXPECT_FALSE(view->isAutoScrolling()) << "a whole item needs no snap";
    // Item 3 starts at 200, half of the 400 points of range.
    EXPECT_EQ(slider->getPercent(), 50);
    list.jumpToItem(99);
    // Item 99 does not exist, and the last item's own start at 500 is past the range, so the jump
    // ends at 400.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);
    EXPECT_EQ(list.getCurItem(), 5) << "the last two share the last stop";

    list.AgainAllChildren(3);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(view->getInnerContainer()->getChildren().size(), 3u);
    EXPECT_EQ(view->getInnerContainerSize(), (eng::Size{300, 100}));
    // Three items of 100 in a window of 200 leave 100 of range, which one item covers in full.
    EXPECT_FLOAT_EQ(list.itemPercent, 100);
    list.AgainAllChildren(0);
    EXPECT_TRUE(list.items.empty());
    // A jump in an empty list must simply return.
    list.jumpToItem(1);
}

} // namespace
