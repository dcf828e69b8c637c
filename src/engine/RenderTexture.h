#pragma once
// A node that owns a texture it can draw a subtree into, w x h design points
// at one pixel per point. It draws that texture as its own image (content
// size w x h, anchor at the centre), hands out a sprite of it, and reads its
// pixels back into an ordinary texture (outlines, greyscale copies).
//
// - begin()/beginWithClear() binds the target; visit nodes with the renderer
//   it gives; end() restores the screen. render(node) does all three.
// - Node positions inside are relative to the target's bottom left.
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace eng {

class RenderTexture : public Node {
public:
    // Null (with a console line) when no renderer exists or it lacks targets.
    static std::shared_ptr<RenderTexture> create(int w, int h);
    ~RenderTexture() override;

    // The renderer bound to the target, or null when it could not be bound.
    Renderer* begin();
    Renderer* beginWithClear(Color4B c);
    void end();
    void clear(Color4B c);
    // Draws the subtree into the target over what is there.
    void render(Node* subtree);

    const TexturePtr& getTarget() const { return target_; }
    // A sprite drawing the target (made once; shares the texture).
    const SpritePtr& getSprite();
    // The target's pixels as a new texture (RGBA, top row first).
    TexturePtr toTexture(const std::string& key = "");

    void draw(Renderer& r, const Affine3& transform) override;

    RenderTexture() = default;

private:
    TexturePtr target_;
    SpritePtr sprite_;
    Renderer* bound_ = nullptr;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

} // namespace eng
