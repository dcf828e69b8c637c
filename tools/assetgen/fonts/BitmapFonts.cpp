// Bitmap fonts (AngelCode text .fnt + one atlas page) rendered from the CJK
// TrueType font with an outline and a vertical gradient. The glyph set is
// printable ASCII plus the Chinese characters listed in charset.txt.
#include "Canvas.h"
#include "Generator.h"
#include "Palette.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {
namespace {

using namespace pal;

struct FontStyle {
    // makeFont cuts the last four characters off as the extension, so the path must end in a
    // suffix of that length.
    const char* rel;   // .fnt path under the asset root
    int size;
    Color top, bottom; // gradient over the glyph cell
    Color outline;
    int outlineW;
};

// Expects well-formed UTF-8. The lead byte sets the length and the top bits, and each following
// byte adds six more: E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        uint32_t cp = 0;
        int n = 0;
        if (c < 0x80) cp = c, n = 1;
        else if ((c >> 5) == 6) cp = c & 0x1F, n = 2;
        else if ((c >> 4) == 14) cp = c & 0x0F, n = 3;
        else cp = c & 0x07, n = 4;
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// The inverse of decodeUtf8, needed because renderText takes a string while the glyph set holds
// code points.
std::string encodeUtf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) s += char(cp);
    else if (cp < 0x800) s += char(0xC0 | (cp >> 6)), s += char(0x80 | (cp & 0x3F));
    else if (cp < 0x10000) s += char(0xE0 | (cp >> 12)), s += char(0x80 | ((cp >> 6) & 0x3F)), s += char(0x80 | (cp & 0x3F));
    else
        s += char(0xF0 | (cp >> 18)), s += char(0x80 | ((cp >> 12) & 0x3F)), s += char(0x80 | ((cp >> 6) & 0x3F)),
            s += char(0x80 | (cp & 0x3F));
    return s;
}

std::vector<uint32_t> glyphSet() {
    // The set drops characters listed twice and returns them in ascending order, which is also the
    // order of the char lines in the .fnt.
    std::set<uint32_t> set;
    for (uint32_t c = 32; c <= 126; ++c) set.insert(c);
#ifdef ASSETGEN_CHARSET
    std::ifstream f(ASSETGEN_CHARSET, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    for (uint32_t cp : decodeUtf8(ss.str()))
        if (cp > 126) set.insert(cp);
#endif
    return {set.begin(), set.end()};
}

// A glyph with nothing to draw keeps an empty img: it takes no atlas space but still gets a char
// line with its advance.
struct Glyph {
    uint32_t id;
    Canvas img;
    int xoff = 0, yoff = 0, adv = 0;
    int x = 0, y = 0;
};

// The font opened here supplies only metrics and coverage; renderText draws the pixels, so both
// must use the same size. If the font can't be opened, nothing is written for this style.
void makeFont(GenContext& ctx, const FontStyle& st, const std::vector<uint32_t>& glyphs) {
    TTF_Font* font = TTF_OpenFontIndex(cjkFontPath(), st.size, 0);
    if (!font) {
        std::fprintf(stderr, "assetgen: font %s: %s\n", cjkFontPath(), TTF_GetError());
        return;
    }
    int lineH = TTF_FontHeight(font), ascent = TTF_FontAscent(font);
    int pad = st.outlineW + 1;
    std::vector<Glyph> out;
    for (uint32_t cp : glyphs) {
        if (cp > 0xFFFF && !TTF_GlyphIsProvided32(font, cp)) continue;
        if (!TTF_GlyphIsProvided32(font, cp)) continue;
        int minx, maxx, miny, maxy, adv;
        TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv);
        Glyph g;
        g.id = cp;
        g.adv = adv;
        if (cp != 32) {
            Canvas cell = Canvas::renderText(encodeUtf8(cp), st.size,
                                             Paint::vertical(lineH * 0.2f, st.top, lineH * 0.85f, st.bottom), st.outlineW, st.outline);
            int bx, by, bw, bh;
            // Cropping saves atlas space, and the offsets restore the position. With outline 2 the
            // pad is 3, so a box starting at column 5 gives xoff 2, and one at column 1 gives -2.
            if (cell.opaqueBounds(bx, by, bw, bh)) {
                g.img = cell.sub(bx, by, bw, bh);
                // renderText pads by outline + 1 on each side.
                g.xoff = bx - pad;
                g.yoff = by - pad;
            }
        }
        out.push_back(std::move(g));
    }
    // Shelf packing, tallest first.
    std::vector<Glyph*> order;
    // These point into out, so it must not grow from here on. Sorting pointers leaves out itself
    // in code point order.
    for (auto& g : out) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](Glyph* a, Glyph* b) { return a->img.height() > b->img.height(); });
    const int W = 1024, gap = 2;
    int x = gap, y = gap, shelf = 0;
    for (Glyph* g : order) {
        if (g->img.empty()) continue;
        // The right-hand gap counts too: at x = 1000 a glyph 22 wide still fits, while one 23 wide
        // reaches 1025 and opens a new shelf.
        if (x + g->img.width() + gap > W) x = gap, y += shelf + gap, shelf = 0;
        g->x = x, g->y = y;
        x += g->img.width() + gap;
        shelf = std::max(shelf, g->img.height());
    }
    // Doubling keeps the height a power of two: 300 used rows give 512.
    int H = 64;
    while (H < y + shelf + gap) H *= 2;
    Canvas atlas(W, H);
    for (auto& g : out)
        if (!g.img.empty()) atlas.blit(g.img, g.x, g.y);

    std::string rel = st.rel;
    // "uix/font/im_18.fnt" splits into "uix/font/" and "im_18". The .fnt names its page without
    // the directory, as both are written side by side. Without a slash, dir is empty.
    std::string dir = rel.substr(0, rel.rfind('/') + 1);
    std::string stem = rel.substr(dir.size(), rel.size() - dir.size() - 4);
    std::string page = stem + ".png";
    writePNG(ctx, atlas, dir + page);

    std::ostringstream f;
    f << "info face=\"vornhold\" size=" << st.size << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
      << "padding=0,0,0,0 spacing=" << gap << "," << gap << " outline=" << st.outlineW << "\n";
    f << "common lineHeight=" << TTF_FontLineSkip(font) + st.outlineW << " base=" << ascent << " scaleW=" << W << " scaleH=" << H
      << " pages=1 packed=0\n";
    f << "page id=0 file=\"" << page << "\"\n";
    f << "chars count=" << out.size() << "\n";
    for (auto& g : out)
        f << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.img.width() << " height=" << g.img.height()
          << " xoffset=" << g.xoff << " yoffset=" << g.yoff << " xadvance=" << g.adv << " page=0 chnl=15\n";
    writeText(ctx, rel, f.str());
    // Closed last because the common line still reads the line skip from the font.
    TTF_CloseFont(font);
}

void makeFonts(GenContext& ctx) {
    auto glyphs = glyphSet();
    const FontStyle styles[] = {
        {"uix/font/im_18.fnt", 18, kWhite, kBone, kInk, 2},
        {"uix/font/fzdh_20.fnt", 20, kGoldLight, kGold, Color(70, 36, 10), 2},
        {"uix/fonts/fzy_24.fnt", 24, kWhite, kKhakiLight, kInk, 2},
    };
    for (const auto& st : styles) makeFont(ctx, st, glyphs);
}

}  // namespace
VORNHOLD_GENERATOR("fonts", makeFonts);
}  // namespace assetgen
