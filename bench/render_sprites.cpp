// Sprite bench: N small sprites drawn through the node tree (sprites under a
// scene, each moved a little every frame, the director stepping the frame)
// against the same N quads drawn by a bare SDL loop (one SDL_RenderGeometry
// per quad from precomputed vertices), both in this run on the software
// renderer. Prints the time per frame of each and their ratio.
//
//   render_sprites [frames]     (default 60 frames per measurement)
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace eng;

namespace {

constexpr int kSpriteSize = 16;
constexpr float kTarget = 1.2f;

// Fixed-seed positions so both loops draw the same picture.
struct Lcg {
    uint32_t s = 12345;
    float next(float range) {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24) * range;
    }
};

struct Placement {
    float x, y, vx, vy;
};

std::vector<Placement> placements(int n) {
    Lcg r;
    std::vector<Placement> out(static_cast<size_t>(n));
    for (auto& p : out) p = {r.next(640), r.next(1136), r.next(2) - 1, r.next(2) - 1};
    return out;
}

TexturePtr makeTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x)
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, uint8_t(x * 16), uint8_t(y * 16), 90,
                                                      (x + y) % 5 == 0 ? 0 : 255);
    return Texture::fromSurface(s, "bench/sprite");
}

using Clock = std::chrono::steady_clock;

double msPerFrame(Clock::time_point a, Clock::time_point b, int frames) {
    return std::chrono::duration<double, std::milli>(b - a).count() / frames;
}

// Quads the node tree drew in its last frame (a check that it drew them all).
size_t drawCalls = 0;

double nodeTree(const TexturePtr& tex, int n, int frames) {
    auto& d = Director::getInstance();
    auto scene = Scene::create();
    std::vector<Sprite*> sprites;
    auto place = placements(n);
    for (auto& p : place) {
        auto s = Sprite::createWithTexture(tex);
        s->setPosition(p.x, p.y);
        scene->addChild(s);
        sprites.push_back(s.get());
    }
    d.replaceScene(scene);
    auto frame = [&] {
        for (size_t i = 0; i < sprites.size(); ++i) {
            Vec2 at = sprites[i]->getPosition();
            sprites[i]->setPosition(at.x + place[i].vx, at.y + place[i].vy);
        }
        d.step(1);
    };
    for (int i = 0; i < 5; ++i) frame(); // warm up
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) frame();
    auto t1 = Clock::now();
    drawCalls = d.getRenderer()->drawCallsThisFrame();
    d.replaceScene(Scene::create());
    d.step(1);
    return msPerFrame(t0, t1, frames);
}

double rawSdl(const TexturePtr& tex, int n, int frames) {
    Renderer* r = Director::getInstance().getRenderer();
    SDL_Renderer* sdl = r->sdl();
    SDL_Texture* t = tex->getSDLTexture(sdl);
    auto place = placements(n);
    // Vertices in output pixels, as the node tree would produce them.
    std::vector<SDL_Vertex> quads(size_t(n) * 4);
    const float h = kSpriteSize / 2.0f;
    for (size_t i = 0; i < place.size(); ++i) {
        Vec2 bl = r->toPixels({place[i].x - h, place[i].y - h});
        Vec2 tr = r->toPixels({place[i].x + h, place[i].y + h});
        SDL_Color c{255, 255, 255, 255};
        quads[i * 4 + 0] = {{bl.x, bl.y}, c, {0, 1}};
        quads[i * 4 + 1] = {{tr.x, bl.y}, c, {1, 1}};
        quads[i * 4 + 2] = {{bl.x, tr.y}, c, {0, 0}};
        quads[i * 4 + 3] = {{tr.x, tr.y}, c, {1, 0}};
    }
    static const int idx[6] = {0, 1, 2, 2, 1, 3};
    auto frame = [&] {
        for (size_t i = 0; i < place.size(); ++i)
            for (int k = 0; k < 4; ++k) {
                quads[i * 4 + k].position.x += place[i].vx;
                quads[i * 4 + k].position.y -= place[i].vy;
            }
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (size_t i = 0; i < place.size(); ++i) SDL_RenderGeometry(sdl, t, &quads[i * 4], 4, idx, 6);
        SDL_RenderPresent(sdl);
    };
    for (int i = 0; i < 5; ++i) frame();
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) frame();
    auto t1 = Clock::now();
    return msPerFrame(t0, t1, frames);
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    auto& d = Director::getInstance();
    WindowOptions w;
    w.headless = true;
    w.softwareRenderer = true;
    if (!d.initWindow(w)) return 1;
    d.runWithScene(Scene::create());
    auto tex = makeTexture();

    std::printf("sprites  node-tree ms/frame  raw SDL ms/frame  ratio  quads drawn\n");
    bool met = false;
    for (int n : {500, 2000, 8000}) {
        // Raw first and last, to even out warm caches.
        double raw = rawSdl(tex, n, frames);
        double tree = nodeTree(tex, n, frames);
        raw = (raw + rawSdl(tex, n, frames)) / 2;
        double ratio = tree / raw;
        std::printf("%7d  %18.3f  %16.3f  %5.2f  %11zu\n", n, tree, raw, ratio, drawCalls);
        if (n == 2000) met = ratio <= kTarget;
    }
    std::printf("target (ratio <= %.1f at 2000 sprites): %s\n", double(kTarget), met ? "met" : "NOT met");
    d.resetForTest();
    tex.reset();
    SDL_Quit();
    return 0;
}
