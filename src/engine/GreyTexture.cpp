/*
 * Makes a grey twin of a texture by converting its surface to RGBA bytes and rewriting each pixel
 * in place. make() asks the texture cache first and stores a new copy there, so it needs the
 * source to still have its surface.
 */
#include "engine/GreyTexture.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

#include <SDL.h>

#include <cmath>

namespace eng {

uint8_t GreyTexture::luma(uint8_t r, uint8_t g, uint8_t b) {
    // The weights add up to 1, so the result stays within 0 to 255: (200,100,50) gives 124.2,
    // rounded to 124.
    return uint8_t(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
}

TexturePtr GreyTexture::make(const TexturePtr& src) {
    if (!src || !src->getSurface()) return nullptr;
    const std::string key = src->getKey() + "#grey";
    auto& cache = Director::getInstance().getTextureCache();
    if (!src->getKey().empty()) {
        if (auto t = cache.getTextureForKey(key)) return t;
    }
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(src->getSurface(), SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) return nullptr;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        // Each row starts from pitch, as SDL may pad rows beyond w * 4 bytes.
        auto* p = static_cast<uint8_t*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x, p += 4) {
            const uint8_t l = luma(p[0], p[1], p[2]);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(copy);
    auto t = Texture::fromSurface(copy, key);
    // Textures made in code without a key are not shared.
    if (t && !src->getKey().empty()) cache.addTexture(key, t);
    return t;
}

} // namespace eng
