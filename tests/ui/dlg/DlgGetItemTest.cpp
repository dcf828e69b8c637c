// The item-reveal screen: the default reveal and one from data, the item's
// timeline to its own hide, swallowed touches, and what hiding clears.
#include "ui/dlg/DlgGetItem.h"

#include <gtest/gtest.h>

#include "engine/ui/ImageView.h"
#include "support/ScreenFixture.h"

namespace {

// Stands under the reveal and counts the touches that reach it.
class Beneath : public Dlgbase {
public:
    // Builds a 640 by 1136 layer with a listener ranked by scene order, so a window shown above it
    // is asked first. The counter stays owned by the test and must outlive the touches sent here.
    static std::unique_ptr<Dlgbase> create(int* touches) {
        auto d = std::make_unique<Beneath>();
        auto layer = eng::LayerColor::create({0, 0, 0, 0}, 640, 1136);
        // With the flag cleared, the centre anchor set next counts when the layer is placed.
        layer->setIgnoreAnchorPointForPosition(false);
        layer->setAnchorPoint({0.5f, 0.5f});
        d->view = layer;
        d->listener = eng::EventListenerTouchOneByOne::create();
        d->listener->onTouchBegan = [touches](eng::Touch*, eng::Event*) {
            // Only the start of a touch is counted, so a full tap adds 1. Returning true claims
            // the touch.
            ++*touches;
            return true;
        };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(d->listener, layer.get());
        return d;
    }
    // The dispatcher was handed the listener too, so it has to be taken off by hand. Otherwise it
    // could still be called for a layer that is gone.
    ~Beneath() override { eng::Director::getInstance().getEventDispatcher().removeEventListener(listener.get()); }
    std::shared_ptr<eng::EventListenerTouchOneByOne> listener;
};

class DlgGetItemTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // "getitem" is no window of the game; the tests name it so the screen can hide itself.
        GameUIManager::registerWindow("getitem", [] { return DlgGetItem::create(); });
    }
    static DlgGetItem* reveal() { return GameUIManager::find<DlgGetItem>("getitem"); }
    // Anything that is not an image view gives a marker, so a wrong node type shows in the failure
    // text.
    static std::string file(const eng::NodePtr& n) {
        auto* s = dynamic_cast<eng::ui::ImageView*>(n.get());
        return s ? s->getImageFile() : "<no sprite>";
    }
    // Counts exact matches, so a test can tell one hide event from two.
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : guide_->events) n += e == event;
        return n;
    }
};

TEST_F(DlgGetItemTest, DefaultRevealRunsItsTimelineAndHidesItself) {
    GameUIManager::show_window("getitem");
    auto* r = reveal();
    ASSERT_TRUE(r->item && r->girl && r->jumper);
    EXPECT_EQ(file(r->item), DlgGetItem::kDefaultItem);
    EXPECT_EQ(file(r->girl), "uix/guide/char.png");
    EXPECT_EQ(r->item->getPosition(), eng::Vec2(320, 568));
    EXPECT_EQ(r->girl->getPosition(), eng::Vec2(160, 900));
    EXPECT_EQ(r->jumper->getAnimation()->getCurrentMovementID(), "ty");
    // The effect hangs under run_view, so emptying that node takes it away with the pictures.
    EXPECT_EQ(r->jumper->getParent(), r->run_view.get());

    // The steps follow the timeline: 2 seconds until the effect goes, 1 second for the item's
    // move, 2 seconds of rest before the hide. The extra frame each time carries the step past the
    // boundary.
    step(framesFor(2.0) + 1);
    EXPECT_FALSE(r->jumper);
    step(framesFor(1.0) + 1);
    EXPECT_EQ(r->item->getPosition(), eng::Vec2(300, 50));
    EXPECT_TRUE(r->isShowing);
    step(framesFor(2.0) + 1);
    EXPECT_FALSE(r->isShowing);
    EXPECT_EQ(count("cw_getitem"), 1);
    EXPECT_EQ(count("hw_getitem"), 1);
    EXPECT_TRUE(r->run_view->getChildren().empty());
    // Missing files are reported with this prefix, as the last test shows, so no such line means
    // the default files were found.
    for (const auto& line : *lines_) EXPECT_EQ(line.find("getitem:"), std::string::npos) << line;
}

