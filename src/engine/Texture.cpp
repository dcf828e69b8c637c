#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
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
uint64_t nextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
size_t& scaledBytes() {
    static size_t bytes = 0;
    return bytes;
}
} // namespace

Texture::Texture() : serial_(nextSerial()) { liveTextures().insert(this); }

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
    t->measurePixels(rgba);
    return t;
}

void Texture::measurePixels(SDL_Surface* s) {
    visibleAsked_.clear();
    tiles_.clear();
    tilesWide_ = tilesHigh_ = 0;
    if (!s) return;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
        opaque_ = false;
        return;
    }
    bool opaque = true;
    // Small images are told to the texel, large ones in squares.
    tile_ = std::clamp(std::max(s->w, s->h) / 64, 1, kClearTile);
    const int tw = (s->w + tile_ - 1) / tile_, th = (s->h + tile_ - 1) / tile_;
    std::vector<unsigned char> shows(size_t(tw) * size_t(th), 0);
    for (int y = 0; y < s->h; ++y) {
        // RGBA32: the alpha is the fourth byte of each pixel.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        const bool rowEdge = y % tile_ == 0 || y % tile_ == tile_ - 1;
        unsigned char* own = shows.data() + size_t(y / tile_) * size_t(tw);
        for (int x = 0; x < s->w; ++x) {
            const Uint8 alpha = row[x * 4 + 3];
            opaque = opaque && alpha == 255;
            if (!alpha) continue;
            own[x / tile_] = 1;
            // A pixel on its tile's edge shows in the next tiles too.
            if (!rowEdge && x % tile_ != 0 && x % tile_ != tile_ - 1) continue;
            for (int ty = std::max(y - 1, 0) / tile_; ty <= std::min(y + 1, s->h - 1) / tile_; ++ty)
                for (int tx = std::max(x - 1, 0) / tile_; tx <= std::min(x + 1, s->w - 1) / tile_; ++tx)
                    shows[size_t(ty) * size_t(tw) + size_t(tx)] = 1;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    opaque_ = opaque;
    tiles_.assign(shows.begin(), shows.end());
    tilesWide_ = tw;
    tilesHigh_ = th;
}

const std::vector<SDL_Rect>& Texture::visiblePieces(const SDL_Rect& src) const {
    for (const Asked& a : visibleAsked_)
        if (SDL_RectEquals(&a.src, &src)) return a.pieces;
    std::vector<SDL_Rect> pieces = findPieces(src);
    if (visibleAsked_.size() < 128) {
        visibleAsked_.push_back({src, std::move(pieces)});
        return visibleAsked_.back().pieces;
    }
    lastPieces_ = std::move(pieces);
    return lastPieces_;
}

std::vector<SDL_Rect> Texture::findPieces(const SDL_Rect& src) const {
    if (renderTarget_ || tiles_.empty() || src.w <= 0 || src.h <= 0) return {src};
    // Texels outside the image are left as they are.
    const int x0 = std::max(src.x, 0), y0 = std::max(src.y, 0);
    const int x1 = std::min(src.x + src.w, width_), y1 = std::min(src.y + src.h, height_);
    if (x0 != src.x || y0 != src.y || x1 != src.x + src.w || y1 != src.y + src.h) return {src};
    const int tx0 = x0 / tile_, tx1 = (x1 - 1) / tile_;
    const int ty0 = y0 / tile_, ty1 = (y1 - 1) / tile_;
    auto shows = [&](int tx, int ty) { return bool(tiles_[size_t(ty) * size_t(tilesWide_) + size_t(tx)]); };
    // A tile's texels within the rectangle.
    auto texels = [&](int ax, int ay, int bx, int by) {
        const int left = std::max(x0, ax * tile_), top = std::max(y0, ay * tile_);
        const int right = std::min(x1, (bx + 1) * tile_), bottom = std::min(y1, (by + 1) * tile_);
        return SDL_Rect{left, top, right - left, bottom - top};
    };
    // The bounds of what shows.
    int bx0 = tx1 + 1, by0 = ty1 + 1, bx1 = -1, by1 = -1;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx)
            if (shows(tx, ty)) {
                bx0 = std::min(bx0, tx);
                bx1 = std::max(bx1, tx);
                by0 = std::min(by0, ty);
                by1 = ty;
            }
    if (bx1 < 0) return {};
    const SDL_Rect bounds = texels(bx0, by0, bx1, by1);
    if (src.w < kPiecesFrom || src.h < kPiecesFrom) return {bounds};
    // Bands of a few rows of tiles, each as its runs of tiles where any of
    // its rows shows (short clear gaps are drawn through); bands with the
    // same runs are joined.
    constexpr int kGap = 4, kBands = 16;
    const int bandRows = std::max(1, (by1 - by0 + kBands) / kBands);
    std::vector<SDL_Rect> pieces;
    std::vector<std::pair<int, int>> runs, open;
    std::vector<char> column(size_t(bx1 - bx0 + 1));
    int openFrom = by0;
    size_t area = 0;
    auto close = [&](int lastRow) {
        for (auto [a, b] : open) {
            pieces.push_back(texels(a, openFrom, b, lastRow));
            area += size_t(pieces.back().w) * size_t(pieces.back().h);
        }
    };
    for (int band = by0; band <= by1; band += bandRows) {
        const int last = std::min(by1, band + bandRows - 1);
        std::fill(column.begin(), column.end(), 0);
        for (int ty = band; ty <= last; ++ty)
            for (int tx = bx0; tx <= bx1; ++tx)
                if (shows(tx, ty)) column[size_t(tx - bx0)] = 1;
        runs.clear();
        for (int tx = bx0; tx <= bx1; ++tx) {
            if (!column[size_t(tx - bx0)]) continue;
            if (!runs.empty() && tx - runs.back().second <= kGap)
                runs.back().second = tx;
            else
                runs.push_back({tx, tx});
        }
        if (runs != open) {
            close(band - 1);
            open = runs;
            openFrom = band;
        }
    }
    close(by1);
    // Worth the extra draws only when it leaves out much of the bounds.
    if (pieces.size() > kMostPieces || area * 10 > size_t(bounds.w) * size_t(bounds.h) * 7) return {bounds};
    return pieces;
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
    measurePixels(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void Texture::setAntiAlias(bool on) {
    if (antiAlias_ == on) return;
    antiAlias_ = on;
    // The sampling is set when the GPU copy is made; a render target keeps
    // its copy (its pixels are nowhere else).
    if (!texture_ || renderTarget_ || (!surface_ && sourceFile_.empty())) return;
    dropScaledCopies();
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
}

void Texture::freeCopy(const ScaledCopy& c) {
    if (!c.texture) return;
    SDL_DestroyTexture(c.texture);
    scaledBytes() -= size_t(c.w) * size_t(c.h) * 4;
}

void Texture::dropScaledCopies() {
    for (const ScaledCopy& c : scaled_) freeCopy(c);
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
            freeCopy(list[i]);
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
        // Asked for on earlier frames too: worth a copy now.
        if (c.lastFrame == frame) return nullptr;
        c.lastFrame = frame;
        if (++c.asks < kAsksForACopy) return nullptr;
        return makeScaledCopy(r, src, w, h, frame);
    }
    // A rectangle of an image is seldom drawn at many sizes at once; a long
    // list means sizes that keep changing.
    if (scaled_.size() >= 64) return nullptr;
    scaled_.push_back({src, w, h, nullptr, {0, 0, 0, 0}, frame, 1});
    return nullptr;
}

Texture::ScaledCopy* Texture::makeScaledCopy(SDL_Renderer* r, const SDL_Rect& src, int w, int h, unsigned frame) {
    const size_t bytes = size_t(w) * size_t(h) * 4;
    if (scaledBytes() + bytes > kScaledCopyBudget) {
        // Room is made from the copies not drawn since the last frame, once
        // a frame at most.
        static unsigned lastSweep = ~0u;
        if (lastSweep != frame) {
            lastSweep = frame;
            dropIdleScaledCopies(frame, 2);
        }
        if (scaledBytes() + bytes > kScaledCopyBudget) return nullptr;
    }
    // Found again: the sweep moves entries about (this one, asked for now,
    // stays).
    auto found = std::find_if(scaled_.begin(), scaled_.end(), [&](const ScaledCopy& c) {
        return c.w == w && c.h == h && SDL_RectEquals(&c.src, &src);
    });
    if (found == scaled_.end()) return nullptr;
    ScaledCopy& entry = *found;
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
