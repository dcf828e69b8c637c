#pragma once
// The top-level state machine: "update", "loading", "login", "choose",
// "scene", "combat", each with an enter and a leave action, and the root
// scene every layer of the game hangs below.
// - set_state records the new state before running its enter action, so an
//   enter action that calls set_state nests: the current state is always the
//   one entered last, and a state left by a nested call is not re-entered.
// - An unknown name prints "GameStateManager has not this state:" and the
//   name and returns false; the current state is unchanged.
// - Setting the current state again leaves it and enters it once more.
// - "update" runs the content hot-update (PackageDownloader) and enters
//   "loading" once it has finished or failed; with no update server set it
//   enters "loading" at once. Leaving "update" before that drops the check.
//   The download's percent moves the bar of the hot-update screen.
#include "core/PackageDownloader.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameStateManager {
public:
    using Action = std::function<void()>;

    static GameStateManager& getInstance();

    void init(eng::ScenePtr root);
    const eng::ScenePtr& get_game_root() const { return root_; }

    bool set_state(const std::string& name);
    // Absent before the first set_state.
    const std::optional<std::string>& get_state() const { return current_; }
    bool has_state(const std::string& name) const;

    // "<name> entered" / "<name> left" in the order they happened.
    const std::vector<std::string>& history() const { return history_; }

    // --- game tick and connect watchdog (nothing in the game starts them) ---
    // The tick runs every frame; a second call while it runs does nothing.
    void start_game_tick();
    void stop_game_tick();
    bool is_game_tick_running() const { return tickId_ != 0; }
    // One firing: adds dt to the elapsed total, runs the resource clean-up and
    // counts a second once the total is a whole second ahead of the count.
    void game_tick(float dt);
    void second_tick();
    // Past the 70th call since the last reset it prints "连接已经断开！！！！",
    // closes the connection through the host hooks' message and stops the
    // game tick.
    void connect_check();
    void reset_connect_check_count() { connectChecks_ = 0; }
    int get_connect_check_count() const { return connectChecks_; }
    long get_total_seconds() const { return seconds_; }
    double get_total_milliseconds() const { return elapsed_ * 1000.0; }
    void ConnSuccess();
    void ConnFailure();
    void ConnClose();

    // The downloader "update" made (null before the first "update").
    PackageDownloader* downloader() const { return downloader_.get(); }

    // Back to before the first set_state, with the game's own state table.
    void resetForTest();

private:
    GameStateManager();
    void buildStateTable();
    void enterUpdate();

    struct State {
        std::string name;
        Action enter;
        Action leave;
    };
    const State* find(const std::string& name) const;

    std::vector<State> states_;
    std::optional<std::string> current_;
    eng::ScenePtr root_;
    std::vector<std::string> history_;

    eng::Scheduler::EntryId tickId_ = 0;
    double elapsed_ = 0;
    long seconds_ = 0;
    int connectChecks_ = 0;
    std::unique_ptr<PackageDownloader> downloader_;
};
