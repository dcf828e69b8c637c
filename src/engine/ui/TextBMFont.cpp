/*
 * Shows a bitmap font label whose size becomes the widget's size: changing the font file or the
 * text calls fitToText, and the resulting size change centres the label.
 */
#include "engine/ui/TextBMFont.h"

namespace eng::ui {

std::shared_ptr<TextBMFont> TextBMFont::create() { return std::make_shared<TextBMFont>(); }

std::shared_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fnt) {
    auto t = create();
    t->setFntFile(fnt);
    t->setString(text);
    return t;
}

TextBMFont::TextBMFont() {
    label_ = std::make_shared<LabelBMFont>();
    label_->setAnchorPoint({0.5f, 0.5f});
    addRenderer(label_);
}

void TextBMFont::setFntFile(const std::string& fnt) {
    fnt_ = fnt;
    label_->setFntFile(fnt);
    fitToText();
}

void TextBMFont::setString(const std::string& text) {
    label_->setString(text);
    fitToText();
}

void TextBMFont::fitToText() { setContentSize(label_->getContentSize()); }

// If the widget is given another size, the label stays unscaled in its middle.
void TextBMFont::onSizeChanged() { label_->setPosition(contentSize_.width / 2, contentSize_.height / 2); }

WidgetPtr TextBMFont::createCloneInstance() const { return create(); }

void TextBMFont::copyOwnProperties(const Widget* source) {
    auto* t = dynamic_cast<const TextBMFont*>(source);
    if (!t) return;
    // Without a font file on the source, the clone's label keeps its initial font state.
    if (!t->fnt_.empty()) setFntFile(t->fnt_);
    setString(t->getString());
}

} // namespace eng::ui
