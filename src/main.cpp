// vornhold: hold the last base against the zombie waves.
#include "app/KernelDemo.h"
#include "config/config.h"
#include "core/GameStartup.h"
#include "engine/AppOptions.h"
#include "engine/AudioEngine.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InputScript.h"
#include "engine/KeyValueStore.h"
#include "ui/GameUIManager.h"

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

namespace {

// Tears the engine down while SDL is still up: the scene, the pictures, the
// renderer and the window, then the sound device, and only then SDL itself.
// Objects the game keeps in statics die later and hold nothing of SDL's.
int endRun(int rc) {
    eng::Director::getInstance().shutdown();
    // Closed while everything still stands, so changes a lock held back
    // get their last chance to be written.
    eng::KeyValueStore::setShared(nullptr);
    eng::AudioEngine::setShared(nullptr);
    SDL_Quit();
    return rc;
}

// The engine demonstration: the engine's pieces at work, without the game.
int runDemo(const eng::AppOptions& opts, const std::shared_ptr<eng::InputScript>& script) {
    auto& director = eng::Director::getInstance();
    eng::WindowOptions w;
    w.title = CONFIG_GAME_NAME;
    w.headless = opts.headless;
    if (!director.initWindow(w)) return endRun(1);
    director.setDesignResolution(CONFIG_SCREEN_WIDTH, CONFIG_SCREEN_HEIGHT);
    director.setAnimationInterval(1.0 / GAME_FPS);
    if (script) director.setInputScript(script);
    director.runWithScene(app::makeKernelDemo());
    director.mainLoop(opts.frames, !opts.headless);
    int rc = 0;
    if (!opts.screenshot.empty() && !director.saveScreenshot(opts.screenshot)) rc = 1;
    return endRun(rc);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::string error;
    auto opts = eng::AppOptions::parse(args, error);
    if (!opts) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), eng::AppOptions::usage("vornhold").c_str());
        return 2;
    }
    if (opts->help) {
        std::printf("%s", eng::AppOptions::usage("vornhold").c_str());
        return 0;
    }
    if (opts->version) {
        std::printf("vornhold %s\n", vornholdVersion());
        return 0;
    }
    eng::FileUtils::resolveDefaultAssetRoot(argv[0]);

    // The replay is read and checked before anything opens the save, so a bad
    // script leaves the save as it was.
    std::shared_ptr<eng::InputScript> script;
    if (!opts->inputScript.empty()) {
        script = eng::InputScript::load(opts->inputScript);
        if (!script) return 2;
    }

    // The save lives in DIR/save.db; the store makes the folder when missing.
    std::string dataDir = opts->dataDir.empty() ? eng::AppOptions::defaultDataDir() : opts->dataDir;
    eng::KeyValueStore::setShared(eng::KeyValueStore::open((std::filesystem::path(dataDir) / "save.db").string()));

    if (opts->demo) return runDemo(*opts, script);

    // The entry sequence opens the view, sets up the canvas and the clock,
    // seeds the game's random generator and runs the start-up to "scene".
    LaunchOptions launch;
    launch.headless = opts->headless;
    launch.seed = opts->seed;
    try {
        GameStartup::launch(launch);
    } catch (...) {
        // Already reported between dashed lines.
        return endRun(1);
    }

    auto& director = eng::Director::getInstance();
    if (script) director.setInputScript(script);
    director.mainLoop(opts->frames, !opts->headless);
    // A screen the loading screen builds may still stop the start-up.
    int rc = GameStartup::failed() ? 1 : 0;
    if (!opts->screenshot.empty() && !director.saveScreenshot(opts->screenshot)) rc = 1;
    return endRun(rc);
}
