// The older tutorial overlay: the parts at creation, which items a step
// loads, step numbers out of range, timed advance on whole-second ticks, the
// mask's hole and swallowed touches, walking paths, the dead back key, and
// what hiding stops.
#include "ui/dlg/DlgGuide.h"

#include <gtest/gtest.h>

#include "support/ScreenFixture.h"
#include "utils/KeypadMainLayer.h"

namespace {

using Item = DlgGuide::GuideItem;

// Creates the overlay anew for each test but leaves it hidden; play() is what shows it. The tests
// read the overlay's parts straight after play(), with no frame in between, so loading the first
// step has to happen within the show itself.
class DlgGuideTest : public vtest::ScreenFixture {
protected:
    // The back key layer is a shared singleton, so it is initialised again before the window that
    // will take it over exists.
    void SetUp() override {
        ScreenFixture::SetUp();
        KeypadMainLayer::getInstance().init();
        GameUIManager::registerWindow("oldguide", [] { return DlgGuide::create(); });
        GameUIManager::create_window("oldguide");
    }
    static DlgGuide* guide() { return GameUIManager::find<DlgGuide>("oldguide"); }
    // The sequence goes in before the show, because the show loads the first step from it. The
    // window may be played again after a hide, as the timed test does. In the sequences here the
    // second number is the last step.
    static void play(DlgGuide::GuideSequence seq) {
        guide()->setSequence(std::move(seq));
        GameUIManager::show_window("oldguide");
    }
    // The default speed of 0 is no usable speed: on a path of several points the overlay falls
    // back to 150 and prints a line. Tests that mean to walk without that print pass a speed.
    static Item img(int step, std::vector<eng::Vec2> pts, float speed = 0, int repeat = 1) {
        Item i;
        i.step = step;
        i.gtype = "img";
        i.filePath = "uix/guide/char.png";
        i.points = std::move(pts);
        i.speed = speed;
        i.repeatTimes = repeat;
        return i;
    }
    static Item text(int step, eng::Vec2 at, std::string words) {
        Item i;
        i.step = step;
        i.gtype = "text";
        i.filePath = "uix/guide/frame_qipao.png";
        i.points = {at};
        i.text = std::move(words);
        return i;
    }
    // The points are the corners of the hole, given in order around its outline.
    static Item rect(int step, std::vector<eng::Vec2> pts) {
        Item i;
        i.step = step;
        i.gtype = "rect";
        i.points = std::move(pts);
        return i;
    }
    static Item autoNext(int step, float time) {
        Item i;
        i.step = step;
        i.gtype = "autoNext";
        i.autoNext = true;
        i.time = time;
        return i;
    }
};

// Nothing has been played yet, so these are the values from creation: the label is visible with
// its placeholder while the bubble behind it is still hidden.
TEST_F(DlgGuideTest, PartsAtCreation) {
    auto* g = guide();
    EXPECT_FALSE(g->animation);
    EXPECT_TRUE(g->animationFile.empty());
    EXPECT_TRUE(g->text->isVisible());
    EXPECT_EQ(g->text->getString(), "11111111111111111111");
    EXPECT_FALSE(g->textBG->isVisible());
    EXPECT_EQ(g->textBG->getContentSize(), eng::Size(380, 250));
    EXPECT_EQ(g->girlFile, "uix/guide/char.png");
}

TEST_F(DlgGuideTest, AStepLoadsOnlyItsOwnItems) {
    // The third item belongs to step 3, past the last step of 2, so its words must not turn up.
    play({1, 2, {text(1, {100, 200}, "第一步"), img(2, {{10, 20}}), text(3, {0, 0}, "不会出现")}});
    auto* g = guide();
    EXPECT_EQ(g->curStep, 1);
    EXPECT_TRUE(g->textBG->isVisible());
    EXPECT_EQ(g->text->getString(), "第一步");
    EXPECT_EQ(g->textBG->getPosition(), eng::Vec2(100, 200));
    // The words are offset from the item's point by 65 and 150: (100 + 65, 200 + 150).
    EXPECT_EQ(g->text->getPosition(), eng::Vec2(165, 350));
    EXPECT_FALSE(g->girl->isVisible());

    // Moving on also has to clear what step 1 showed, hence the check that the bubble is gone. On
    // the last step nextStep() returns false and curStep stays at 2.
    EXPECT_TRUE(g->nextStep());
    EXPECT_FALSE(g->textBG->isVisible());
    EXPECT_TRUE(g->girl->isVisible());
    EXPECT_EQ(g->girl->getPosition(), eng::Vec2(10, 20));
    EXPECT_FALSE(g->nextStep());
    EXPECT_TRUE(printed("已经没有下一步了"));
    EXPECT_EQ(g->curStep, 2);
    g->prevStep();
    EXPECT_EQ(g->curStep, 1);
    // curStep is already 1 here, so the printed line is what tells the fallback from a call that
    // did nothing.
    g->loadData(7);
    EXPECT_TRUE(printed("传入步数不在正常范围，默认加载第一步"));
    EXPECT_EQ(g->curStep, 1);
}

TEST_F(DlgGuideTest, TimedStepsAdvanceOnTheWholeSecondWithinATenthOfTheirTime) {
    struct Case {
        float time;
        int frames;  // frames from the load to the advance; 0: never
    };
    // A second is 48 frames. 3.05 advances on frame 144 because the tick at 3 seconds is 0.05
    // away, inside the tenth; 0.5 is half a second from its nearest ticks.
    const Case cases[] = {{0.5f, 0}, {1, 48}, {2, 96}, {3, 144}, {3.05f, 144}, {8, 384}};
    for (const Case& c : cases) {
        play({1, 2, {autoNext(1, c.time), text(2, {0, 0}, "下一步")}});
        if (c.frames == 0) {
            // Whole-second ticks never come within a tenth of half a second.
            step(framesFor(5));
            EXPECT_EQ(guide()->curStep, 1) << c.time;
        } else {
            // Checks both sides of the edge: for a time of 1, frame 47 still shows step 1 and
            // frame 48 shows step 2.
            step(c.frames - 1);
            EXPECT_EQ(guide()->curStep, 1) << c.time;
            step(1);
            EXPECT_EQ(guide()->curStep, 2) << c.time;
        }
        // The same window serves all the cases, so it is hidden to put the step and the timers
        // back before the next play().
        GameUIManager::hide_window("oldguide");
    }
}

// The hide comes one second into a two-second step. The three seconds after it run past the moment
// of the advance, so a timer left alive would move curStep off 0.
TEST_F(DlgGuideTest, HidingStopsTheTimedStep) {
    play({1, 2, {autoNext(1, 2)}});
    step(framesFor(1.0));
    GameUIManager::hide_window("oldguide");
    EXPECT_EQ(guide()->curStep, 0);
    EXPECT_TRUE(guide()->stepTimer.isIdle());
    EXPECT_TRUE(guide()->totalTimer.isIdle());
    step(framesFor(3.0));
    EXPECT_EQ(guide()->curStep, 0);
}

TEST_F(DlgGuideTest, MaskPassesTheHoleAndSwallowsTheRestWithoutAdvancing) {
    int beneath = 0;
    auto catcher = eng::EventListenerTouchOneByOne::create();
    // Counts the touches that get through the mask. Returning true claims the touch, but Began
    // alone is counted, so one tap adds at most one.
    catcher->onTouchBegan = [&beneath](eng::Touch*, eng::Event*) {
        ++beneath;
        return true;
    };
    // Tied to the scene root, so the overlay above it is asked first and the catcher sees what the
    // mask lets by.
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(catcher, scenePtr().get());
    play({1, 2, {rect(1, {{100, 100}, {300, 100}, {300, 300}, {100, 300}})}});
    // (200, 200) lies inside the square from 100 to 300, (500, 800) outside it.
    for (auto [p, passes] : {std::pair{eng::Vec2(200, 200), true}, {eng::Vec2(500, 800), false}}) {
        const int before = beneath;
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
        EXPECT_EQ(beneath - before, passes ? 1 : 0) << p.x;
    }
    EXPECT_TRUE(printed("DlgGuide:changePolygon( _points )"));
    EXPECT_EQ(guide()->curStep, 1);
    // The listener holds a reference to the local counter, so it must go before the test returns.
    eng::Director::getInstance().getEventDispatcher().removeEventListener(catcher.get());
}

TEST_F(DlgGuideTest, EvenOddTest) {
    const std::vector<eng::Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        eng::Vec2 p;
        bool inside;
    };
    // The points keep clear of the edges, where the result is not fixed by this test.
    for (const Case& c : {Case{{5, 5}, true}, Case{{15, 5}, false}, Case{{-1, 5}, false}, Case{{5, 11}, false}})
        EXPECT_EQ(DlgGuide::insidePolygon(square, c.p), c.inside) << c.p.x << "," << c.p.y;
    // One point or none encloses nothing, not even the point itself.
    EXPECT_FALSE(DlgGuide::insidePolygon({{320, 284}}, {320, 284}));
    EXPECT_FALSE(DlgGuide::insidePolygon({}, {0, 0}));
}

