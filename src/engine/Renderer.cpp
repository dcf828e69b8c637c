#include "engine/Renderer.h"

#include "engine/Console.h"
#include "engine/Node.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A vertex this far off the output (in output sizes) sends its triangles
// through clipping first. SDL's software renderer sizes its scratch surfaces
// by a triangle's whole bounding box, so a shape at a huge or non-finite
// position would take every byte of memory or crash inside SDL.
constexpr float kReach = 1.0f;

bool nearOutput(const SDL_Vertex& v, float w, float h) {
    // False for NaN as well.
    return v.position.x >= -kReach * w && v.position.x <= (1 + kReach) * w && v.position.y >= -kReach * h &&
           v.position.y <= (1 + kReach) * h;
}

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    auto byte = [&](Uint8 x, Uint8 y) { return Uint8(std::lround(std::clamp(mix(x, y), 0.0, 255.0))); };
    SDL_Vertex v;
    v.position = {float(mix(a.position.x, b.position.x)), float(mix(a.position.y, b.position.y))};
    v.color = {byte(a.color.r, b.color.r), byte(a.color.g, b.color.g), byte(a.color.b, b.color.b),
               byte(a.color.a, b.color.a)};
    v.tex_coord = {float(mix(a.tex_coord.x, b.tex_coord.x)), float(mix(a.tex_coord.y, b.tex_coord.y))};
    return v;
}

// Keeps the part of a convex polygon where inside(v) >= 0 (Sutherland-Hodgman).
template <class F>
void clipPolygon(std::vector<SDL_Vertex>& poly, F inside) {
    std::vector<SDL_Vertex> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const SDL_Vertex& a = poly[i];
        const SDL_Vertex& b = poly[(i + 1) % poly.size()];
        const double da = inside(a), db = inside(b);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(between(a, b, da / (da - db)));
    }
    poly.swap(out);
}

bool sdlFactor(uint32_t f, SDL_BlendFactor& out) {
    switch (f) {
    case BlendFunc::ZERO: out = SDL_BLENDFACTOR_ZERO; return true;
    case BlendFunc::ONE: out = SDL_BLENDFACTOR_ONE; return true;
    case BlendFunc::SRC_COLOR: out = SDL_BLENDFACTOR_SRC_COLOR; return true;
    case BlendFunc::ONE_MINUS_SRC_COLOR: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR; return true;
    case BlendFunc::SRC_ALPHA: out = SDL_BLENDFACTOR_SRC_ALPHA; return true;
    case BlendFunc::ONE_MINUS_SRC_ALPHA: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA; return true;
    case BlendFunc::DST_COLOR: out = SDL_BLENDFACTOR_DST_COLOR; return true;
    case BlendFunc::ONE_MINUS_DST_COLOR: out = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR; return true;
    case BlendFunc::DST_ALPHA: out = SDL_BLENDFACTOR_DST_ALPHA; return true;
    case BlendFunc::ONE_MINUS_DST_ALPHA: out = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA; return true;
    default: return false;
    }
}

// SDL's named mode for a pair, if it has one.
bool namedMode(const BlendFunc& f, SDL_BlendMode& out) {
    using B = BlendFunc;
    if (f.src == B::SRC_ALPHA && f.dst == B::ONE_MINUS_SRC_ALPHA) out = SDL_BLENDMODE_BLEND;
    else if (f.src == B::ONE && f.dst == B::ZERO) out = SDL_BLENDMODE_NONE;
    else if (f.src == B::SRC_ALPHA && f.dst == B::ONE) out = SDL_BLENDMODE_ADD;
    else if ((f.src == B::DST_COLOR && f.dst == B::ZERO) || (f.src == B::ZERO && f.dst == B::SRC_COLOR))
        out = SDL_BLENDMODE_MOD;
    else if (f.src == B::DST_COLOR && f.dst == B::ONE_MINUS_SRC_ALPHA) out = SDL_BLENDMODE_MUL;
    else return false;
    return true;
}

