/*
 * Turns a string into one texture made of outlined, wrapped and aligned lines, and draws that
 * texture as a single quad. The setters that affect the picture store their value and call
 * rebuild(), which wraps the text, trims it to the size limits, renders each line and composes
 * them on one canvas. Colour, outline and horizontal alignment are baked into the pixels, while
 * draw() applies the vertical alignment and the blend function. Layout runs in pixels at
 * kRenderScale, but textSize_ and the content size are in design points. When there is nothing to
 * show or a step fails early, texture_ stays null and draw() does nothing.
 */
#include "engine/Label.h"

#include "engine/Console.h"
#include "engine/FontCache.h"
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <vector>

namespace eng {

// Text is rendered at twice the design size and drawn at half scale, so it
// stays crisp when the canvas is shown larger than 640 x 1136.
static constexpr float kRenderScale = 2.0f;
// The largest text picture made, in pixels each way, and the largest glyphs
// and outline: a label asking for more (a broken layout or table) is drawn
// within them, with a console line, instead of taking every byte of memory.
static constexpr int kMaxCanvasPx = 4096;
// In pixels after scaling, so the largest font size is 512 design points.
static constexpr int kMaxFontPx = 1024;
// Also in scaled pixels: 32 design points of outline.
static constexpr int kMaxOutlinePx = 64;

std::shared_ptr<Label> Label::create() { return std::make_shared<Label>(); }

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontName,
                                            float fontSize, Size dimensions, TextHAlignment h,
                                            TextVAlignment v) {
    // The fields are assigned directly because each setter would render the text again. building_
    // has to be false before the rebuild() call, which otherwise returns at once.
    auto l = create();
    l->building_ = true;
    l->text_ = text;
    l->fontName_ = fontName;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->hAlign_ = h;
    l->vAlign_ = v;
    l->building_ = false;
    l->rebuild();
    return l;
}

Label::Label() { anchor_ = {0.5f, 0.5f}; }

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

// The colour is part of the rendered glyphs, so a change costs a full rebuild; the equality test
// makes repeated calls with the same colour cheap.
void Label::setTextColor(Color4B c) {
    if (c == textColor_) return;
    textColor_ = c;
    rebuild();
}

void Label::enableOutline(Color4B color, int size) {
    // Clamped before the comparison, so a negative size on a label without an outline counts as no
    // change when the colour is the same.
    if (size < 0) size = 0;
    if (color == outlineColor_ && size == outlineSize_) return;
    outlineColor_ = color;
    outlineSize_ = size;
    rebuild();
}

// Only the size is cleared; the outline colour stays stored.
void Label::disableOutline() {
    if (outlineSize_ == 0) return;
    outlineSize_ = 0;
    rebuild();
}

// Has no effect on wrapping while dimensions_ has a positive width, since rebuild() prefers that
// one.
void Label::setMaxLineWidth(float w) {
    if (w == maxLineWidth_) return;
    maxLineWidth_ = w;
    rebuild();
}

// Each axis counts only when positive; with zero, the content size follows the rendered text on
// that axis.
void Label::setDimensions(float w, float h) {
    if (Size(w, h) == dimensions_) return;
    dimensions_ = {w, h};
    rebuild();
}

// A call that gives only h also sets the vertical alignment back to TOP, the default argument.
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    rebuild();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    rebuild();
}

void Label::setFontName(const std::string& name) {
    if (name == fontName_) return;
    fontName_ = name;
    rebuild();
}

// Byte length of the first `chars` code points of a UTF-8 string.
static size_t utf8Bytes(const std::string& s, size_t from, int chars) {
    // Each pass takes one lead byte and then its continuation bytes (10xxxxxx). A three-byte
    // Chinese character followed by "a" gives 3 for one character and 4 for two. The count stops
    // at the end of the string when chars asks for more.
    size_t i = from;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i - from;
}

// Splits one paragraph into lines no wider than `wrapPx`: at the last space
// when there is one (words), else between any two characters (Chinese).
static void wrapParagraph(TTF_Font* font, const std::string& para, int wrapPx,
                          std::vector<std::string>& out) {
    // An empty paragraph still yields one line, so blank lines in the text keep their height.
    if (wrapPx <= 0 || para.empty()) {
        out.push_back(para);
        return;
    }
    size_t pos = 0;
    while (pos < para.size()) {
        int extent = 0, count = 0;
        const std::string rest = para.substr(pos);
        // count receives the number of characters, not bytes, that fit in wrapPx, hence the
        // conversion below. If measuring fails, the rest goes out as one unwrapped line.
        if (TTF_MeasureUTF8(font, rest.c_str(), wrapPx, &extent, &count) != 0) {
            out.push_back(rest);
            return;
        }
        size_t fit = utf8Bytes(rest, 0, count);
        if (fit >= rest.size()) {
            out.push_back(rest);
            return;
        }
        // Without this, a width narrower than one character would cut nothing and the loop would
        // never advance.
        if (fit == 0) fit = utf8Bytes(rest, 0, 1); // at least one character per line
        size_t cut = fit;
        const size_t space = rest.rfind(' ', fit);
        // For "hello world" with 8 characters fitting, rest[8] is 'r' and the last space is at 5,
        // so the line is "hello" and the next starts at "world" once the space is skipped.
        // Requiring space > 0 keeps a leading space from producing an empty line.
        if (space != std::string::npos && space > 0 && rest[fit] != ' ') cut = space;
        else if (rest[fit] == ' ') cut = fit;
        out.push_back(rest.substr(0, cut));
        pos += cut;
        while (pos < para.size() && para[pos] == ' ') ++pos;
    }
}

