/*
 * Wraps a LabelBMFont as a widget; the string is read back from the label, while the font file
 * name is stored here.
 */
#pragma once
// Text drawn from a bitmap font; its size is the text's size.
#include "engine/LabelBMFont.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class TextBMFont : public Widget {
public:
    static std::shared_ptr<TextBMFont> create();
    static std::shared_ptr<TextBMFont> create(const std::string& text, const std::string& fnt);
    TextBMFont();

    void setFntFile(const std::string& fnt);
    const std::string& getFntFile() const { return fnt_; }
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    LabelBMFont* getVirtualRenderer() const { return label_.get(); }

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;
    void onSizeChanged() override;
    // Must follow a change to the label that can alter its size.
    void fitToText();

    LabelBMFontPtr label_;
    // Empty until a font file is set; copyOwnProperties checks this before loading.
    std::string fnt_;
};

using TextBMFontPtr = std::shared_ptr<TextBMFont>;

} // namespace eng::ui