// The named mode that draws most like a pair.
SDL_BlendMode nearestMode(const BlendFunc& f) {
    if (f.dst == BlendFunc::ONE) return SDL_BLENDMODE_ADD;
    if (f.src == BlendFunc::ZERO || f.src == BlendFunc::DST_COLOR) return SDL_BLENDMODE_MOD;
    if (f.dst == BlendFunc::ZERO) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

// Puts the blend mode of one draw in place and the default back after it.
class DrawBlend {
public:
    DrawBlend(SDL_Renderer* r, SDL_Texture* t, int mode) : r_(r), t_(t), on_(mode != SDL_BLENDMODE_BLEND) {
        if (!on_) return;
        if (t_) SDL_SetTextureBlendMode(t_, SDL_BlendMode(mode));
        else SDL_SetRenderDrawBlendMode(r_, SDL_BlendMode(mode));
    }
    ~DrawBlend() {
        if (!on_) return;
        if (t_) SDL_SetTextureBlendMode(t_, SDL_BLENDMODE_BLEND);
        else SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    DrawBlend(const DrawBlend&) = delete;
    DrawBlend& operator=(const DrawBlend&) = delete;

private:
    SDL_Renderer* r_;
    SDL_Texture* t_;
    bool on_;
};

} // namespace

void Renderer::setBlendFunc(const BlendFunc& f) {
    blend_ = f;
    const auto key = std::make_pair(f.src, f.dst);
    auto it = blendModes_.find(key);
    if (it == blendModes_.end()) {
        SDL_BlendMode mode;
        if (!namedMode(f, mode)) {
            SDL_BlendFactor s, d;
            bool composed = false;
            if (r_ && sdlFactor(f.src, s) && sdlFactor(f.dst, d)) {
                mode = SDL_ComposeCustomBlendMode(s, d, SDL_BLENDOPERATION_ADD, s, d, SDL_BLENDOPERATION_ADD);
                composed = SDL_SetRenderDrawBlendMode(r_, mode) == 0;
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
            }
            if (!composed) {
                mode = nearestMode(f);
                Console::print("blend pair " + std::to_string(f.src) + "/" + std::to_string(f.dst) +
                               " cannot be drawn here: drawn with the nearest mode");
            }
        }
        it = blendModes_.emplace(key, int(mode)).first;
    }
    sdlBlend_ = it->second;
}

void Renderer::visitInGlobalOrder(Node& root, const Affine3& t) {
    if (!Node::anyGlobalZOrder()) {
        root.visit(*this, t);
        return;
    }
    deferred_.clear();
    globalZPass_ = GlobalZPass::Gather;
    root.visit(*this, t);
    globalZPass_ = GlobalZPass::Off;
    std::vector<Deferred> list = std::move(deferred_);
    deferred_.clear();
    std::stable_sort(list.begin(), list.end(), [](const Deferred& a, const Deferred& b) { return a.z < b.z; });
    for (auto& d : list)
        if (d.z < 0) d.node->draw(*this, d.world);
    globalZPass_ = GlobalZPass::Rest;
    root.visit(*this, t);
    globalZPass_ = GlobalZPass::Off;
    for (auto& d : list)
        if (d.z > 0) d.node->draw(*this, d.world);
}

void Renderer::drawInGlobalOrder(Node& node, const Affine3& world) {
    const float z = node.getGlobalZOrder();
    if (globalZPass_ == GlobalZPass::Gather) {
        if (z != 0) deferred_.push_back({z, &node, world});
    } else if (z == 0) {
        node.draw(*this, world);
    }
}

Renderer::Renderer(SDL_Renderer* r) : r_(r) {
    if (r_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r_, &w, &h);
        setOutputSize(w, h);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
}

void Renderer::setOutputSize(int w, int h) {
    outW_ = w > 0 ? w : 1;
    outH_ = h > 0 ? h : 1;
    sx_ = float(outW_) / design_.width;
    sy_ = float(outH_) / design_.height;
}

void Renderer::setCamera(unsigned short flag, const Affine3& view) {
    setCamera(flag, view, Perspective{});
}

void Renderer::setCamera(unsigned short flag, const Affine3& view, const Perspective& perspective) {
    cameraFlag_ = flag;
    view_ = view;
    perspective_ = perspective;
}

bool Renderer::project(Vec3 world, Vec3& out) const {
    const Vec3 p = view_.apply(world);
    if (!perspective_.on) {
        out = p;
        return true;
    }
    const float ahead = -p.z;
    if (!(ahead >= perspective_.nearPlane) || ahead <= 0) return false;
    out = {perspective_.centre.x + perspective_.focalX * p.x / ahead,
           perspective_.centre.y + perspective_.focalY * p.y / ahead, p.z};
    return true;
}

bool Renderer::quadCorners(const Affine3& world, Rect l, Vec2 out[4]) const {
    const Vec2 local[4] = {{l.getMinX(), l.getMinY()}, {l.getMaxX(), l.getMinY()},
                           {l.getMinX(), l.getMaxY()}, {l.getMaxX(), l.getMaxY()}};
    if (!perspective_.on) {
        const Affine3 m = view_ * world;
        for (int i = 0; i < 4; ++i) out[i] = m.apply(local[i]);
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        Vec3 p;
        if (!project(world.apply(Vec3(local[i].x, local[i].y, 0)), p)) return false;
        out[i] = {p.x, p.y};
    }
    return true;
}

void Renderer::clear(Color4B c) {
    if (!r_) return;
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r_);
}

