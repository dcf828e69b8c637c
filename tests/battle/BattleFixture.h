#pragma once
// A real battle on the test's scene: content tables, the 3D layer, the
// driver and a fresh "Fight" screen over an in-memory store, with recording
// audio, tutorial and telemetry sinks and a seeded generator. "settle" and
// "gift" are stand-ins that note the data they were shown with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/ContentTables.h"
#include "core/EntityManager.h"
#include "core/GameStateManager.h"
#include "entity/StupidZombie.h"
#include "manager/Game3DScene.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "support/ScreenFixture.h"
#include "ui/dlg/DlgFight.h"
#include "utils/Random.h"

namespace vtest {

class NotedScreen : public Dlgbase {
public:
    explicit NotedScreen(int* shows, ScreenData* data) : shows_(shows), data_(data) {}
    void show() override {
        ++*shows_;
        *data_ = data;
        isShowing = true;
    }

private:
    int* shows_;
    ScreenData* data_;
};

class BattleFixture : public ScreenFixture {
protected:
    static void SetUpTestSuite() {
        ScreenFixture::SetUpTestSuite();
        loadContentTables();
    }

    void SetUp() override {
        ScreenFixture::SetUp();
        // Nothing here looks at pixels; drawing would cost most of the time.
        director().setDrawEnabled(false);
        GameStateManager::getInstance().init(scenePtr());
        EntityManager::getInstance().resetForTest();
        Random::shared().setSeed(1234);
        Game3DScene::getInstance().resetForTest();
        Game3DScene::getInstance().init();
        GameSceneManager::getInstance().resetForTest();
        UserManager::getInstance().init();
        GameUIManager::registerWindow("settle", [this] { return std::make_unique<NotedScreen>(&settleShows, &settleData); });
        GameUIManager::registerWindow("gift", [this] { return std::make_unique<NotedScreen>(&giftShows, &giftData); });
        GameUIManager::registerWindow("tip", [this] { return std::make_unique<NotedScreen>(&tipShows, &tipData); });
    }

    void TearDown() override {
        director().setDrawEnabled(true);
        GameSceneManager::getInstance().resetForTest();
        EntityManager::getInstance().resetForTest();
        Game3DScene::getInstance().resetForTest();
        GameStateManager::getInstance().resetForTest();
        ScreenFixture::TearDown();
    }

    static GameSceneManager& driver() { return GameSceneManager::getInstance(); }
    static UserManager& user() { return UserManager::getInstance(); }
    static DlgFight* fight() { return GameUIManager::find<DlgFight>("Fight"); }

    // Shows "Fight" on the stored day and line and steps through the day
    // banner; returns the frames it took.
    int startBattle(int day, int line = 1) {
        user().setDays(day);
        user().setTypeID(line);
        GameUIManager::show_window("Fight");
        int frames = 0;
        while (fight() && fight()->game_pause && frames < 400) {
            step();
            ++frames;
        }
        return frames;
    }

    // Kills every zombie still standing, adding up the rewards they carry.
    void killAll() {
        for (auto& [id, z] : std::map<int, std::shared_ptr<StupidZombie>>(fight()->zombies)) {
            if (z->getState() == zombie_state::DIE) continue;
            rewards += z->_Rrewarddollar;
            driver().blowZombie(*z, 1e9);
        }
    }

    int count(const std::string& effect) const {
        int n = 0;
        for (const auto& e : audio_->effectsPlayed()) n += e == effect;
        return n;
    }

    int settleShows = 0, giftShows = 0, tipShows = 0;
    ScreenData settleData, giftData, tipData;
    double rewards = 0;
};

}  // namespace vtest
