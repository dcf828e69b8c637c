#include "UiFixture.h"

#include "engine/Console.h"
#include "engine/EaseActions.h"
#include "engine/ui/LayoutAnimationAction.h"

#include <cmath>

using namespace eng;
using namespace eng::ui;

namespace {

// "slide" moves and fades the box once over 48 frames, with a hold, a sine
// segment and a hide, and shows "other" (its keys written out of order);
// "spin" turns the box in a loop of 24 frames.
const char* kAnimated = R"({
  "designSize": [640, 1136],
  "root": { "type": "Panel", "name": "root", "tag": 1, "children": [
    { "type": "ImageView", "name": "box", "tag": 2, "image": "img/white.png", "x": 5, "y": 7 },
    { "type": "ImageView", "name": "other", "tag": 3, "image": "img/white.png" } ] },
  "animations": [
    { "name": "slide", "timelines": [
      { "widget": "box", "frames": [
        { "frame": 0, "x": 100, "opacity": 255 },
        { "frame": 12, "x": 200, "easing": "constant" },
        { "frame": 24, "x": 300, "easing": "sineIn", "visible": true },
        { "frame": 36, "visible": false },
        { "frame": 48, "x": 400, "opacity": 55, "scale": [2, 3] } ] },
      { "widget": "other", "frames": [
        { "frame": 24, "x": 50, "visible": true },
        { "frame": 0, "x": 10, "visible": false } ] } ] },
    { "name": "spin", "loop": true, "duration": 24, "timelines": [
      { "widget": "box", "frames": [ { "frame": 0, "rotation": 0 }, { "frame": 24, "rotation": 360 } ] },
      { "widget": "ghost", "frames": [ { "frame": 0, "x": 1 } ] } ] }
  ] })";

class LayoutAnimationTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeImage("img/white.png", 20, 10, {255, 255, 255, 255});
        writeFile("uix/anim.json", kAnimated);
        root_ = LayoutReader::load("uix/anim.json");
        ASSERT_NE(root_, nullptr);
        scene().addChild(root_);
        box_ = LayoutReader::seekWidgetByName(root_.get(), "box");
        ASSERT_NE(box_, nullptr);
    }

    WidgetPtr root_;
    Widget* box_ = nullptr;
};

TEST_F(LayoutAnimationTest, KeyframesBlendByTheirEasingFrameByFrame) {
    EXPECT_EQ(LayoutReader::animationNames("uix/anim.json"), (std::vector<std::string>{"slide", "spin"}));
    ASSERT_NE(LayoutReader::playAnimation(root_.get(), "uix/anim.json", "slide"), nullptr);
    // Frame 0 applies at once; a property no keyframe names stays as laid out.
    EXPECT_FLOAT_EQ(box_->getPositionX(), 100);
    EXPECT_FLOAT_EQ(box_->getPositionY(), 7);

    Widget* other = LayoutReader::seekWidgetByName(root_.get(), "other");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isVisible());

    // Visibility steps on its key's frame, from shown to hidden (the box,
    // 24 to 36) and from hidden to shown (other, 0 to 24), never early.
    struct Expect {
        int frame;
        float x;
        bool visible;
        float otherX;
        bool otherVisible;
    };
    const float sineMid = 300 + 100 * easing::sineIn(0.5f);
    const Expect table[] = {
        {6, 150, true, 20, false},      // linear half way
        {12, 200, true, 30, false},     // the key itself
        {18, 200, true, 40, false},     // "constant" holds until the next key
        {23, 200, true, 48.33f, false},
        {24, 300, true, 50, true},
        {30, 300 + 100 * easing::sineIn(0.25f), true, 50, true},
        {35, 300 + 100 * easing::sineIn(11 / 24.f), true, 50, true},
        {36, sineMid, false, 50, true}, // the hide comes on its frame and does not blend
        {42, 300 + 100 * easing::sineIn(0.75f), false, 50, true},
    };
    int at = 0;
    for (const auto& e : table) {
        step(e.frame - at);
        at = e.frame;
        SCOPED_TRACE(e.frame);
        EXPECT_NEAR(box_->getPositionX(), e.x, 0.05f);
        EXPECT_EQ(box_->isVisible(), e.visible);
        EXPECT_NEAR(other->getPositionX(), e.otherX, 0.05f);
        EXPECT_EQ(other->isVisible(), e.otherVisible);
    }
    // Opacity has keys at 0 and 48 only: a straight fade between them.
    EXPECT_NEAR(box_->getOpacity(), 255 - 200 * 42 / 48.f, 1);
}

