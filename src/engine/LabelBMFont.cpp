/*
 * Lays text out as a list of textured quads taken from a bitmap font's pages, then draws them one
 * by one. The setters store a value and call layout(), which fills glyphs_ and sets the content
 * size. draw() only walks that list and applies the current displayed colour and opacity, so a
 * tint change needs no new layout. The quads refer to pages of font_ by number, so glyphs_ has to
 * be laid out again whenever the font is replaced.
 */
#include "engine/LabelBMFont.h"

#include "engine/BMFont.h"
#include "engine/Renderer.h"

namespace eng {

std::shared_ptr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile,
                                                 float maxLineWidth, TextHAlignment h) {
    // The fields are set directly and setFntFile() comes last, so layout() runs once with
    // everything in place.
    auto l = std::make_shared<LabelBMFont>();
    l->text_ = text;
    l->maxLineWidth_ = maxLineWidth;
    l->hAlign_ = h;
    l->setFntFile(fntFile);
    return l;
}

LabelBMFont::LabelBMFont() { anchor_ = {0.5f, 0.5f}; }

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::setMaxLineWidth(float w) {
    if (w == maxLineWidth_) return;
    maxLineWidth_ = w;
    layout();
}

void LabelBMFont::setLineBreakWithoutSpace(bool on) {
    if (on == breakWithoutSpace_) return;
    breakWithoutSpace_ = on;
    layout();
}

void LabelBMFont::setAlignment(TextHAlignment h) {
    if (h == hAlign_) return;
    hAlign_ = h;
    layout();
}

// Has no equality test, unlike the other setters: each call loads and lays out again. A null font
// leaves the label with no glyphs and zero size.
void LabelBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    font_ = BMFont::load(fntFile);
    layout();
}

void LabelBMFont::layout() {
    glyphs_.clear();
    if (!font_) {
        setContentSize({});
        return;
    }
    // Lines of glyphs the font has, wrapped at the width: at the last space
    // when there is one (and spaces are where lines break), else before the
    // character that does not fit.
    std::vector<std::vector<const BMGlyph*>> lines(1);
    std::vector<float> widths(1, 0.0f);
    // Sums advances plus the kerning between neighbours, the same steps that move x during
    // placement, so alignment and placement agree.
    auto lineWidth = [&](const std::vector<const BMGlyph*>& line) {
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            w += float(line[i]->xadvance);
            if (i > 0) w += float(font_->getKerning(line[i - 1]->id, line[i]->id));
        }
        return w;
    };
    for (uint32_t cp : BMFont::decodeUtf8(text_)) {
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        const BMGlyph* g = font_->getGlyph(cp);
        // Characters the font lacks are dropped and take up no width.
        if (!g) continue;
        auto& line = lines.back();
        // A space never starts a wrap; it may hang past the limit and is trimmed later. A glyph
        // wider than the limit still goes on an empty line.
        if (maxLineWidth_ > 0 && !line.empty() && cp != ' ') {
            float w = lineWidth(line) + float(g->xadvance) +
                      float(font_->getKerning(line.back()->id, g->id));
            if (w > maxLineWidth_) {
                std::vector<const BMGlyph*> carried;
                // Searches backwards for the last space. With a limit of 50 and advances of 10,
                // the 'e' of "abc def" would reach 60, so the line becomes "abc" and 'd' is
                // carried down, followed by 'e'. When breakWithoutSpace_ is set, i starts at 0,
                // the search is skipped and nothing is carried.
                for (size_t i = breakWithoutSpace_ ? 0 : line.size(); i-- > 0;) {
                    if (line[i]->id == ' ') {
                        carried.assign(line.begin() + long(i) + 1, line.end());
                        line.resize(i);
                        break;
                    }
                }
                // Adding a line can move the vector's storage, so the reference line must not be
                // used after this; the code below goes through lines.back().
                lines.push_back(std::move(carried));
            }
        }
        // Spaces at the start of a wrapped line are dropped.
        if (cp == ' ' && lines.back().empty() && lines.size() > 1 && maxLineWidth_ > 0) continue;
        lines.back().push_back(g);
    }
    widths.resize(lines.size());
    float widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Trailing spaces do not count for alignment.
        auto& line = lines[i];
        while (maxLineWidth_ > 0 && !line.empty() && line.back()->id == ' ') line.pop_back();
        widths[i] = lineWidth(line);
        widest = std::max(widest, widths[i]);
    }
    const float lh = float(font_->getLineHeight());
    const float height = lh * float(lines.size());
    // Page size stated by the font, used when a page texture is absent; the minimum of 1 avoids
    // dividing by zero.
    const float sw = float(std::max(1, font_->getScaleW()));
    const float sh = float(std::max(1, font_->getScaleH()));
    for (size_t li = 0; li < lines.size(); ++li) {
        // Lines align within the widest line, not within maxLineWidth_. With widths 100 and 60,
        // the short line starts at 20 when centred and at 40 at the right.
        float x = 0;
        if (hAlign_ == TextHAlignment::CENTER) x = (widest - widths[li]) / 2;
        else if (hAlign_ == TextHAlignment::RIGHT) x = widest - widths[li];
        // Measured down from the top of the block. With two lines of height 20, the second has top
        // 20; a glyph with yoffset 3 and height 12 gets y = 40 - 35 = 5.
        const float top = float(li) * lh;
        const auto& line = lines[li];
        for (size_t i = 0; i < line.size(); ++i) {
            const BMGlyph* g = line[i];
            if (i > 0) x += float(font_->getKerning(line[i - 1]->id, g->id));
            // Glyphs without an area, as spaces often are, make no quad but still advance x below.
            if (g->width > 0 && g->height > 0) {
                Texture* page = font_->getPage(g->page);
                const float tw = page ? float(page->getPixelsWide()) : sw;
                const float th = page ? float(page->getPixelsHigh()) : sh;
                // yoffset runs down from the line top; node space runs up.
                const float y = height - (top + float(g->yoffset) + float(g->height));
                glyphs_.push_back({Rect(x + float(g->xoffset), y, float(g->width), float(g->height)),
                                   float(g->x) / tw, float(g->y) / th,
                                   (float(g->x) + float(g->width)) / tw, (float(g->y) + float(g->height)) / th,
                                   g->page});
            }
            x += float(g->xadvance);
        }
    }
    // Empty text has zero height, while text whose characters are all missing from the font keeps
    // the height of its lines.
    setContentSize({widest, text_.empty() ? 0.0f : height});
}

void LabelBMFont::draw(Renderer& r, const Affine3& transform) {
    if (!font_) return;
    const Color3B c = displayedColor_;
    const Color4B tint{c.r, c.g, c.b, displayedOpacity_};
    for (const auto& g : glyphs_) {
        Texture* page = font_->getPage(g.page);
        // Glyphs on a page that has no texture are skipped; the rest are still drawn.
        if (!page) continue;
        r.drawTexturedQuad(page, transform, g.local, g.u0, g.v0, g.u1, g.v1, tint);
    }
}

} // namespace eng
