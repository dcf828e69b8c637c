#pragma once
// Text drawn from a bitmap font (AngelCode .fnt and its atlas): one quad per
// glyph. UTF-8 aware; a character the font lacks is skipped. The node's
// colour and opacity tint the glyphs.
#include "engine/Node.h"
#include "engine/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class BMFont;

class LabelBMFont : public Node {
public:
    // A missing or broken font gives an empty label (and one console line).
    static std::shared_ptr<LabelBMFont> create(const std::string& text, const std::string& fntFile,
                                               float maxLineWidth = 0,
                                               TextHAlignment h = TextHAlignment::LEFT);
    LabelBMFont();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Wraps lines longer than this many points (0: no wrapping).
    void setMaxLineWidth(float w);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // On: a line breaks right before the character that does not fit, even
    // inside a word; off (the default): at the last space, when there is one.
    void setLineBreakWithoutSpace(bool on);
    bool getLineBreakWithoutSpace() const { return breakWithoutSpace_; }
    void setAlignment(TextHAlignment h);
    TextHAlignment getAlignment() const { return hAlign_; }
    void setFntFile(const std::string& fntFile);
    const std::shared_ptr<BMFont>& getFont() const { return font_; }
    // Glyph quads laid out for the current text.
    size_t getGlyphCount() const { return glyphs_.size(); }

    void draw(Renderer& r, const Affine3& transform) override;

private:
    struct Glyph {
        Rect local;          // node space, y up
        float u0, v0, u1, v1;
        int page;
    };
    void layout();

    std::string text_;
    std::string fntFile_;
    std::shared_ptr<BMFont> font_;
    float maxLineWidth_ = 0;
    bool breakWithoutSpace_ = false;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    std::vector<Glyph> glyphs_;
};

using LabelBMFontPtr = std::shared_ptr<LabelBMFont>;

} // namespace eng