TEST_F(LayoutAnimationTest, OnceStopsOnItsLastFrameAndLoopWraps) {
    Action* slide = LayoutReader::playAnimation(root_.get(), "uix/anim.json", "slide");
    ASSERT_NE(slide, nullptr);
    step(60);
    EXPECT_FLOAT_EQ(box_->getPositionX(), 400);
    EXPECT_EQ(box_->getOpacity(), 55);
    EXPECT_FLOAT_EQ(box_->getScaleX(), 2);
    EXPECT_FLOAT_EQ(box_->getScaleY(), 3);
    EXPECT_EQ(root_->getActionByTag(LayoutAnimationAction::kTag), nullptr);

    // The looping one names a widget the layout lacks: said once, the rest plays.
    ConsoleCapture out;
    auto* spin = static_cast<LayoutAnimationAction*>(LayoutReader::playAnimation(root_.get(), "uix/anim.json", "spin"));
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(out.contains("layout uix/anim.json: animation spin: no widget named ghost"));
    step(6);
    EXPECT_NEAR(box_->getRotation(), 90, 0.01f);
    step(24);
    EXPECT_NEAR(box_->getRotation(), 90, 0.01f);
    EXPECT_NEAR(spin->frame(), 6, 0.01f);
    step(48 * 10);
    EXPECT_EQ(root_->getActionByTag(LayoutAnimationAction::kTag), spin);
}

TEST_F(LayoutAnimationTest, PlayingAnotherOrStoppingEndsTheRunningOne) {
    LayoutReader::playAnimation(root_.get(), "uix/anim.json", "spin");
    step(6);
    LayoutReader::playAnimation(root_.get(), "uix/anim.json", "slide");
    EXPECT_EQ(root_->getNumberOfRunningActions(), 1u);
    step(6);
    EXPECT_NEAR(box_->getRotation(), 90, 0.01f);
    EXPECT_NEAR(box_->getPositionX(), 150, 0.05f);

    LayoutReader::stopAnimations(root_.get());
    step(12);
    EXPECT_NEAR(box_->getPositionX(), 150, 0.05f);
    EXPECT_EQ(root_->getNumberOfRunningActions(), 0u);

    // Taking the layout off the scene ends the animation with it.
    LayoutReader::playAnimation(root_.get(), "uix/anim.json", "spin");
    root_->removeFromParent();
    EXPECT_EQ(root_->getNumberOfRunningActions(), 0u);
}

TEST_F(LayoutAnimationTest, AWidgetTakenOutOfTheLayoutIsNoLongerMoved) {
    ASSERT_NE(LayoutReader::playAnimation(root_.get(), "uix/anim.json", "slide"), nullptr);
    step(6);
    EXPECT_NEAR(box_->getPositionX(), 150, 0.05f);
    // Still alive, and still on the scene, but no longer under the root.
    auto box = box_->shared_from_this();
    box_->removeFromParent();
    scene().addChild(box);
    step(30);
    EXPECT_NEAR(box->getPositionX(), 150, 0.05f);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(int(box->getOpacity()), 230);
}

TEST_F(LayoutAnimationTest, UnknownNamesAndBadFieldsAreSaidAndSkipped) {
    ConsoleCapture out;
    EXPECT_EQ(LayoutReader::playAnimation(root_.get(), "uix/anim.json", "Animation9"), nullptr);
    EXPECT_TRUE(out.contains("layout uix/anim.json: no animation named Animation9"));

    writeFile("uix/bad.json", R"({ "root": { "type": "Panel", "name": "root", "children": [
        { "type": "ImageView", "name": "box", "image": "img/white.png" } ] },
      "animations": [ { "timelines": [] },
        { "name": "a", "timelines": [ { "widget": "box", "frames": [
          { "x": 9 }, { "frame": 0, "x": 10, "easing": "wobble", "scale": 3 }, { "frame": 10, "x": "far" } ] } ] } ] })");
    auto bad = LayoutReader::load("uix/bad.json");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(out.contains("layout uix/bad.json: animation (unnamed): no name; left out"));
    EXPECT_TRUE(out.contains("layout uix/bad.json: animation a: field x is not a number"));
    EXPECT_TRUE(out.contains("layout uix/bad.json: animation a: easing \"wobble\" of box is unknown; linear instead"));
    EXPECT_EQ(LayoutReader::animationNames("uix/bad.json"), std::vector<std::string>{"a"});
    ASSERT_NE(LayoutReader::playAnimation(bad.get(), "uix/bad.json", "a"), nullptr);
    EXPECT_FLOAT_EQ(LayoutReader::seekWidgetByName(bad.get(), "box")->getPositionX(), 10);
}

} // namespace
