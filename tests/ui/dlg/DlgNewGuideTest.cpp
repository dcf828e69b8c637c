/*
 * Plays small hand-built guide sequences on the guide screen and checks which step shows, what it
 * draws and where touches go. The free functions build the items of a step; a test collects them
 * in a GuideUIConfig, registers it under an id and only then shows that id with play(). Taps and
 * counted frames drive the sequence from there. Two counters carry the results: one rises when a
 * touch gets past the overlay, the other when a sequence's end function runs.
 */
#include "ui/dlg/DlgNewGuide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GuideUIConfig.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "support/ScreenFixture.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

// Sets only the step and the kind; the other fields keep GuideItem's defaults. Tests lean on that,
// for example with a mask that has no points or a path that has no speed.
GuideItem item(int step, const std::string& gtype) {
    GuideItem i;
    i.step = step;
    i.gtype = gtype;
    return i;
}

// A mask with a single point takes touches over the whole screen. A mask item without points takes
// none, which is how the closing step of addDialogue lets them through.
GuideItem dimAll(int step) {
    auto m = item(step, "mask");
    m.points = {{320, 284}};
    return m;
}

// Holds both ways out of a step: autoNext with time for the clock, clickJump for a tap. With
// autoNext false the time is ignored, and clickJump has no effect on a step that has no mask to
// take the tap.
GuideItem advance(int step, bool autoNext, double time, bool clickJump) {
    auto a = item(step, "auto");
    a.autoNext = autoNext;
    a.time = time;
    a.clickJump = clickJump;
    return a;
}

// One point places the portrait; two or more make a path that it walks at 150 points a second.
GuideItem portrait(int step, std::vector<Vec2> points = {{7, 342}}) {
    auto p = item(step, "pic1");
    p.filePath = "uix/heroIco/half/c1.png";
    p.points = std::move(points);
    p.speed = 150;
    return p;
}

// The point places the bubble's background; the label follows at a fixed offset from it.
GuideItem bubble(int step, const std::string& line) {
    auto t = item(step, "text");
    t.filePath = DlgNewGuide::kBubbleFile;
    t.fontFile = "uix/font/fzdh_20.fnt";
    t.text = line;
    t.points = {{257, 470}};
    t.speed = 150;
    t.repeatTimes = 1;
    return t;
}

GuideItem arrow(int step, Vec2 at) {
    auto a = item(step, "anim");
    a.filePath = DlgNewGuide::kArrowFile;
    a.createName = DlgNewGuide::kArrowName;
    a.points = {at};
    a.speed = 150;
    a.repeatTimes = 1;
    return a;
}

// Meant for the last step: when its time is up there is no step to go to, so the end function
// runs.
GuideItem closing(int step, double time = 0.1) {
    return advance(step, true, time, true);
}

// A layer under the overlay that counts the touches reaching it.
class DlgNewGuideTest : public vtest::ScreenFixture {
protected:
    // The base set-up comes first because it provides the scene used below. Clearing the table
    // leaves only the sequences that a test registers itself.
    void SetUp() override {
        ScreenFixture::SetUp();
        clearGuideUIConfigs();
        beneath = eng::Layer::create();
        scene().addChild(beneath, -1);
        auto l = eng::EventListenerTouchOneByOne::create();
        // Counts on Began only, so one tap adds one. It claims the touch, but is asked only if
        // nothing above it swallowed the touch first.
        l->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++reached;
            return true;
        };
        // Scene-graph priority follows drawing order: the layer's z of -1 puts this listener
        // behind the overlay's.
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, beneath.get());
        under = l;
    }
    // The registered end functions capture this fixture, so they are dropped before it goes away.
    void TearDown() override {
        clearGuideUIConfigs();
        ScreenFixture::TearDown();
    }

    // Sequence 900: two dialogue steps, an arrow for 3 s, a closing step.
    void addDialogue() {
        // In order: the id, the number of steps that may play, the items (filled in below) and the
        // end function.
        GuideUIConfig s{900, 4, {}, [this] { ++ends; }};
        for (int step = 1; step <= 2; ++step) {
            s.steps.push_back(dimAll(step));
            s.steps.push_back(portrait(step));
            s.steps.push_back(bubble(step, "指挥官，点击屏幕开火！"));
            s.steps.push_back(advance(step, false, 3, true));
        }
        s.steps.push_back(arrow(3, {287, 361}));
        s.steps.push_back(advance(3, true, 3, false));
        // An item of kind mask without points: the closing step neither dims nor takes touches.
        auto empty = item(4, "mask");
        s.steps.push_back(empty);
        s.steps.push_back(closing(4));
        guideUIConfig(std::move(s));
    }

    // The manager owns the screen. Hiding keeps the object, so tests go on reading the returned
    // pointer after hide_window and across a second play().
    DlgNewGuide* play(int id) {
        GameUIManager::setshow_window("guide", ScreenData(id));
        return GameUIManager::find<DlgNewGuide>("guide");
    }

    // Both phases arrive without a frame between them, so whatever needs time, such as a pulse or
    // a timer, moves only with the next step() call.
    static void tap(Vec2 p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }

    eng::LayerPtr beneath;
    std::shared_ptr<eng::EventListener> under;
    int reached = 0;
    int ends = 0;
};

} // namespace