bool Renderer::copyUpright(Texture* tex, SDL_Texture* t, const Vec2 p[4], const float uv[8], Color4B color) {
    // Corners: bottom left, bottom right, top left, top right (y down in pixels).
    constexpr float eps = 1e-3f;
    if (std::fabs(p[0].y - p[1].y) > eps || std::fabs(p[0].x - p[2].x) > eps) return false;
    float x0 = p[0].x, x1 = p[1].x, y0 = p[2].y, y1 = p[0].y;
    if (x1 <= x0 || y1 <= y0) return false;
    // The output's edges, and the clip rect's when one is set: cut here so
    // that no scaled copy is left for the renderer to cut.
    float cx0 = 0, cy0 = 0, cx1 = float(outW_), cy1 = float(outH_);
    if (SDL_RenderIsClipEnabled(r_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r_, &clip);
        cx0 = std::max(cx0, float(clip.x));
        cy0 = std::max(cy0, float(clip.y));
        cx1 = std::min(cx1, float(clip.x + clip.w));
        cy1 = std::min(cy1, float(clip.y + clip.h));
    }
    // Whole pixels, edges rounded on their own so that pieces laid side by
    // side (a nine-slice) meet without a seam.
    const float dx0 = std::max(std::round(x0), cx0), dx1 = std::min(std::round(x1), cx1);
    const float dy0 = std::max(std::round(y0), cy0), dy1 = std::min(std::round(y1), cy1);
    if (dx1 <= dx0 || dy1 <= dy0) return true;  // nothing on the output
    if (!t) {
        SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, color.a);
        const SDL_FRect d{dx0, dy0, dx1 - dx0, dy1 - dy0};
        SDL_RenderFillRectF(r_, &d);
        ++drawCalls_;
        return true;
    }
    // Texture coordinates across the quad: u0 at the left edge, v0 at the top.
    const float u0 = uv[4], u1 = uv[6], v0 = uv[5], v1 = uv[1];
    if (u1 <= u0 || v1 <= v0) return false;
    const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
    auto texelX = [&](float x) { return (u0 + (u1 - u0) * (x - x0) / (x1 - x0)) * tw; };
    auto texelY = [&](float y) { return (v0 + (v1 - v0) * (y - y0) / (y1 - y0)) * th; };
    const int sx0 = int(std::lround(texelX(dx0))), sx1 = int(std::lround(texelX(dx1)));
    const int sy0 = int(std::lround(texelY(dy0))), sy1 = int(std::lround(texelY(dy1)));
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    const SDL_Rect s{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const SDL_FRect d{dx0, dy0, dx1 - dx0, dy1 - dy0};
    // An opaque image at full opacity covers what is below: copied unblended.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    const bool plain = tex->isOpaque() && color.a == 255 && mode == SDL_BLENDMODE_BLEND;
    if (!plain && software_ && mode == SDL_BLENDMODE_BLEND) {
        // The whole quad's pixels and texels: a scaled image blended in the
        // software renderer is drawn from a copy made at its size.
        const float fx0 = std::round(x0), fx1 = std::round(x1), fy0 = std::round(y0), fy1 = std::round(y1);
        const int fw = int(fx1 - fx0), fh = int(fy1 - fy0);
        const SDL_Rect whole{int(std::lround(texelX(fx0))), int(std::lround(texelY(fy0))), 0, 0};
        SDL_Rect full = whole;
        full.w = int(std::lround(texelX(fx1))) - whole.x;
        full.h = int(std::lround(texelY(fy1))) - whole.y;
        if ((full.w != fw || full.h != fh) && full.w > 0 && full.h > 0 && fw > 0 && fh > 0 &&
            fw <= kMaxScaledSide && fh <= kMaxScaledSide)
            if (const Texture::ScaledCopy* copy = tex->scaledCopy(r_, full, fw, fh, frame_)) {
                // The part of the copy on the output and holding anything.
                const int ux0 = std::max(int(dx0 - fx0), copy->used.x);
                const int uy0 = std::max(int(dy0 - fy0), copy->used.y);
                const int ux1 = std::min(int(dx1 - fx0), copy->used.x + copy->used.w);
                const int uy1 = std::min(int(dy1 - fy0), copy->used.y + copy->used.h);
                if (ux1 > ux0 && uy1 > uy0) {
                    const SDL_Rect cs{ux0, uy0, ux1 - ux0, uy1 - uy0};
                    const SDL_Rect cd{int(fx0) + ux0, int(fy0) + uy0, cs.w, cs.h};
                    SDL_SetTextureColorMod(copy->texture, color.r, color.g, color.b);
                    SDL_SetTextureAlphaMod(copy->texture, color.a);
                    SDL_RenderCopy(r_, copy->texture, &cs, &cd);
                    ++drawCalls_;
                }
                return true;
            }
    }
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(r_, t, &s, &d);
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    return true;
}

