// A layer's touch, key and accelerometer switches put its own listeners on
// and off; its handlers hear only while a switch is on.
#include "support/EngineFixture.h"

#include "engine/Accelerometer.h"
#include "engine/Console.h"
#include "engine/Layer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Gives the tests layers that record what their touch handler hears, and a tap to send at them.
// The records live in the test body, so a test can compare them before and after a switch is
// turned.
class LayerTest : public vtest::EngineFixture {
protected:
    struct Heard {
        eng::TouchPhase phase;
        size_t touches;
    };
    // The handler keeps a reference to `heard`, so that vector must outlive every touch the layer
    // can still receive. It answers `take` for each phase, and that answer to Began decides
    // whether the layer holds the touch. Touch is left off for the caller to enable.
    std::shared_ptr<eng::Layer> layerHearing(std::vector<Heard>& heard, bool take = true) {
        auto l = eng::Layer::create();
        l->setTouchHandler([&heard, take](eng::TouchPhase p, const std::vector<eng::Touch*>& t) {
            heard.push_back({p, t.size()});
            return take;
        });
        scene().addChild(l);
        return l;
    }
    void tap(eng::Vec2 p) {
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
};

} // namespace

TEST_F(LayerTest, ADisabledTouchLayerGetsNoTouch) {
    std::vector<Heard> heard;
    auto layer = layerHearing(heard);
    EXPECT_FALSE(layer->isTouchEnabled());
    tap({50, 50});
    EXPECT_TRUE(heard.empty());

    layer->setTouchEnabled(true);
    tap({50, 50});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].phase, eng::TouchPhase::Began);
    EXPECT_EQ(heard[1].phase, eng::TouchPhase::Ended);
    EXPECT_EQ(heard[1].touches, 1u);

    layer->setTouchEnabled(false);
    tap({50, 50});
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(LayerTest, TouchModeAndSwallowingDecideWhatTheLayerBeneathHears) {
    struct Case {
        const char* name;
        eng::Layer::TouchMode mode;
        bool swallows, topTakes;
        // Counts phases, not taps: 2 is Began and Ended, 0 means the top layer kept both.
        size_t beneathHears;
    };
    using M = eng::Layer::TouchMode;
    const Case cases[] = {
        {"one by one, swallowing, taken", M::ONE_BY_ONE, true, true, 0},
        {"one by one, swallowing, not taken", M::ONE_BY_ONE, true, false, 2},
        {"one by one, not swallowing", M::ONE_BY_ONE, false, true, 2},
        {"all at once never swallows", M::ALL_AT_ONCE, true, true, 2},
        {"all at once hears the ending unanswered", M::ALL_AT_ONCE, true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Layers of the previous case refer to vectors that ended with its iteration, so they have
        // to leave the scene before the next tap.
        scene().removeAllChildren();
        std::vector<Heard> beneathHeard, topHeard;
        auto beneath = layerHearing(beneathHeard);
        beneath->setTouchMode(M::ONE_BY_ONE);
        beneath->setSwallowsTouches(false);
        beneath->setTouchEnabled(true);
        auto top = layerHearing(topHeard, c.topTakes);
        // Enabled before its mode and swallowing are set, the reverse of the layer beneath, so
        // both settings must also take effect on a layer that is already listening.
        top->setTouchEnabled(true);
        top->setTouchMode(c.mode);
        top->setSwallowsTouches(c.swallows);
        tap({50, 50});
        // The top layer hears the ending only when it holds the touch.
        EXPECT_EQ(topHeard.size(), c.topTakes || c.mode == M::ALL_AT_ONCE ? 2u : 1u);
        // Only a touch that is swallowed, handled one by one and taken is hidden from the layer
        // beneath; changing any one of the three lets both phases through.
        EXPECT_EQ(beneathHeard.size(), c.beneathHears);
    }
}

TEST_F(LayerTest, KeysReachAKeyboardEnabledLayerOnly) {
    auto layer = eng::Layer::create();
    scene().addChild(layer);
    std::vector<std::pair<int, bool>> keys;
    layer->setKeyHandler([&](int k, bool pressed) { keys.emplace_back(k, pressed); });
    director().injectKey(eng::KEY_BACK);
    EXPECT_TRUE(keys.empty());
    layer->setKeyboardEnabled(true);
    director().injectKey(eng::KEY_BACK);
    // A single injectKey call delivers the press and then the release, so one key makes two
    // entries.
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{eng::KEY_BACK, true}, {eng::KEY_BACK, false}}));
    layer->setKeyboardEnabled(false);
    director().injectKey(eng::KEY_MENU);
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(LayerTest, ReadingsReachAnAccelerometerEnabledLayerAndNoneComeWithoutASensor) {
    auto layer = eng::Layer::create();
    scene().addChild(layer);
    std::vector<double> xs;
    layer->setAccelerationHandler([&](const eng::Acceleration& a) { xs.push_back(a.x); });
    eng::Acceleration a;
    a.x = 0.5;
    // Sent by hand through the dispatcher, so the test needs no sensor.
    director().getEventDispatcher().dispatchAcceleration(a);
    EXPECT_TRUE(xs.empty());

    layer->setAccelerometerEnabled(true);
    // Set while the accelerometer is already on, and read back from the shared instance below.
    layer->setAccelerometerInterval(0.1);
    EXPECT_TRUE(eng::Accelerometer::getInstance().isEnabled());
    EXPECT_DOUBLE_EQ(eng::Accelerometer::getInstance().getInterval(), 0.1);
    director().getEventDispatcher().dispatchAcceleration(a);
    EXPECT_EQ(xs, (std::vector<double>{0.5}));
    // This machine has no accelerometer: stepping frames brings no reading.
    if (!eng::Accelerometer::getInstance().hasSensor()) {
        step(10);
        EXPECT_EQ(xs.size(), 1u);
    }

    layer->setAccelerometerEnabled(false);
    // The layer's switch drives the shared accelerometer, so turning off the only layer using it
    // turns that off too.
    EXPECT_FALSE(eng::Accelerometer::getInstance().isEnabled());
    director().getEventDispatcher().dispatchAcceleration(a);
    EXPECT_EQ(xs.size(), 1u);
}
