#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <unordered_set>

namespace eng {

namespace {
// Every texture alive, so that the renderer's end can reach their GPU copies.
// Never freed: textures held by static objects die after this table would.
std::unordered_set<Texture*>& liveTextures() {
    static auto* live = new std::unordered_set<Texture*>;
    return *live;
}
bool allOpaque(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        // RGBA32: the alpha is the fourth byte of each pixel.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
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
    t->opaque_ = allOpaque(rgba);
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
    t->opaque_ = false;
    t->texture_ = target;
    t->owner_ = r;
    return t;
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::getSurface() const {
    if (surface_ || sourceFile_.empty()) return surface_;
    keepSurface_ = true;
    return reloadSurface();
}

SDL_Surface* Texture::reloadSurface() const {
    if (surface_ || sourceFile_.empty()) return surface_;
    SDL_Surface* s = IMG_Load(sourceFile_.c_str());
    if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = rgba;
    }
    if (s && (s->w != width_ || s->h != height_)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    surface_ = s;
    return surface_;
}

SDL_Texture* Texture::getSDLTexture(SDL_Renderer* r) {
    if (!r) return nullptr;
#ifdef __GLIBC__
    // The pixels let go of below are large blocks; left to itself glibc
    // raises its threshold for mapping such blocks as they are freed, then
    // keeps them in the heap and never hands the memory back.
    static const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)fixedThreshold;
#endif
    if (texture_ && owner_ == r) return texture_;
    if (texture_) SDL_DestroyTexture(texture_);
    if (!reloadSurface()) return nullptr;
    texture_ = nullptr;
    if (opaque_) {
        // Kept without alpha, in the format of the usual output, so that a
        // full-opacity copy is a plain one.
        if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB888, 0)) {
            texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, rgb->w, rgb->h);
            if (texture_ && SDL_UpdateTexture(texture_, nullptr, rgb->pixels, rgb->pitch) != 0) {
                SDL_DestroyTexture(texture_);
                texture_ = nullptr;
            }
            SDL_FreeSurface(rgb);
        }
    }
    if (!texture_) texture_ = SDL_CreateTextureFromSurface(r, surface_);
    owner_ = r;
    // The renderer has the pixels now; the file has them too.
    if (texture_ && !sourceFile_.empty() && !keepSurface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        // The software renderer smooths a scaled copy through two scratch
        // surfaces per copy: there every image is sampled plainly.
        SDL_RendererInfo info;
        const bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        SDL_SetTextureScaleMode(texture_, antiAlias_ && !software ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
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

bool Texture::releasePixels() {
    if (sourceFile_.empty() || keepSurface_ || (!texture_ && !surface_)) return false;
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
    texture_ = nullptr;
    owner_ = nullptr;
    surface_ = nullptr;
    return true;
}

void Texture::markPixelsChanged() {
    if (surface_) opaque_ = allOpaque(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

} // namespace eng
