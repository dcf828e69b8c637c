#pragma once
// The director owns the clock, the window, the running scene and the engine's
// services (scheduler, actions, events, textures). Frames are stepped at one
// fixed interval (1/48 s by default) whether in a window or headless, so a
// run with the same input is the same run.
#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class Renderer;
class InputScript;

struct WindowOptions {
    std::string title = "vornhold";
    int width = 640;
    int height = 1136;
    bool headless = false;  // offscreen video, no audio device needed
    bool resizable = true;
    float zoom = 1.0f;      // shown at this scale (0.75 on Windows desktops)
    bool softwareRenderer = false;
};

// A camera pass: nodes whose camera mask has `flag` are drawn through `view`
// and, for a perspective camera, its divide (`perspective`, absent for an
// orthographic one).
struct CameraPass {
    unsigned short flag = 1;
    int depth = 0;
    std::function<Affine3()> view;
    const void* owner = nullptr;
    std::function<Perspective()> perspective;
};

class Director {
public:
    static Director& getInstance();
    ~Director();

    // --- window and canvas ---------------------------------------------------
    bool initWindow(const WindowOptions& opts);
    // Ends the run in the order SDL needs: the scene and the nodes only it
    // holds, the texture cache, every picture made on the renderer, the
    // renderer, the window, then the video subsystem. Call it before SDL_Quit;
    // nodes still held elsewhere (the game's screens) may outlive it safely.
    // Calling it again, or without a window, does nothing more.
    void shutdown();
    bool hasWindow() const { return window_ != nullptr; }
    SDL_Window* getWindow() const { return window_; }
    Renderer* getRenderer() const { return renderer_.get(); }
    void setDesignResolution(float w, float h);
    // The design canvas size (640 x 1136).
    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Window size in window points.
    Size getFrameSize() const;
    // Window point (origin top left) to design point (origin bottom left), and back.
    Vec2 convertToGL(Vec2 windowPoint) const;
    Vec2 convertToUI(Vec2 designPoint) const;

    // --- scenes --------------------------------------------------------------
    void runWithScene(const ScenePtr& s);
    void replaceScene(const ScenePtr& s);
    Scene* getRunningScene() const { return scene_.get(); }

    // --- time ----------------------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    uint64_t getTotalFrames() const { return frames_; }
    // Seconds of game time stepped so far.
    double getTotalTime() const { return double(frames_) * interval_; }

    // One frame: input, frame hooks, scheduler and actions, drawing, deferred
    // releases. step(n) runs n frames.
    void step(int frames = 1);
    // Real-time loop for the window; returns when end() is called or the
    // window closes, or after maxFrames frames when that is >= 0.
    void mainLoop(long maxFrames = -1, bool realTime = true);
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }
    void setDrawEnabled(bool on) { drawEnabled_ = on; }

    // --- services ------------------------------------------------------------
    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return *events_; }
    TextureCache& getTextureCache() { return *textures_; }
    // Work to run at the start of every frame (network polls, posted replies).
    int addFrameHook(std::function<void()> fn);
    void removeFrameHook(int id);
    // Keeps a node alive until the end of the frame.
    void releaseLater(NodePtr n);

    // Cameras, drawn by increasing depth; the default camera (flag 1, depth 0)
    // always exists.
    void addCamera(const CameraPass& pass);
    void removeCamera(const void* owner);

    // --- input ---------------------------------------------------------------
    void setInputScript(std::shared_ptr<InputScript> script) { script_ = std::move(script); }
    void injectTouch(TouchPhase phase, Vec2 designPoint, int id = 0);
    void injectKey(int keyCode);
    // Maps an SDL key to the game's key codes (6 back, 15 menu), or -1.
    static int keyCodeFromSDL(int sdlKey);

    // --- output --------------------------------------------------------------
    void drawScene();
    bool saveScreenshot(const std::string& path);

    // Drops the scene, every action, entry and listener: a clean slate for tests.
    void resetForTest();

private:
    Director();
    void pollEvents();
    void handleEvent(const SDL_Event& e);
    void drainReleasePool();

    // Services first so they outlive every node.
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Renderer> renderer_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    bool videoStarted_ = false;

    Size design_{640, 1136};
    double interval_ = 1.0 / 48.0;
    uint64_t frames_ = 0;
    bool ending_ = false;
    bool drawEnabled_ = true;
    bool mouseDown_ = false;

    std::vector<std::pair<int, std::function<void()>>> hooks_;
    int nextHook_ = 1;
    std::vector<CameraPass> cameras_;
    std::shared_ptr<InputScript> script_;

    ScenePtr scene_;
    std::vector<NodePtr> releasePool_;
};

} // namespace eng