bool Renderer::copyTurned(Texture* tex, SDL_Texture* t, const Vec2 p[4], const float uv[8], Color4B color) {
    if (!t) return false;
    // Along the image's x (bottom left to bottom right) and up its y (bottom
    // left to top left), in pixels with y down.
    const Vec2 ex{p[1].x - p[0].x, p[1].y - p[0].y};
    const Vec2 ey{p[2].x - p[0].x, p[2].y - p[0].y};
    const float w = std::hypot(ex.x, ex.y), h = std::hypot(ey.x, ey.y);
    if (w < 1 || h < 1) return false;
    // Square corners only, and the fourth corner where the other three put it.
    if (std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-3f * w * h) return false;
    if (std::fabs(p[3].x - (p[1].x + ey.x)) > 0.01f || std::fabs(p[3].y - (p[1].y + ey.y)) > 0.01f) return false;
    // Upright the image's y runs up the screen: x cross y is negative with y down.
    const bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;
    const float u0 = uv[4], u1 = uv[6], v0 = uv[5], v1 = uv[1];
    const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
    const int sx0 = int(std::lround(std::min(u0, u1) * tw)), sx1 = int(std::lround(std::max(u0, u1) * tw));
    const int sy0 = int(std::lround(std::min(v0, v1) * th)), sy1 = int(std::lround(std::max(v0, v1) * th));
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    int flip = SDL_FLIP_NONE;
    if (mirrored != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
    if (v1 < v0) flip |= SDL_FLIP_VERTICAL;
    // A mirror is a flip of the image's x before it is turned.
    const double angle = mirrored ? std::atan2(-ex.y, -ex.x) * 180.0 / M_PI : std::atan2(ex.y, ex.x) * 180.0 / M_PI;
    const float cx = (p[0].x + p[3].x) / 2, cy = (p[0].y + p[3].y) / 2;
    const SDL_Rect s{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const SDL_FRect d{cx - w / 2, cy - h / 2, w, h};
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t, color.a);
    SDL_RenderCopyExF(r_, t, &s, &d, angle, nullptr, SDL_RendererFlip(flip));
    ++drawCalls_;
    return true;
}

void Renderer::emitQuad(Texture* tex, const Vec2 corners[4], const float uv[8],
                        const Color4B colors[4]) {
    if (!r_) return;
    SDL_Texture* t = tex ? tex->getSDLTexture(r_) : nullptr;
    if (tex && !t) return;
    const DrawBlend blend(r_, t, sdlBlend_);
    Vec2 px[4];
    for (int i = 0; i < 4; ++i) px[i] = toPixels(corners[i]);
    const bool oneColour = colors[0] == colors[1] && colors[0] == colors[2] && colors[0] == colors[3];
    // A quad far off the output, or with a corner that is not a number, is
    // cut as geometry below; copies of it would be scaled or turned whole.
    bool near = true;
    for (int i = 0; near && i < 4; ++i) {
        SDL_Vertex probe;
        probe.position = {px[i].x, px[i].y};
        near = nearOutput(probe, float(outW_), float(outH_));
    }
    if (near && oneColour && !clipEmpty_ &&
        (copyUpright(tex, t, px, uv, colors[0]) || copyTurned(tex, t, px, uv, colors[0])))
        return;
    // Geometry takes its colours from the vertices alone.
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = px[i];
        v[i].position = {p.x, p.y};
        v[i].color = {colors[i].r, colors[i].g, colors[i].b, colors[i].a};
        v[i].tex_coord = {uv[i * 2], uv[i * 2 + 1]};
    }
    static const int idx[6] = {0, 1, 2, 2, 1, 3};
    submit(t, v, 4, idx, 6);
    ++drawCalls_;
}

