/*
 * Passes text, font and layout calls on to one label, which is also view. create keeps the
 * caller's text and only remembers the current language; a later onEnter compares that with the
 * stored one and, on a change, reloads through resetlanguage.
 */
#include "ui/component/ExtLabelFont.h"

#include "engine/LabelBMFont.h"
#include "ui/component/languages.h"

std::unique_ptr<ExtLabelFont> ExtLabelFont::create(std::shared_ptr<eng::ui::TextBMFont> label,
                                                   const std::string& text, const std::string& fontFile) {
    // The other methods use label_ unchecked, so no wrapper is made without a label.
    if (!label) return nullptr;
    auto l = std::make_unique<ExtLabelFont>();
    l->label_ = std::move(label);
    l->view = l->label_;
    l->languageID = languages::current();
    if (!fontFile.empty()) l->label_->setFntFile(fontFile);
    l->setText(text);
    return l;
}

void ExtLabelFont::setText(const std::string& text) { label_->setString(text); }
void ExtLabelFont::setAlignment(eng::TextHAlignment h) { label_->getVirtualRenderer()->setAlignment(h); }
void ExtLabelFont::setWidth(float width) { label_->getVirtualRenderer()->setMaxLineWidth(width); }
void ExtLabelFont::setLineBreakWithoutSpace(bool on) {
    label_->getVirtualRenderer()->setLineBreakWithoutSpace(on);
}
void ExtLabelFont::setScale(float s) { label_->setScale(s); }
void ExtLabelFont::setScaleX(float s) { label_->setScaleX(s); }
void ExtLabelFont::setScaleY(float s) { label_->setScaleY(s); }

void ExtLabelFont::resetlanguage() {
    auto e = languages::get(contentID, languageID);
    // A row without a font keeps the present one; the text is replaced even when empty.
    if (!e.font.empty()) label_->setFntFile(e.font);
    setText(e.text);
}

void ExtLabelFont::onEnter() {
    int now = languages::current();
    if (now == languageID) return;
    // Set first, since resetlanguage looks the row up by languageID.
    languageID = now;
    resetlanguage();
}