TEST_F(DlgGuideTest, PortraitWalksItsPathAndStops) {
    // At 150 a second each leg of 150 takes one second, so a lap takes two and both laps four. The
    // checks fall at about 1, 1.5, 2.5 and 4.5 seconds.
    play({1, 1, {img(1, {{0, 0}, {150, 0}, {150, 150}}, 150, 2)}});
    auto* g = guide();
    step(framesFor(1.0) + 1);
    EXPECT_NEAR(g->girl->getPositionX(), 150, 1);
    step(framesFor(0.5));
    EXPECT_NEAR(g->girl->getPositionY(), 75, 5);
    // Second lap from the start, then it stays at the end.
    step(framesFor(1.0));
    // x is below 150 on the first leg alone, so this shows the second lap began again at the first
    // point.
    EXPECT_LT(g->girl->getPositionX(), 150);
    step(framesFor(2.0));
    EXPECT_EQ(g->girl->getPosition(), eng::Vec2(150, 150));
    EXPECT_FALSE(printed("配表速度数据不正确，已使用默认速度150"));
}

TEST_F(DlgGuideTest, FingerEndsBackAtItsStartAndSpeedFallsBackTo150) {
    Item f = img(1, {{0, 0}, {150, 0}}, 0, 1);
    f.gtype = "finger";
    f.filePath = "uix/guide/ico_xinshou_shouzhi.png";
    play({1, 1, {f}});
    auto* g = guide();
    EXPECT_TRUE(g->finger->isVisible());
    EXPECT_TRUE(printed("配表速度数据不正确，已使用默认速度150"));
    step(framesFor(0.5));
    EXPECT_NEAR(g->finger->getPositionX(), 75, 5);
    step(framesFor(1.0));
    EXPECT_EQ(g->finger->getPosition(), eng::Vec2(0, 0));
}