void Renderer::drawTexturedQuad(Texture* tex, const Affine3& world, Rect l, float u0, float v0,
                                float u1, float v1, Color4B color) {
    if (color.a == 0 && sdlBlend_ == SDL_BLENDMODE_BLEND) return;
    // Clear texels draw nothing only under alpha blending.
    if (tex && sdlBlend_ == SDL_BLENDMODE_BLEND) {
        // Only the texels that show are drawn, a blended image's clear parts
        // leave the output as it is.
        SDL_Rect src;
        if (const auto* pieces = visiblePieces(*tex, l, u0, v0, u1, v1, src)) {
            for (const SDL_Rect& piece : *pieces) {
                Rect pl = l;
                float pu0 = u0, pv0 = v0, pu1 = u1, pv1 = v1;
                if (!SDL_RectEquals(&piece, &src) && !cutToTexels(*tex, piece, pl, pu0, pv0, pu1, pv1)) continue;
                drawWholeQuad(tex, world, pl, pu0, pv0, pu1, pv1, color);
            }
            return;
        }
    }
    drawWholeQuad(tex, world, l, u0, v0, u1, v1, color);
}

void Renderer::drawWholeQuad(Texture* tex, const Affine3& world, Rect l, float u0, float v0, float u1, float v1,
                             Color4B color) {
    // Order: bottom left, bottom right, top left, top right.
    Vec2 c[4];
    if (!quadCorners(world, l, c)) return;
    float uv[8] = {u0, v1, u1, v1, u0, v0, u1, v0};
    Color4B cols[4] = {color, color, color, color};
    emitQuad(tex, c, uv, cols);
}

const std::vector<SDL_Rect>* Renderer::visiblePieces(const Texture& tex, const Rect& l, float u0, float v0, float u1,
                                                     float v1, SDL_Rect& src) {
    const float tw = float(tex.getPixelsWide()), th = float(tex.getPixelsHigh());
    const float ua = std::min(u0, u1) * tw, ub = std::max(u0, u1) * tw;
    const float va = std::min(v0, v1) * th, vb = std::max(v0, v1) * th;
    // Coordinates beyond the picture (or not numbers) are left to the draw.
    if (!(ua >= 0 && ub <= tw && va >= 0 && vb <= th) || !(ub - ua >= 1) || !(vb - va >= 1) ||
        !(l.size.width > 0) || !(l.size.height > 0))
        return nullptr;
    // Only the image's blend draws nothing where it is clear.
    if (SDL_Texture* t = tex.currentSDLTexture()) {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(t, &mode);
        if (mode != SDL_BLENDMODE_BLEND) return nullptr;
    }
    src = {int(std::floor(ua)), int(std::floor(va)), int(std::ceil(ub) - std::floor(ua)),
           int(std::ceil(vb) - std::floor(va))};
    return &tex.visiblePieces(src);
}

