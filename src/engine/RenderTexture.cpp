/*
 * Wraps a render-target texture as a node, using the Renderer's target stack to redirect drawing
 * into it. The pointer kept while bound doubles as the "is bound" flag. Operations that bind for
 * themselves first note whether the caller had already done so, and unbind only if not, so they
 * work both alone and between begin() and end().
 */
#include "engine/RenderTexture.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

#include <SDL.h>

namespace eng {

std::shared_ptr<RenderTexture> RenderTexture::create(int w, int h) {
    Renderer* r = Director::getInstance().getRenderer();
    if (!r || !r->sdl()) {
        Console::print("render texture: no renderer");
        return nullptr;
    }
    auto target = Texture::createRenderTarget(r->sdl(), w, h, "");
    if (!target) {
        Console::printf("render texture %dx%d could not be made: %s", w, h, SDL_GetError());
        return nullptr;
    }
    auto rt = std::make_shared<RenderTexture>();
    rt->target_ = std::move(target);
    rt->anchor_ = {0.5f, 0.5f};
    rt->setContentSize({float(w), float(h)});
    // Must follow the assignment of target_, since begin() fails without it; a new SDL target's
    // pixels are undefined until cleared.
    rt->clear({0, 0, 0, 0});
    return rt;
}

RenderTexture::~RenderTexture() {
    // Runs before target_ is released, so the renderer gets its previous target back first.
    if (bound_) end();
}

Renderer* RenderTexture::begin() {
    // Repeated calls push nothing more, so one end() undoes them all.
    if (bound_) return bound_;
    Renderer* r = Director::getInstance().getRenderer();
    if (!r || !target_ || !r->pushTarget(target_.get())) return nullptr;
    bound_ = r;
    return r;
}

Renderer* RenderTexture::beginWithClear(Color4B c) {
    Renderer* r = begin();
    if (!r) return nullptr;
    // A plain fill: the target takes the colour as it is, alpha included.
    SDL_SetRenderDrawBlendMode(r->sdl(), SDL_BLENDMODE_NONE);
    r->clear(c);
    // Renderer's draws take blend as the resting mode and set another only when they need it.
    SDL_SetRenderDrawBlendMode(r->sdl(), SDL_BLENDMODE_BLEND);
    return r;
}

void RenderTexture::end() {
    if (!bound_) return;
    // Pops whichever target is on top, so nested render textures must end in reverse order.
    bound_->popTarget();
    bound_ = nullptr;
}

void RenderTexture::clear(Color4B c) {
    const bool wasBound = bound_ != nullptr;
    if (!beginWithClear(c)) return;
    if (!wasBound) end();
}

void RenderTexture::render(Node* subtree) {
    if (!subtree) return;
    const bool wasBound = bound_ != nullptr;
    Renderer* r = begin();
    if (!r) return;
    // If the caller had already bound the target, its own camera must survive this call.
    const unsigned short flag = r->currentCameraFlag();
    const Affine3 view = r->currentView();
    const Perspective perspective = r->currentPerspective();
    // The subtree is drawn by whichever camera it is meant for.
    r->setCamera(subtree->getCameraMask(), Affine3::identity());
    subtree->visit(*r, Affine3::identity());
    r->setCamera(flag, view, perspective);
    if (!wasBound) end();
}

const SpritePtr& RenderTexture::getSprite() {
    if (!sprite_ && target_) sprite_ = Sprite::createWithTexture(target_);
    return sprite_;
}

TexturePtr RenderTexture::toTexture(const std::string& key) {
    if (!target_) return nullptr;
    // SDL_RenderReadPixels reads the current target, hence the binding around it.
    const bool wasBound = bound_ != nullptr;
    Renderer* r = begin();
    if (!r) return nullptr;
    const int w = target_->getPixelsWide(), h = target_->getPixelsHigh();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && SDL_RenderReadPixels(r->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels,
                                        s->pitch) == 0;
    if (!wasBound) end();
    if (!ok) {
        Console::printf("render texture could not be read: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return Texture::fromSurface(s, key);
}

void RenderTexture::draw(Renderer& r, const Affine3& transform) {
    // While bound, the texture is the one being drawn into, so it can't also be the source.
    if (!target_ || bound_) return;
    const Color3B c = displayedColor_;
    r.drawTexturedQuad(target_.get(), transform, Rect(0, 0, contentSize_.width, contentSize_.height),
                       0, 0, 1, 1, {c.r, c.g, c.b, displayedOpacity_});
}

} // namespace eng
