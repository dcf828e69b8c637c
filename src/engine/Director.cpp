/*
 * Runs the game frame by frame on one thread: step() feeds input, queued replies, hooks, actions
 * and timers in a fixed order, then draws and lets go of nodes that were released during the
 * frame. Input from the window, from a script and from injected calls ends in the same dispatcher,
 * with touches already in design coordinates. Scene changes hand the old scene to a release pool,
 * so code running inside that scene can replace it without destroying itself mid-call. drawScene()
 * only fills the back buffer; step() presents it, while saveScreenshot() reads it back.
 * initWindow() must succeed before anything is drawn, but stepping works without a window.
 */
#include "engine/Director.h"

#include "engine/ClippingNode.h"
#include "engine/Console.h"
#include "engine/HttpClient.h"
#include "engine/MainQueue.h"
#include "engine/InputScript.h"
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <cmath>

namespace eng {

// The instance is built on the first call and destroyed at program exit, where the destructor runs
// shutdown() if nobody did so earlier.
Director& Director::getInstance() {
    static Director d;
    return d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()),
      textures_(std::make_unique<TextureCache>()) {
    // The default pass: flag 1, depth 0, identity view, no owner and no perspective. The null
    // owner is what marks it as permanent, since removeCamera() ignores null and resetForTest()
    // erases only passes that have an owner.
    cameras_.push_back({1, 0, [] { return Affine3::identity(); }, nullptr, nullptr});
}

Director::~Director() { shutdown(); }

// Each step tests or empties what it releases, which is why a second call finds nothing to do. The
// pool is drained while the textures and the renderer still exist, because node destructors may
// need them. The Renderer wrapper goes before the SDL renderer it was built on, and the window
// goes last because the SDL renderer draws into it.
void Director::shutdown() {
    if (scene_) {
        scene_->onExit();
        scene_->cleanup();
        releaseLater(scene_);
        scene_.reset();
    }
    drainReleasePool();
    textures_->removeAllTextures();
    if (sdlRenderer_) {
        Texture::releaseGpuTextures(sdlRenderer_);
        ClippingNode::releaseTargetsOf(sdlRenderer_);
    }
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        videoStarted_ = false;
    }
}

// --- window and canvas --------------------------------------------------------

