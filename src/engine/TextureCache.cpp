/*
 * Keeps shared textures by name and loads an image the first time its name is asked for. addImage
 * finds the file, decodes it and hands the surface to addDecodedImage, which stores the texture. A
 * caller may run decoding and storing as separate steps.
 */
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
    std::string error;
    SDL_Surface* s = decodeImage(*full, error);
    return addDecodedImage(name, s, *full, error);
}

SDL_Surface* TextureCache::decodeImage(const std::string& fullPath, std::string& error) {
    SDL_Surface* s = IMG_Load(fullPath.c_str());
    if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = rgba;
    }
    // SDL keeps its error text per thread.
    if (!s) error = SDL_GetError();
    return s;
}

TexturePtr TextureCache::addDecodedImage(const std::string& name, SDL_Surface* surface,
                                         const std::string& fullPath, const std::string& error) {
    // The name may have been cached while this surface was being decoded: the stored texture wins,
    // and the surface, owned by this method, is freed.
    if (auto it = textures_.find(name); it != textures_.end()) {
        if (surface) SDL_FreeSurface(surface);
        return it->second;
    }
    if (!surface) {
        // insert tells whether the name is new, so later tries print nothing.
        if (reportedMissing_.insert(name).second) Console::print("image not loaded: " + name + " (" + error + ")");
        return nullptr;
    }
    auto t = Texture::fromSurface(surface, name);
    if (!t) return nullptr;
    t->setSourceFile(fullPath);
    textures_[name] = t;
    return t;
}

TexturePtr TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, TexturePtr t) {
    // A null texture leaves the old entry in place.
    if (t) textures_[key] = std::move(t);
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference.
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

} // namespace eng
