#include "engine/TextureCache.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

TexturePtr TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    auto full = FileUtils::fullPath(name);
    if (!full) return nullptr;
    SDL_Surface* s = IMG_Load(full->c_str());
    if (!s) {
        if (reportedMissing_.insert(name).second)
            Console::print("image not loaded: " + name + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    auto t = Texture::fromSurface(s, name);
    if (!t) return nullptr;
    t->setSourceFile(*full);
    textures_[name] = t;
    return t;
}

TexturePtr TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, TexturePtr t) {
    if (t) textures_[key] = std::move(t);
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

} // namespace eng
