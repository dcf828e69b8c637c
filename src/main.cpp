// vornhold: hold the last base against the zombie waves.
#include "app/KernelDemo.h"
#include "config/config.h"
#include "engine/AppOptions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InputScript.h"

#include <SDL.h>

#include <cstdio>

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

    auto& director = eng::Director::getInstance();
    eng::WindowOptions w;
    w.title = CONFIG_GAME_NAME;
    w.width = CONFIG_GAME_VIEW_WIDTH;
    w.height = CONFIG_GAME_VIEW_HEIGHT;
    w.headless = opts->headless;
#ifdef _WIN32
    w.zoom = 0.75f;
#endif
    if (!director.initWindow(w)) return 1;
    director.setDesignResolution(CONFIG_SCREEN_WIDTH, CONFIG_SCREEN_HEIGHT);
    director.setAnimationInterval(1.0 / GAME_FPS);
    if (!opts->inputScript.empty()) {
        auto script = eng::InputScript::load(opts->inputScript);
        if (!script) return 2;
        director.setInputScript(script);
    }

    director.runWithScene(app::makeKernelDemo());
    director.mainLoop(opts->frames, !opts->headless);
    int rc = 0;
    if (!opts->screenshot.empty() && !director.saveScreenshot(opts->screenshot)) rc = 1;
    SDL_Quit();
    return rc;
}
