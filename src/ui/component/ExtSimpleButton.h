#pragma once
// A menu item whose normal, pressed and disabled looks are UI frames cut from
// one sheet (ResMgr::GetUIFrame), inside a menu node that becomes `view`.
//
// - A frame the sheet lacks prints a line naming sheet and frame; the look is
//   left out (an empty normal look), so the button still exists.
// - A touch released on the item is a tap: it prints "ExtSimpleButton tap",
//   runs the click handler and answers the click value (none until set).
//   A handler that drops the button ends the tap; it then answers nothing.
// - unregisterScriptTapHandler() drops the touch listener: no tap after it.
#include <memory>
#include <optional>
#include <string>

#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "ui/component/AbstractNode.h"

class ExtSimpleButton : public AbstractNode {
public:
    static std::unique_ptr<ExtSimpleButton> create(const std::string& sheet, const std::string& normal,
                                                   const std::string& pressed, const std::string& disabled);
    ~ExtSimpleButton() override;

    void unregisterScriptTapHandler();
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    eng::Size getContentSize() const;
    // Runs a tap as a release on the item would.
    std::optional<bool> activate();

    // The item inside the menu; its looks are its children.
    eng::NodePtr image;

private:
    void build(eng::SpritePtr normal, eng::SpritePtr pressed, eng::SpritePtr disabled);
    void showLook();
    bool hit(eng::Vec2 worldPoint) const;

    eng::SpritePtr normal_, pressed_, disabled_;
    std::shared_ptr<eng::EventListenerTouchOneByOne> listener_;
    // Cleared when the button goes, so a tap can tell its handler dropped it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool tracking_ = false;
    bool enabled_ = true;
    eng::Vec2 downAt_;
};
