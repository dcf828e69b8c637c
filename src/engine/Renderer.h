#pragma once
// Draws in design points through the current camera onto the SDL renderer.
// The design canvas (origin bottom left) is stretched to the window in x and
// y independently: no letterbox, aspect not kept.
#include "engine/Affine3.h"
#include "engine/BlendFunc.h"
#include "engine/Geometry.h"
#include "engine/Texture.h"

#include <map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;
struct SDL_Rect;

namespace eng {

class Node;

// The divide of a perspective camera, applied after its view: a point at
// (x, y, z) in eye space (the eye at the origin looking along -z) lands at
// centre + (focalX * x, focalY * y) / -z. Points closer than nearPlane, or
// behind the eye, are not drawn. Off: the view alone gives design points
// (orthographic).
struct Perspective {
    bool on = false;
    float focalX = 1, focalY = 1;
    Vec2 centre;
    float nearPlane = 1;
    bool operator==(const Perspective&) const = default;
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* r);
    SDL_Renderer* sdl() const { return r_; }

    void setDesignSize(Size s) { design_ = s; }
    Size getDesignSize() const { return design_; }
    void setOutputSize(int w, int h);
    int getOutputWidth() const { return outW_; }
    int getOutputHeight() const { return outH_; }

    // The camera being drawn: its flag and its view (world to design points).
    // The perspective form's view goes to eye space and its divide follows;
    // the plain form turns the divide off.
    void setCamera(unsigned short flag, const Affine3& view);
    void setCamera(unsigned short flag, const Affine3& view, const Perspective& perspective);
    unsigned short currentCameraFlag() const { return cameraFlag_; }
    const Affine3& currentView() const { return view_; }
    const Perspective& currentPerspective() const { return perspective_; }
    // A world point to a design point (x, y) and its depth (z, larger when
    // nearer); false when a perspective camera cannot see it (too near, or
    // behind the eye).
    bool project(Vec3 world, Vec3& out) const;

    // Design point to output pixel (y down).
    Vec2 toPixels(Vec2 design) const {
        return {design.x * sx_, (design_.height - design.y) * sy_};
    }

    void clear(Color4B c);
    // A textured quad: node-space rectangle (x0,y0)-(x1,y1) under the world
    // transform, texture coordinates u0..u1, v0..v1 (v from the top).
    void drawTexturedQuad(Texture* tex, const Affine3& world, Rect local, float u0, float v0,
                          float u1, float v1, Color4B color);
    void drawSolidQuad(const Affine3& world, Rect local, Color4B color);
    // Four corner colours: bottom left, bottom right, top left, top right.
    void drawGradientQuad(const Affine3& world, Rect local, Color4B bl, Color4B br, Color4B tl,
                          Color4B tr);
    // Triangles given in world space (already through the node transform);
    // vertices are projected through the current view.
    void drawTriangles(Texture* tex, const std::vector<Vec3>& pos, const std::vector<Vec2>& uv,
                       const std::vector<Color4B>& colors, const std::vector<int>& indices);
    void present();

    // Drawing into a render target: design points map 1:1 to the target's
    // pixels (origin bottom left) and the view is the identity until the
    // matching popTarget(). Returns false (nothing pushed) when the target
    // cannot be bound.
    bool pushTarget(Texture* target);
    void popTarget();

    // Clipping to a design rectangle; null turns it off. A rectangle with no
    // pixel on the output lets nothing be drawn until the next call.
    void setClipRect(const Rect* designRect);

    // The blend pair of the draws that follow (alpha blending by default).
    // A pair the renderer cannot compose is drawn with the nearest named
    // mode, with one console line per pair.
    void setBlendFunc(const BlendFunc& f);
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Sets a node's pair for the draws of one scope, and the default back.
    class BlendScope {
    public:
        BlendScope(Renderer& r, const BlendFunc& f) : r_(f == BlendFunc::alphaBlend() ? nullptr : &r) {
            if (r_) r_->setBlendFunc(f);
        }
        ~BlendScope() {
            if (r_) r_->setBlendFunc(BlendFunc::alphaBlend());
        }
        BlendScope(const BlendScope&) = delete;
        BlendScope& operator=(const BlendScope&) = delete;

    private:
        Renderer* r_;
    };