// Straight-alpha "over" of src onto an RGBA32 dst at (x, y); SDL's own
// blended blit darkens edges drawn onto a transparent surface.
static void blendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    // RGBA32 means the bytes lie in the order r, g, b, a on any machine, so index 3 is alpha
    // below. If the conversion fails, this piece is left out of the picture.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    for (int row = 0; row < s->h; ++row) {
        const int dy = y + row;
        // Pixels outside dst are skipped, because a line wider than the canvas can get a negative
        // x when centred or right-aligned.
        if (dy < 0 || dy >= dst->h) continue;
        const auto* sp = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
        auto* dp = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int col = 0; col < s->w; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= dst->w) continue;
            const uint8_t* a = sp + col * 4;
            uint8_t* b = dp + dx * 4;
            const float sa = a[3] / 255.0f, da = b[3] / 255.0f;
            // Dividing the colour by the resulting alpha keeps it straight: white with alpha 128
            // over an empty pixel stays 255, 255, 255 with alpha 128 instead of turning grey.
            // Where both alphas are zero the division is skipped.
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            for (int k = 0; k < 3; ++k)
                b[k] = uint8_t(std::lround((a[k] * sa + b[k] * da * (1 - sa)) / oa));
            b[3] = uint8_t(std::lround(oa * 255));
        }
    }
    SDL_FreeSurface(s);
}

