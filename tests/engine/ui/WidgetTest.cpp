/*
 * Drives buttons, image views, loading bars, check boxes and sliders through injected touches and
 * direct setters, then checks their state, the events they send and the pixels they draw. The
 * images are solid blocks of known size and colour, so a single pixel tells which image is showing
 * and sizes can be worked out by hand. Listeners append to vectors that are compared as whole
 * sequences, which catches extra or misordered events as well as absent ones.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"

#include <vector>

using namespace eng;
using namespace eng::ui;

namespace {

class WidgetTest : public uitest::UiFixture {
protected:
    // The base setup has to run first, because writeImage puts its files under the root created
    // there.
    void SetUp() override {
        UiFixture::SetUp();
        writeImage("img/btn.png", 100, 40, {0, 200, 0, 255});
        writeImage("img/btn_down.png", 100, 40, {0, 100, 0, 255});
        writeImage("img/bar.png", 200, 20, {255, 255, 255, 255});
        writeImage("img/ball.png", 20, 20, {255, 0, 0, 255});
    }

    // A button centred at (200, 300): it spans x 150..250, y 280..320.
    ButtonPtr addButton() {
        auto b = Button::create("img/btn.png", "img/btn_down.png");
        b->setPosition(200, 300);
        // Buttons made here share the fixture's events vector, so a test that makes several clears
        // it in between.
        b->addTouchEventListener([this](Widget*, TouchEventType t) { events.push_back(t); });
        scene().addChild(b);
        return b;
    }

    std::vector<TouchEventType> events;
};

using T = TouchEventType;

TEST_F(WidgetTest, ButtonEndsOnlyWhenReleasedInside) {
    // A press that starts on the button stays with it: in the second case the move and the release
    // at x = 400 are still reported, although they lie outside 150..250, and the release counts as
    // canceled.
    struct Case { Vec2 press, release; std::vector<T> expected; };
    const Case cases[] = {
        {{200, 300}, {210, 305}, {T::BEGAN, T::MOVED, T::ENDED}},
        {{200, 300}, {400, 300}, {T::BEGAN, T::MOVED, T::CANCELED}},
        // Pressed outside: the button never hears of it.
        {{400, 300}, {200, 300}, {}},
    };
    for (const Case& c : cases) {
        auto b = addButton();
        events.clear();
        touch(TouchPhase::Began, c.press);
        touch(TouchPhase::Moved, c.release);
        touch(TouchPhase::Ended, c.release);
        EXPECT_EQ(events, c.expected) << c.release.x;
        // Leaves the spot free, so that the next case's button is the only one there to take the
        // touch.
        b->removeFromParent();
    }
}

TEST_F(WidgetTest, ButtonZoomsAndShowsPressedImageWhilePressed) {
    auto b = addButton();
    EXPECT_EQ(b->getContentSize(), Size(100, 40));
    touch(TouchPhase::Began, {200, 300});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_FLOAT_EQ(b->getFaceScale(), Button::kPressedZoom);
    // The index of the image on show: 0 is normal, 1 pressed and 2 disabled.
    EXPECT_EQ(b->getShownImage(), 1);
    // Sliding off lets go of the look; sliding back takes it again.
    touch(TouchPhase::Moved, {400, 300});
    EXPECT_FLOAT_EQ(b->getFaceScale(), 1.0f);
    touch(TouchPhase::Moved, {200, 300});
    EXPECT_FLOAT_EQ(b->getFaceScale(), Button::kPressedZoom);
    touch(TouchPhase::Ended, {200, 300});
    EXPECT_FLOAT_EQ(b->getFaceScale(), 1.0f);
    EXPECT_EQ(b->getShownImage(), 0);
}

TEST_F(WidgetTest, DisabledButtonTakesNoTouchAndIsGreyed) {
    auto b = addButton();
    // A panel-sized catcher beneath would get the touch the button lets through.
    auto under = Widget::create();
    under->setContentSize({640, 1136});
    under->setAnchorPoint({0, 0});
    under->setTouchEnabled(true);
    bool underTouched = false;
    under->addTouchEventListener([&](Widget*, TouchEventType) { underTouched = true; });
    // Order -1 puts the catcher behind the button, so it gets the touch only when the button does
    // not take it.
    scene().addChild(under, -1);

    b->setEnabled(false);
    touch(TouchPhase::Began, {200, 300});
    touch(TouchPhase::Ended, {200, 300});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(underTouched);
    // No disabled image was given, so the normal one is drawn darker: its green of 200 comes out
    // as 100.
    EXPECT_EQ(pixelAt({200, 300}), Color4B(0, 100, 0, 255));

    b->setEnabled(true);
    // The first half set this flag, so it has to be cleared before the enabled button is tried.
    underTouched = false;
    touch(TouchPhase::Began, {200, 300});
    touch(TouchPhase::Ended, {200, 300});
    // No move was injected, so there is no MOVED between the two.
    EXPECT_EQ(events, (std::vector<T>{T::BEGAN, T::ENDED}));
    EXPECT_FALSE(underTouched);
    EXPECT_EQ(pixelAt({200, 300}), Color4B(0, 200, 0, 255));
}

TEST_F(WidgetTest, ButtonShowsItsDisabledImageWhenItHasOne) {
    writeImage("img/btn_off.png", 100, 40, {50, 50, 50, 255});
    auto b = Button::create("img/btn.png", "img/btn_down.png", "img/btn_off.png");
    b->setPosition(200, 300);
    scene().addChild(b);
    b->setEnabled(false);
    EXPECT_EQ(b->getShownImage(), 2);
    // The disabled image keeps its own colour; the darkening used for a button without one is not
    // applied on top.
    EXPECT_EQ(pixelAt({200, 300}), Color4B(50, 50, 50, 255));
}

TEST_F(WidgetTest, NineSliceImagesTakeTheSizeInsteadOfAScale) {
    auto b = Button::create("img/btn.png");
    b->setCapInsets(10, 10, 10, 10);
    b->setContentSize({300, 60});
    auto v = ImageView::create("img/btn.png");
    v->setContentSize({300, 60});
    auto* nine = dynamic_cast<Scale9Sprite*>(b->getRendererNormal());
    // Stops the test here if the button still uses a plain sprite, since the next lines go through
    // the pointer.
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getContentSize(), Size(300, 60));
    // The size itself carries the 300 points and the scale stays 1. The plain image below reaches
    // the same width as 300 / 100 = 3 times its own.
    EXPECT_FLOAT_EQ(nine->getScaleX(), 1.0f);
    // Without insets the plain image is stretched.
    EXPECT_FLOAT_EQ(v->getVirtualRenderer()->getScaleX(), 3.0f);
    EXPECT_FALSE(v->isScale9Enabled());
}

TEST_F(WidgetTest, LoadingBarClampsAndDrawsThePercentOfItsWidth) {
    auto bar = LoadingBar::create("img/bar.png");
    // Anchored at its lower left corner, the bar covers x 100..300 and y 100..120, so the row at y
    // = 110 runs through its middle.
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    scene().addChild(bar);

    // Equal drawnFrom and drawnTo mean that nothing should be drawn. 25 % of 200 points is 50,
    // which gives 100..150 when filled from the left and 250..300 from the right.
    struct Case { float set, kept; LoadingBar::Direction dir; float drawnFrom, drawnTo; };
    const Case cases[] = {
        {-20, 0, LoadingBar::Direction::LEFT, 0, 0},
        {25, 25, LoadingBar::Direction::LEFT, 100, 150},
        {150, 100, LoadingBar::Direction::LEFT, 100, 300},
        {25, 25, LoadingBar::Direction::RIGHT, 250, 300},
    };
    for (const Case& c : cases) {
        bar->setDirection(c.dir);
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.kept) << c.set;
        // Walk across the bar's row and note where white is drawn.
        float from = -1, to = -1;
        // The walk begins and ends 10 points outside the bar, so drawing beyond its edges would
        // show up too.
        for (float x = 90; x <= 310; x += 2) {
            if (pixelAt({x, 110}).r < 200) continue;
            if (from < 0) from = x;
            to = x;
        }
        if (c.drawnTo == c.drawnFrom) {
            // No white pixel was met, so from still has its starting value of -1.
            EXPECT_LT(from, 0) << c.set;
            continue;
        }
        // Samples lie 2 points apart, so an edge can be missed by up to one step; the tolerance
        // allows for that.
        EXPECT_NEAR(from, c.drawnFrom, 2.5f) << c.set;
        EXPECT_NEAR(to, c.drawnTo, 2.5f) << c.set;
    }
}

TEST_F(WidgetTest, CheckBoxTicksOnTapAndTellsEachChange) {
    writeImage("img/box.png", 40, 40, {80, 80, 80, 255});
    writeImage("img/tick.png", 40, 40, {255, 255, 0, 255});
    auto box = CheckBox::create("img/box.png", "img/tick.png");
    box->setPosition(100, 100);
    scene().addChild(box);
    std::vector<CheckBox::EventType> got;
    box->addEventListener([&](CheckBox*, CheckBox::EventType e) { got.push_back(e); });

    // Needs no capture, because touch is a static member of the fixture.
    auto tap = [](Vec2 down, Vec2 up) {
        touch(TouchPhase::Began, down);
        touch(TouchPhase::Moved, up);
        touch(TouchPhase::Ended, up);
    };
    tap({100, 100}, {100, 100});
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(pixelAt({100, 100}), Color4B(255, 255, 0, 255));
    // Released outside: no change.
    tap({100, 100}, {300, 300});
    EXPECT_TRUE(box->isSelected());
    // The release is 5 points off the centre in x and y, still well inside the 40-point box, so it
    // counts as a tap.
    tap({100, 100}, {105, 95});
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(pixelAt({100, 100}), Color4B(80, 80, 80, 255));
    // Three taps give two events, since the one released outside changed nothing.
    EXPECT_EQ(got, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED,
                                                     CheckBox::EventType::UNSELECTED}));
    // Set in code: no event.
    box->setSelected(true);
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(WidgetTest, SliderFollowsTheFingerAndTellsEveryChange) {
    auto s = Slider::create();
    s->loadBarTexture("img/bar.png");
    s->loadProgressBarTexture("img/bar.png");
    s->loadSlidBallTexture("img/ball.png");
    // Bar spans x 100..300.
    s->setPosition(200, 400);
    scene().addChild(s);
    std::vector<int> seen;
    s->addEventListener([&](Slider* sl, Slider::EventType) { seen.push_back(sl->getPercent()); });

    // The press alone sets the value: (150 - 100) / 200 is 25 %. The move to x = 250 gives 75 in
    // the same way.
    touch(TouchPhase::Began, {150, 400});
    touch(TouchPhase::Moved, {150, 405});  // same percent: no event
    touch(TouchPhase::Moved, {250, 400});
    touch(TouchPhase::Moved, {900, 400});  // far right: held at 100
    touch(TouchPhase::Ended, {900, 400});
    EXPECT_EQ(seen, (std::vector<int>{25, 75, 100}));
    // The ball's x is measured within the slider, so the full bar is 200 here and not the scene's
    // 300.
    EXPECT_FLOAT_EQ(s->getBallRenderer()->getPositionX(), 200);

    s->setPercent(140);
    EXPECT_EQ(s->getPercent(), 100);
    s->setPercent(-3);
    EXPECT_EQ(s->getPercent(), 0);
    // Values set in code are clamped like touches but send no event, so the count stays at three.
    EXPECT_EQ(seen.size(), 3u);
}

} // namespace
