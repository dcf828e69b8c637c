#pragma once
// A node whose child sprites of its one texture are drawn together, as one
// draw of the renderer. Children of another texture, grey or blending
// differently, or with children of their own, are drawn one by one in their
// place.
#include "engine/Node.h"
#include "engine/TextureAtlas.h"

#include <vector>

namespace eng {

class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;
    // A missing file gives a batch without a texture (and one console line).
    static std::shared_ptr<SpriteBatchNode> create(const std::string& file, size_t capacity = kDefaultCapacity);
    static std::shared_ptr<SpriteBatchNode> createWithTexture(TexturePtr texture,
                                                              size_t capacity = kDefaultCapacity);

    const std::shared_ptr<TextureAtlas>& getTextureAtlas() const { return atlas_; }
    const TexturePtr& getTexture() const { return atlas_->getTexture(); }

    void visit(Renderer& r, const Affine3& parentTransform) override;

private:
    std::shared_ptr<TextureAtlas> atlas_ = TextureAtlas::create(nullptr, kDefaultCapacity);
    // The batch's triangles, kept between frames so each frame reuses the room.
    std::vector<Vec3> pos_;
    std::vector<Vec2> uv_;
    std::vector<Color4B> colors_;
    std::vector<int> indices_;
};

using SpriteBatchNodePtr = std::shared_ptr<SpriteBatchNode>;

} // namespace eng
