#pragma once
// Draws its children only where its stencil is, or (inverted) only where it
// is not: the tutorial's dimmed screen with a see-through hole.
//
// - The stencil is any node subtree; sprites, colour layers and draw nodes in
//   it make the shape. It is drawn in the clipping node's space, is never
//   shown, and runs its actions while the clipping node is on a scene.
// - Alpha threshold (0..1): below 1, stencil pixels with alpha at or under
//   the threshold do not count (a sprite's transparent margins). At 1 (the
//   default) every drawn stencil pixel counts, whatever its alpha.
// - The children are drawn into an offscreen picture that is cut by the mask
//   in memory and then laid over the screen, so it works on every renderer
//   (the software one included). Without any stencil shape the children are
//   drawn as they are when inverted, and not at all otherwise.
#include "engine/Node.h"

#include <vector>

struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create();
    static std::shared_ptr<ClippingNode> create(NodePtr stencil);
    ClippingNode();
    ~ClippingNode() override;

    void setStencil(NodePtr stencil);
    const NodePtr& getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    // The world point lies on the stencil's shape (inside a drawn polygon or
    // rectangle, on a colour layer, or on a sprite pixel whose alpha is above
    // the threshold). Says nothing of `inverted`: for a hole this is "in the hole".
    bool stencilContains(Vec2 worldPoint) const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& r, const Affine3& parentTransform) override;

    // Frees the offscreen pictures every live clipping node holds on this
    // renderer; call it before the renderer is destroyed.
    static void releaseTargetsOf(SDL_Renderer* r);

private:
    bool ensureTargets(SDL_Renderer* sdl, int w, int h);
    void releaseTargets();
    void drawStencil(Renderer& r, Node* n, const Affine3& parentTransform) const;
    bool nodeContains(const Node* n, const Affine3& parentTransform, Vec2 world) const;

    NodePtr stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;

    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* result_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    std::vector<uint32_t> content_, mask_;
};

using ClippingNodePtr = std::shared_ptr<ClippingNode>;

} // namespace eng