void Label::rebuild() {
    if (building_) return;
    // The old result is dropped first, so every early return leaves a label with no texture and no
    // lines, not a stale picture.
    texture_ = nullptr;
    textSize_ = {};
    lines_ = 0;
    // Every exit past this point goes through finish(), so a fixed box keeps its size even when no
    // text could be rendered.
    auto finish = [this] {
        Size s = textSize_;
        if (dimensions_.width > 0) s.width = dimensions_.width;
        if (dimensions_.height > 0) s.height = dimensions_.height;
        setContentSize(s);
    };
    if (text_.empty()) {
        finish();
        return;
    }
    const float wantPx = fontSize_ * kRenderScale;
    // The limit is tested in float before rounding, so a huge size never reaches the integer
    // conversion; sizes under one pixel become 1.
    const int px = wantPx > float(kMaxFontPx) ? kMaxFontPx : wantPx >= 1 ? int(std::lround(wantPx)) : 1;
    if (wantPx > float(kMaxFontPx))
        Console::print("label: font size " + std::to_string(fontSize_) + " is too large; drawn at " +
                       std::to_string(kMaxFontPx / int(kRenderScale)));
    const int outlinePx = int(std::min<long>(std::lround(float(outlineSize_) * kRenderScale), kMaxOutlinePx));
    if (outlineSize_ * kRenderScale > float(kMaxOutlinePx))
        Console::print("label: outline " + std::to_string(outlineSize_) + " is too wide; drawn at " +
                       std::to_string(kMaxOutlinePx / int(kRenderScale)));
    TTF_Font* font = FontCache::getInstance().getFont(fontName_, px);
    TTF_Font* outlineFont =
        outlinePx > 0 ? FontCache::getInstance().getFont(fontName_, px, outlinePx) : nullptr;
    if (!font) {
        finish();
        return;
    }

    // The cap of 2048 design points matches the widest canvas. A width of 100 with an outline of 2
    // gives 200 - 8 = 192 pixels for the glyphs. The minimum of 1 matters because wrapParagraph()
    // takes 0 as no wrapping.
    float wrap = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    wrap = std::min(wrap, float(kMaxCanvasPx) / kRenderScale);
    const int wrapPx = wrap > 0 ? std::max(1, int(wrap * kRenderScale) - 2 * outlinePx) : 0;
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        // Each newline ends a paragraph, so "a\n" makes two lines, the second one empty.
        size_t nl = text_.find('\n', start);
        wrapParagraph(font, text_.substr(start, nl == std::string::npos ? nl : nl - start), wrapPx,
                      lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    // What cannot fit the largest picture is left out.
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    // With a line skip of 50 pixels and no outline, 4096 / 50 leaves room for 81 lines.
    const size_t maxLines = size_t(std::max(1, (kMaxCanvasPx - 2 * outlinePx) / lineSkip));
    bool cut = lines.size() > maxLines;
    if (cut) lines.resize(maxLines);
    for (auto& line : lines) {
        int extent = 0, count = 0;
        if (TTF_MeasureUTF8(font, line.c_str(), kMaxCanvasPx - 2 * outlinePx, &extent, &count) != 0) continue;
        // The cut falls between whole characters, so the shortened line remains valid UTF-8.
        const size_t fit = utf8Bytes(line, 0, count);
        if (fit < line.size()) {
            line.resize(fit);
            cut = true;
        }
    }
    if (cut) Console::print("label: text too large to draw whole; cut to " + std::to_string(kMaxCanvasPx) + " pixels");

    // Each line is rendered on its own so that it can be aligned in the width.
    struct Rendered {
        SDL_Surface* glyphs = nullptr;
        SDL_Surface* outline = nullptr;
    };
    std::vector<Rendered> rendered(lines.size());
    int widest = 0;
    const SDL_Color fg{textColor_.r, textColor_.g, textColor_.b, textColor_.a};
    const SDL_Color oc{outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a};
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line keeps null surfaces, but its index still counts towards the vertical
        // position of the lines after it.
        if (lines[i].empty()) continue;
        rendered[i].glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), fg);
        if (outlineFont) rendered[i].outline = TTF_RenderUTF8_Blended(outlineFont, lines[i].c_str(), oc);
        if (rendered[i].glyphs) widest = std::max(widest, rendered[i].glyphs->w);
    }
    int canvasW = dimensions_.width > 0 ? int(std::lround(std::min(dimensions_.width * kRenderScale, float(kMaxCanvasPx))))
                                        : widest + 2 * outlinePx;
    canvasW = std::clamp(canvasW, 1, kMaxCanvasPx);
    const int canvasH = std::max(1, int(lines.size()) * lineSkip + 2 * outlinePx);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, canvasW, canvasH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        // SDL_FreeSurface accepts null, so empty lines need no test here or in the later cleanup.
        for (auto& r : rendered) {
            SDL_FreeSurface(r.glyphs);
            SDL_FreeSurface(r.outline);
        }
        Console::print("label: no memory for text surface");
        finish();
        return;
    }
    SDL_FillRect(canvas, nullptr, 0);
    // Reads r.glyphs, so callers check it first. On a 200 pixel canvas, 120 pixel glyphs with a 4
    // pixel outline make a 128 pixel line: x is 36 when centred and 72 at the right. The glyphs
    // then go outlinePx further in.
    auto lineX = [&](const Rendered& r) {
        const int lineW = r.glyphs->w + 2 * outlinePx;
        if (hAlign_ == TextHAlignment::CENTER) return (canvasW - lineW) / 2;
        if (hAlign_ == TextHAlignment::RIGHT) return canvasW - lineW;
        return 0;
    };
    // Every outline goes down before any glyph, so that a line's outline never
    // covers the glyphs of the line above.
    for (size_t i = 0; i < rendered.size(); ++i) {
        if (rendered[i].glyphs && rendered[i].outline)
            blendOver(rendered[i].outline, canvas, lineX(rendered[i]), int(i) * lineSkip);
    }
    for (size_t i = 0; i < rendered.size(); ++i) {
        if (rendered[i].glyphs)
            blendOver(rendered[i].glyphs, canvas, lineX(rendered[i]) + outlinePx,
                      int(i) * lineSkip + outlinePx);
    }
    for (auto& r : rendered) {
        SDL_FreeSurface(r.glyphs);
        SDL_FreeSurface(r.outline);
    }
    lines_ = int(lines.size());
    texture_ = Texture::fromSurface(canvas, "label:" + text_);
    textSize_ = {float(canvasW) / kRenderScale, float(canvasH) / kRenderScale};
    finish();
}

void Label::draw(Renderer& r, const Affine3& transform) {
    if (!texture_) return;
    const Size box = contentSize_;
    float y = 0;
    // The text block sits in the box by the vertical alignment (y up).
    if (vAlign_ == TextVAlignment::TOP) y = box.height - textSize_.height;
    else if (vAlign_ == TextVAlignment::CENTER) y = (box.height - textSize_.height) / 2;
    float x = 0;
    // With a fixed width the lines were already aligned inside the canvas. This shift is for a
    // content size wider than the text without such a width.
    if (dimensions_.width <= 0 && box.width > textSize_.width) {
        if (hAlign_ == TextHAlignment::CENTER) x = (box.width - textSize_.width) / 2;
        else if (hAlign_ == TextHAlignment::RIGHT) x = box.width - textSize_.width;
    }
    const Renderer::BlendScope blend(r, blendFunc_);
    r.drawTexturedQuad(drawTexture(texture_.get()), transform, Rect(x, y, textSize_.width, textSize_.height), 0,
                       0, 1, 1, drawColor());
}

} // namespace eng
