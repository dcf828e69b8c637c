/*
 * Cuts the children by the stencil in memory: visit draws both in turn into one offscreen texture,
 * reads each back, clears the pixels on the wrong side of the mask and copies the rest to the
 * previous render target. The stencil is held apart from the children, so enter, exit and cleanup
 * are passed on to it by hand. stencilContains answers the shape question for a single point
 * without drawing. The textures belong to one SDL renderer and must be freed before it is, which
 * the set of live nodes makes possible.
 */
#include "engine/ClippingNode.h"

#include "engine/Console.h"
#include "engine/DrawNode.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <SDL.h>

#include <typeinfo>
#include <unordered_set>

namespace eng {

namespace {
// Every clipping node alive, so that the renderer's end can reach their
// pictures. Never freed: nodes held by static objects die after it would.
std::unordered_set<ClippingNode*>& liveClippers() {
    static auto* live = new std::unordered_set<ClippingNode*>;
    return *live;
}

// Whether anything in the subtree can leave stencil pixels.
bool hasShape(const Node* n) {
    if (!n || !n->isVisible()) return false;
    if (auto* d = dynamic_cast<const DrawNode*>(n)) {
        if (!d->isEmpty()) return true;
    } else if (auto* s = dynamic_cast<const Sprite*>(n)) {
        if (s->getTexture()) return true;
    } else if (dynamic_cast<const LayerColor*>(n)) {
        return true;
    } else if (typeid(*n) != typeid(Node) && typeid(*n) != typeid(Layer) &&
               typeid(*n) != typeid(Scene)) {
        // A node of some other kind may draw something.
        return true;
    }
    // An empty draw node or a sprite without a texture also gets here, since its children may
    // still leave pixels.
    for (auto& c : n->getChildren())
        if (hasShape(c.get())) return true;
    return false;
}

// Alpha (0..255) of a sprite's image at a point of the sprite's space; 0 off the image.
int spriteAlphaAt(const Sprite& s, Vec2 p) {
    const auto& frame = s.getSpriteFrame();
    const auto& tex = s.getTexture();
    if (!frame || !tex || !tex->getSurface()) return 0;
    const Rect tr = frame->getRect();
    const Size orig = frame->getOriginalSize();
    const Vec2 off = frame->getOffset();
    // Where the trimmed image sits inside the untrimmed sprite. An original of 100 x 80 trimmed to
    // 60 x 40 with offset (5, -10) starts at (20 + 5, 20 - 10) = (25, 10).
    Rect local((orig.width - tr.size.width) / 2 + off.x, (orig.height - tr.size.height) / 2 + off.y,
               tr.size.width, tr.size.height);
    // Flipping mirrors the margins too: in that example the left edge moves from 25 to 100 - 25 -
    // 60 = 15.
    if (s.isFlippedX()) local.origin.x = orig.width - local.origin.x - tr.size.width;
    if (s.isFlippedY()) local.origin.y = orig.height - local.origin.y - tr.size.height;
    if (!local.containsPoint(p) || local.size.width <= 0 || local.size.height <= 0) return 0;
    float u = (p.x - local.getMinX()) / local.size.width;
    // Image rows run downwards while y runs upwards, so v is measured from the top edge.
    float v = (local.getMaxY() - p.y) / local.size.height;
    if (s.isFlippedX()) u = 1 - u;
    if (s.isFlippedY()) v = 1 - v;
    SDL_Surface* surf = tex->getSurface();
    // The clamp matters at u = 1, where a frame that ends at the surface's edge would give a
    // column one past the last.
    int x = std::clamp(int(tr.getMinX() + u * tr.size.width), 0, surf->w - 1);
    int y = std::clamp(int(tr.getMinY() + v * tr.size.height), 0, surf->h - 1);
    if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) return 0;
    // Textures keep RGBA32 surfaces: the alpha is the fourth byte.
    const auto* row = static_cast<const uint8_t*>(surf->pixels) + y * surf->pitch;
    int a = row[x * 4 + 3];
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    // Fading the sprite weakens its shape as well: alpha 200 at opacity 128 gives 100.
    return a * s.getDisplayedOpacity() / 255;
}
} // namespace

std::shared_ptr<ClippingNode> ClippingNode::create() { return std::make_shared<ClippingNode>(); }