// Walks the whole of sequence 900: two taps, 3 s of arrow, 0.1 s of closing step, then the end
// function once.
TEST_F(DlgNewGuideTest, DialogueWaitsForATapThenTheArrowAndTheClosingStepEndIt) {
    addDialogue();
    auto* g = play(900);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isBeShowing());
    EXPECT_EQ(g->curStep, 1);
    EXPECT_TRUE(g->girl->isVisible());
    EXPECT_TRUE(g->textBG->isVisible());
    EXPECT_EQ(g->text->getString(), "指挥官，点击屏幕开火！");
    EXPECT_EQ(g->textBG->getPosition(), (Vec2{257, 470}));
    // The label stands 65 to the right of the bubble's point and 150 above it: 257 + 65 = 322 and
    // 470 + 150 = 620.
    EXPECT_EQ(g->text->getPosition(), (Vec2{322, 620}));
    EXPECT_FALSE(g->animation->isVisible());
    // Time alone does not move a dialogue step; the tap is taken.
    step(framesFor(5));
    EXPECT_EQ(g->curStep, 1);
    tap({600, 1000});
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(g->curStep, 2);
    tap({20, 20});
    ASSERT_EQ(g->curStep, 3);
    // The arrow step dims nothing and lets touches through.
    EXPECT_TRUE(g->animation->isVisible());
    EXPECT_EQ(g->animation->getPosition(), (Vec2{287, 361}));
    EXPECT_FALSE(g->girl->isVisible());
    EXPECT_EQ(g->mask, nullptr);
    tap({287, 361});
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(g->curStep, 3);
    // Stops two frames short of 3 s and then runs four more, which brackets the advance without
    // fixing its exact frame.
    step(framesFor(3) - 2);
    EXPECT_EQ(g->curStep, 3);
    step(4);
    EXPECT_EQ(g->curStep, 4);
    EXPECT_FALSE(g->animation->isVisible());
    EXPECT_EQ(ends, 0);
    step(framesFor(0.1) + 2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(printed("已经没有下一步了"));
    // The end function did not hide it: it stays up, empty and see-through.
    EXPECT_TRUE(g->isBeShowing());
    tap({320, 568});
    EXPECT_EQ(reached, 2);
}

