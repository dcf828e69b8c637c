#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace eng {

namespace {
// Every texture alive, so that the renderer's end can reach their GPU copies.
// Never freed: textures held by static objects die after this table would.
std::unordered_set<Texture*>& liveTextures() {
    static auto* live = new std::unordered_set<Texture*>;
    return *live;
}
size_t& scaledBytes() {
    static size_t bytes = 0;
    return bytes;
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
    t->measureTiles(rgba);
    return t;
}

void Texture::measureTiles(SDL_Surface* s) {
    visibleAsked_.clear();
    tiles_.clear();
    tilesWide_ = tilesHigh_ = 0;
    if (!s || (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)) return;
    const int tw = (s->w + kClearTile - 1) / kClearTile, th = (s->h + kClearTile - 1) / kClearTile;
    tiles_.assign(size_t(tw) * size_t(th), 0);
    for (int y = 0; y < s->h; ++y) {
        // RGBA32: the alpha is the fourth byte of each pixel.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        unsigned char* tileRow = tiles_.data() + size_t(y / kClearTile) * size_t(tw);
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3]) tileRow[x / kClearTile] = 1;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    tilesWide_ = tw;
    tilesHigh_ = th;
}

SDL_Rect Texture::visibleTexels(const SDL_Rect& src) const {
    if (renderTarget_ || tiles_.empty() || src.w <= 0 || src.h <= 0) return src;
    for (const auto& [asked, answer] : visibleAsked_)
        if (SDL_RectEquals(&asked, &src)) return answer;
    // Texels outside the image are left as they are.
    const int x0 = std::max(src.x, 0), y0 = std::max(src.y, 0);
    const int x1 = std::min(src.x + src.w, width_), y1 = std::min(src.y + src.h, height_);
    if (x0 != src.x || y0 != src.y || x1 != src.x + src.w || y1 != src.y + src.h) return src;
    int bx0 = tilesWide_, by0 = tilesHigh_, bx1 = -1, by1 = -1;
    for (int ty = y0 / kClearTile; ty <= (y1 - 1) / kClearTile; ++ty) {
        const unsigned char* row = tiles_.data() + size_t(ty) * size_t(tilesWide_);
        for (int tx = x0 / kClearTile; tx <= (x1 - 1) / kClearTile; ++tx)
            if (row[tx]) {
                bx0 = std::min(bx0, tx);
                bx1 = std::max(bx1, tx);
                by0 = std::min(by0, ty);
                by1 = ty;
            }
    }
    SDL_Rect answer{0, 0, 0, 0};
    if (bx1 >= 0) {
        const int ax0 = std::max(x0, bx0 * kClearTile), ay0 = std::max(y0, by0 * kClearTile);
        const int ax1 = std::min(x1, (bx1 + 1) * kClearTile), ay1 = std::min(y1, (by1 + 1) * kClearTile);
        answer = {ax0, ay0, ax1 - ax0, ay1 - ay0};
    }
    if (visibleAsked_.size() < 128) visibleAsked_.emplace_back(src, answer);
    return answer;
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
    t->renderTarget_ = true;
    t->texture_ = target;
    t->owner_ = r;
    return t;
}

Texture::~Texture() {
    liveTextures().erase(this);
    dropScaledCopies();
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
    dropScaledCopies();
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
        t->dropScaledCopies();
        if (t->texture_) SDL_DestroyTexture(t->texture_);
        t->texture_ = nullptr;
        t->owner_ = nullptr;
    }
}

bool Texture::releasePixels() {
    if (sourceFile_.empty() || keepSurface_ || (!texture_ && !surface_)) return false;
    dropScaledCopies();
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
    texture_ = nullptr;
    owner_ = nullptr;
    surface_ = nullptr;
    return true;
}

void Texture::markPixelsChanged() {
    dropScaledCopies();
    if (surface_) opaque_ = allOpaque(surface_);
    measureTiles(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void Texture::dropScaledCopies() {
    for (const ScaledCopy& c : scaled_)
        if (c.texture) {
            SDL_DestroyTexture(c.texture);
            scaledBytes() -= size_t(c.w) * size_t(c.h) * 4;
        }
    scaled_.clear();
}

size_t Texture::scaledCopyBytes() { return scaledBytes(); }

void Texture::dropIdleScaledCopies(unsigned frame, unsigned idleFrames) {
    for (Texture* t : liveTextures()) {
        auto& list = t->scaled_;
        for (size_t i = 0; i < list.size();) {
            if (frame - list[i].lastFrame < idleFrames) {
                ++i;
                continue;
            }
            if (list[i].texture) {
                SDL_DestroyTexture(list[i].texture);
                scaledBytes() -= size_t(list[i].w) * size_t(list[i].h) * 4;
            }
            list[i] = list.back();
            list.pop_back();
        }
    }
}

const Texture::ScaledCopy* Texture::scaledCopy(SDL_Renderer* r, const SDL_Rect& src, int w, int h,
                                               unsigned frame) {
    if (!r || !texture_ || owner_ != r || renderTarget_ || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0)
        return nullptr;
    for (ScaledCopy& c : scaled_) {
        if (c.w != w || c.h != h || !SDL_RectEquals(&c.src, &src)) continue;
        if (c.texture) {
            c.lastFrame = frame;
            return &c;
        }
        // Asked for on an earlier frame too: worth a copy now.
        if (c.lastFrame == frame) return nullptr;
        c.lastFrame = frame;
        return makeScaledCopy(r, c);
    }
    // A rectangle of an image is seldom drawn at many sizes at once; a long
    // list means sizes that keep changing.
    if (scaled_.size() >= 64) return nullptr;
    scaled_.push_back({src, w, h, nullptr, {0, 0, 0, 0}, frame});
    return nullptr;
}

Texture::ScaledCopy* Texture::makeScaledCopy(SDL_Renderer* r, ScaledCopy& entry) {
    const size_t bytes = size_t(entry.w) * size_t(entry.h) * 4;
    if (scaledBytes() + bytes > kScaledCopyBudget) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, entry.w, entry.h);
    if (!copy) return nullptr;
    // Drawn into as a target, so what is bound now (and its clip) is put
    // back after.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(r, &clip);
    Uint8 red = 255, green = 255, blue = 255, alpha = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture_, &red, &green, &blue);
    SDL_GetTextureAlphaMod(texture_, &alpha);
    SDL_GetTextureBlendMode(texture_, &mode);
    std::vector<Uint32> pixels(size_t(entry.w) * size_t(entry.h));
    bool ok = SDL_SetRenderTarget(r, copy) == 0;
    if (ok) {
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
        ok = SDL_RenderCopy(r, texture_, &entry.src, nullptr) == 0 &&
             SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), entry.w * 4) == 0;
        SDL_SetTextureBlendMode(texture_, mode);
        SDL_SetTextureColorMod(texture_, red, green, blue);
        SDL_SetTextureAlphaMod(texture_, alpha);
    }
    SDL_SetRenderTarget(r, previous);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // The part with anything to show: the rest need not be blended at all.
    int x0 = entry.w, y0 = entry.h, x1 = -1, y1 = -1;
    for (int y = 0; y < entry.h; ++y) {
        const Uint32* row = pixels.data() + size_t(y) * size_t(entry.w);
        for (int x = 0; x < entry.w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
    }
    entry.used = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    entry.texture = copy;
    scaledBytes() += bytes;
    return &entry;
}

} // namespace eng
