/*
 * Tests clipping, paging and drag scrolling from the outside, by the colour of single pixels and
 * by touches at scene positions. The base fixture supplies a red image, and the page fixture adds
 * a view of three pages whose listener notes the page index at each turn. Movement goes on only as
 * a test steps frames, so a test can look at a turn half way and again after its end.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <vector>

using namespace eng;
using namespace eng::ui;

namespace {

class ContainerTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeImage("img/red.png", 60, 60, {255, 0, 0, 255});
    }

    // Counts at 48 frames a second, rounded up, with one frame more so that rounding cannot leave
    // the movement just short of its end: 0.5 s gives 24 + 1 = 25.
    static int framesFor(float seconds) { return int(std::ceil(seconds * 48.0f)) + 1; }
};

TEST_F(ContainerTest, ClippingPanelHidesWhatLiesOutsideIt) {
    // A 100 x 100 panel at (100, 100); a red image half inside it at its right edge.
    auto panel = Panel::create();
    panel->setContentSize({100, 100});
    panel->setPosition(100, 100);
    panel->setBackGroundColor({0, 0, 255});
    auto image = ImageView::create("img/red.png");
    image->setPosition(100, 50);
    panel->addContentChild(image);
    scene().addChild(panel);

    struct Case { bool clip; Vec2 at; Color4B expected; };
    // The image is 60 wide around x = 200, so it covers 170 to 230, and the panel ends at 200. The
    // point at 220 is the one clipping changes, from red to the black behind; 190 stays red and
    // 150 the panel's blue.
    const Case cases[] = {
        {false, {190, 150}, {255, 0, 0, 255}},
        {false, {220, 150}, {255, 0, 0, 255}},
        {false, {150, 150}, {0, 0, 255, 255}},
        {true, {190, 150}, {255, 0, 0, 255}},
        {true, {220, 150}, {0, 0, 0, 255}},
        {true, {150, 150}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        panel->setClippingEnabled(c.clip);
        EXPECT_EQ(pixelAt(c.at), c.expected) << c.clip << " " << c.at.x;
    }
}

TEST_F(ContainerTest, ClippedOutContentTakesNoTouch) {
    auto panel = Panel::create();
    panel->setContentSize({100, 100});
    panel->setPosition(100, 100);
    panel->setClippingEnabled(true);
    auto button = Button::create("img/red.png");
    button->setPosition(100, 50);
    panel->addContentChild(button);
    scene().addChild(panel);
    int began = 0;
    // The comparison adds 1 for BEGAN and 0 for the other events.
    button->addTouchEventListener([&](Widget*, TouchEventType t) { began += t == TouchEventType::BEGAN; });
    // This point is on the half of the button that clipping hides; 190 below is on the visible
    // half.
    touch(TouchPhase::Began, {220, 150});
    touch(TouchPhase::Ended, {220, 150});
    EXPECT_EQ(began, 0);
    touch(TouchPhase::Began, {190, 150});
    touch(TouchPhase::Ended, {190, 150});
    EXPECT_EQ(began, 1);
}

class PageViewTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        view = PageView::create();
        view->setContentSize({200, 100});
        view->setPosition(0, 0);
        for (int i = 0; i < 3; ++i) view->addPage(Panel::create());
        view->addEventListener([this](PageView* v, PageView::EventType) {
            // Notes the index the view reports during the event, so a turn told before the index
            // changed would show the old page.
            turns.push_back(int(v->getCurrentPageIndex()));
        });
        scene().addChild(view);
    }
    PageViewPtr view;
    std::vector<int> turns;
};

TEST_F(PageViewTest, ScrollToPageSlidesThenTellsTheTurn) {
    EXPECT_EQ(view->getCurrentPageIndex(), 0u);
    view->scrollToPage(2);
    step(2);
    // Still on its way: no event yet, the container between the pages.
    EXPECT_TRUE(turns.empty());
    EXPECT_TRUE(view->isTurning());
    float x = view->getInnerContainerPosition().x;
    EXPECT_LT(x, 0);
    EXPECT_GT(x, -400);
    step(framesFor(PageView::kTurnTime));
    // One event with the final page: passing page 1 on the way is not told.
    EXPECT_EQ(turns, std::vector<int>{2});
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
    // Two pages of 200 each, moved to the left.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);

    // Past the last page: held at the last.
    view->scrollToPage(9);
    step(framesFor(PageView::kTurnTime));
    EXPECT_EQ(view->getCurrentPageIndex(), 2u);
}

TEST_F(PageViewTest, DragTurnsAPageOnlyPastAShareOfIt) {
    // `dragTo` is the x where the finger ends, having started at 100.
    struct Case { float dragTo; size_t page; size_t events; };
    // Dragging left by 100 turns to page 1; by 10, it springs back unannounced.
    const Case cases[] = {{90, 0, 0}, {0, 1, 1}};
    for (const Case& c : cases) {
        view->setCurrentPageIndex(0);
        // Forgets whatever the reset to page 0 may have told, so the count covers the drag alone.
        turns.clear();
        touch(TouchPhase::Began, {100, 50});
        touch(TouchPhase::Moved, {c.dragTo, 50});
        touch(TouchPhase::Ended, {c.dragTo, 50});
        step(framesFor(PageView::kTurnTime));
        EXPECT_EQ(view->getCurrentPageIndex(), c.page) << c.dragTo;
        EXPECT_EQ(turns.size(), c.events) << c.dragTo;
    }
}

TEST_F(ContainerTest, DragStartedOnAButtonScrollsTheViewAndCancelsTheButton) {
    auto list = ScrollView::create();
    list->setContentSize({200, 200});
    list->setInnerContainerSize({200, 600});
    scene().addChild(list);
    auto button = Button::create("img/red.png");
    // At the top of the inner container: visible at (100, 170) to begin with.
    button->setPosition(100, 570);
    list->addContentChild(button);
    std::vector<TouchEventType> got;
    button->addTouchEventListener([&](Widget*, TouchEventType t) { got.push_back(t); });

    // The view opens at the top of its content: 200 - 600 = -400, which shows the button's 570 at
    // 170.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -400);
    touch(TouchPhase::Began, {100, 170});
    touch(TouchPhase::Moved, {100, 175});
    touch(TouchPhase::Moved, {100, 230});
    touch(TouchPhase::Ended, {100, 230});
    // The first move of 5 still goes to the button. The move to 230 makes it a scroll: the button
    // gets CANCELED and then no ENDED, so it does not count as clicked.
    EXPECT_EQ(got, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::MOVED,
                                                 TouchEventType::CANCELED}));
    // Once a scroll, the whole drag counts, from where the finger went down.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -340);

    // Far past the end: held at the bottom of the content.
    touch(TouchPhase::Began, {100, 20});
    touch(TouchPhase::Moved, {100, 900});
    touch(TouchPhase::Ended, {100, 900});
    // The drag of 880 would lead from -340 to 540, but the content stops at 0.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
}

} // namespace