bool Renderer::cutToTexels(const Texture& tex, const SDL_Rect& seen, Rect& l, float& u0, float& v0, float& u1,
                           float& v1) {
    const float tw = float(tex.getPixelsWide()), th = float(tex.getPixelsHigh());
    // u runs from u0 at the rectangle's left to u1 at its right, v from v0
    // at its top to v1 at its bottom; each is cut to the texels given.
    const float x0 = l.getMinX(), w = l.size.width, yTop = l.getMaxY(), h = l.size.height;
    auto xAt = [&](float texel) { return x0 + (texel / tw - u0) / (u1 - u0) * w; };
    auto yAt = [&](float texel) { return yTop - (texel / th - v0) / (v1 - v0) * h; };
    const float xa = xAt(float(seen.x)), xb = xAt(float(seen.x + seen.w));
    const float ya = yAt(float(seen.y)), yb = yAt(float(seen.y + seen.h));
    const float nx0 = std::max(x0, std::min(xa, xb)), nx1 = std::min(x0 + w, std::max(xa, xb));
    const float ny0 = std::max(l.getMinY(), std::min(ya, yb)), ny1 = std::min(yTop, std::max(ya, yb));
    if (!(nx1 > nx0) || !(ny1 > ny0)) return false;
    const float nu0 = u0 + (u1 - u0) * (nx0 - x0) / w, nu1 = u0 + (u1 - u0) * (nx1 - x0) / w;
    const float nv0 = v0 + (v1 - v0) * (yTop - ny1) / h, nv1 = v0 + (v1 - v0) * (yTop - ny0) / h;
    l = Rect(nx0, ny0, nx1 - nx0, ny1 - ny0);
    u0 = nu0;
    u1 = nu1;
    v0 = nv0;
    v1 = nv1;
    return true;
}

void Renderer::drawSolidQuad(const Affine3& world, Rect local, Color4B color) {
    drawGradientQuad(world, local, color, color, color, color);
}

void Renderer::drawGradientQuad(const Affine3& world, Rect l, Color4B bl, Color4B br, Color4B tl,
                                Color4B tr) {
    if (bl.a == 0 && br.a == 0 && tl.a == 0 && tr.a == 0) return;
    Vec2 c[4];
    if (!quadCorners(world, l, c)) return;
    float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    Color4B cols[4] = {bl, br, tl, tr};
    emitQuad(nullptr, c, uv, cols);
}

void Renderer::drawTriangles(Texture* tex, const std::vector<Vec3>& pos,
                             const std::vector<Vec2>& uv, const std::vector<Color4B>& colors,
                             const std::vector<int>& indices) {
    if (!r_ || pos.empty() || indices.empty()) return;
    SDL_Texture* t = tex ? tex->getSDLTexture(r_) : nullptr;
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    const DrawBlend blend(r_, t, sdlBlend_);
    std::vector<SDL_Vertex> v(pos.size());
    // Under a perspective camera a triangle with a corner it cannot see is
    // left out.
    std::vector<char> seen(perspective_.on ? pos.size() : 0, 1);
    for (size_t i = 0; i < pos.size(); ++i) {
        Vec3 p3;
        if (!project(pos[i], p3) && perspective_.on) seen[i] = 0;
        Vec2 p = toPixels({p3.x, p3.y});
        v[i].position = {p.x, p.y};
        Color4B c = i < colors.size() ? colors[i] : Color4B();
        v[i].color = {c.r, c.g, c.b, c.a};
        Vec2 q = i < uv.size() ? uv[i] : Vec2();
        v[i].tex_coord = {q.x, q.y};
    }
    if (perspective_.on) {
        std::vector<int> kept;
        kept.reserve(indices.size());
        for (size_t k = 0; k + 2 < indices.size(); k += 3) {
            const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
            auto visible = [&](int i) { return i >= 0 && size_t(i) < seen.size() && seen[size_t(i)]; };
            if (visible(a) && visible(b) && visible(c)) kept.insert(kept.end(), {a, b, c});
        }
        if (kept.empty()) return;
        submit(t, v.data(), int(v.size()), kept.data(), int(kept.size()));
    } else {
        submit(t, v.data(), int(v.size()), indices.data(), int(indices.size()));
    }
    ++drawCalls_;
}

