/*
 * Turns .fnt text into a font whose glyphs can be looked up by code point. load reads the file,
 * hands the text to parse and caches the result, which may be null. parse collects all lines
 * first, then loads the page images, and last runs checkGlyphs, which needs the page sizes to
 * blank glyphs that cannot be drawn. getGlyph, getKerning and getPage then only read the finished
 * tables, while decodeUtf8 supplies code points to look up.
 */
#include "engine/BMFont.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

#include <map>
#include <sstream>

namespace eng {

static std::map<std::string, BMFontPtr>& fontCache() {
    static std::map<std::string, BMFontPtr> cache;
    return cache;
}

BMFontPtr BMFont::load(const std::string& fntFile) {
    auto& cache = fontCache();
    if (auto it = cache.find(fntFile); it != cache.end()) return it->second;
    auto text = FileUtils::exists(fntFile) ? FileUtils::readText(fntFile, FileKind::Table) : std::nullopt;
    if (!text) {
        Console::print("bitmap font not found: " + fntFile);
        // The null is cached too, so a missing file is reported once and not looked for again
        // until clearCache. A font that parse rejects is remembered the same way.
        cache[fntFile] = nullptr;
        return nullptr;
    }
    auto slash = fntFile.rfind('/');
    // The slash stays in the folder, since parse joins it to the page name as is: "fonts/a.fnt"
    // gives "fonts/".
    auto font = parse(*text, slash == std::string::npos ? "" : fntFile.substr(0, slash + 1), fntFile);
    cache[fntFile] = font;
    return font;
}

// Drops only the cache's references; a font still held elsewhere lives on, and the next load of
// its path parses a new one.
void BMFont::clearCache() { fontCache().clear(); }

std::vector<uint32_t> BMFont::decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The second test catches a sequence cut off by the end of the string, so the loop below
        // never reads past it.
        if (extra < 0 || i + size_t(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three extra bytes. For C3 A9, C3 leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is given up, so good characters after it survive: E2 41 42
            // decodes to U+FFFD, 'A', 'B'.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// key=value pairs of one line; values may be quoted and hold spaces.
static std::map<std::string, std::string> fields(const std::string& line, size_t from) {
    std::map<std::string, std::string> out;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line; i then lands past the end and the
            // outer loop stops.
            if (end == std::string::npos) end = line.size();
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            value = line.substr(i, end - i);
            i = end;
        }
        out[key] = value;
    }
    return out;
}

// A missing key, text that is no number and a value too big for int all give 0, so a bad field
// never aborts the font. stoi stops at the first non-digit, so "12px" reads as 12.
static int toInt(const std::map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    if (it == f.end()) return 0;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return 0;
    }
}

