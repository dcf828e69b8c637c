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
    // Loading split in two, so that the slow half can run on another thread:
    // decodeImage touches nothing shared (its surface is RGBA32, or null with
    // the reason in `error`); addDecodedImage, on the main thread, takes the
    // surface over and caches it under the name, or prints the missing line.
    static SDL_Surface* decodeImage(const std::string& fullPath, std::string& error);
    TexturePtr addDecodedImage(const std::string& name, SDL_Surface* surface, const std::string& fullPath,
                               const std::string& error);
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
