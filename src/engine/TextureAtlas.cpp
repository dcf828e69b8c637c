/*
 * Builds atlases on the heap, moving the caller's texture reference in.
 */
#include "engine/TextureAtlas.h"

namespace eng {

std::shared_ptr<TextureAtlas> TextureAtlas::create(TexturePtr texture, size_t capacity) {
    return std::make_shared<TextureAtlas>(std::move(texture), capacity);
}

} // namespace eng