    // Drawing across the tree by global z, used only while some node has a
    // global z: a first pass gathers the nodes of non-zero global z, the
    // ones below 0 are drawn, a second pass draws the rest of the tree, then
    // the ones above 0 (equal global z keep tree order).
    enum class GlobalZPass { Off, Gather, Rest };
    GlobalZPass globalZPass() const { return globalZPass_; }
    // Visits the root as above (a plain visit when no node has a global z).
    void visitInGlobalOrder(Node& root, const Affine3& transform);
    // Called by a visited node in place of its draw during those passes.
    void drawInGlobalOrder(Node& node, const Affine3& world);

    size_t drawCallsThisFrame() const { return drawCalls_; }
    void resetStats() { drawCalls_ = 0; }

private:
    // An upright quad of one colour goes to the renderer as a plain copy (or
    // fill): the software renderer blits it row by row instead of
    // rasterising two triangles. False when the quad is turned, skewed or
    // mirrored, or too small to copy; the caller draws it as geometry then.
    bool copyUpright(Texture* tex, SDL_Texture* t, const Vec2 pixels[4], const float uv[8], Color4B color);
    // A turned or mirrored rectangle of an image, as one turned copy: the
    // software renderer turns the image whole, far cheaper than two
    // triangles. False when the quad is skewed or degenerate.
    bool copyTurned(Texture* tex, SDL_Texture* t, const Vec2 pixels[4], const float uv[8], Color4B color);
    void emitQuad(Texture* tex, const Vec2 corners[4], const float uv[8], const Color4B colors[4]);
    // SDL_RenderGeometry, with shapes far off the output clipped to it first.
    void submit(SDL_Texture* t, const SDL_Vertex* v, int count, const int* indices, int indexCount);
    // Cuts an axis-aligned quad to the output as a rectangle; false when the
    // shape is no such quad.
    bool clipRectangle(SDL_Texture* t, const SDL_Vertex* v, const int* indices);
    // A textured quad as it is, without looking for its clear parts.
    void drawWholeQuad(Texture* tex, const Affine3& world, Rect local, float u0, float v0, float u1, float v1,
                       Color4B color);
    // The pieces of the texels a blended quad covers that show (none when
    // nothing does), and those texels in `src`; null when they cannot be
    // told (coordinates beyond the picture, another blend).
    static const std::vector<SDL_Rect>* visiblePieces(const Texture& tex, const Rect& local, float u0, float v0,
                                                      float u1, float v1, SDL_Rect& src);
    // Cuts a textured rectangle and its texture coordinates to the given
    // texels; false when nothing of it is left.
    static bool cutToTexels(const Texture& tex, const SDL_Rect& texels, Rect& local, float& u0, float& v0,
                            float& u1, float& v1);
    // The corners of a node-space rectangle in design points (bottom left,
    // bottom right, top left, top right); false when one cannot be seen.
    bool quadCorners(const Affine3& world, Rect local, Vec2 out[4]) const;

    // No scaled copy is made of a quad larger than this on a side.
    static constexpr int kMaxScaledSide = 1024;

    SDL_Renderer* r_ = nullptr;
    // SDL's software renderer: scaled blending is drawn from scaled copies.
    bool software_ = false;
    // Frames presented, for the scaled copies' idle time.
    unsigned frame_ = 0;
    Size design_{640, 1136};
    int outW_ = 640, outH_ = 1136;
    float sx_ = 1, sy_ = 1;
    unsigned short cameraFlag_ = 1;
    Affine3 view_;
    Perspective perspective_;
    size_t drawCalls_ = 0;
    BlendFunc blend_;
    // SDL's mode for blend_ (SDL_BlendMode), and the modes found per pair.
    int sdlBlend_ = 1;
    std::map<std::pair<uint32_t, uint32_t>, int> blendModes_;
    GlobalZPass globalZPass_ = GlobalZPass::Off;
    struct Deferred {
        float z;
        Node* node;
        Affine3 world;
    };
    std::vector<Deferred> deferred_;
    // The clip set last holds no pixel of the output: nothing is drawn.
    bool clipEmpty_ = false;
    struct TargetState {
        SDL_Texture* target;
        Size design;
        int outW, outH;
        unsigned short cameraFlag;
        Affine3 view;
        Perspective perspective;
    };
    std::vector<TargetState> targets_;
};

} // namespace eng
