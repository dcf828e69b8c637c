#pragma once
// Greyscale copies of textures (locked items, spent buttons): RGB becomes the
// BT.601 luma 0.299 R + 0.587 G + 0.114 B, alpha is kept. Each copy is made
// once and kept in the texture cache under the source's key + "#grey".
#include "engine/Texture.h"

#include <cstdint>

namespace eng {

class GreyTexture {
public:
    static TexturePtr make(const TexturePtr& src);
    static uint8_t luma(uint8_t r, uint8_t g, uint8_t b);
};

} // namespace eng
