/*
 * Runs the game as named states with optional enter and leave actions, and drives a tick that
 * counts whole seconds. set_state leaves the old state, records the new one, then runs its enter
 * action, which may itself call set_state. That is how "loading" passes through "login" to "scene"
 * within one call. The tick is separate: start_game_tick schedules it, and each counted second
 * runs a connection check that finally stops it.
 */
#include "core/GameStateManager.h"

#include "core/AppMessages.h"
#include "core/ErrorReporter.h"
#include "core/GameStartup.h"
#include "core/ResourceManager.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "ui/updateUI.h"

#include <filesystem>

GameStateManager& GameStateManager::getInstance() {
    static GameStateManager m;
    return m;
}

GameStateManager::GameStateManager() { buildStateTable(); }

void GameStateManager::buildStateTable() {
    auto& self = *this;
    states_ = {
        // Nothing in the game enters "update": the hot-update is never started.
        {"update", [&self] { self.enterUpdate(); },
         [&self] {
             if (self.downloader_) self.downloader_->cancel();
         }},
        {"loading",
         [&self] {
             // No host offers a search-path hook: nothing to call before loading.
             ResourceManager::getInstance().init_game();
             self.set_state("login");
         },
         {}},
        {"login", [&self] { self.set_state("scene"); }, {}},
        {"choose", {}, {}},
        {"scene", [] { GameStartup::scene().run(); }, {}},
        {"combat", {}, {}},
    };
}

void GameStateManager::enterUpdate() {
    if (!downloader_) {
        // The packages live beside the save; an in-memory save has no folder.
        const std::string& save = eng::KeyValueStore::shared().path();
        downloader_ = std::make_unique<PackageDownloader>(
            save.empty() ? std::string() : std::filesystem::path(save).parent_path().string());
    }
    downloader_->loadServer();
    const bool started = downloader_->update(
        [this](PackageDownloader::Result) {
            // Leaving "update" cancels the download, so a result that arrives afterwards must not
            // pull the game back to "loading".
            if (current_ == "update") set_state("loading");
        },
        [](int percent) { updateUI::getInstance().Updata(percent); },
        [](int percent) { updateUI::getInstance().Unpacked(percent); });
    // When no update starts, move on at once instead of waiting for a result.
    if (!started) set_state("loading");
}

const GameStateManager::State* GameStateManager::find(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool GameStateManager::has_state(const std::string& name) const { return find(name) != nullptr; }

void GameStateManager::init(eng::ScenePtr root) { root_ = std::move(root); }

bool GameStateManager::set_state(const std::string& name) {
    // Looked up before anything is left, so an unknown name keeps the current state as it is.
    const State* next = find(name);
    if (!next) {
        eng::Console::print("GameStateManager has not this state:" + name);
        return false;
    }
    if (current_) {
        const State* old = find(*current_);
        std::string oldName = *current_;
        if (old && old->leave) old->leave();
        history_.push_back(oldName + " left");
        current_.reset();
    }
    // Set before the enter action so that a nested set_state leaves this state properly.
    // set_state("loading") records loading entered, loading left, login entered, login left, scene
    // entered, and returns with "scene" current.
    current_ = name;
    history_.push_back(name + " entered");
    eng::Console::print("state: " + name);
    // A copy: the enter action may run nested set_state calls.
    Action enter = next->enter;
    if (enter) {
        // Declared outside the try block, so the label is still open when the catch below captures
        // the scopes.
        ErrorReporter::Scope scope("enter of state " + name);
        try {
            enter();
        } catch (...) {
            ErrorReporter::captureScopes();
            throw;
        }
    }
    return true;
}

void GameStateManager::start_game_tick() {
    // Id 0 means not scheduled. A second registration would add each dt twice and make the seconds
    // run double.
    if (tickId_ != 0) return;
    // The game gives the tick no interval: it runs every frame.
    tickId_ = eng::Director::getInstance().getScheduler().scheduleGlobal([this](float dt) { game_tick(dt); }, 0);
}

void GameStateManager::stop_game_tick() {
    if (tickId_ == 0) return;
    eng::Director::getInstance().getScheduler().unscheduleGlobal(tickId_);
    tickId_ = 0;
}

void GameStateManager::game_tick(float dt) {
    elapsed_ += dt;
    ResourceManager::getInstance().garbage_collection();
    // At most one second is counted per frame. After a long frame takes elapsed_ from 0.9 to 3.4,
    // the next seconds are counted in this frame and the two after it, so none is lost.
    if (elapsed_ - double(seconds_) >= 1.0) second_tick();
}

void GameStateManager::second_tick() {
    ++seconds_;
    connect_check();
}

void GameStateManager::connect_check() {
    ++connectChecks_;
    // The 71st check is the first to pass, after about 71 seconds of ticking.
    if (connectChecks_ > 70) {
        eng::Console::print("连接已经断开！！！！");
        AppMessages::close_connect_message();
        stop_game_tick();
    }
}

// No network manager, login module or server data exists to log in with.
void GameStateManager::ConnSuccess() {}

void GameStateManager::ConnFailure() { eng::Console::print("connection failed"); }

void GameStateManager::ConnClose() { eng::Console::print("connection closed"); }

void GameStateManager::resetForTest() {
    // Unscheduled first, while tickId_ still names the callback. The current state is then dropped
    // without running its leave action.
    stop_game_tick();
    downloader_.reset();
    buildStateTable();
    current_.reset();
    root_.reset();
    history_.clear();
    elapsed_ = 0;
    seconds_ = 0;
    connectChecks_ = 0;
}