// The sequence plays 2 steps but holds items for a third, which must stay unloaded.
TEST_F(DlgNewGuideTest, StepsPastTotalStepsNeverLoadAndTheEndRunsEachTimeItIsAskedFor) {
    GuideUIConfig s{901, 2, {}, [this] { ++ends; }};
    s.steps = {dimAll(1), advance(1, false, 3, true), arrow(2, {288, 57}), advance(2, true, 0.1, true),
               portrait(3), bubble(3, "这一步从不出现")};
    guideUIConfig(std::move(s));
    auto* g = play(901);
    tap({100, 100});
    EXPECT_EQ(g->curStep, 2);
    step(framesFor(0.1) + 2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(g->curStep, 2);
    EXPECT_FALSE(g->girl->isVisible());
    // Asking for a step past the last returns false, leaves curStep at 2 and runs the end function
    // again: once from the timer, once from here.
    EXPECT_FALSE(g->nextStep());
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(countPrinted("已经没有下一步了"), 2);
}

// Step 1 allows a tap advance but has no mask, so all five taps pass to the layer beneath and only
// the 3 s count.
TEST_F(DlgNewGuideTest, ATimedStepWithoutAMaskAdvancesWhateverThePlayerTaps) {
    GuideUIConfig s{902, 2, {}, {}};
    s.steps = {arrow(1, {70, 84}), advance(1, true, 3, true), dimAll(2), advance(2, true, 0, false)};
    guideUIConfig(std::move(s));
    auto* g = play(902);
    for (int i = 0; i < 5; ++i) tap({300, 300});
    EXPECT_EQ(g->curStep, 1);
    EXPECT_EQ(reached, 5);
    step(framesFor(3) + 2);
    EXPECT_EQ(g->curStep, 2);
    // No timed advance and no tap advance: it waits until hidden.
    step(framesFor(10));
    tap({300, 300});
    EXPECT_EQ(g->curStep, 2);
    EXPECT_EQ(reached, 5) << "the one-point mask takes every touch";
}

// The step's time must be exceeded, not just reached. 1/48 has no exact binary form but 0.25 does,
// so four frames of 0.25 add up to exactly 1 s and that tick does not advance. The next tick comes
// a full second later, at frame 8 and not at frame 5.
TEST_F(DlgNewGuideTest, ATimedStepAdvancesOnItsFirstTickUnlessTheTickLandsExactlyOnItsTime) {
    struct Case {
        double frameTime;
        double time;
        int frames;  // frames from the load to the advance
    };
    const Case cases[] = {
        {1.0 / 48, 0.5, 24},
        {1.0 / 48, 1, 48},
        {1.0 / 48, 2, 96},
        {1.0 / 48, 3, 144},
        // Four frames of exactly 0.25 s report exactly 1 s: the next tick goes.
        {0.25, 1, 8},
    };
    for (const Case& c : cases) {
        director().setAnimationInterval(c.frameTime);
        GuideUIConfig s{903, 2, {}, {}};
        s.steps = {arrow(1, {70, 84}), advance(1, true, c.time, false), dimAll(2)};
        guideUIConfig(std::move(s));
        auto* g = play(903);
        ASSERT_EQ(g->curStep, 1);
        // Stopping one frame early and then running a single frame pins the advance to exactly the
        // frame in the table.
        step(c.frames - 1);
        EXPECT_EQ(g->curStep, 1) << c.time << " s at " << c.frameTime;
        step(1);
        EXPECT_EQ(g->curStep, 2) << c.time << " s at " << c.frameTime;
        // Hiding resets the step, so the next pass starts from a new show with its own time.
        GameUIManager::hide_window("guide");
    }
    director().setAnimationInterval(1.0 / 48);
}

// Step 3 has a 3 s timer running when the screen hides. Had it survived, the 5 s below would carry
// the sequence through its closing step and raise ends.
TEST_F(DlgNewGuideTest, HidingInTheMiddleOfATimedStepStopsEverything) {
    addDialogue();
    auto* g = play(900);
    tap({1, 1});
    tap({1, 1});
    ASSERT_EQ(g->curStep, 3);
    GameUIManager::hide_window("guide");
    EXPECT_FALSE(g->isBeShowing());
    EXPECT_EQ(g->curStep, 0);
    EXPECT_EQ(g->sequence(), nullptr);
    EXPECT_TRUE(g->stepTimer.isIdle());
    EXPECT_TRUE(g->totalTimer.isIdle());
    step(framesFor(5));
    EXPECT_EQ(ends, 0);
    // The next show starts at step 1 again.
    play(900);
    EXPECT_EQ(g->curStep, 1);
}

// Both paths are 150 points long at 150 points a second, so they are half done at 0.5 s and
// complete at 1 s. The portrait stays at its last point, while the finger is back at its first by
// 1.5 s.
TEST_F(DlgNewGuideTest, PathsPlaceWalkOnceOrComeBack) {
    GuideUIConfig s{903, 1, {}, {}};
    auto walker = portrait(1, {{0, 0}, {150, 0}});
    walker.repeatTimes = 1;
    auto hand = item(1, "pic2");
    hand.filePath = DlgNewGuide::kFingerFile;
    hand.points = {{0, 0}, {0, 150}};
    hand.repeatTimes = 1;
    // No speed: 150 with a console line.
    s.steps = {walker, hand, advance(1, false, 0, false)};
    guideUIConfig(std::move(s));
    auto* g = play(903);
    EXPECT_EQ(g->girl->getPosition(), (Vec2{0, 0}));
    step(framesFor(0.5));
    // One frame of 1/48 s moves the portrait about 3.1 points, so a tolerance of 4 forgives one
    // frame.
    EXPECT_NEAR(g->girl->getPosition().x, 75, 4);
    EXPECT_NEAR(g->finger->getPosition().y, 75, 4);
    step(framesFor(1));
    EXPECT_EQ(g->girl->getPosition(), (Vec2{150, 0}));
    EXPECT_EQ(g->finger->getPosition(), (Vec2{0, 0})) << "the finger ends where it started";
    EXPECT_TRUE(printed("配表速度数据不正确，已使用默认速度150"));
}

// Going to step 2 first makes the fall back visible: with 4 steps, 9 is out of range and curStep
// drops from 2 to 1.
TEST_F(DlgNewGuideTest, AStepOutsideTheSequenceLoadsStepOne) {
    addDialogue();
    auto* g = play(900);
    g->loadData(2);
    g->loadData(9);
    EXPECT_EQ(g->curStep, 1);
    EXPECT_TRUE(printed("传入步数不在正常范围，默认加载第一步"));
}

// A real sequence is shown first so that its portrait, bubble and mask would be seen if the
// unknown id 77 left them in place.
TEST_F(DlgNewGuideTest, ShownWithoutAKnownSequenceItShowsNothingAndTakesNoTouch) {
    addDialogue();
    auto* g = play(900);
    GameUIManager::hide_window("guide");
    play(77);
    EXPECT_TRUE(g->isBeShowing());
    EXPECT_EQ(g->curStep, 0);
    EXPECT_FALSE(g->girl->isVisible());
    EXPECT_FALSE(g->textBG->isVisible());
    EXPECT_EQ(g->mask, nullptr);
    tap({320, 568});
    EXPECT_EQ(reached, 1);
}

// Neither the clock nor a mask can move step 1, so only the portrait does, and only after its
// pulse of about 0.2 s. The second tap lands during the pulse and starts nothing new.
TEST_F(DlgNewGuideTest, ATapOnThePortraitPulsesItAndAdvances) {
    GuideUIConfig s{904, 2, {}, {}};
    s.steps = {portrait(1), advance(1, false, 0, false), dimAll(2), advance(2, false, 0, false)};
    guideUIConfig(std::move(s));
    auto* g = play(904);
    // The portrait (320 x 420) stands at (7, 342).
    tap({100, 500});
    EXPECT_TRUE(g->isGirlClick);
    EXPECT_EQ(g->curStep, 1);
    tap({100, 500});
    step(framesFor(0.2) + 2);
    EXPECT_FALSE(g->isGirlClick);
    EXPECT_EQ(g->curStep, 2);
    // The tap was not claimed by the portrait.
    EXPECT_EQ(reached, 2);
}

// Items load in list order: the callback hides the screen while step 2 is still loading, and the
// message after it is set up all the same.
TEST_F(DlgNewGuideTest, ACallbackItemRunsWhereItStandsAndMayHideTheOverlay) {
    std::vector<std::string> order;
    GuideUIConfig s{905, 2, {}, {}};
    auto first = item(2, "callback");
    first.callback = [&] {
        order.push_back("callback");
        GameUIManager::hide_window("guide");
    };
    // A message item reads content and point, not the text and points that a bubble uses.
    auto label = item(2, "msg");
    label.content = "点击屏幕任意处继续";
    label.point = Vec2{320, 150};
    label.color = eng::Color3B::white();
    label.fontSize = 28;
    s.steps = {dimAll(1), advance(1, false, 3, true), dimAll(2), first, label, advance(2, false, 3, true)};
    guideUIConfig(std::move(s));
    auto* g = play(905);
    EXPECT_TRUE(order.empty());
    tap({5, 5});
    EXPECT_EQ(order, std::vector<std::string>{"callback"});
    // Hidden from inside the step, whose later items still loaded.
    EXPECT_FALSE(g->isBeShowing());
    EXPECT_TRUE(g->msg->isVisible());
    EXPECT_EQ(g->msg->getString(), "点击屏幕任意处继续");
}

// Here mask and portrait both react to one tap. The mask advances at once, and the pulse that ends
// later must not add a step; step 3 exists, so a second advance would show in curStep.
TEST_F(DlgNewGuideTest, ATapOnThePortraitThatTheMaskAlsoTakesAdvancesOnce) {
    addDialogue();
    auto* g = play(900);
    tap({100, 500});
    EXPECT_EQ(g->curStep, 2);
    step(framesFor(0.2) + 2);
    EXPECT_EQ(g->curStep, 2) << "the pulse does not advance a second time";
    EXPECT_FALSE(g->isGirlClick);
    // The next step's portrait item cut nothing that stays pending.
    tap({100, 500});
    EXPECT_EQ(g->curStep, 3);
}
