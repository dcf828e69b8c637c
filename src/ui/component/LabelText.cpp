/*
 * Remembers a language index beside the text, so that a show reads the table again only after a
 * change; until setContentID() is called, such a reload takes row 0.
 */
#include "ui/component/LabelText.h"

#include "ui/component/languages.h"

std::unique_ptr<LabelText> LabelText::create(std::shared_ptr<eng::ui::Text> label, const std::string& text) {
    if (!label) return nullptr;
    auto l = std::make_unique<LabelText>();
    l->label_ = std::move(label);
    l->view = l->label_;
    l->languageID = languages::current();
    l->setString(text);
    return l;
}

void LabelText::setString(const std::string& text) { label_->setString(text); }

void LabelText::resetlanguage() { setString(languages::get(contentID, languageID).text); }

void LabelText::onEnter() {
    int now = languages::current();
    if (now == languageID) return;
    // Set first, because resetlanguage() looks the row up by languageID.
    languageID = now;
    resetlanguage();
}
