/*
 * Wraps a Label as a widget; text, font, size, colour and alignment live in the label alone, and
 * the getters read them back from it.
 */
#pragma once
// A TrueType text. Its size is the text's size; with an area width the text
// wraps at it and aligns inside it.
#include "engine/Label.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Text : public Widget {
public:
    static std::shared_ptr<Text> create();
    static std::shared_ptr<Text> create(const std::string& text, const std::string& font, float size);
    Text();

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return label_->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return label_->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment h);
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    // 0 for no wrapping.
    void setAreaWidth(float w);
    float getAreaWidth() const { return areaWidth_; }
    void enableOutline(Color4B c, int size);
    // Not an owning pointer, so do not keep it past the widget's life.
    Label* getVirtualRenderer() const { return label_.get(); }

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;
    void onSizeChanged() override;
    // Takes the widget's size from the label, with areaWidth_ in place of the width when it is
    // above 0.
    void fitToText();

    LabelPtr label_;
    float areaWidth_ = 0;
    // Kept here because copyOwnProperties needs colour and size to repeat the outline on a clone;
    // at size 0 no outline is copied.
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineSize_ = 0;
};

using TextPtr = std::shared_ptr<Text>;

} // namespace eng::ui
