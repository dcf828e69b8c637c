#pragma once
// Wraps a layout text widget whose text comes from a row of `languages`.
// The language index is read when the wrapper is made; onEnter (each show of
// its screen) reloads the text when the stored "language" has changed since.
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "ui/component/AbstractNode.h"

class LabelText : public AbstractNode {
public:
    static std::unique_ptr<LabelText> create(std::shared_ptr<eng::ui::Text> label, const std::string& text);

    void setString(const std::string& text);
    void setContentID(int row) { contentID = row; }
    // The row's text in the remembered language.
    void resetlanguage();
    void onEnter();

    eng::ui::Text* label() const { return label_.get(); }

    int languageID = 0;
    int contentID = 0;

private:
    std::shared_ptr<eng::ui::Text> label_;
};
