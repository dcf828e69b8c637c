/*
 * Defines the ordered steps that bring the game up and runs the entry list under the error
 * reporter. The last entry step sets the state "loading", whose enter action moves on through
 * "login" to "scene", and that state runs the D steps. All of this nests inside launch, so an
 * exception from a D step travels back through the state manager to launch. Launch options, the
 * failure flag and the root scene on its way between two steps are function-level statics shared
 * by the steps.
 */
#include "core/GameStartup.h"

#include "config/config.h"
#include "core/ErrorReporter.h"
#include "core/GameStateManager.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "engine/Director.h"
#include "manager/Game3DScene.h"
#include "manager/GameSceneManager.h"
#include "manager/GuideEvents.h"
#include "manager/GuideManager.h"
#include "manager/LogManager.h"
#include "manager/LogServerManager.h"
#include "manager/Telemetry.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "utils/KeypadMainLayer.h"
#include "utils/Random.h"
#include "config/ContentTables.h"
#include "sdk/SdkMgr.h"
#include "ui/GameUIManager.h"
#include "ui/ScreenData.h"

#include <stdexcept>

namespace {

LaunchOptions& launchOptions() {
    static LaunchOptions o;
    return o;
}

bool& startupFailed() {
    static bool failed = false;
    return failed;
}

// The root scene between its making (A11) and its handing over (A12).
eng::ScenePtr& pendingRoot() {
    static eng::ScenePtr root;
    return root;
}

StartupSequence& makeOnce(StartupSequence& s, void (*fill)(StartupSequence&)) {
    // The list is filled at first use; while it holds steps, later calls return it untouched, so
    // steps changed through replace stay changed.
    if (s.ids().empty()) fill(s);
    return s;
}

} // namespace

StartupSequence& GameStartup::entry() {
    static StartupSequence s("entry");
    return makeOnce(s, &GameStartup::fillEntry);
}

StartupSequence& GameStartup::loading() {
    static StartupSequence s("loading");
    return makeOnce(s, &GameStartup::fillLoading);
}

StartupSequence& GameStartup::scene() {
    static StartupSequence s("startup");
    return makeOnce(s, &GameStartup::fillScene);
}

const LaunchOptions& GameStartup::options() { return launchOptions(); }

void GameStartup::fail(const std::string& message) {
    ErrorReporter::report(message);
    // Only fail() sets this flag. Errors inside launch() reach its caller as exceptions instead.
    startupFailed() = true;
    eng::Director::getInstance().end();
}

bool GameStartup::failed() { return startupFailed(); }

void GameStartup::launch(const LaunchOptions& options) {
    // Stored before anything runs, because A4 and A9 read the options when they execute, not when
    // the list is filled.
    launchOptions() = options;
    ErrorReporter::install();
    try {
        entry().run();
    } catch (const std::exception& e) {
        ErrorReporter::report(e.what());
        // A bare throw passes on the same exception object with its full type, so the caller can
        // still tell what failed.
        throw;
    } catch (...) {
        // The text must equal what ErrorReporter keeps for an exception that is not a
        // std::exception; otherwise traceback() finds no match and leaves the captured scopes out.
        ErrorReporter::report("unknown error");
        throw;
    }
}

