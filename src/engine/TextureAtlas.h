#pragma once
// The texture of a batch node and the quads it drew last.
#include "engine/Texture.h"

#include <memory>

namespace eng {

class TextureAtlas {
public:
    static std::shared_ptr<TextureAtlas> create(TexturePtr texture, size_t capacity);
    TextureAtlas(TexturePtr texture, size_t capacity) : texture_(std::move(texture)), capacity_(capacity) {}

    const TexturePtr& getTexture() const { return texture_; }
    void setTexture(TexturePtr t) { texture_ = std::move(t); }
    // Room reserved for quads; more are drawn all the same.
    size_t getCapacity() const { return capacity_; }
    size_t getTotalQuads() const { return totalQuads_; }
    void setTotalQuads(size_t n) { totalQuads_ = n; }

private:
    TexturePtr texture_;
    size_t capacity_;
    size_t totalQuads_ = 0;
};

} // namespace eng
