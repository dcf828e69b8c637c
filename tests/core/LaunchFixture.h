/*
 * Base fixture for tests that run the real start-up without a visible window. The window is made
 * once and kept, while the state that a launch builds up is reset around each test. A test calls
 * launch() itself, or leaves it out to work on the bare singletons. A fixture that overrides
 * SetUp() has to call this one first.
 */
#pragma once
// A fresh launch per test: the director, the state machine, the start-up
// lists, the layer stack and the entity registry are wiped before and after.
#include "core/ErrorReporter.h"
#include "core/GameStartup.h"
#include "core/GameStateManager.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "core/ResourceManager.h"
#include "engine/Console.h"
#include "engine/Director.h"

#include <gtest/gtest.h>

namespace vtest {

class LaunchFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& d = eng::Director::getInstance();
        // The director outlives the suite, so later suites in the same program find the window and
        // skip this.
        if (!d.hasWindow()) {
            ASSERT_TRUE(d.initWindow({.headless = true}));
        }
    }

    void SetUp() override { wipe(); }
    void TearDown() override {
        wipe();
        // The console is not among the objects that wipe() resets, so its reporter is taken out
        // separately.
        eng::Console::setErrorReporter({});
    }

    static void wipe() {
        eng::Director::getInstance().resetForTest();
        GameStateManager::getInstance().resetForTest();
        GameStartup::resetForTest();
        LayerManager::getInstance().resetForTest();
        EntityManager::getInstance().resetForTest();
        GameWorld::getInstance().resetForTest();
        ResourceManager::getInstance().resetForTest();
    }

    // The fixed default seed makes random draws repeat from run to run; std::nullopt leaves the
    // seed to the clock.
    static void launch(std::optional<uint64_t> seed = 7) {
        LaunchOptions o;
        o.headless = true;
        o.seed = seed;
        GameStartup::launch(o);
    }

    static GameStateManager& gsm() { return GameStateManager::getInstance(); }
    static eng::Director& director() { return eng::Director::getInstance(); }
};

} // namespace vtest
