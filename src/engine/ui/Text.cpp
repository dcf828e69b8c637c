/*
 * Shows a label inside a widget and keeps the two sizes in step. Setters that can change the
 * label's extent pass the value on and then call fitToText; that sets the widget's size, and
 * onSizeChanged places the label. A size set from outside thus lasts only until the next such
 * setter.
 */
#include "engine/ui/Text.h"

namespace eng::ui {

std::shared_ptr<Text> Text::create() { return std::make_shared<Text>(); }

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float size) {
    auto t = create();
    t->setFontName(font);
    t->setFontSize(size);
    t->setString(text);
    return t;
}

Text::Text() {
    label_ = Label::create();
    label_->setAnchorPoint({0.5f, 0.5f});
    addRenderer(label_);
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fitToText();
}

void Text::setFontName(const std::string& font) {
    label_->setFontName(font);
    fitToText();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    fitToText();
}

void Text::setTextColor(Color4B c) { label_->setTextColor(c); }

void Text::setTextHorizontalAlignment(TextHAlignment h) {
    label_->setAlignment(h, label_->getVerticalAlignment());
    // With an area width the size may stay the same, but Widget::setContentSize runs onSizeChanged
    // regardless, and that moves the label.
    fitToText();
}

void Text::setAreaWidth(float w) {
    areaWidth_ = w;
    label_->setMaxLineWidth(w);
    fitToText();
}

void Text::enableOutline(Color4B c, int size) {
    outlineColor_ = c;
    outlineSize_ = size;
    label_->enableOutline(c, size);
    fitToText();
}

void Text::fitToText() {
    Size s = label_->getContentSize();
    if (areaWidth_ > 0) s.width = areaWidth_;
    setContentSize(s);
}

void Text::onSizeChanged() {
    // An aligned text sits at its side of the area, else in the middle.
    float x = contentSize_.width / 2;
    float w = label_->getContentSize().width;
    // The label is anchored at its centre: 60 wide in an area of 200, it goes to x = 30 for LEFT,
    // 170 for RIGHT and 100 otherwise.
    if (label_->getHorizontalAlignment() == TextHAlignment::LEFT) x = w / 2;
    else if (label_->getHorizontalAlignment() == TextHAlignment::RIGHT) x = contentSize_.width - w / 2;
    label_->setPosition(x, contentSize_.height / 2);
}

WidgetPtr Text::createCloneInstance() const { return create(); }

void Text::copyOwnProperties(const Widget* source) {
    auto* t = dynamic_cast<const Text*>(source);
    if (!t) return;
    label_->setFontName(t->getFontName());
    label_->setFontSize(t->getFontSize());
    label_->setTextColor(t->getTextColor());
    label_->setAlignment(t->getTextHorizontalAlignment(), t->label_->getVerticalAlignment());
    areaWidth_ = t->areaWidth_;
    label_->setMaxLineWidth(areaWidth_);
    if (t->outlineSize_ > 0) enableOutline(t->outlineColor_, t->outlineSize_);
    // Comes last, because the label was changed directly above and this call refits the widget to
    // all of it.
    setString(t->getString());
}

} // namespace eng::ui