std::shared_ptr<ClippingNode> ClippingNode::create(NodePtr stencil) {
    auto c = create();
    c->setStencil(std::move(stencil));
    return c;
}

ClippingNode::ClippingNode() { liveClippers().insert(this); }

// The stencil may outlive this node through another owner, so it is told to exit here rather than
// left running.
ClippingNode::~ClippingNode() {
    liveClippers().erase(this);
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    releaseTargets();
}

void ClippingNode::releaseTargetsOf(SDL_Renderer* r) {
    if (!r) return;
    // releaseTargets leaves the set itself alone, so the loop stays valid. A node whose textures
    // were freed makes new ones on its next visit.
    for (ClippingNode* c : liveClippers())
        if (c->owner_ == r) c->releaseTargets();
}

void ClippingNode::setStencil(NodePtr stencil) {
    // Setting the same stencil again must not make it exit and enter.
    if (stencil == stencil_) return;
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
        stencil_->cleanup();
    }
    stencil_ = std::move(stencil);
    // On a node that is already running, onEnter will not come again for the new stencil, so it is
    // entered here.
    if (stencil_ && running_) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The check keeps a stencil that is already running from being entered twice.
    if (stencil_ && !stencil_->isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

// --- hit test -----------------------------------------------------------------

bool ClippingNode::stencilContains(Vec2 world) const {
    if (!stencil_) return false;
    return nodeContains(stencil_.get(), getNodeToWorldTransform(), world);
}

bool ClippingNode::nodeContains(const Node* n, const Affine3& parent, Vec2 world) const {
    if (!n->isVisible()) return false;
    // Transforms build up from the clipping node down, as in drawStencil, and the inverse takes
    // the world point into this node's own space. Nodes of other kinds have no shape of their own
    // here but still pass the test on to their children.
    const Affine3 t = parent * n->getNodeToParentTransform();
    const Vec2 p = t.inverse().apply(world);
    const Size cs = n->getContentSize();
    const bool anyAlpha = alphaThreshold_ >= 1;
    // A threshold of 0.5 becomes 127, so alpha 128 counts and 127 does not. At threshold 1 this
    // value is not used: anyAlpha accepts the whole rectangle of a textured sprite or colour
    // layer.
    const int threshold = int(alphaThreshold_ * 255);
    if (auto* d = dynamic_cast<const DrawNode*>(n)) {
        if (d->containsPoint(p, alphaThreshold_)) return true;
    } else if (auto* s = dynamic_cast<const Sprite*>(n)) {
        if (anyAlpha ? s->getTexture() && Rect(0, 0, cs.width, cs.height).containsPoint(p)
                     : spriteAlphaAt(*s, p) > threshold)
            return true;
    } else if (dynamic_cast<const LayerColor*>(n)) {
        if (Rect(0, 0, cs.width, cs.height).containsPoint(p) &&
            (anyAlpha || n->getDisplayedOpacity() > threshold))
            return true;
    }
    for (auto& c : n->getChildren())
        if (nodeContains(c.get(), t, world)) return true;
    return false;
}

// --- drawing ------------------------------------------------------------------

bool ClippingNode::ensureTargets(SDL_Renderer* sdl, int w, int h) {
    // The textures are kept between frames and remade when the renderer or the output size
    // changes.
    if (target_ && result_ && owner_ == sdl && targetW_ == w && targetH_ == h) return true;
    releaseTargets();
    target_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    result_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!target_ || !result_) {
        Console::print(std::string("clipping: no offscreen picture: ") + SDL_GetError());
        // One of the two may have been created, so both go through the release.
        releaseTargets();
        return false;
    }
    // Blending lets the pixels that visit clears to zero leave the screen beneath them unchanged.
    SDL_SetTextureBlendMode(result_, SDL_BLENDMODE_BLEND);
    owner_ = sdl;
    targetW_ = w;
    targetH_ = h;
    // One 32-bit value per pixel, which is why rows are w * 4 bytes apart in the reads and the
    // upload.
    content_.assign(size_t(w) * size_t(h), 0);
    mask_.assign(size_t(w) * size_t(h), 0);
    return true;
}

void ClippingNode::releaseTargets() {
    if (target_) SDL_DestroyTexture(target_);
    if (result_) SDL_DestroyTexture(result_);
    // Null pointers make a second release harmless and force ensureTargets to create anew.
    target_ = result_ = nullptr;
    owner_ = nullptr;
}

