/*
 * Opens fonts on demand and keeps them for reuse, keyed by resolved path, pixel size and outline.
 * getFont starts SDL_ttf if needed, resolves the name to an asset or the built-in fallback, then
 * looks in the cache before opening. The cache owns the fonts it returns, so callers must not
 * close them.
 */
#include "engine/FontCache.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"

#include <SDL_ttf.h>

namespace eng {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { clear(); }

static bool hasFontExtension(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    // The cast matters: tolower is undefined for negative char values.
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

std::string FontCache::resolvePath(const std::string& fontName) {
    if (!fontName.empty() && FileUtils::isSafeName(fontName)) {
        std::vector<std::string> candidates;
        if (hasFontExtension(fontName)) {
            candidates = {fontName, "fonts/" + fontName};
        } else {
            // Family names ("Arial") may have a file of that name beside the assets.
            candidates = {fontName + ".ttf", fontName + ".ttc", "fonts/" + fontName + ".ttf",
                          "fonts/" + fontName + ".ttc"};
        }
        for (const auto& c : candidates) {
            if (!FileUtils::exists(c)) continue;
            if (auto full = FileUtils::fullPath(c)) return *full;
        }
    }
    return VORNHOLD_CJK_FONT;
}

TTF_Font* FontCache::getFont(const std::string& fontName, int pixelSize, int outline) {
    if (pixelSize < 1) pixelSize = 1;
    if (outline < 0) outline = 0;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        // Failures are printed once per key but not cached, so later calls try again.
        if (reported_.insert("#init").second)
            Console::print(std::string("fonts could not start: ") + TTF_GetError());
        return nullptr;
    }
    const std::string path = resolvePath(fontName);
    const auto key = std::make_tuple(path, pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        if (reported_.insert(path).second)
            Console::print("font not opened: " + path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    // The outline is state on the font itself, hence its place in the key.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

// Pointers handed out earlier become invalid here. Fonts are closed only while SDL_ttf is running,
// because TTF_CloseFont must not be called after TTF_Quit; the destructor may run that late.
void FontCache::clear() {
    if (TTF_WasInit()) {
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    }
    fonts_.clear();
}

} // namespace eng