void Renderer::submit(SDL_Texture* t, const SDL_Vertex* v, int count, const int* indices, int indexCount) {
    if (clipEmpty_) return;
    // SDL's software renderer reads texels at texture coordinates outside
    // 0..1 from beyond the picture; such coordinates are pinned to its edge.
    std::vector<SDL_Vertex> pinned;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint& q = v[i].tex_coord;
        if (q.x >= 0 && q.x <= 1 && q.y >= 0 && q.y <= 1) continue;
        if (pinned.empty()) pinned.assign(v, v + count);
        auto pin = [](float c) { return c >= 0 ? (c <= 1 ? c : 1.0f) : 0.0f; };
        pinned[size_t(i)].tex_coord = {pin(q.x), pin(q.y)};
    }
    if (!pinned.empty()) v = pinned.data();
    const float w = float(outW_), h = float(outH_);
    bool near = true;
    for (int i = 0; near && i < count; ++i) near = nearOutput(v[i], w, h);
    if (near) {
        SDL_RenderGeometry(r_, t, v, count, indices, indexCount);
        return;
    }
    // Far or non-finite: cut to the output, which draws the same pixels; a
    // shape with a corner that is not a number draws nothing.
    if (count == 4 && indexCount == 6 && clipRectangle(t, v, indices)) return;
    std::vector<SDL_Vertex> out;
    for (int k = 0; k + 2 < indexCount; k += 3) {
        std::vector<SDL_Vertex> poly;
        for (int c = 0; c < 3; ++c) {
            const int i = indices[k + c];
            if (i < 0 || i >= count || !std::isfinite(v[i].position.x) || !std::isfinite(v[i].position.y)) break;
            poly.push_back(v[i]);
        }
        if (poly.size() != 3) continue;
        clipPolygon(poly, [](const SDL_Vertex& p) { return double(p.position.x); });
        clipPolygon(poly, [w](const SDL_Vertex& p) { return double(w) - p.position.x; });
        clipPolygon(poly, [](const SDL_Vertex& p) { return double(p.position.y); });
        clipPolygon(poly, [h](const SDL_Vertex& p) { return double(h) - p.position.y; });
        bool finite = true;
        for (const auto& p : poly) finite = finite && std::isfinite(p.position.x) && std::isfinite(p.position.y);
        if (!finite) continue;
        // A corner on a cut line comes out twice; SDL's rasteriser divides by
        // a triangle's area, so slivers without one are left out.
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            const SDL_FPoint &p0 = poly[0].position, &p1 = poly[i].position, &p2 = poly[i + 1].position;
            const double area = (double(p1.x) - p0.x) * (double(p2.y) - p0.y) - (double(p2.x) - p0.x) * (double(p1.y) - p0.y);
            if (std::fabs(area) >= 1e-2) out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
        }
    }
    if (!out.empty()) SDL_RenderGeometry(r_, t, out.data(), int(out.size()), nullptr, 0);
}