BMFontPtr BMFont::parse(const std::string& text, const std::string& folder, const std::string& name) {
    auto font = std::make_shared<BMFont>();
    font->name_ = name;
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file on the line, where it would stick to a
        // tag that stands alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t sp = line.find(' ');
        const std::string tag = line.substr(0, sp);
        // A line without a space is all tag; starting at its end makes fields return an empty map.
        const size_t rest = sp == std::string::npos ? line.size() : sp;
        if (tag == "info") {
            auto f = fields(line, rest);
            font->face_ = f["face"];
            font->size_ = toInt(f, "size");
        } else if (tag == "common") {
            auto f = fields(line, rest);
            font->lineHeight_ = toInt(f, "lineHeight");
            font->base_ = toInt(f, "base");
            font->scaleW_ = toInt(f, "scaleW");
            font->scaleH_ = toInt(f, "scaleH");
            haveCommon = true;
        } else if (tag == "page") {
            auto f = fields(line, rest);
            const int id = toInt(f, "id");
            // The id sizes the vector below, so this bound keeps a bad file from forcing a huge or
            // negative resize.
            if (id < 0 || id > 255) continue;
            // Skipped ids leave empty names behind, which are reported as "no file" when the pages
            // load.
            if (size_t(id) >= font->pageFiles_.size()) font->pageFiles_.resize(size_t(id) + 1);
            font->pageFiles_[size_t(id)] = folder + f["file"];
        } else if (tag == "char") {
            auto f = fields(line, rest);
            BMGlyph g;
            g.id = uint32_t(toInt(f, "id"));
            g.x = toInt(f, "x");
            g.y = toInt(f, "y");
            g.width = toInt(f, "width");
            g.height = toInt(f, "height");
            g.xoffset = toInt(f, "xoffset");
            g.yoffset = toInt(f, "yoffset");
            g.xadvance = toInt(f, "xadvance");
            g.page = toInt(f, "page");
            font->glyphs_[g.id] = g;
        } else if (tag == "kerning") {
            auto f = fields(line, rest);
            // Packs the pair into one key, first in the upper half, exactly as getKerning builds
            // it. Casting second to uint32_t before the OR keeps a negative value from
            // sign-extending over first.
            const uint64_t key = (uint64_t(uint32_t(toInt(f, "first"))) << 32) | uint32_t(toInt(f, "second"));
            font->kerning_[key] = toInt(f, "amount");
        }
    }
    // Tested before any page is loaded, so a rejected font puts no images into the texture cache.
    if (!haveCommon) {
        Console::print("bitmap font is broken (no common line): " + name);
        return nullptr;
    }
    auto& textures = Director::getInstance().getTextureCache();
    // pages_ must match pageFiles_ in length: checkGlyphs tests an index against pageFiles_ and
    // then uses it on pages_. A page that is missing keeps a null slot.
    font->pages_.resize(font->pageFiles_.size());
    for (size_t i = 0; i < font->pageFiles_.size(); ++i) {
        const std::string& file = font->pageFiles_[i];
        if (file.empty() || !FileUtils::exists(file)) {
            Console::print("bitmap font " + name + ": page " + std::to_string(i) + " missing (" +
                           (file.empty() ? std::string("no file") : file) + ")");
            continue;
        }
        font->pages_[i] = textures.addImage(file);
    }
    font->checkGlyphs();
    return font;
}

void BMFont::checkGlyphs() {
    // One line per kind of fault, naming the lowest glyph id that has it.
    struct Fault {
        int count = 0;
        uint32_t first = 0;
        int page = 0;
        void add(const BMGlyph& g) {
            // The map has no order, so the lowest id is tracked to keep the report stable: faults
            // on 90 and then 65 give count 2, first 65.
            if (count++ == 0 || g.id < first) {
                first = g.id;
                page = g.page;
            }
        }
    } noPage, outside;
    for (auto& [id, g] : glyphs_) {
        // Glyphs without an area, as a space often is, have nothing to draw and are not counted as
        // faults.
        if (g.width <= 0 || g.height <= 0) continue;
        const bool named = g.page >= 0 && size_t(g.page) < pageFiles_.size() && !pageFiles_[size_t(g.page)].empty();
        if (!named) {
            noPage.add(g);
            g.width = g.height = 0;
            continue;
        }
        // A page that did not load is reported above and draws nothing.
        const Texture* page = pages_[size_t(g.page)].get();
        if (!page) continue;
        // Summed in 64 bits because x and width come straight from the file and could overflow an
        // int. Touching the edge is allowed: on a page 256 wide, x 250 with width 6 ends at 256
        // and passes, while x 251 does not.
        const int64_t right = int64_t(g.x) + g.width, bottom = int64_t(g.y) + g.height;
        if (g.x < 0 || g.y < 0 || right > page->getPixelsWide() || bottom > page->getPixelsHigh()) {
            outside.add(g);
            g.width = g.height = 0;
        }
    }
    // Such a glyph keeps its advance, so the rest of a line stays in place.
    if (noPage.count)
        Console::printf("bitmap font %s: %d glyph(s) name a page it lacks (first: id %u on page %d); they draw "
                        "nothing",
                        name_.c_str(), noPage.count, noPage.first, noPage.page);
    if (outside.count)
        Console::printf("bitmap font %s: %d glyph(s) lie outside their page (first: id %u on page %d); they draw "
                        "nothing",
                        name_.c_str(), outside.count, outside.first, outside.page);
}

// The pointer leads into the font's own table, so it must not outlive the font.
const BMGlyph* BMFont::getGlyph(uint32_t id) const {
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFont::getKerning(uint32_t first, uint32_t second) const {
    auto it = kerning_.find((uint64_t(first) << 32) | second);
    return it == kerning_.end() ? 0 : it->second;
}

Texture* BMFont::getPage(int id) const {
    if (id < 0 || size_t(id) >= pages_.size()) return nullptr;
    return pages_[size_t(id)].get();
}

} // namespace eng
