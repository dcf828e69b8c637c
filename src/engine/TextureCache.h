#pragma once
// Loads each image once per path. A missing or broken image prints one line
// and yields no texture (the sprite draws nothing); it is never fatal.
#include "engine/Texture.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eng {

class TextureCache {
public:
    TexturePtr addImage(const std::string& name);
    TexturePtr getTextureForKey(const std::string& name) const;
    // Registers a texture made in code under a key.
    void addTexture(const std::string& key, TexturePtr t);
    void removeTextureForKey(const std::string& name);
    // Drops every texture that nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, TexturePtr> textures_;
    std::unordered_set<std::string> reportedMissing_;
};

} // namespace eng
