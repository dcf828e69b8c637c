#pragma once
// A line or block of text rendered through a TrueType font. The text is
// rendered once into the label's own texture and redrawn from it; the texture
// is made again only when the text, font, size, colour or outline change.
// Content size is the rendered text's size, or the dimensions when set.
#include "engine/Node.h"
#include "engine/Texture.h"

#include <memory>
#include <string>

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    // Any font name resolves: a .ttf/.ttc under the asset root when it exists,
    // else the CJK font. A width in `dimensions` wraps the text at it.
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontName,
                                                float fontSize, Size dimensions = {},
                                                TextHAlignment h = TextHAlignment::LEFT,
                                                TextVAlignment v = TextVAlignment::TOP);
    static std::shared_ptr<Label> create();
    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    // The outline is drawn once behind the glyphs, into the same texture.
    void enableOutline(Color4B color, int size);
    void disableOutline();
    // Wraps lines longer than this many design points (0: no wrapping).
    void setMaxLineWidth(float w);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // A fixed box: the text wraps at its width and aligns inside it.
    void setDimensions(float w, float h);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::TOP);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }

    // The rendered text (null for an empty string or when no font opened).
    const TexturePtr& getTexture() const { return texture_; }
    int getStringNumLines() const { return lines_; }

    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void draw(Renderer& r, const Affine3& transform) override;

private:
    void rebuild();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineSize_ = 0;
    float maxLineWidth_ = 0;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;

    TexturePtr texture_;
    // Size of the text itself in design points (the texture is drawn at this size).
    Size textSize_;
    int lines_ = 0;
    bool building_ = false;
};

using LabelPtr = std::shared_ptr<Label>;

} // namespace eng
