#pragma once
// Reading what the last drawn frame shows, and making plain test pictures.
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <SDL.h>

#include <string>

namespace vtest {

// The colour on screen at a design point (y up).
inline eng::Color4B screenAt(eng::Vec2 design) {
    auto& d = eng::Director::getInstance();
    const eng::Vec2 p = d.getRenderer()->toPixels(design);
    uint8_t px[4] = {};
    SDL_Rect rc{int(p.x), int(p.y), 1, 1};
    SDL_RenderReadPixels(d.getRenderer()->sdl(), &rc, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2], px[3]};
}

// A w x h picture of one colour.
inline eng::TexturePtr solidTexture(const std::string& key, eng::Color4B c, int w = 20, int h = 20) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            p[x * 4 + 0] = c.r;
            p[x * 4 + 1] = c.g;
            p[x * 4 + 2] = c.b;
            p[x * 4 + 3] = c.a;
        }
    }
    return eng::Texture::fromSurface(s, key);
}

} // namespace vtest