TEST_F(DlgGuideTest, ArrowIsLoadedOnceAndReplayedPerStep) {
    Item arrow;
    arrow.gtype = "animation";
    arrow.filePath = "jt";
    arrow.createName = "jt";
    arrow.actionName = "jt";
    arrow.points = {{200, 400}};
    // The three items share their names and differ in step, then in point or file, so step 2 can
    // reuse the arrow and step 3 has to drop it.
    Item first = arrow, second = arrow, broken = arrow;
    first.step = 1;
    second.step = 2;
    second.points = {{300, 500}};
    broken.step = 3;
    broken.filePath = "none";
    play({1, 3, {first, second, broken}});
    auto* g = guide();
    ASSERT_TRUE(g->animation);
    auto* made = g->animation.get();
    EXPECT_EQ(g->animation->getPosition(), eng::Vec2(200, 400));
    EXPECT_FLOAT_EQ(g->animation->getScaleX(), 0.6f);
    EXPECT_EQ(g->animation->getAnimation()->getCurrentMovementID(), "jt");
    g->nextStep();
    // The same pointer proves that step 2 moved the existing arrow instead of building another.
    EXPECT_EQ(g->animation.get(), made);
    EXPECT_TRUE(g->animation->isVisible());
    EXPECT_EQ(g->animation->getPosition(), eng::Vec2(300, 500));
    // A file that is not there prints and leaves no arrow.
    g->nextStep();
    EXPECT_FALSE(g->animation);
    EXPECT_TRUE(printed("guide: no armature \"jt\" in armature/guide/none"));
}

// The overlay takes the back key a little after the show, not during it, so the parent is checked
// before and after the delay. The extra frame carries the clock past the delay.
TEST_F(DlgGuideTest, BackKeyGoesDeadUnderTheOverlay) {
    play({1, 1, {}});
    EXPECT_NE(KeypadMainLayer::getInstance().getParents(), guide()->view);
    step(framesFor(DlgGuide::kKeypadDelay) + 1);
    EXPECT_EQ(KeypadMainLayer::getInstance().getParents(), guide()->view);
    KeypadMainLayer::getInstance().BackClickFun();
    EXPECT_FALSE(printed("BACK clicked!+"));
}

} // namespace
