#pragma once
// A test fixture for anything that lives in the node tree: the director's
// window is opened once (headless, software renderer), every test gets a
// fresh running scene, and the director is wiped clean after each test.
#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vtest {

class EngineFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& d = eng::Director::getInstance();
        if (!d.hasWindow()) {
            ASSERT_TRUE(d.initWindow({.headless = true}));
        }
    }

    void SetUp() override {
        director().resetForTest();
        scene_ = eng::Scene::create();
        director().runWithScene(scene_);
    }

    void TearDown() override {
        director().resetForTest();
        scene_.reset();
    }

    static eng::Director& director() { return eng::Director::getInstance(); }
    eng::Scene& scene() { return *scene_; }
    const eng::ScenePtr& scenePtr() { return scene_; }
    static void step(int frames = 1) { director().step(frames); }
    // Whole frames in `seconds` of game time at 48 frames a second.
    static int framesFor(double seconds) { return int(std::lround(seconds * 48.0)); }
    // A touch at a design point, straight into the dispatcher.
    static void touch(eng::TouchPhase phase, eng::Vec2 p, int id = 0) {
        director().injectTouch(phase, p, id);
    }

private:
    eng::ScenePtr scene_;
};

} // namespace vtest
