#include "engine/Texture.h"

#include <SDL.h>

#include <unordered_set>

namespace eng {

namespace {
// Every texture alive, so that the renderer's end can reach their GPU copies.
// Never freed: textures held by static objects die after this table would.
std::unordered_set<Texture*>& liveTextures() {
    static auto* live = new std::unordered_set<Texture*>;
    return *live;
}
} // namespace

Texture::Texture() { liveTextures().insert(this); }

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, const std::string& key) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = rgba;
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    t->key_ = key;
    return t;
}

std::shared_ptr<Texture> Texture::createRenderTarget(SDL_Renderer* r, int w, int h,
                                                     const std::string& key) {
    if (!r || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    auto t = fromSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), key);
    if (!t) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    t->texture_ = target;
    t->owner_ = r;
    return t;
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::getSDLTexture(SDL_Renderer* r) {
    if (!r) return nullptr;
    if (texture_ && owner_ == r) return texture_;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTextureFromSurface(r, surface_);
    owner_ = r;
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, antiAlias_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return texture_;
}

void Texture::releaseGpuTextures(SDL_Renderer* r) {
    if (!r) return;
    for (Texture* t : liveTextures()) {
        if (t->owner_ != r) continue;
        if (t->texture_) SDL_DestroyTexture(t->texture_);
        t->texture_ = nullptr;
        t->owner_ = nullptr;
    }
}

void Texture::markPixelsChanged() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

} // namespace eng
