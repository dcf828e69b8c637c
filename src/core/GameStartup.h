#pragma once
// The start-up of a launch as three fixed lists of named steps:
// - entry():   A3..A13, the entry sequence (view, canvas, clock, seed, root
//              scene, state manager, first state "loading").
// - loading(): C2.1..C2.4, what the "loading" state loads.
// - scene():   D1..D12, the enter action of "scene".
// Steps of subsystems still to come stand in the lists under their ids and do
// nothing yet; their subsystems fill them with replace(id, fn).
// launch() runs the entry sequence under the error reporter: an error in any
// step is reported and thrown again, and no later step runs.
#include "core/StartupSequence.h"

#include <cstdint>
#include <optional>
#include <string>

struct LaunchOptions {
    bool headless = false;
    // Absent: the wall clock in whole seconds.
    std::optional<uint64_t> seed;
};

class GameStartup {
public:
    static StartupSequence& entry();
    static StartupSequence& loading();
    static StartupSequence& scene();

    static void launch(const LaunchOptions& options);
    static const LaunchOptions& options();

    // Stops a start-up that fails after launch() has returned (a screen the
    // loading screen builds over the first frames): the error is reported as
    // one of the entry sequence is, the run ends, and failed() turns true so
    // the program can leave with a failure status.
    static void fail(const std::string& message);
    static bool failed();

    // Puts the three lists back to the game's own steps, traces cleared.
    static void resetForTest();

private:
    static void fillEntry(StartupSequence& s);
    static void fillLoading(StartupSequence& s);
    static void fillScene(StartupSequence& s);
};