bool Director::initWindow(const WindowOptions& o) {
    if (window_) return true;
    if (o.headless) {
        // Above SDL_VIDEODRIVER / SDL_AUDIODRIVER in the environment: headless
        // is headless whatever the shell says.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The EGL setting that follows is written without overwriting, so a value already in the
        // environment wins there, unlike the two driver hints.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // Headless drawing is software only: keep SDL from loading the GPU
        // stack through EGL for nothing (it is loaded and dropped again).
        setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Console::print(std::string("video could not start: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The design size times the zoom, rounded: 640 x 1136 at 0.75 opens as 480 x 852.
    int w = int(std::lround(o.width * o.zoom)), h = int(std::lround(o.height * o.zoom));
    if (!o.headless) {
        // A display smaller than the window gets the window scaled down to fit.
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // The smallest ratio keeps the proportions, and the 1.0 caps it so that a window is
            // never enlarged. 40 points of height are held back. With 608 usable points of height,
            // 640 x 1136 gets 568 / 1136 = 0.5 and becomes 320 x 568.
            float fit = std::min({1.0f, float(usable.w) / float(w), float(usable.h - 40) / float(h)});
            if (fit < 1.0f) {
                w = int(float(w) * fit);
                h = int(float(h) * fit);
            }
        }
    }
    Uint32 flags = SDL_WINDOW_SHOWN | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               flags);
    if (!window_) {
        Console::print(std::string("window could not open: ") + SDL_GetError());
        return false;
    }
    if (!o.softwareRenderer && !o.headless)
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Reached with a null renderer in three cases: headless, software asked for, or the
    // accelerated one failed to start. The last makes software drawing the fallback.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        Console::print(std::string("renderer could not start: ") + SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    renderer_->setDesignSize(design_);
    int ow = 0, oh = 0;
    // The size is asked of the renderer instead of reusing w and h, because drawing is measured in
    // output pixels and these can differ from window points.
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    renderer_->setOutputSize(ow, oh);
    return true;
}

void Director::setDesignResolution(float w, float h) {
    design_ = {w, h};
    if (renderer_) {
        renderer_->setDesignSize(design_);
        renderer_->setOutputSize(renderer_->getOutputWidth(), renderer_->getOutputHeight());
    }
}

// Without a window the design size stands in, so the two conversions below scale by 1 and only
// flip y.
Size Director::getFrameSize() const {
    if (!window_) return design_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

// Scales each axis on its own and flips y. In a 320 x 568 window over a 640 x 1136 design, the
// window point (160, 142) becomes x = 320 and y = 1136 - 284 = 852.
Vec2 Director::convertToGL(Vec2 p) const {
    Size f = getFrameSize();
    return {p.x * design_.width / f.width, design_.height - p.y * design_.height / f.height};
}

// The exact inverse of convertToGL(): with the same sizes, (320, 852) goes back to (160, 142).
Vec2 Director::convertToUI(Vec2 p) const {
    Size f = getFrameSize();
    return {p.x * f.width / design_.width, (design_.height - p.y) * f.height / design_.height};
}

// --- scenes -------------------------------------------------------------------

void Director::runWithScene(const ScenePtr& s) {
    if (scene_) {
        replaceScene(s);
        return;
    }
    scene_ = s;
    if (scene_) {
        scene_->onEnter();
        scene_->onEnterTransitionDidFinish();
    }
}

// The outgoing scene is put in the pool first, so a reference remains after scene_ is overwritten
// and the scene lives until the drain at the end of the frame. It has fully exited and been
// cleaned up before the new one enters. A null scene is accepted and leaves nothing running.
void Director::replaceScene(const ScenePtr& s) {
    if (scene_) {
        releaseLater(scene_);
        scene_->onExitTransitionDidStart();
        scene_->onExit();
        scene_->cleanup();
    }
    scene_ = s;
    if (scene_) {
        scene_->onEnter();
        scene_->onEnterTransitionDidFinish();
    }
}

// --- frames -------------------------------------------------------------------

void Director::step(int n) {
    // end() is noticed only between frames: a frame in which it is called still finishes, drawing
    // and releases included.
    for (int i = 0; i < n && !ending_; ++i) {
        pollEvents();
        if (script_) {
            // Script entries are looked up by the number of frames completed so far, so the first
            // step takes those of frame 0. They come after the window's events and before any game
            // logic of the same frame.
            for (auto& e : script_->take(frames_)) {
                switch (e.kind) {
                case InputScript::Kind::Down: injectTouch(TouchPhase::Began, e.point); break;
                case InputScript::Kind::Move: injectTouch(TouchPhase::Moved, e.point); break;
                case InputScript::Kind::Up: injectTouch(TouchPhase::Ended, e.point); break;
                case InputScript::Kind::Key: injectKey(e.keyCode); break;
                }
            }
        }
        // Replies of the network and the native helper arrive here, on the main thread.
        MainQueue::drain();
        if (auto& http = HttpClient::shared(); http.pending() > 0) http.poll();
        // The loop runs over a copy, since a hook may add or remove hooks and that would
        // invalidate the iteration. A hook added now first runs in the next frame, and one removed
        // now may still run once more in this frame.
        auto hooks = hooks_;
        for (auto& [id, fn] : hooks) Console::guarded("frame hook", fn);
        // The step is the configured interval, not measured time, so a slow frame slows the game
        // down instead of changing its results.
        const float dt = float(interval_);
        actions_->update(dt);
        scheduler_->update(dt);
        if (drawEnabled_ && renderer_) {
            drawScene();
            renderer_->present();
        }
        drainReleasePool();
        ++frames_;
    }
}

void Director::mainLoop(long maxFrames, bool realTime) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    // The limit is compared with the total frame counter, so frames stepped before this call count
    // towards it.
    while (!ending_ && (maxFrames < 0 || long(frames_) < maxFrames)) {
        step(1);
        if (!realTime) continue;
        // The deadline advances by whole intervals from the previous deadline, not from the
        // current time, so small errors in the delay do not add up. At 1/48 s a frame has about
        // 20.8 ms; one that took 5 ms waits 15 ms, as the delay is cut to whole milliseconds.
        next += Uint64(interval_ * double(freq));
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            SDL_Delay(Uint32((next - now) * 1000 / freq));
        } else if (now - next > freq / 4) {
            next = now; // fell far behind: do not try to catch up
        }
    }
}

