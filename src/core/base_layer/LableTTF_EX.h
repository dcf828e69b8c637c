#pragma once
// A holder of one TrueType label, kept in the field LabelTTF, whose
// operations forward to it. Nothing in the game makes one.
//
// - The label is made by create and every init, so it is never absent.
// - A text definition gathers font, size, alignment, box, fill colour,
//   stroke and shadow; the stroke is the label's outline.
// - The shadow is a second label of the same text drawn behind the first,
//   moved by the shadow offset, in black at the shadow's opacity.
// - Flips mirror the label about the middle of its box and follow later
//   changes of text or size.
#include "engine/Geometry.h"
#include "engine/Label.h"

#include <memory>
#include <string>

class LableTTF_EX {
public:
    struct FontShadow {
        bool shadowEnabled = false;
        eng::Vec2 shadowOffset;
        float shadowBlur = 0;  // kept; the label draws a sharp shadow
        float shadowOpacity = 1;
    };
    struct FontStroke {
        bool strokeEnabled = false;
        eng::Color3B strokeColor{0, 0, 0};
        float strokeSize = 0;
    };
    struct FontDefinition {
        std::string fontName;
        float fontSize = 12;
        eng::TextHAlignment alignment = eng::TextHAlignment::CENTER;
        eng::TextVAlignment vertAlignment = eng::TextVAlignment::TOP;
        eng::Size dimensions;
        eng::Color3B fontFillColor{255, 255, 255};
        FontShadow shadow;
        FontStroke stroke;
    };

    static std::shared_ptr<LableTTF_EX> create(const std::string& text, const std::string& fontName, float fontSize,
                                               eng::Size dimensions = {},
                                               eng::TextHAlignment h = eng::TextHAlignment::CENTER,
                                               eng::TextVAlignment v = eng::TextVAlignment::TOP);
    static std::shared_ptr<LableTTF_EX> createWithFontDefinition(const std::string& text, const FontDefinition& def);
    LableTTF_EX();

    // Both make a new label in place of the old one, on the old one's parent.
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        eng::Size dimensions = {}, eng::TextHAlignment h = eng::TextHAlignment::CENTER,
                        eng::TextVAlignment v = eng::TextVAlignment::TOP);
    bool initWithStringAndTextDefinition(const std::string& text, const FontDefinition& def);

    void enableShadow(eng::Vec2 offset, float opacity, float blur);
    void disableShadow();
    void enableStroke(eng::Color3B color, float size);
    void disableStroke();
    void setFontFillColor(eng::Color3B color);

    void setDimensions(eng::Size s);
    eng::Size getDimensions() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setString(const std::string& text);
    std::string getString() const;
    void setFontName(const std::string& name);
    std::string getFontName() const;
    void setHorizontalAlignment(eng::TextHAlignment h);
    eng::TextHAlignment getHorizontalAlignment() const;
    void setVerticalAlignment(eng::TextVAlignment v);
    eng::TextVAlignment getVerticalAlignment() const;
    void setFlippedX(bool f);
    void setFlippedY(bool f);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setTextDefinition(const FontDefinition& def);
    FontDefinition getTextDefinition() const;
    // The label's blend pair (its shadow keeps plain blending).
    void setBlendFunc(const eng::BlendFunc& f) { LabelTTF->setBlendFunc(f); }
    eng::BlendFunc getBlendFunc() const { return LabelTTF->getBlendFunc(); }

    eng::LabelPtr LabelTTF;

    // The shadow label, or null while there is no shadow.
    const eng::LabelPtr& getShadowLabel() const { return shadow_; }

private:
    void make(const std::string& text, const FontDefinition& def);
    // Brings the shadow's text, font and place and the flips up to date.
    void refresh();

    FontDefinition def_;
    eng::LabelPtr shadow_;
    bool flippedX_ = false, flippedY_ = false;
};
