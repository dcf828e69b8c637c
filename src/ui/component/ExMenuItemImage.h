#pragma once
// A menu item with normal, pressed and disabled looks, inside a menu node
// that becomes `view`.
//
// - A touch that begins on the item remembers its point and sets isdown; a
//   move of more than 10 points from that point clears it (getisdown()).
// - A touch released on the item is a tap: "sounds/key.wav" plays when the
//   stored effect switch "EffSong" is on (off until first written), then the
//   click handler runs; the tap answers the click value (none until set).
// - A disabled item takes no touch.
// - Dropping the item removes its touch listener, so a view left on screen
//   takes no more touches; a click handler may drop the item, and the tap
//   then answers nothing.
#include <memory>
#include <optional>
#include <string>

#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "ui/component/AbstractNode.h"

class ExtMenuItemImage : public AbstractNode {
public:
    static constexpr const char* kClickSound = "sounds/key.wav";
    static constexpr float kDragSlop = 10;

    static std::unique_ptr<ExtMenuItemImage> create(const std::string& normal, const std::string& pressed,
                                                    const std::string& disabled = "");
    static std::unique_ptr<ExtMenuItemImage> createWithFrame(eng::SpritePtr normal, eng::SpritePtr pressed,
                                                             eng::SpritePtr disabled = nullptr);
    ~ExtMenuItemImage() override;

    void setID(int id) { id_ = id; }
    int getID() const { return id_; }
    bool getisdown() const { return isdown_; }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // The item inside the menu (its looks are its children).
    eng::Node* item() const { return item_.get(); }
    eng::Size getContentSize() const;
    // Runs a tap as a release on the item would (what began/ended lead to).
    std::optional<bool> activate();

private:
    void build(eng::SpritePtr normal, eng::SpritePtr pressed, eng::SpritePtr disabled);
    void showLook();
    bool hit(eng::Vec2 worldPoint) const;

    eng::NodePtr item_;
    std::shared_ptr<eng::EventListenerTouchOneByOne> listener_;
    eng::SpritePtr normal_, pressed_, disabled_;
    int id_ = 0;
    bool isdown_ = false;
    bool tracking_ = false;
    bool enabled_ = true;
    eng::Vec2 downAt_;
};
