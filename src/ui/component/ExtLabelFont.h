#pragma once
// Wraps a layout bitmap-font label whose font file and text come from a row
// of `languages`. The language index is read when the wrapper is made;
// onEnter (each show of its screen) reloads both when the stored "language"
// has changed since.
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/ui/TextBMFont.h"
#include "ui/component/AbstractNode.h"

class ExtLabelFont : public AbstractNode {
public:
    static std::unique_ptr<ExtLabelFont> create(std::shared_ptr<eng::ui::TextBMFont> label, const std::string& text,
                                                const std::string& fontFile);

    void setText(const std::string& text);
    void setAlignment(eng::TextHAlignment h);
    void setWidth(float width);
    void setLineBreakWithoutSpace(bool on);
    void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    void setContentID(int row) { contentID = row; }
    // Font file and text of the row in the remembered language.
    void resetlanguage();
    void onEnter();

    eng::ui::TextBMFont* label() const { return label_.get(); }

    int languageID = 0;
    int contentID = 0;

private:
    std::shared_ptr<eng::ui::TextBMFont> label_;
};