bool Renderer::clipRectangle(SDL_Texture* t, const SDL_Vertex* v, const int* indices) {
    // Only the quad layout emitQuad gives: bottom left, bottom right, top
    // left, top right, as the triangles 0 1 2 and 2 1 3, axis-aligned.
    static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
    if (!std::equal(indices, indices + 6, kQuad)) return false;
    auto same = [](float a, float b) { return a == b; };
    if (!same(v[0].position.x, v[2].position.x) || !same(v[1].position.x, v[3].position.x) ||
        !same(v[0].position.y, v[1].position.y) || !same(v[2].position.y, v[3].position.y))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(v[i].position.x) || !std::isfinite(v[i].position.y)) return true;
    const double w = outW_, h = outH_;
    if (std::max(v[0].position.x, v[1].position.x) < 0 || std::min(v[0].position.x, v[1].position.x) > w ||
        std::max(v[0].position.y, v[2].position.y) < 0 || std::min(v[0].position.y, v[2].position.y) > h)
        return true;
    // Each corner slides towards its neighbour along x, then along y, taking
    // texture coordinates and colour along: the same rectangle, cut. Kept a
    // rectangle, SDL draws it as one copy rather than two triangles.
    SDL_Vertex q[4];
    std::copy(v, v + 4, q);
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& a = v[i];
        const SDL_Vertex& b = v[i ^ 1];
        const double x = std::clamp(double(a.position.x), 0.0, w);
        if (a.position.x != b.position.x) q[i] = between(a, b, (x - a.position.x) / (double(b.position.x) - a.position.x));
        q[i].position.x = float(x);
    }
    SDL_Vertex r[4];
    std::copy(q, q + 4, r);
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& a = q[i];
        const SDL_Vertex& b = q[i ^ 2];
        const double y = std::clamp(double(a.position.y), 0.0, h);
        if (a.position.y != b.position.y) r[i] = between(a, b, (y - a.position.y) / (double(b.position.y) - a.position.y));
        r[i].position.y = float(y);
        r[i].position.x = a.position.x;
    }
    SDL_RenderGeometry(r_, t, r, 4, kQuad, 6);
    return true;
}

void Renderer::setClipRect(const Rect* design) {
    if (!r_) return;
    clipEmpty_ = false;
    if (!design) {
        SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    // Cut to the output in floating point first: a clip far off the output,
    // or one that is not a number, must not reach SDL as wrapped integers.
    const Vec2 a = toPixels({design->getMinX(), design->getMaxY()});
    const Vec2 b = toPixels({design->getMaxX(), design->getMinY()});
    auto within = [](float v, int hi) { return v >= 0 ? (v <= float(hi) ? v : float(hi)) : 0.0f; };
    const float x0 = within(a.x, outW_), y0 = within(a.y, outH_);
    const float x1 = within(b.x + 0.5f, outW_), y1 = within(b.y + 0.5f, outH_);
    SDL_Rect rc{int(x0), int(y0), int(x1) - int(x0), int(y1) - int(y0)};
    if (x0 == a.x && y0 == a.y && x1 == b.x + 0.5f && y1 == b.y + 0.5f)
        rc = {int(a.x), int(a.y), int(b.x - a.x + 0.5f), int(b.y - a.y + 0.5f)};
    if (rc.w <= 0 || rc.h <= 0) {
        // SDL reads an empty rectangle as no clipping at all; nothing is to show.
        clipEmpty_ = true;
        return;
    }
    SDL_RenderSetClipRect(r_, &rc);
}

bool Renderer::pushTarget(Texture* target) {
    if (!r_ || !target) return false;
    SDL_Texture* t = target->getSDLTexture(r_);
    if (!t) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, t) != 0) return false;
    targets_.push_back({previous, design_, outW_, outH_, cameraFlag_, view_, perspective_});
    design_ = {float(target->getPixelsWide()), float(target->getPixelsHigh())};
    setOutputSize(target->getPixelsWide(), target->getPixelsHigh());
    view_ = Affine3::identity();
    perspective_ = Perspective{};
    return true;
}

void Renderer::popTarget() {
    if (!r_ || targets_.empty()) return;
    const TargetState s = targets_.back();
    targets_.pop_back();
    SDL_SetRenderTarget(r_, s.target);
    design_ = s.design;
    setOutputSize(s.outW, s.outH);
    cameraFlag_ = s.cameraFlag;
    view_ = s.view;
    perspective_ = s.perspective;
}

void Renderer::present() {
    if (!r_) return;
    SDL_RenderPresent(r_);
    // Scaled copies not drawn for two seconds are let go of, once a second.
    if (++frame_ % 48 == 0 && software_) Texture::dropIdleScaledCopies(frame_, 96);
}

} // namespace eng