int Director::addFrameHook(std::function<void()> fn) {
    // Ids count up from 1 and are not reused, even after resetForTest(), so a stale id cannot
    // remove a newer hook.
    hooks_.emplace_back(nextHook_, std::move(fn));
    return nextHook_++;
}

void Director::removeFrameHook(int id) {
    std::erase_if(hooks_, [id](auto& h) { return h.first == id; });
}

void Director::releaseLater(NodePtr n) {
    if (n) releasePool_.push_back(std::move(n));
}

void Director::drainReleasePool() {
    // Destructors may release further nodes; keep going until empty.
    while (!releasePool_.empty()) {
        std::vector<NodePtr> pool;
        // Swapping first leaves releasePool_ empty and valid while the nodes die, so a destructor
        // that calls releaseLater() appends to it and not to the vector being cleared.
        pool.swap(releasePool_);
        pool.clear();
    }
}

void Director::addCamera(const CameraPass& pass) {
    // An owner has at most one pass, so adding again replaces the old one. The stable sort keeps
    // passes of equal depth in the order they were added: a new pass at depth 0 is drawn after the
    // default one, a pass at -1 before it.
    removeCamera(pass.owner);
    cameras_.push_back(pass);
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const CameraPass& a, const CameraPass& b) { return a.depth < b.depth; });
}

void Director::removeCamera(const void* owner) {
    if (!owner) return;
    std::erase_if(cameras_, [owner](const CameraPass& c) { return c.owner == owner; });
}

// --- input --------------------------------------------------------------------

void Director::injectTouch(TouchPhase phase, Vec2 p, int id) { events_->dispatchTouch(phase, id, p); }

// A full key press, down and up, within one call.
void Director::injectKey(int keyCode) {
    events_->dispatchKey(keyCode, true);
    events_->dispatchKey(keyCode, false);
}

int Director::keyCodeFromSDL(int k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE: return KEY_BACK;
    case SDLK_MENU:
    case SDLK_APPLICATION: return KEY_MENU;
    default: return -1;
    }
}

void Director::pollEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void Director::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: end(); break;
    case SDL_WINDOWEVENT:
        if ((e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) &&
            renderer_) {
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
            renderer_->setOutputSize(ow, oh);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events carrying this id. They are skipped here and in
        // the two cases below, because the finger events already deliver them.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = true;
            injectTouch(TouchPhase::Began, convertToGL({float(e.button.x), float(e.button.y)}));
        }
        break;
    case SDL_MOUSEMOTION:
        // Movement counts only while a left press is being tracked, so hovering sends no touches.
        if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
            injectTouch(TouchPhase::Moved, convertToGL({float(e.motion.x), float(e.motion.y)}));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID) {
            mouseDown_ = false;
            injectTouch(TouchPhase::Ended, convertToGL({float(e.button.x), float(e.button.y)}));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Size f = getFrameSize();
        // SDL gives finger positions as fractions of the window, so they are turned into window
        // points first: 0.5 across a 320 wide window is 160.
        Vec2 p = convertToGL({e.tfinger.x * f.width, e.tfinger.y * f.height});
        TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                        : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                 : TouchPhase::Moved;
        // The shift by one keeps the first finger, id 0, apart from the mouse, which uses touch id
        // 0.
        injectTouch(ph, p, int(e.tfinger.fingerId % 1000) + 1);
        break;
    }
    case SDL_KEYUP: {
        int code = keyCodeFromSDL(e.key.keysym.sym);
        if (code >= 0) events_->dispatchKey(code, false);
        break;
    }
    case SDL_KEYDOWN: {
        int code = keyCodeFromSDL(e.key.keysym.sym);
        // Held keys repeat in SDL; only the first press is passed on.
        if (code >= 0 && !e.key.repeat) events_->dispatchKey(code, true);
        break;
    }
    default: break;
    }
}