void GameStartup::fillEntry(StartupSequence& s) {
    // Memory is not collected here: nothing to tune.
    s.add("A3", "memory collector", {});
    s.add("A4", "view", [] {
        auto& director = eng::Director::getInstance();
        // A window that is already open is kept, and the title, size and headless option below are
        // then not applied.
        if (director.hasWindow()) return;
        eng::WindowOptions w;
        w.title = CONFIG_GAME_NAME;
        w.width = CONFIG_GAME_VIEW_WIDTH;
        w.height = CONFIG_GAME_VIEW_HEIGHT;
        w.headless = launchOptions().headless;
#ifdef _WIN32
        w.zoom = 0.75f;
#endif
        if (!director.initWindow(w)) throw std::runtime_error("the view could not be created");
    });
    // The engine always stretches the canvas to the window (exact fit).
    s.add("A5", "design resolution",
          [] { eng::Director::getInstance().setDesignResolution(CONFIG_SCREEN_WIDTH, CONFIG_SCREEN_HEIGHT); });
    // The engine draws no frame statistics (DEBUG_FPS is off anyway).
    s.add("A6", "frame statistics off", {});
    s.add("A7", "frame interval", [] { eng::Director::getInstance().setAnimationInterval(1.0 / GAME_FPS); });
    // The Windows zoom is a window option, given when A4 makes the window.
    s.add("A8", "desktop zoom", {});
    s.add("A9", "random seed",
          [] { Random::shared().setSeed(launchOptions().seed.value_or(Random::clockSeed())); });
    // The first call constructs the manager and its state table; no state is entered until A13.
    s.add("A10", "state manager", [] { GameStateManager::getInstance(); });
    s.add("A11", "root scene", [] {
        auto root = eng::Scene::create();
        auto& director = eng::Director::getInstance();
        // A director that already runs a scene gets a replacement, otherwise this scene starts the
        // run.
        if (director.getRunningScene())
            director.replaceScene(root);
        else
            director.runWithScene(root);
        pendingRoot() = root;
    });
    s.add("A12", "state manager init", [] {
        GameStateManager::getInstance().init(pendingRoot());
        // Drops this extra reference once the state manager has its own, so the static does not
        // keep the root scene alive.
        pendingRoot().reset();
    });
    // Must stay last in the list: the call returns only after the nested states have been entered,
    // so a step added behind it would run after the D steps.
    s.add("A13", "enter loading", [] { GameStateManager::getInstance().set_state("loading"); });
}

void GameStartup::fillLoading(StartupSequence& s) {
    s.add("C2.1", "world framework", [] { GameWorld::getInstance().load(); });
    // Needs the root scene that A12 gave to the state manager.
    s.add("C2.2", "layer stack",
          [] { LayerManager::getInstance().init(GameStateManager::getInstance().get_game_root()); });
    // Filled by the screen framework: widget kit, widget factory, screen registry.
    s.add("C2.3", "interface package", {});
    s.add("C2.4", "screen registry init", [] { GameUIManager::__init(); });
}

void GameStartup::fillScene(StartupSequence& s) {
    // Takes the interface layer from LayerManager, which C2.2 initialises with the game root.
    s.add("D1", "back-key layer",
          [] { KeypadMainLayer::getInstance().addKeypadMainLayer(LayerManager::getInstance().get_layer_ui()); });
    // The steps below are filled by their subsystems as they arrive.
    s.add("D2", "content tables", [] { loadContentTables(); });
    s.add("D3", "native-helper bridge", [] { SdkMgr::getInstance(); });
    s.add("D4", "economy", [] { pvx::load(); });
    // Before everything that logs: the profile (D8) and the tutorial (D11).
    s.add("D5", "telemetry store", [] {
        auto& store = LogServerManager::getInstance();
        store.load();
        store.init();
    });
    s.add("D6", "telemetry front end", [] { Telemetry::setFrontEnd(LogManager::sink()); });
    // Only obtains the instance; its init waits for D9, after the player profile has been
    // initialised in D8.
    s.add("D7", "3D battle layer", [] { Game3DScene::getInstance(); });
    s.add("D8", "player profile", [] { UserManager::getInstance().init(); });
    s.add("D9", "3D battle layer init", [] { Game3DScene::getInstance().init(); });
    s.add("D10", "battle driver", [] { GameSceneManager::getInstance(); });
    s.add("D11", "tutorial manager", [] {
        // The manager is initialised before it is connected, so tutorial events do not reach it
        // through this sink half set up.
        GuideManager::getInstance().init();
        GuideEvents::setManager(GuideManager::sink());
    });
    s.add("D12", "show load", [] { GameUIManager::setshow_window("load", ScreenData{1}); });
}

void GameStartup::resetForTest() {
    entry().clear();
    loading().clear();
    scene().clear();
    fillEntry(entry());
    fillLoading(loading());
    fillScene(scene());
    launchOptions() = {};
    startupFailed() = false;
    pendingRoot().reset();
    // Take out what a launch put in: the front end and the store's timer and queues.
    if (Telemetry::sink().get() == &LogManager::getInstance()) Telemetry::setSink(nullptr);
    if (GuideEvents::sink().get() == &GuideManager::getInstance()) GuideEvents::setSink(nullptr);
    GuideManager::getInstance().resetForTest();
    LogServerManager::getInstance().resetForTest();
}