void ClippingNode::drawStencil(Renderer& r, Node* n, const Affine3& parent) const {
    if (!n->isVisible()) return;
    const Affine3 t = parent * n->getNodeToParentTransform();
    // At threshold 1 a shape counts wherever it is drawn: draw it solid.
    const bool solid = alphaThreshold_ >= 1;
    const Size cs = n->getContentSize();
    if (auto* d = dynamic_cast<DrawNode*>(n)) {
        d->drawShapes(r, t, solid);
    } else if (solid && (dynamic_cast<LayerColor*>(n) ||
                         (dynamic_cast<Sprite*>(n) && static_cast<Sprite*>(n)->getTexture()))) {
        // A full white rectangle ignores opacity and transparent margins, so even a faded sprite
        // marks its whole area, matching nodeContains.
        r.drawSolidQuad(t, Rect(0, 0, cs.width, cs.height), {255, 255, 255, 255});
    } else {
        n->draw(r, t);
    }
    for (auto& c : n->getChildren()) drawStencil(r, c.get(), t);
}

void ClippingNode::visit(Renderer& r, const Affine3& parentTransform) {
    if (!visible_) return;
    // A null stencil counts as shapeless, so the code below can use the pointer freely.
    if (!hasShape(stencil_.get())) {
        // Nothing to cut: an inverted mask shows all, a plain one nothing.
        if (inverted_) Node::visit(r, parentTransform);
        return;
    }
    SDL_Renderer* sdl = r.sdl();
    const int w = r.getOutputWidth(), h = r.getOutputHeight();
    if (!sdl || !ensureTargets(sdl, w, h)) return;
    const Affine3 world = parentTransform * getNodeToParentTransform();
    // The split at z-order 0 below relies on the children being sorted.
    sortAllChildren();

    // The current target need not be the screen: inside another clipping node it is that node's
    // offscreen texture. It is put back along with the clip rectangle.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(sdl);
    SDL_RenderGetClipRect(sdl, &clip);

    SDL_SetRenderTarget(sdl, target_);
    // A scroll view's clip would cut the offscreen picture, so it is lifted here and applies again
    // to the final copy.
    SDL_RenderSetClipRect(sdl, nullptr);
    r.clear({0, 0, 0, 0});
    size_t i = 0;
    for (; i < children_.size() && children_[i]->getLocalZOrder() < 0; ++i) children_[i]->visit(r, world);
    // The node's own drawing comes between children with negative z-order and the rest, and is
    // skipped in a camera pass that its mask does not include.
    if (cameraMask_ & r.currentCameraFlag()) draw(r, world);
    for (; i < children_.size(); ++i) children_[i]->visit(r, world);
    // The content must be read before the clear, because the stencil is drawn into the same
    // texture.
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, content_.data(), w * 4);

    r.clear({0, 0, 0, 0});
    drawStencil(r, stencil_.get(), world);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, mask_.data(), w * 4);

    SDL_SetRenderTarget(sdl, previous);
    SDL_RenderSetClipRect(sdl, clipped ? &clip : nullptr);

    // At threshold 1 the limit drops to 0, so a pixel of alpha 1 is already on the stencil.
    const int threshold = alphaThreshold_ >= 1 ? 0 : int(alphaThreshold_ * 255);
    auto* px = reinterpret_cast<uint8_t*>(content_.data());
    const auto* mk = reinterpret_cast<const uint8_t*>(mask_.data());
    for (size_t k = 0, n = content_.size(); k < n; ++k, px += 4, mk += 4) {
        const bool onStencil = mk[3] > threshold;
        const uint8_t a = px[3];
        // Equality means the wrong side: off the stencil for a plain node, on it for an inverted
        // one. Dropping alpha 0 here also keeps the division below from dividing by zero.
        if (onStencil == inverted_ || a == 0) {
            px[0] = px[1] = px[2] = px[3] = 0;
            continue;
        }
        // The offscreen picture holds colours already weighted by their
        // alpha; undo that so the final blend weighs them only once.
        if (a < 255)
            for (int c = 0; c < 3; ++c) px[c] = uint8_t(std::min(255, px[c] * 255 / a));
    }
    SDL_UpdateTexture(result_, nullptr, content_.data(), w * 4);
    SDL_RenderCopy(sdl, result_, nullptr, nullptr);
}

} // namespace eng