TEST_F(DlgGetItemTest, RevealFromData) {
    // The entries go by position: delay, item picture, the item's start and end points, girl
    // picture, her positions, and so on to the effect and its movement. listOf keeps the single
    // girl position a list of one, where braces alone could be taken as a copy of the pair.
    GameUIManager::setshow_window(
        "getitem", ScreenData{0.5, "uix/heroIco/1.png", ScreenData{ScreenData{100, 200}, ScreenData{400, 600}},
                              "uix/guide/char.png", ScreenData::listOf(ScreenData{50, 60}), "uix/guide/frame_qipao.png",
                              ScreenData{300, 900}, "你获得了新的幸存者", "armature/itemshow/luck", "luck",
                              ScreenData{320, 500}, ScreenData{"ty"}});
    auto* r = reveal();
    EXPECT_FLOAT_EQ(r->delay, 0.5f);
    EXPECT_EQ(file(r->item), "uix/heroIco/1.png");
    EXPECT_EQ(r->item->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(r->girl->getPosition(), eng::Vec2(50, 60));
    ASSERT_TRUE(r->jumper);
    EXPECT_EQ(r->jumper->getPosition(), eng::Vec2(320, 500));
    // The delay from the data counts before and after the one-second move: 0.5 + 1 + 0.5 = 2
    // seconds in all, against 2 + 1 + 2 for the default reveal.
    step(framesFor(0.5 + 1.0) + 2);
    EXPECT_EQ(r->item->getPosition(), eng::Vec2(400, 600));
    step(framesFor(0.5) + 1);
    EXPECT_FALSE(r->isShowing);

    // A plain show afterwards starts from the defaults again, delay included.
    r->data = {};
    // show_window takes no data, and the field was emptied by hand just before, so nothing of the
    // first reveal is left to read.
    GameUIManager::show_window("getitem");
    EXPECT_FLOAT_EQ(r->delay, DlgGetItem::kDefaultDelay);
}

TEST_F(DlgGetItemTest, SwallowsEveryTouchOnlyWhileShowing) {
    int touches = 0;
    GameUIManager::registerWindow("below", [&touches] { return Beneath::create(&touches); });
    // The counting window is shown first so that the reveal lies above it and gets each touch
    // before it does.
    GameUIManager::show_window("below");
    GameUIManager::show_window("getitem");
    touch(eng::TouchPhase::Began, {320, 568});
    touch(eng::TouchPhase::Ended, {320, 568});
    EXPECT_EQ(touches, 0);
    GameUIManager::hide_window("getitem");
    touch(eng::TouchPhase::Began, {320, 568});
    touch(eng::TouchPhase::Ended, {320, 568});
    // The same tap now reaches the window below, which proves that it was listening all along and
    // that the earlier zero came from the reveal.
    EXPECT_EQ(touches, 1);
}

TEST_F(DlgGetItemTest, HidingEarlyClearsTheRevealAndDropsTheTimeline) {
    GameUIManager::show_window("getitem");
    auto* r = reveal();
    GameUIManager::hide_window("getitem");
    EXPECT_FALSE(r->jumper);
    EXPECT_TRUE(r->run_view->getChildren().empty());
    EXPECT_EQ(count("cw_getitem"), 1);
    // Six seconds outlast the whole five-second default timeline, so a timeline that survived the
    // hide would have had time to hide the screen again and raise the count to 2.
    step(framesFor(6.0));
    EXPECT_EQ(count("hw_getitem"), 1);
}

TEST_F(DlgGetItemTest, MissingPicturesAndEffectsOnlyPrint) {
    // The delay of 0.1 keeps this short: 0.1 + 1 + 0.1 = 1.2 seconds, within the 1.5 stepped
    // below. The timeline must still reach its hide with no effect and no usable picture.
    GameUIManager::setshow_window("getitem", ScreenData{0.1, "uix/none.png", ScreenData{}, "", ScreenData{}, "",
                                                        ScreenData{}, "", "armature/none", "none", ScreenData{}, ScreenData{}});
    auto* r = reveal();
    EXPECT_FALSE(r->jumper);
    EXPECT_TRUE(printed("getitem: no effect file armature/none"));
    step(framesFor(1.5) + 2);
    EXPECT_FALSE(r->isShowing);
}

} // namespace