// --- output -------------------------------------------------------------------

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->resetStats();
    renderer_->clear({0, 0, 0, 255});
    if (!scene_) return;
    // The whole scene is visited once for each pass, and later passes paint over earlier ones.
    for (auto& cam : cameras_) {
        renderer_->setCamera(cam.flag, cam.view ? cam.view() : Affine3::identity(),
                             cam.perspective ? cam.perspective() : Perspective{});
        renderer_->visitInGlobalOrder(*scene_, Affine3::identity());
    }
    renderer_->setCamera(1, Affine3::identity());
}

namespace {

// A growing byte buffer as an SDL stream: the PNG is made in memory first.
SDL_RWops* memoryWriter(std::string& out) {
    // The string is borrowed through data1 and must outlive the stream. Writes only append, so
    // seeking moves nothing and reports the end, and reading yields nothing. Closing frees the
    // stream but leaves the string alone.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64, int) -> Sint64 {
        return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

// Writes every byte and closes the file, so a full disk or a device that
// takes nothing (/dev/full) is seen: the PNG writer itself does not check.
bool writeWhole(const std::string& path, const std::string& bytes, std::string& why) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    // errno is read right away because fclose() may overwrite it; a later close error is reported
    // only if the writing itself went well.
    if (!wrote) why = std::strerror(errno);
    const bool closed = std::fclose(f) == 0;
    if (wrote && !closed) why = std::strerror(errno);
    return wrote && closed;
}

} // namespace

bool Director::saveScreenshot(const std::string& path) {
    if (!renderer_) {
        Console::print("screenshot: no renderer");
        return false;
    }
    // Draws afresh without presenting, since the back buffer's content is no longer defined after
    // a present.
    drawScene();
    int w = renderer_->getOutputWidth(), h = renderer_->getOutputHeight();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::string png;
    std::string why = "the frame could not be read";
    bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        SDL_RWops* rw = memoryWriter(png);
        // The last argument makes SDL_image close the stream, which frees it. The file is opened
        // only once the PNG is complete, so a failed encoding leaves an existing file untouched.
        ok = rw && IMG_SavePNG_RW(s, rw, 1) == 0 && !png.empty();
        if (!ok) why = "the PNG could not be made";
    }
    SDL_FreeSurface(s);
    if (ok) ok = writeWhole(path, png, why);
    if (!ok) Console::print("screenshot could not be written: " + path + " (" + why + ")");
    return ok;
}

// Leaves the window, renderer, textures and design size as they are. The frame counter returns to
// 0, so a script installed next is matched from its first frame.
void Director::resetForTest() {
    if (scene_) {
        scene_->onExit();
        scene_->cleanup();
        releaseLater(scene_);
        scene_.reset();
    }
    actions_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->update(0);
    actions_->update(0);
    events_->removeAllEventListeners();
    hooks_.clear();
    script_.reset();
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                  [](const CameraPass& c) { return c.owner != nullptr; }),
                   cameras_.end());
    drainReleasePool();
    frames_ = 0;
    ending_ = false;
    interval_ = 1.0 / 48.0;
}

} // namespace eng
