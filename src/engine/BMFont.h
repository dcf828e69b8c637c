#pragma once
// A bitmap font in the AngelCode text format: `info`, `common`, `page`,
// `chars`, `char` and `kerning` lines. Page images are named relative to the
// .fnt's folder. Fonts are parsed once per path.
#include "engine/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct BMGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

class BMFont {
public:
    // The font of an asset name, cached; null (with a console line) when the
    // file is missing or holds no `common` line.
    static std::shared_ptr<BMFont> load(const std::string& fntFile);
    // Parses .fnt text; pages load from `folder` (may be empty). A page image
    // that cannot be loaded is reported and draws nothing. So does a glyph
    // on a page the font does not name, or whose rectangle does not lie
    // wholly within its page: one console line per kind of fault, and the
    // glyph keeps only its advance.
    static std::shared_ptr<BMFont> parse(const std::string& text, const std::string& folder,
                                         const std::string& name);
    static void clearCache();

    // Code points of a UTF-8 string; a malformed byte becomes U+FFFD.
    static std::vector<uint32_t> decodeUtf8(const std::string& s);

    const std::string& getName() const { return name_; }
    const std::string& getFace() const { return face_; }
    int getSize() const { return size_; }
    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    int getScaleW() const { return scaleW_; }
    int getScaleH() const { return scaleH_; }
    const BMGlyph* getGlyph(uint32_t id) const;
    size_t getGlyphCount() const { return glyphs_.size(); }
    int getKerning(uint32_t first, uint32_t second) const;
    const std::vector<std::string>& getPageFiles() const { return pageFiles_; }
    // The page's texture, or null when it did not load.
    Texture* getPage(int id) const;

private:
    void checkGlyphs();

    std::string name_, face_;
    int size_ = 0, lineHeight_ = 0, base_ = 0, scaleW_ = 0, scaleH_ = 0;
    std::unordered_map<uint32_t, BMGlyph> glyphs_;
    std::unordered_map<uint64_t, int> kerning_;
    std::vector<std::string> pageFiles_;
    std::vector<TexturePtr> pages_;
};

using BMFontPtr = std::shared_ptr<BMFont>;

} // namespace eng
